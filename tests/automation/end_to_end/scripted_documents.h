// The documents of a person's scripted task, written as the samples program and the editor write them, and what a
// saved one holds: its shapes as a person sees them and its code as it is stored.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <windows.h>

#include "platform/base/io/bytes.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove::test {

/// Each scripted shape of the order process is filled with a colour of its own, which finds it on the screen.
inline constexpr COLORREF kWrittenNoteFill = RGB(250, 214, 165);  // "Enter order": its VBScript writes a note
inline constexpr COLORREF kJScriptPinFill = RGB(206, 170, 240);   // "Check credit": the document's JScript pins it
inline constexpr COLORREF kVbScriptPinFill = RGB(30, 110, 90);    // "Order placed": its own VBScript pins it
inline constexpr COLORREF kPlainFill = RGB(140, 220, 235);        // "Ship goods": no code of its own

/// The note that the VBScript handler of "Enter order" writes once the shape has moved.
inline constexpr std::string_view kWrittenNote = "Moved by its script";
/// The border that the sample's macro gives a shape that moved.
inline constexpr COLORREF kMacroBorder = RGB(200, 30, 30);

/// The order-process sample with event scripts in both languages and its own macro project: "Enter order" writes a
/// note when it has moved (VBScript), "Order placed" refuses every move (the sample's VBScript), the document's JScript
/// refuses moves of connectors and of "Check credit", and the sample's macro in the chart's module outlines in red each
/// shape that moved. Saved as `name` in the test's folder; answers its path.
std::string WriteScriptedOrderProcess(const std::string& name);

/// A page of three shapes: "Broken", whose VBScript does not parse (its second line), "Runaway", whose VBScript
/// reads its own place until the time limit ends it, and "Plain", with no code. The same fills as above, in that order.
std::string WriteUnrulyScripts(const std::string& name);

/// A page with one shape and a chart module whose `AnyShape_OnMoveFinished` makes a command bar named `barName`,
/// docked at the bottom, with the Save command on it, unless the main window has one of that name.
std::string WriteBarMaker(const std::string& name, std::string_view barName);

/// A shape of a saved document as a person sees it.
struct ShapeSeen {
    std::uint32_t id = 0;
    Rect bounds;
    std::string note;
    COLORREF border = 0;
};
/// The shapes of the first page, by their texts.
std::map<std::string, ShapeSeen> ReadShapes(const std::string& path);

/// The code that a saved document holds, stored form for stored form: each object's script by the object's text, the
/// document's script (each as its records are written: its text, language, name, events and password), and every
/// stream below the macro project's storage, by its path there. `scriptTexts` holds the scripts' texts alone, the
/// document's under "": a script that ran has learnt which events it handles, and is written with them.
struct StoredCode {
    std::map<std::string, Bytes> objectScripts;
    Bytes documentScript;
    std::map<std::string, Bytes> projectStreams;
    std::map<std::string, std::string> scriptTexts;
    bool operator==(const StoredCode&) const = default;
};
StoredCode ReadStoredCode(const std::string& path);

/// The text of a module of the document's macro project; nothing when there is no such module.
std::optional<std::string> ReadModuleText(const std::string& path, std::string_view module);
/// The name of the module that stands for the first page in the document's project.
std::string ChartModuleName(const std::string& path);

}  // namespace ledgrove::test
