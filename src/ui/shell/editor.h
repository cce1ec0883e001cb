// The editor: the document templates, the main frame, and the ports that the core reaches the user and the main
// window through, for as long as the editor runs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ports/port.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/view.h"
#include "ui/dialogs/edit_dialogs.h"
#include "ui/shell/editor_ports.h"
#include "ui/shell/editor_search_port.h"
#include "ui/shell/main_frame.h"
#include "ui/view/in_place_editor.h"

namespace ledgrove {

class CDocTemplate;

/// Makes the view of a diagram window.
using ViewFactory = std::function<std::unique_ptr<CView>()>;

/// Opens every document inside the template's opening, so that its frame opens as that asks.
class CGrovDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
    CDocument* OpenDocumentFile(const std::optional<std::string>& path, bool makeVisible = true) override;
    /// A new diagram gets its first page before its views look at it.
    void InitialUpdateFrame(CFrameWnd& frame, CDocument& document, bool makeVisible = true) override;
};

/// The template of diagram documents in their split frames; made once for the application.
CDocTemplate& RegisterDiagramTemplate(const ViewFactory& diagramView);

/// The file names of a command line: words apart, or in double quotes.
std::vector<std::string> SplitFileArguments(std::string_view commandLine);

class CEditor : NonCopyable {
public:
    explicit CEditor(const ViewFactory& diagramView);
    ~CEditor();

    /// Makes the main frame and shows it, then opens the files, or a new document when there are none. False when
    /// the main frame could not be made.
    /// Without files a new diagram opens, unless `openNew` is false (a program started to serve a container).
    bool Start(int show, const std::vector<std::string>& files, bool openNew = true);
    CMainFrame& GetMainFrame() { return *m_frame; }

private:
    CMainFrame* m_frame = nullptr;
    EditorUserPort m_userPort;
    EditorDocumentPort m_documentPort;
    EditorMainWindowPort m_mainWindowPort;
    EditorPalettePort m_palettePort;
    EditorStatusBarPort m_statusBarPort;
    EditorHelpPort m_helpPort;
    EditorShapesBarPort m_shapesBarPort;
    EditorEditDialogs m_editDialogs;
    EditorSearchPort m_searchPort;
    ScopedPort<UserPort> m_installedUserPort{m_userPort};
    ScopedPort<DocumentPort> m_installedDocumentPort{m_documentPort};
    ScopedPort<ViewPort> m_installedMainWindowPort{m_mainWindowPort};
    ScopedPort<PalettePort> m_installedPalettePort{m_palettePort};
    ScopedPort<StatusBarPort> m_installedStatusBarPort{m_statusBarPort};
    ScopedPort<HelpPort> m_installedHelpPort{m_helpPort};
    ScopedPort<ShapesBarPort> m_installedShapesBarPort{m_shapesBarPort};
    ScopedPort<EditDialogPort> m_installedEditDialogs{m_editDialogs};
    ScopedPort<SearchPort> m_installedSearchPort{m_searchPort};
    ScopedInPlaceTextEditor m_textEditor;
};

}  // namespace ledgrove
