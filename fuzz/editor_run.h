// The editor in the fuzzer's own process, for the readers that need its windows: the main frame with its bars and
// palettes, and the diagram windows. It shows no message to anybody, and its settings lie in the process's own key.
#pragma once

#include <memory>
#include <string>

#include "platform/base/scope.h"
#include "platform/base/system/win32.h"

namespace ledgrove {
class CDocument;
class CGrovView;
class CMainFrame;
}  // namespace ledgrove

namespace ledgrove::fuzz {

/// Where the editor keeps its settings, below HKEY_CURRENT_USER.
std::string GetSettingsKey();

/// The whole of HKEY_CURRENT_USER is a key of the process's own while it lives, removed at the end.
class OwnRegistry : NonCopyable {
public:
    explicit OwnRegistry(std::string path);
    ~OwnRegistry();

private:
    std::string m_path;
    HKEY m_key = nullptr;
};

/// While it lives, HKEY_LOCAL_MACHINE is a key within the process's own that names the media catalogue beside the
/// program, as an installation does, so that the editor's palettes open.
class CatalogueInstalled : NonCopyable {
public:
    CatalogueInstalled();
    ~CatalogueInstalled();

private:
    HKEY m_machine = nullptr;
};

class EditorRun : NonCopyable {
public:
    /// Starts the editor as a person does: with a new diagram, or with nothing open.
    explicit EditorRun(bool withDiagram);
    /// Closes every window, keeping no change; the editor writes its settings as it closes.
    ~EditorRun();

    CMainFrame& GetMainFrame();
    /// The view of the active diagram window; null without one.
    CGrovView* GetActiveView();
    /// Handles what waits and paints every window.
    void PaintAll();
    /// Closes every document, keeping no change.
    void CloseAll();
    /// The view of a new diagram, in a window of its own.
    CGrovView& OpenNewDiagram();
    /// The diagram that the last call answered, emptied, as the only one open; a new one when it is gone.
    CGrovView& GetEmptyDiagram();

private:
    class State;
    std::unique_ptr<State> m_state;
    CDocument* m_emptied = nullptr;
};

/// One editor for the inputs that need no start of their own: made at the first use, ended by EndLastingEditor.
EditorRun& GetLastingEditor();
void EndLastingEditor();

}  // namespace ledgrove::fuzz
