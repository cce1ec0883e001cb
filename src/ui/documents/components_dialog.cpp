// The Components dialog.
#include "ui/documents/components_dialog.h"

#include <algorithm>

#include <commctrl.h>

#include "core/app/messages.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/document/components/doc_component.h"
#include "core/document/components/doc_components.h"
#include "core/document/grov_doc.h"
#include "core/document/named_classes.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/transfer/components/chart_management.h"
#include "core/editing/transfer/components/component_transfer.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/model/chart/chart.h"
#include "ledgrove/components.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/controls/bars/menu_popup.h"
#include "platform/controls/painting.h"
#include "platform/framework/application.h"
#include "platform/framework/frame.h"
#include "platform/framework/input_state.h"
#include "platform/framework/menu_item_images.h"
#include "platform/framework/view.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/extensions_ids.h"
#include "ui/common/command_table.h"
#include "ui/controls/diagram_tree.h"
#include "ui/documents/new_from_template_dialog.h"
#include "ui/extensions/custom_view.h"
#include "ui/extensions/extension_manager.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

/// The buttons that keep their distance from the right edge.
constexpr int kRightButtons[] = {IDCANCEL,
                                 57670,
                                 IDC_COMPONENT_NEW,
                                 IDC_COMPONENT_OPEN,
                                 IDC_COMPONENT_DELETE,
                                 IDC_COMPONENT_RENAME,
                                 IDC_COMPONENT_COPY,
                                 IDC_COMPONENT_PASTE};
constexpr int kMargin = 5;
constexpr int kImagesGrowBy = 5;

// Pointers without ownership: the constructor adds each dialog and the destructor removes it, so
// an entry is valid for as long as it is listed.
std::vector<CComponentsDlg*>& OpenDialogs() {
    static std::vector<CComponentsDlg*> dialogs;
    return dialogs;
}

// Null before the application has a main window; callers must expect that.
HWND MainWindow() {
    CWinApp* application = CWinApp::Get();
    CWnd* main = application ? application->GetMainWnd() : nullptr;
    return main ? main->GetSafeHwnd() : nullptr;
}

// The tracker belongs to the main window, whichever frame a dialog was opened for. It can be null,
// so each use tests it first.
CActiveViewTracker* MainTracker() {
    return ActiveViewsOf(MainWindow());
}

// The two corners of the RECT are mapped together as two points, from screen coordinates to the
// dialog's client area.
RECT ClientRectOfChild(HWND dialog, int id) {
    RECT rect{};
    const HWND child = ::GetDlgItem(dialog, id);
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

/// An entry of the New menu, with its icon in the dialog's image list (-1 for none).
class CNewEntryCommand : public CDynamicCommand {
public:
    CNewEntryCommand(HIMAGELIST images, int iconIndex) : m_images(images), m_iconIndex(iconIndex) {}

    std::optional<CommandImage> GetImage() const override {
        // An entry whose icon could not be loaded or added has index -1 and appears in the menu as
        // text alone.
        if (!m_images || m_iconIndex < 0)
            return std::nullopt;
        return CommandImage{m_images, m_iconIndex};
    }

private:
    // A borrowed handle: the dialog destroys the list, and does so after it has let go of its
    // commands.
    HIMAGELIST m_images;
    int m_iconIndex;
};

/// A chart of a registered diagram type.
class CNewChartCommand final : public CNewEntryCommand {
public:
    CNewChartCommand(CComponentsDlg& dialog, const CDiagramType& type, HIMAGELIST images, int iconIndex)
        : CNewEntryCommand(images, iconIndex), m_dialog(dialog), m_type(type) {}

    void Execute() override { m_dialog.AddChartOfType(m_type); }
    std::string GetCaption() const override {
        const std::string& message = m_type.message;
        // The caption is the first line of the message: "Flow\nA flow chart" gives "Flow". Without
        // a line break find returns npos, and substr then takes the whole text.
        return message.substr(0, message.find('\n'));
    }
    std::string GetTip() const override { return m_type.singularName; }

private:
    CComponentsDlg& m_dialog;
    const CDiagramType& m_type;
};

/// A component of a kind that an extension defines.
class CNewComponentCommand final : public CNewEntryCommand {
public:
    CNewComponentCommand(CComponentsDlg& dialog, ComPtr<IComponentDefinition> definition, HIMAGELIST images,
                         int iconIndex)
        : CNewEntryCommand(images, iconIndex), m_dialog(dialog), m_definition(std::move(definition)) {}

    void Execute() override { m_dialog.AddComponentFromDefinition(m_definition.Get()); }
    // Asked of the dialog at each call, because the fallback name comes from the document that is
    // current at that moment.
    std::string GetCaption() const override { return m_dialog.GetDefinitionCaption(m_definition.Get()); }
    std::string GetTip() const override { return GetCaption(); }

private:
    CComponentsDlg& m_dialog;
    ComPtr<IComponentDefinition> m_definition;
};

/// Adds the icon to the list and destroys it; the icon's index, or -1 without an icon or a list.
int AddIcon(HIMAGELIST images, HICON icon) {
    if (!icon)
        return -1;
    // ImageList_AddIcon copies the picture into the list, so the icon itself is no longer needed,
    // whether or not the call succeeded.
    const int index = images ? ImageList_AddIcon(images, icon) : -1;
    ::DestroyIcon(icon);
    return index;
}

// The caller owns the BSTR that GetName returns, so it is converted first and then freed. A failed
// call and a null name both give an empty string, which callers treat as "no name".
std::string DefinitionName(IComponentDefinition& definition, ComponentNameKind kind) {
    BSTR name = nullptr;
    if (FAILED(definition.GetName(kind, &name)) || !name)
        return {};
    std::string text = ToAnsi(name);
    ::SysFreeString(name);
    return text;
}

}  // namespace

// Keeps one dialog for each frame: an open one is activated and returned. A null frame stands for
// the main window. The result is null when there is no window to attach to or when creation fails;
// in the latter case the unique_ptr destroys the dialog, whose destructor takes it off the list
// again.
CComponentsDlg* ShowComponentsDialog(CWnd* frame) {
    const HWND key = frame ? frame->GetSafeHwnd() : MainWindow();
    if (CComponentsDlg* open = CComponentsDlg::Find(key)) {
        ::SetActiveWindow(open->GetSafeHwnd());
        return open;
    }
    if (!key)
        return nullptr;
    auto dialog = std::unique_ptr<CComponentsDlg>(new CComponentsDlg(CWnd::FromHandle(key)));
    if (!dialog->Create(CWnd::FromHandle(key)))
        return nullptr;
    // Taken before the move, which leaves the unique_ptr empty. From the hand-over on, the window
    // owns the dialog and callers hold a plain pointer.
    CComponentsDlg* shown = dialog.get();
    CWnd::HandOverToWindow(std::move(dialog));
    shown->ShowWindow(SW_SHOW);
    return shown;
}

// The frame must not be null, as its handle becomes the key that Find compares.
CComponentsDlg::CComponentsDlg(CWnd* frame) : CDlgEx(kTemplateId, frame), m_frame(frame->GetSafeHwnd()) {
    if (CActiveViewTracker* tracker = MainTracker()) {
        m_document = tracker->GetCurrent().document;
        tracker->AddDocumentCallback(&CComponentsDlg::OnDocumentChanged);
        // Remembered so that the destructor removes the callback only if it was added here.
        m_callbackRegistered = true;
    }
    OpenDialogs().push_back(this);
}

CComponentsDlg* CComponentsDlg::Find(HWND frame) {
    const HWND key = frame ? frame : MainWindow();
    for (CComponentsDlg* dialog : OpenDialogs()) {
        if (dialog->m_frame == key)
            return dialog;
    }
    return nullptr;
}

// A static callback, so the dialog concerned is looked up by its frame. A report of the document
// already shown is ignored, which keeps the tree's selection.
void CComponentsDlg::OnDocumentChanged(CGrovDoc* document, HWND frame) {
    CComponentsDlg* dialog = Find(frame);
    if (!dialog || dialog->m_document == document)
        return;
    // Set before SelectActiveItem, which compares the tracker's document with this member. A null
    // document is allowed and leaves New and Paste disabled.
    dialog->m_document = document;
    dialog->m_tree.SetDocument(document);
    dialog->SelectActiveItem();
    dialog->UpdateButtons();
}

// The order matters: the controls are subclassed before they are used, the tree has its images and
// selection mode before it is filled, and the active item is selected before the buttons are set
// from the selection.
bool CComponentsDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    m_tree.SubclassDlgItem(IDC_COMPONENT_TREE, *this);
    m_treeViews.SubclassDlgItem(IDC_COMPONENT_VIEWS, *this);
    m_tree.InitImages();
    m_tree.SetMultipleSelection(true);
    m_tree.SetDocument(m_document);
    m_treeViews.BindTree(m_tree);
    SelectActiveItem();
    UpdateButtons();
    Relayout();
    // The tree is what the dialog is for, and shows its selection while it has the focus.
    m_tree.SetFocus();
    // False tells the dialog manager that the focus has been set here; true would move it to the
    // first control.
    return false;
}

void CComponentsDlg::OnCancel() {
    // The dialog is modeless, so closing it means destroying the window; EndDialog is for modal
    // dialogs.
    DestroyWindow();
}

CComponentsDlg::~CComponentsDlg() {
    if (m_callbackRegistered) {
        if (CActiveViewTracker* tracker = MainTracker())
            tracker->RemoveDocumentCallback(&CComponentsDlg::OnDocumentChanged);
    }
    // The commands leave the application's group with their ids.
    m_newCommands.clear();
    for (HBITMAP picture : m_menuPictures)
        ::DeleteObject(picture);
    // Goes after the commands, which hold the bare handle of this list.
    if (m_newImages)
        ImageList_Destroy(m_newImages);
    std::erase(OpenDialogs(), this);
}

// Returns a list of its own, so callers can change the document or refill the tree while they walk
// it. Keys with neither a chart nor a component are left out. The tree's keys point to const
// objects, hence the casts.
std::vector<CComponentItem> CComponentsDlg::GetSelectedItems() const {
    std::vector<CComponentItem> items;
    for (const auto& [key, value] : m_tree.GetSelectedKeys()) {
        if (key.chart)
            items.emplace_back(const_cast<CChart&>(*key.chart));
        else if (key.component)
            items.emplace_back(const_cast<CDocComponent&>(*key.component));
    }
    return items;
}

void CComponentsDlg::SelectActiveItem() {
    const CActiveViewTracker* tracker = MainTracker();
    if (!tracker || !m_document)
        return;
    const CActiveViewInfo& active = tracker->GetCurrent();
    // The tracker may already be on another document, or on a view with neither chart nor
    // component. The tree's selection then stays as it is.
    if (active.document != m_document || (!active.chart && !active.component))
        return;
    // Only the key counts here: SelectKeys tests whether it is contained and does not read the 1.
    SelectKeys({{DiagramTreeKey{active.component, active.chart}, 1}});
}

bool CComponentsDlg::CanPaste() const {
    return m_document && ::IsClipboardFormatAvailable(GetComponentsClipboardFormat());
}

// The one place where the rules for the commands are worked out. OnNotify reads the enabled state
// of Delete and Rename for the Delete key and for label editing, so this must run after every
// change of selection, document or clipboard that the dialog makes.
void CComponentsDlg::UpdateButtons() {
    const std::vector<CComponentItem> selected = GetSelectedItems();
    const bool isProtected = m_document && m_document->IsProtected();
    // A protected document keeps its components as it keeps its charts.
    const bool anyProtected = isProtected || std::ranges::any_of(selected, [](const CComponentItem& item) {
                                  return item.GetChart() && item.GetChart()->IsProtected();
                              });
    const auto enable = [this](int id, bool on) { ::EnableWindow(GetDlgItem(id), on); };
    enable(IDC_COMPONENT_NEW, m_document && !isProtected);
    enable(IDC_COMPONENT_OPEN, selected.size() == 1);
    // One protected chart blocks the whole selection: with three items of which one is such a
    // chart, Delete is off, while Copy depends on CanCopyItems alone.
    enable(IDC_COMPONENT_DELETE, !selected.empty() && !anyProtected);
    enable(IDC_COMPONENT_RENAME, selected.size() == 1 && !anyProtected);
    enable(IDC_COMPONENT_COPY, CanCopyItems(selected));
    enable(IDC_COMPONENT_PASTE, !isProtected && CanPaste());
}

void CComponentsDlg::Refill(const CCheckedItemMap& selected) {
    // Detaching the document first makes the tree read it anew, though the document is the same.
    // Tree item handles from before are no longer valid afterwards.
    m_tree.SetDocument(nullptr);
    m_tree.SetDocument(m_document);
    SelectKeys(selected);
    UpdateButtons();
}

// Imitates clicks: the first match is a plain click, the later ones are clicks with Ctrl that add
// to it. With keys A and C in a tree of A, B and C, A is clicked with 0 and C with MK_CONTROL.
// Keys that the tree does not hold are passed over.
void CComponentsDlg::SelectKeys(const CCheckedItemMap& keys) {
    m_tree.ClearSelection();
    bool first = true;
    for (HTREEITEM item = m_tree.GetChildItem(TVI_ROOT); item; item = m_tree.GetNextItemDeep(item)) {
        const auto key = m_tree.GetKey(item);
        if (!key || !keys.contains(*key))
            continue;
        m_tree.MultiSelectClick(item, first ? 0 : MK_CONTROL);
        first = false;
    }
    // Also sent when no key matched, since the selection was cleared above.
    m_tree.NotifySelChanged();
}

// Runs once for each dialog, on the first request for the menu, and fixes the order of the
// entries. Later calls return at once, so the commands and their ids stay the same while the
// dialog lives.
void CComponentsDlg::BuildNewCommands() {
    if (m_commandsBuilt)
        return;
    m_commandsBuilt = true;
    m_newImages = ImageList_Create(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                                   ILC_COLOR32 | ILC_MASK, 1, kImagesGrowBy);
    const auto addChart = [this](const CDiagramType& type) {
        const int iconIndex = AddIcon(m_newImages, LoadDiagramTypeIcon(type));
        m_newCommands.push_back(MakeRef<CNewChartCommand>(*this, type, m_newImages, iconIndex));
    };
    const std::deque<CDiagramType>& types = GetDiagramTypes();
    const CDiagramType* setAside = nullptr;
    for (const CDiagramType& type : types) {
        // With several types, the one whose guid equals GUID{} is held back and added after the
        // extensions' kinds. If it is the only type, it is added here like any other.
        if (types.size() > 1 && type.guid == GUID{}) {
            setAside = &type;
            continue;
        }
        addChart(type);
    }
    // The kinds of component that the active extensions define.
    for (IUnknown* extension : GetExtensionManager().GetExtensionsForContext(ExtensionUiContext::Components)) {
        // Extensions in this context that do not define a component are skipped.
        ComPtr<IComponentDefinition> definition = QueryAs<IComponentDefinition>(extension);
        if (!definition)
            continue;
        HICON icon = nullptr;
        // Any result other than S_OK, including success codes such as S_FALSE, counts as no icon;
        // the entry itself is still made.
        if (definition->GetIcon(16, &icon) != S_OK)
            icon = nullptr;
        const int iconIndex = AddIcon(m_newImages, icon);
        m_newCommands.push_back(MakeRef<CNewComponentCommand>(*this, std::move(definition), m_newImages, iconIndex));
    }
    if (setAside)
        addChart(*setAside);
    for (const Ref<CDynamicCommand>& command : m_newCommands)
        CCommandGroup::GetDefault().AddCommand(*command);
}

std::vector<std::pair<CommandId, std::string>> CComponentsDlg::GetNewMenuEntries() {
    BuildNewCommands();
    std::vector<std::pair<CommandId, std::string>> entries;
    for (const Ref<CDynamicCommand>& command : m_newCommands)
        entries.emplace_back(command->GetId(), command->GetCaption());
    // Id 0 with an empty caption marks a separator, which OnNew turns into a real one.
    entries.emplace_back(0, std::string{});
    entries.emplace_back(cmd::kNewFromTemplate, LoadCommandTexts(cmd::kNewFromTemplate).menuText);
    return entries;
}

// Finds the dialog's commands only once GetNewMenuEntries has built them. An unknown id does
// nothing.
void CComponentsDlg::RunCommand(CommandId id) {
    if (id == cmd::kNewFromTemplate) {
        OnNewFromTemplate();
        return;
    }
    for (const Ref<CDynamicCommand>& command : m_newCommands) {
        if (command->GetId() == id) {
            // The command may refill the tree; the list of commands stays as it is.
            const Ref<CDynamicCommand> kept = command;
            kept->Execute();
            return;
        }
    }
}

void CComponentsDlg::OnNew() {
    CTPopupMenu menu;
    for (const auto& [id, caption] : GetNewMenuEntries()) {
        if (id == 0) {
            menu.InsertSeparator(menu.GetMenuItemCount());
            continue;
        }
        menu.InsertButton(id, menu.GetMenuItemCount(), caption);
        // Each kind shows its own icon.
        if (HBITMAP picture = GetMenuPicture(id))
            SetMenuItemImage(menu.GetHMENU(), menu.GetMenuItemCount() - 1, picture);
    }
    RECT button{};
    ::GetWindowRect(GetDlgItem(IDC_COMPONENT_NEW), &button);
    // TPM_RETURNCMD makes the menu return the chosen id instead of sending WM_COMMAND. The place
    // is the button's lower left corner in screen coordinates. A menu closed without a choice
    // gives 0.
    const auto chosen = static_cast<CommandId>(
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, {button.left, button.bottom}, m_hWnd));
    if (chosen != 0)
        RunCommand(chosen);
}

void CComponentsDlg::AddChartOfType(const CDiagramType& type) {
    if (!m_document)
        return;
    CDiagramClass& diagramClass = m_document->GetDiagramClassList().FindOrAddDiagramClass(type.guid);
    // The type's own default name comes first, the document's is the fallback; MakeUniqueChartName
    // then fits it to the names in the document.
    const std::string base =
        type.defaultComponentName.empty() ? m_document->GetDefaultComponentName() : type.defaultComponentName;
    CChart& chart = m_document->AddChart(MakeUniqueChartName(base, *m_document), &diagramClass, AnnounceChart::Yes);
    m_document->SetModifiedFlag();
    OpenChartWindow(chart);
    // Comes last, when the chart is in the document, so the refilled tree can find its key and
    // select it.
    Refill({{DiagramTreeKey{nullptr, &chart}, 1}});
}

// Makes a new bitmap at each call. A menu does not free the bitmaps of its items, so the dialog
// collects them and deletes them in its destructor.
HBITMAP CComponentsDlg::GetMenuPicture(CommandId id) {
    for (const Ref<CDynamicCommand>& command : m_newCommands) {
        const std::optional<CommandImage> image = command->GetImage();
        if (command->GetId() != id || !image)
            continue;
        HBITMAP picture = MakeMenuImage(image->list, image->index);
        if (!picture)
            return nullptr;
        m_menuPictures.push_back(picture);
        return picture;
    }
    return nullptr;
}

// The definition's singular name, or the document's default component name when that is empty.
// Without a document the result can be empty.
std::string CComponentsDlg::GetDefinitionCaption(IComponentDefinition* definition) const {
    std::string name = definition ? DefinitionName(*definition, ComponentNameKind::Singular) : std::string{};
    if (name.empty() && m_document)
        name = m_document->GetDefaultComponentName();
    return name;
}

void CComponentsDlg::AddComponentFromDefinition(IComponentDefinition* definition) {
    if (!m_document || !definition)
        return;
    CLSID classId{};
    CLSID viewClass{};
    // Checked before the document is touched, so a definition without a class id leaves no trace.
    if (FAILED(definition->GetClassID(&classId)))
        return;
    const std::string name = m_document->GetComponents().MakeUniqueName(
        DefinitionName(*definition, ComponentNameKind::NewComponent), classId);
    CDocComponent* added = nullptr;
    try {
        // Add reports failure by exception. The handler returns before the modified flag is set,
        // so a failed attempt does not mark the document as changed.
        added = &m_document->GetComponents().Add(classId, name);
    } catch (const CException&) {
        ShowMessage({LoadResString(IDS_ADD_COMPONENT_FAILED), IDS_ADD_COMPONENT_FAILED});
        return;
    }
    m_document->SetModifiedFlag();
    // A component without a default view class is still added and selected; just no view is opened
    // for it.
    if (SUCCEEDED(definition->GetDefaultViewClass(&viewClass))) {
        // The person asked for this kind of component, whose view is its extension's own: the document named neither.
        m_document->GetNamedClasses().Allow(viewClass);
        OpenComponentView(*m_document, viewClass, ComPtr<IUnknown>{added->GetComponentObject()});
    }
    Refill({{DiagramTreeKey{added, nullptr}, 1}});
}

void CComponentsDlg::OnOpen() {
    // The count is tested again here because a double click arrives without going through the Open
    // button.
    const std::vector<CComponentItem> selected = GetSelectedItems();
    if (selected.size() != 1 || !m_document)
        return;
    if (CDocComponent* component = selected.front().GetComponent()) {
        const ComPtr<IComponentDefinition> definition = component->GetDefinition();
        CLSID viewClass{};
        if (definition && SUCCEEDED(definition->GetDefaultViewClass(&viewClass)))
            OpenComponentView(*m_document, viewClass, ComPtr<IUnknown>{component->GetComponentObject()}, true);
        return;
    }
    CChart* chart = selected.front().GetChart();
    if (!chart)
        return;
    // For a chart without a view, the first pass finds nothing and opens a window, and the second
    // finds the new view and activates it. If a view exists already, the first pass activates it
    // and returns. The fixed count keeps a view that never appears from causing an endless loop.
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (CView* view : m_document->GetViews()) {
            auto* diagram = dynamic_cast<CGrovView*>(view);
            if (!diagram || diagram->GetChart() != chart)
                continue;
            if (CFrameWnd* frame = diagram->GetParentFrame())
                frame->ActivateFrame();
            if (CActiveViewTracker* tracker = MainTracker())
                tracker->SetActiveView(diagram);
            return;
        }
        if (!OpenChartWindow(*chart))
            return;
    }
}

// The double-click notification carries no position, so the pointer's place is tested against the
// tree. TVHT_ONITEM covers an item's icon and label, not the indentation or the empty space beside
// it.
bool CComponentsDlg::IsPointerOnItem() const {
    const Point screen = InputState::Get().GetCursorPos();
    POINT point{screen.x, screen.y};
    ::ScreenToClient(m_tree.GetSafeHwnd(), &point);
    TVHITTESTINFO hit{.pt = point};
    ::SendMessageA(m_tree.GetSafeHwnd(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    return hit.hItem && (hit.flags & TVHT_ONITEM) != 0;
}

void CComponentsDlg::OnDelete() {
    bool deleted = false;
    // Walks a copy of the selection and asks about each item in turn; declining one skips that
    // item and goes on with the next.
    for (const CComponentItem& item : GetSelectedItems()) {
        const std::string text =
            FormatResString(IDS_CONFIRM_DELETE_ITEM, item.GetTypeName(ComponentNameKind::Singular), item.GetName());
        if (ShowMessage({text, IDS_CONFIRM_DELETE_ITEM, MessageIcon::Question, MessageButtons::OkCancel}) != Answer::Ok)
            continue;
        if (CDocComponent* component = item.GetComponent()) {
            m_document->GetComponents().Remove(*component);
            deleted = true;
        } else if (CChart* chart = item.GetChart()) {
            // DeleteChart stands on the left so that it is called even when deleted is already
            // true; the other way round, || would skip every chart after the first success.
            deleted = DeleteChart(*chart) || deleted;
        }
    }
    // One refill after the loop, so the tree is not rebuilt between the questions.
    if (deleted)
        Refill();
}

void CComponentsDlg::OnRename() {
    if (GetSelectedItems().size() != 1)
        return;
    if (const HTREEITEM item = m_tree.GetFirstSelected()) {
        // The tree must have the focus before TVM_EDITLABELA, or the edit does not start.
        m_tree.SetFocus();
        m_tree.SendMessage(TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(item));
    }
}

// Takes the new name into the document and writes the label itself. The result is false on every
// path, so the tree never puts in the raw text that was typed: for "  Sales " the document is
// given "Sales" and the label is set to that.
bool CComponentsDlg::OnEndLabelEdit(const NMTVDISPINFOA& edit) {
    // The text is null when the person cancelled the edit.
    if (!edit.item.pszText || !m_document)
        return false;
    std::string text{Trim(edit.item.pszText)};
    const auto key = m_tree.GetKey(edit.item.hItem);
    if (text.empty() || !key)
        return false;
    bool renamed = false;
    if (key->component) {
        auto& component = const_cast<CDocComponent&>(*key->component);
        try {
            m_document->GetComponents().Rename(component, text);
            // The name is read back, so the label changes only if the component really bears the
            // new text.
            renamed = component.GetName() == text;
        } catch (const CException&) {
            renamed = false;
        }
    } else if (key->chart) {
        renamed = RenameChart(const_cast<CChart&>(*key->chart), text);
    }
    // The label shows the name as it was taken, without the blanks typed around it.
    if (renamed) {
        TVITEMA item{.mask = TVIF_TEXT, .hItem = edit.item.hItem, .pszText = text.data()};
        m_tree.SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        UpdateButtons();
    }
    return false;
}

void CComponentsDlg::OnCopy() {
    CopyComponentsToClipboard(GetSelectedItems());
    // The clipboard may now hold the components format, which can enable Paste.
    UpdateButtons();
}

void CComponentsDlg::OnPaste() {
    if (!m_document)
        return;
    // The new items are found by comparing the tree's keys before and after: with A and B before
    // and A, B and C afterwards, C is selected. So the keys must be collected before the paste.
    const CCheckedItemMap before = m_tree.GetAllKeys();
    PasteComponentsFromClipboard(*m_document);
    m_tree.SetDocument(nullptr);
    m_tree.SetDocument(m_document);
    CCheckedItemMap added;
    for (const auto& entry : m_tree.GetAllKeys()) {
        if (!before.contains(entry.first))
            added.insert(entry);
    }
    SelectKeys(added);
    UpdateButtons();
}

void CComponentsDlg::OnNewFromTemplate() {
    if (!m_document)
        return;
    CNewFromTemplateDlg dialog{*m_document, this};
    if (dialog.DoModal() == IDOK)
        Refill();
}

void CComponentsDlg::Relayout() {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // Each button keeps its size and its top and is moved sideways, so that its right edge stays
    // kMargin from the client edge.
    for (const int id : kRightButtons) {
        const RECT place = ClientRectOfChild(m_hWnd, id);
        ::SetWindowPos(GetDlgItem(id), nullptr, client.right - kMargin - (place.right - place.left), place.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const RECT close = ClientRectOfChild(m_hWnd, IDCANCEL);
    const RECT views = ClientRectOfChild(m_hWnd, IDC_COMPONENT_VIEWS);
    // Three margins: left of the tree, between tree and buttons, and right of the buttons. With a
    // client width of 400 and a Close button of 75, the width is 310: the tree ends at 315 and the
    // buttons begin at 320.
    const int width = client.right - (close.right - close.left) - 3 * kMargin;
    // The view control keeps its height and the tree takes the rest. With a height of 20 in a
    // client area 300 high, the tree starts at 27 and is 268 high, so it ends at 295, one margin
    // above the bottom.
    const int height = views.bottom - views.top;
    ::SetWindowPos(GetDlgItem(IDC_COMPONENT_VIEWS), nullptr, kMargin, kMargin, width, height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(GetDlgItem(IDC_COMPONENT_TREE), nullptr, kMargin, height + 7, width, client.bottom - height - 12,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void CComponentsDlg::PaintGrip(HDC dc) const {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int right = client.right - 2;
    const int bottom = client.bottom - 2;
    // Draws a diagonal across the corner at distance d: with right and bottom at 100 and d at 4,
    // it runs from (96, 100) towards (100, 96). Shadow lines come in pairs next to a highlight,
    // and distances 1, 5 and 9 keep the background.
    const auto line = [&](int d, int colour) {
        const GdiPen pen{::GetSysColor(colour), 1};
        // Declared after the pen and so destroyed before it: the pen is out of the device context
        // by the time it is deleted.
        const ScopedSelect selected{dc, pen};
        ::MoveToEx(dc, right - d, bottom, nullptr);
        ::LineTo(dc, right, bottom - d);
    };
    for (const int d : {0, 4, 8, 12})
        line(d, COLOR_BTNHIGHLIGHT);
    for (const int d : {2, 3, 6, 7, 10, 11})
        line(d, COLOR_BTNSHADOW);
}

bool CComponentsDlg::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CComponentsDlg> kMessages[] = {
        On<WM_SIZE, &CComponentsDlg::OnSize>(),
        On<WM_GETMINMAXINFO, &CComponentsDlg::OnGetMinMaxInfo>(),
        On<WM_NCHITTEST, &CComponentsDlg::OnNcHitTest>(),
        On<WM_PAINT, &CComponentsDlg::OnPaint>(),
    };
    // Messages that the table does not handle go on to the base class.
    return Dispatch(*this, kMessages, message) || CDlgEx::OnWndMsg(message);
}

LRESULT CComponentsDlg::OnSize(WPARAM kind, LPARAM size) {
    // A minimized or empty client area is skipped, since Relayout would work out negative sizes
    // from it.
    if (kind != SIZE_MINIMIZED && LOWORD(size) > 0 && HIWORD(size) > 0) {
        Relayout();
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
    return 0;
}

LRESULT CComponentsDlg::OnGetMinMaxInfo(WPARAM, LPARAM info) {
    auto& limits = *reinterpret_cast<MINMAXINFO*>(info);
    RECT paste{};
    RECT window{};
    ::GetWindowRect(GetDlgItem(IDC_COMPONENT_PASTE), &paste);
    ::GetWindowRect(m_hWnd, &window);
    // At least twice the width of the Paste button, and high enough to show it with 16 pixels
    // below. Both rectangles are in screen coordinates, so the caption is included: a button 75
    // wide ending at 310, in a window whose top is at 100, gives 150 by 226.
    limits.ptMinTrackSize = {2 * (paste.right - paste.left), paste.bottom - window.top + 16};
    return 0;
}

bool CComponentsDlg::OnNcHitTest(Message& message) {
    // The coordinates are signed, as screens to the left of or above the primary one have negative
    // positions: a low word of 0xFFF6 means -10, not 65526.
    POINT point{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
    ::ScreenToClient(m_hWnd, &point);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // Only the square of kGripSize in the lower right corner counts; a point must be inside in
    // both directions.
    if (point.x <= client.right - kGripSize || point.y <= client.bottom - kGripSize)
        return false;
    // HTBOTTOMRIGHT makes the system treat the grip as the window's sizing corner. A dialog
    // procedure hands such a result back through DWLP_MSGRESULT, so it is stored there as well.
    message.result = HTBOTTOMRIGHT;
    ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, HTBOTTOMRIGHT);
    return true;
}

void CComponentsDlg::OnPaint() {
    PaintWindow(m_hWnd, [this](HDC dc) { PaintGrip(dc); });
}

bool CComponentsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // With a control as sender, lParam is its window and only a click counts. Menus and
    // accelerators send lParam 0, and an accelerator has 1 in the high word, so for them the code
    // is not tested.
    if (HIWORD(wParam) != BN_CLICKED && lParam != 0)
        return CDlgEx::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_COMPONENT_NEW:
        OnNew();
        return true;
    case IDC_COMPONENT_OPEN:
        OnOpen();
        return true;
    case IDC_COMPONENT_DELETE:
        OnDelete();
        return true;
    case IDC_COMPONENT_RENAME:
        OnRename();
        return true;
    case IDC_COMPONENT_COPY:
        OnCopy();
        return true;
    case IDC_COMPONENT_PASTE:
        OnPaste();
        return true;
    default:
        return CDlgEx::OnCommand(wParam, lParam);
    }
}

bool CComponentsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (header.idFrom != IDC_COMPONENT_TREE)
        return CDlgEx::OnNotify(wParam, lParam, result);
    switch (header.code) {
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW:
        UpdateButtons();
        return true;
    case NM_DBLCLK:
        if (IsPointerOnItem())
            OnOpen();
        result = TRUE;
        return true;
    case TVN_KEYDOWN:
        // The Delete key obeys the same rule as the button: nothing happens while Delete is
        // disabled.
        if (reinterpret_cast<const NMTVKEYDOWN*>(lParam)->wVKey == VK_DELETE &&
            ::IsWindowEnabled(GetDlgItem(IDC_COMPONENT_DELETE)))
            OnDelete();
        return true;
    case TVN_BEGINLABELEDITA:
        // A true result cancels the edit before it starts, so a label can be edited only while
        // Rename is enabled, also when the edit was begun by a click in the tree.
        result = !::IsWindowEnabled(GetDlgItem(IDC_COMPONENT_RENAME));
        ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, result);
        return true;
    case TVN_ENDLABELEDITA:
        result = OnEndLabelEdit(*reinterpret_cast<const NMTVDISPINFOA*>(lParam));
        ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, result);
        return true;
    default:
        return CDlgEx::OnNotify(wParam, lParam, result);
    }
}

}  // namespace ledgrove
