// The Components dialog: the charts and document components of the active document in a tree, with New, Open,
// Delete, Rename, Copy, Paste and New From Template. One per frame window; it is modeless, follows the frame's active
// document and can be sized.
#pragma once

#include <vector>

#include "core/document/components/component_item.h"
#include "platform/base/ref.h"
#include "platform/framework/dynamic_command.h"
#include "resources/doc_windows_ids.h"
#include "ui/common/dialog_base.h"
#include "ui/controls/diagram_tree.h"

struct _IMAGELIST;

namespace ledgrove {

struct IComponentDefinition;

class CGrovDoc;
struct CDiagramType;

class CComponentsDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_COMPONENTS;
    /// The size grip in the lower right corner.
    static constexpr int kGripSize = 16;

    ~CComponentsDlg() override;

    /// The dialog of that frame (the main window when null), or null.
    static CComponentsDlg* Find(HWND frame);
    /// The active-document callback: the frame's dialog shows the new document.
    static void OnDocumentChanged(CGrovDoc* document, HWND frame);

    CGrovDoc* GetDocument() const { return m_document; }
    CDiagramTree& GetTree() { return m_tree; }
    /// The items selected in the tree.
    std::vector<CComponentItem> GetSelectedItems() const;

    void UpdateButtons();
    void SelectActiveItem();
    /// A document is shown and the clipboard holds components.
    bool CanPaste() const;
    void Relayout();

    // The New menu's commands.
    void AddChartOfType(const CDiagramType& type);
    /// A component of the extension's kind, in a view of the kind's own.
    void AddComponentFromDefinition(IComponentDefinition* definition);
    /// The singular name of the kind; the document's default component name without a definition.
    std::string GetDefinitionCaption(IComponentDefinition* definition) const;

    /// The entries of the New menu, in order, with their command ids; 0 stands for the separator.
    std::vector<std::pair<CommandId, std::string>> GetNewMenuEntries();
    /// The picture of a New menu entry; null for one without. The dialog keeps it.
    HBITMAP GetMenuPicture(CommandId id);

    void OnNew();
    void OnOpen();
    void OnDelete();
    void OnRename();
    void OnCopy();
    void OnPaste();
    void OnNewFromTemplate();

protected:
    bool OnInitDialog() override;
    /// Enter does nothing.
    void OnOK() override {}
    /// Close and Escape destroy the window.
    void OnCancel() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnWndMsg(Message& message) override;

private:
    LRESULT OnSize(WPARAM kind, LPARAM size);
    LRESULT OnGetMinMaxInfo(WPARAM, LPARAM info);
    /// The grip in the bottom right corner sizes the dialog; elsewhere the system answers.
    bool OnNcHitTest(Message& message);
    void OnPaint();
    friend CComponentsDlg* ShowComponentsDialog(CWnd* frame);
    explicit CComponentsDlg(CWnd* frame);

    void Refill(const CCheckedItemMap& selected = {});
    void SelectKeys(const CCheckedItemMap& keys);
    /// Renames the item and sets its label; the tree is always told to leave the label as it is now.
    bool OnEndLabelEdit(const NMTVDISPINFOA& edit);
    void BuildNewCommands();
    void RunCommand(CommandId id);
    /// Whether the pointer is on an item's icon, label or state icon.
    bool IsPointerOnItem() const;
    void PaintGrip(HDC dc) const;

    HWND m_frame;
    CGrovDoc* m_document = nullptr;
    CDiagramTree m_tree;
    CTreeViewCombo m_treeViews;
    std::vector<Ref<CDynamicCommand>> m_newCommands;
    /// The icons of the New menu's entries, and the pictures made of them for the menu.
    _IMAGELIST* m_newImages = nullptr;
    std::vector<HBITMAP> m_menuPictures;
    bool m_commandsBuilt = false;
    bool m_callbackRegistered = false;
};

/// Activates the frame's Components dialog, or opens one. Null when there is no frame.
CComponentsDlg* ShowComponentsDialog(CWnd* frame);

}  // namespace ledgrove
