// The port through which a document reaches its dialogs and the windows around it.
#pragma once

#include "core/document/save_request.h"
#include "core/ports/port.h"
#include "platform/base/system/win32.h"
#include "platform/framework/command_target.h"

#include <optional>
#include <string>

namespace ledgrove {

class CChart;
class CDocComponent;
class CGrovDoc;
class CWindowLayout;

/// What has happened, or is about to, that the note viewer, the palettes and the property sheets follow.
enum class DocumentNotice {
    Opened,
    Saved,
    /// Edits that are pending in a window must go into the document now.
    CommitPendingEdits,
    ProtectionChanged,
    DesignModeChanged,
    /// Nothing refuses the close any longer, but for a simulation that runs.
    AboutToClose,
    Closing,
    Destroying,
};

/// The defaults are those of a program without windows: every dialog is cancelled.
class DocumentPort {
public:
    virtual ~DocumentPort() = default;

    virtual std::optional<SaveChoice> AskSaveName(const SaveRequest&) { return std::nullopt; }
    /// A password of at most `CProtection::kMaxPasswordLength` characters, typed twice. It may be empty.
    virtual std::optional<std::string> AskNewPassword(CGrovDoc&) { return std::nullopt; }
    virtual std::optional<std::string> AskPassword(CGrovDoc&) { return std::nullopt; }

    virtual void OnDocumentNotice(CGrovDoc&, DocumentNotice) {}
    /// The document's own commands that need its windows (saving under a name, printing, undo): the last target that
    /// a command visits in the document. True when it took the command.
    virtual bool OnDocumentCommand(CGrovDoc&, const CommandMessage&) { return false; }
    /// The chart's commands that open its dialogs or serve the bars' controls: they come right after the chart's own
    /// command target. True when one took the command.
    virtual bool OnChartCommand(CChart&, const CommandMessage&) { return false; }
    virtual void AddToRecentFileList(const std::string& /*path*/) {}
    virtual void OnDefaultTemplateSaved(const std::string& /*path*/) {}
    /// Replaces the layout by that of the document's open windows.
    virtual void CaptureWindowLayout(CGrovDoc&, CWindowLayout&) {}

    /// Opens one more window on the chart.
    virtual bool OpenChartWindow(CChart&) { return false; }
    virtual void UpdateWindowTitles(CChart&) {}
    /// Closes the chart's windows. When its document would be left without any, one opens on `successor` first.
    virtual void CloseChartWindows(CChart&, CChart& /*successor*/) {}

    // The extensions of a diagram type or a component class follow its charts and components.

    virtual void OnChartAdded(CChart&) {}
    virtual void OnChartRemoved(CGrovDoc&, const GUID& /*diagramType*/) {}
    virtual void OnComponentAdded(CDocComponent&) {}
    virtual void OnComponentRenamed(CDocComponent&) {}
    /// Closes the component's windows, leaving its document at least one.
    virtual void CloseComponentWindows(CDocComponent&) {}
    virtual void OnComponentRemoved(CGrovDoc&, const CLSID& /*componentClass*/) {}
    virtual void OnDiagramTypeChanged(CChart&, const GUID& /*previousType*/) {}
};

}  // namespace ledgrove
