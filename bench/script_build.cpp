// The grid built by a VBScript through the document's and the page's dual wrappers, or through the chart's dispatch
// wrapper, as one undo step.
#include "bench/script_build.h"

#include <cstdint>
#include <string>

#include "automation/com/script_deadline.h"
#include "automation/dispatch/chart.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_document.h"
#include "automation/scripting/script_site.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "platform/base/exceptions.h"
#include "platform/base/scope.h"
#include "platform/graphics/geometry/position.h"

namespace ledgrove::bench {
namespace {

/// A minute: a build of 5,000 shapes through the dispatch model takes a few seconds on a loaded machine.
constexpr std::uint32_t kLongestScriptBuildMs = 60'000;

/// The same grid as the sample's: a pitch of 1.35 by 1 inch from the first centre at one inch, a connector to the
/// right neighbour and, from every tenth shape, one three columns on and two rows down.
std::string DualGridScript(int count) {
    return "n = " + std::to_string(count) + "\r\nunit = " + std::to_string(kUnitsPerInch) +
           "\r\n"
           "columns = Int(Sqr(n)) : If columns * columns < n Then columns = columns + 1\r\n"
           "Set edit = Doc.BeginTransaction(\"Build\")\r\n"
           "Set objs = Page.Objects\r\n"
           "Dim boxes(" +
           std::to_string(count - 1) +
           ")\r\n"
           "For i = 0 To n - 1\r\n"
           "  Set box = objs.AddShape(unit + (i Mod columns) * 1.35 * unit, unit + (i \\ columns) * unit, Nothing, "
           "False)\r\n"
           "  box.Text = \"Step \" & (i + 1)\r\n"
           "  Set boxes(i) = box.Object\r\n"
           "Next\r\n"
           "Sub Link(i, across, down)\r\n"
           "  t = i + down * columns + across\r\n"
           "  If (i Mod columns) + across < columns And t < n Then\r\n"
           "    objs.AddConnector 1, 0, boxes(i), 2, 0, -1, -1, boxes(t), 4, 0, -1, -1\r\n"
           "  End If\r\n"
           "End Sub\r\n"
           "For i = 0 To n - 1\r\n"
           "  Link i, 1, 0\r\n"
           "  If i Mod 10 = 0 Then Link i, 3, 2\r\n"
           "Next\r\n"
           "edit.EndUndoBlock\r\n";
}

/// The same grid through the dispatch model, whose places are in inches here.
std::string DispatchGridScript(int count) {
    return "n = " + std::to_string(count) +
           "\r\n"
           "columns = Int(Sqr(n)) : If columns * columns < n Then columns = columns + 1\r\n"
           "Set edit = Chart.GetAutoUndo(\"Build\")\r\n"
           "edit.BeginUndoBlock\r\n"
           "Dim boxes(" +
           std::to_string(count - 1) +
           ")\r\n"
           "For i = 0 To n - 1\r\n"
           "  Chart.DrawPositionX = 1 + (i Mod columns) * 1.35\r\n"
           "  Chart.DrawPositionY = 1 + (i \\ columns)\r\n"
           "  Set box = Chart.DrawShape()\r\n"
           "  box.Text = \"Step \" & (i + 1)\r\n"
           "  Set boxes(i) = box\r\n"
           "Next\r\n"
           "Sub Link(i, across, down)\r\n"
           "  t = i + down * columns + across\r\n"
           "  If (i Mod columns) + across < columns And t < n Then Chart.DrawLine boxes(i), boxes(t)\r\n"
           "End Sub\r\n"
           "For i = 0 To n - 1\r\n"
           "  Link i, 1, 0\r\n"
           "  If i Mod 10 = 0 Then Link i, 3, 2\r\n"
           "Next\r\n"
           "edit.EndUndoBlock\r\n";
}

}  // namespace

struct ScriptedBuild::Parts {
    Ref<CScriptSite> site = MakeRef<CScriptSite>(GetScriptEngineClass(ScriptLanguage::VBScript));
    ComPtr<IOmDocument> document;
    ComPtr<IOmDiagram> page;
    ComPtr<IDispatch> chart;
    std::string text;
};

ScriptedBuild::ScriptedBuild(CGrovDoc& document, int count, ScriptModel model) : m_parts(std::make_unique<Parts>()) {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    CChart& chart = document.AddChart("Grid");
    CScriptSite& site = *m_parts->site;
    site.CreateEngine();
    bool named = false;
    if (model == ScriptModel::Dual) {
        ThrowIfFailed(GetOmDocument(&document, kOmModelVersion, m_parts->document.Put()));
        ThrowIfFailed(GetOmDiagram(&chart, kOmModelVersion, m_parts->page.Put()));
        m_parts->text = DualGridScript(count);
        named = site.AddNamedItem("Doc", m_parts->document.Get()) && site.AddNamedItem("Page", m_parts->page.Get());
    } else {
        m_parts->chart = GetAutoChart(chart);
        m_parts->text = DispatchGridScript(count);
        named = m_parts->chart && site.AddNamedItem("Chart", m_parts->chart.Get());
    }
    if (!named)
        throw CException{"the script's objects were refused"};
    // Connected, the engine runs each text's statements as it parses them.
    if (!site.Run())
        throw CException{"the script engine did not start"};
}

ScriptedBuild::~ScriptedBuild() {
    m_parts->site->CloseEngine();
}

void ScriptedBuild::Run() {
    // The build is one call into the script, which a loaded machine can make last longer than a person's scripts may:
    // the row measures the work, so this call alone has a minute.
    const std::uint32_t limit = GetScriptDeadlineMs();
    SetScriptDeadlineMs(kLongestScriptBuildMs);
    const ScopeExit restored{[limit] { SetScriptDeadlineMs(limit); }};
    if (!m_parts->site->ParseText(m_parts->text, 0)) {
        const std::optional<ScriptError>& error = m_parts->site->GetError();
        throw CException{"the build script failed: " + (error ? error->Describe() : std::string{})};
    }
}

}  // namespace ledgrove::bench
