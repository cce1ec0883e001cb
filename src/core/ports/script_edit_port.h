// The port through which the editor's commands open the event scripts of objects and documents for editing.
#pragma once

namespace ledgrove {

class CChart;
class CDiagramObject;

/// Without a script host nothing offers to edit a script.
class ScriptEditPort {
public:
    virtual ~ScriptEditPort() = default;

    [[nodiscard]] virtual bool CanEditScripts() { return false; }
    /// Asks for the script's password when it has one, then opens the object's script in the editor.
    virtual void EditObjectScript(CDiagramObject&) {}
    /// The same for the script of the chart's document.
    virtual void EditChartScript(CChart&) {}
};

}  // namespace ledgrove
