// The samples' macro projects, made through the macro host as the macro editor makes them.
#pragma once

#include <string>
#include <string_view>

#include "automation/macros/macro_host.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/ports/port.h"

namespace ledgrove::samples {

/// The macro host with the models' wrappers that it needs, installed for as long as the object lives: a document made
/// meanwhile gets a project from it and saves the project with itself. No event runs code through it.
struct SampleMacroHost {
    SampleMacroHost();

    /// Gives the module that stands for the chart in its document's project the text, making the project and the
    /// module first where they are missing.
    void SetChartMacros(CChart& chart, std::string text);

    OmWrapperPort wrappers;
    ScopedPort<WrapperPort> wrapperPort{wrappers};
    CMacroHost host;
    ScopedPort<MacroPort> macroPort{host};
};

/// The macro that the order process's first page carries in its module: each shape that a person moves there is
/// outlined in red, so that what was moved shows.
inline constexpr std::string_view kOrderProcessMacros =
    "' Each shape that is moved on this page is outlined in red, so that what was moved shows.\r\n"
    "Sub AnyShape_OnMoveFinished(X, Y)\r\n"
    "    AnyShape.Shape.BorderColor = RGB(200, 30, 30)\r\n"
    "End Sub\r\n";

/// Gives the order-process sample (`BuildOrderProcess`) its macro project: `kOrderProcessMacros` in the module of its
/// first page.
void AddOrderProcessMacros(SampleMacroHost& macros, CGrovDoc& document);

}  // namespace ledgrove::samples
