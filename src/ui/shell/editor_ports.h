// What the core asks of the user and of the main window while the editor runs: messages and questions, the gauge,
// the main window itself, the save dialog and the document's commands that need windows.
#pragma once

#include <memory>

#include "core/editing/transfer/readers/paste_data_reader.h"
#include "core/ports/document_port.h"
#include "core/ports/help_port.h"
#include "core/ports/palette_port.h"
#include "core/ports/shapes_bar_port.h"
#include "core/ports/status_bar_port.h"
#include "core/ports/user_port.h"
#include "ui/view/diagram_view_port.h"

namespace ledgrove {

/// Messages and questions go to the program's message box, owned by the main window; the user may silence some.
class EditorUserPort : public UserPort {
public:
    Answer Show(const UserMessage& message) override;
    bool IsMessageSuppressed(ResourceId id) override;
    void ShowGauge(int percent) override;
    void HideGauge() override;
    /// The number format dialog.
    bool EditNumberFormat(HWND parent, CShapeNumber& format) override;
};

/// The main window's answers, while the main frame lives, beside the diagram views' answers.
class EditorMainWindowPort : public DiagramViewPort {
public:
    void ActivateMainFrame() override;
    HWND GetMainWindow() override;
    bool OpenDocumentFile(std::string_view path) override;
    bool NewDocumentFile(std::string_view path) override;
    void OpenProperties() override;
    /// The label dialog for the chart's selection, on the label.
    void EditShapeLabels(CChart& chart, CShapeLabel& label) override;
    /// An open Shape Properties sheet closes, as it took its read-only state when it opened.
    void OnProtectionChanged(CChart& chart) override;
    /// The Shape Properties sheet closes without applying.
    void CloseShapeProperties() override;
    /// Its data fields page reloads the values.
    void RefreshShapePropertiesFields(CDiagramObject& object) override;
};

/// The shapes of the main window's palettes.
class EditorPalettePort : public PalettePort {
public:
    ShapeSource* GetCurrentPaletteShape() override;
    const CShapeLibEntry* FindPaletteShape(std::string_view path) override;
    void OpenPalette(const std::string& subject, const std::string& collection, CGrovDoc* document) override;

private:
    /// The last shape found by path, which its caller borrows.
    std::unique_ptr<CPasteDataReader> m_foundShape;
};

/// The main frame's message bar.
class EditorStatusBarPort : public StatusBarPort {
public:
    void ShowStatusText(std::string_view text) override;
};

/// Every help request of the program goes to the help library.
class EditorHelpPort : public HelpPort {
public:
    bool ShowHelp(DWORD helpId, UINT command) override;
};

/// The buttons of the Shapes bar.
class EditorShapesBarPort : public ShapesBarPort {
public:
    Ref<CDynamicCommand> MakeShapeBarCommand(CShapeLibEntry& entry) override;
    void UpdateShapesButtons(CCmdUI& ui, CShapeClassList& library) override;
    void UpdateShapeClassImages(CGrovDoc& document) override;
};

/// The save dialog, and the document's own commands that need the editor's windows.
class EditorDocumentPort : public DocumentPort {
public:
    std::optional<SaveChoice> AskSaveName(const SaveRequest& request) override;
    std::optional<std::string> AskNewPassword(CGrovDoc& document) override;
    std::optional<std::string> AskPassword(CGrovDoc& document) override;
    void AddToRecentFileList(const std::string& path) override;
    void OnDefaultTemplateSaved(const std::string& path) override;
    bool OnDocumentCommand(CGrovDoc& document, const CommandMessage& message) override;
    /// The note viewer gives up what it shows of a document that closes, and hands over what was typed on request.
    void OnDocumentNotice(CGrovDoc& document, DocumentNotice notice) override;
    /// From the frames of the main window that show the document.
    void CaptureWindowLayout(CGrovDoc& document, CWindowLayout& layout) override;
    bool OpenChartWindow(CChart& chart) override;
    bool OnChartCommand(CChart& chart, const CommandMessage& message) override;
    /// The captions of the document's windows follow the chart's name and the document's state.
    void UpdateWindowTitles(CChart& chart) override;
    // The extensions of a diagram type or component class follow its charts and components in the active document.
    void OnChartAdded(CChart& chart) override;
    void OnChartRemoved(CGrovDoc& document, const GUID& diagramType) override;
    void OnComponentAdded(CDocComponent& component) override;
    void OnComponentRemoved(CGrovDoc& document, const CLSID& componentClass) override;
    void OnDiagramTypeChanged(CChart& chart, const GUID& previousType) override;
};

}  // namespace ledgrove
