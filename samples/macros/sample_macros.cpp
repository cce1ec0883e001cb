// The samples' macro projects.
#include "samples/macros/sample_macros.h"

#include "core/app/grov_app.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "platform/base/exceptions.h"

namespace ledgrove::samples {

SampleMacroHost::SampleMacroHost() {
    // The models' Application stands for the program's application object, which is made here before any document.
    static_cast<void>(GetGrovApp());
}

void SampleMacroHost::SetChartMacros(CChart& chart, std::string text) {
    CMacroProject* project = host.GetDocumentProject(chart.GetDocument(), true);
    const std::string module = project ? host.GetChartModule(chart) : std::string{};
    if (module.empty())
        throw CException{"the macro host made no module for the page " + chart.GetName()};
    project->EnsureModule(module);
    project->SetModuleText(module, std::move(text));
}

void AddOrderProcessMacros(SampleMacroHost& macros, CGrovDoc& document) {
    macros.SetChartMacros(document.GetChart(0), std::string{kOrderProcessMacros});
}

}  // namespace ledgrove::samples
