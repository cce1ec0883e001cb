// The General page: its copies of the shape's name, options and links, the link list, and the apply step.
#include "ui/dialogs/properties/general_page.h"

#include "core/app/messages.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/object_data_undo.h"
#include "core/model/undo/transactions.h"
#include "platform/base/text/resource_strings.h"
#include "resources/objects_ids.h"
#include "resources/page_setup_ids.h"
#include "resources/properties_ids.h"
#include "ui/dialogs/links/link_dialog.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"

namespace ledgrove {
namespace {

constexpr int kMaxNameLength = 320;
constexpr int kLinkImageSize = 16;
// Positions in the image list that `OnInitDialog` loads; `FillLinkList` picks one by the type of
// the link.
constexpr int kFileLinkImage = 1;
constexpr int kPageLinkImage = 2;
/// The width of the two columns together falls short of the list by this.
constexpr int kColumnsMargin = 10;

// Compares position by position, so the same links in another order count as different. A null
// array equals an empty one. `IsSame` is not enough here: name, keys, default mark and the other
// settings are compared too, so that a change to just one of them is still applied.
bool Differs(const CLinkArray& a, const CLinkArray* b) {
    const int count = b ? b->GetCount() : 0;
    if (a.GetCount() != count)
        return true;
    for (int index = 0; index < count; ++index) {
        const CLink& x = *a.GetAt(index);
        const CLink& y = *b->GetAt(index);
        if (!x.IsSame(y) || x.GetOwnName() != y.GetOwnName() || x.GetKeys() != y.GetKeys() ||
            x.IsDefault() != y.IsDefault() || x.GetAccumulateData() != y.GetAccumulateData() ||
            x.GetSnapSheetName() != y.GetSnapSheetName() || x.GetType() != y.GetType())
            return true;
    }
    return false;
}

}  // namespace

CPropertyGeneralPage::CPropertyGeneralPage(CShapePropertiesSheet& sheet)
    : CPropertyPageGrovEx{IDD_SHAPE_GENERAL}, m_sheet{sheet}, m_links{&sheet.GetDocument()} {}

CPropertyGeneralPage::~CPropertyGeneralPage() = default;

// Null when no object is shown, and also when the object is not a shape.
CShape* CPropertyGeneralPage::GetPageShape() const {
    return m_shape ? m_shape->AsShape() : nullptr;
}

void CPropertyGeneralPage::DoDataExchange(CDataExchange& dx) {
    // Without a shape the controls hold nothing worth keeping, so they are not read back.
    if (dx.IsSaving() && !m_shape)
        return;
    DDX_Text(dx, IDC_GENERAL_NAME, m_name);
    DDV_MaxChars(dx, m_name, kMaxNameLength);
    DDX_Check(dx, IDC_GENERAL_KEEP_ASPECT, m_keepAspect);
    // The id is only shown, never read back from the control.
    if (!dx.IsSaving())
        DDX_Text(dx, IDC_GENERAL_OBJECT_ID, m_objectId);
    DDX_Check(dx, IDC_GENERAL_FIT_TO_TEXT, m_fitAllowed);
}

bool CPropertyGeneralPage::OnInitDialog() {
    CPropertyPageGrovEx::OnInitDialog();
    m_list.SubclassDlgItem(IDC_LINK_LIST, *this);
    m_defaultLink.SubclassDlgItem(IDC_GENERAL_DEFAULT_LINK, *this);
    m_list.ModifyStyle(0, LVS_SINGLESEL);
    m_images.Create(GetResourceModule(), IDB_LINK_IMAGES, kLinkImageSize, 1, RGB(255, 0, 255));
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_list.SetImageList(m_images, LVSIL_SMALL);
    // A list 310 pixels wide leaves 300 for the columns: 200 for the link and 100 for its key.
    const int width = m_list.GetWindowRect().Width() - kColumnsMargin;
    m_list.InsertColumn(0, "Link", LVCFMT_LEFT, width * 2 / 3);
    m_list.InsertColumn(1, "Key", LVCFMT_LEFT, width / 3);
    // Must come after the columns and images exist, because it fills the list.
    Refresh();
    return false;
}

bool CPropertyGeneralPage::OnSetActive() {
    // Reloads only for another shape. Coming back to the page with the same one keeps the edits
    // not yet applied.
    if (m_sheet.GetShape() != GetPageShape())
        Refresh();
    return true;
}

// Loads the page's own copies from the sheet's current shape and drops pending edits. The list and
// the handlers then work on `m_links`, and the shape stays untouched until `OnApply`.
void CPropertyGeneralPage::Refresh() {
    // Filling the controls sends the same notifications as typing. While this is set, they do not
    // mark the page as modified.
    m_refreshing = true;
    m_shape = CObjectRef{m_sheet.GetShape()};
    m_links.RemoveAll();
    CShape* shape = GetPageShape();
    if (const CLinkArray* links = shape ? shape->GetLinks() : nullptr)
        m_links.CopyFrom(*links);
    m_nameEdited = m_optionsEdited = m_linksEdited = false;
    if (shape) {
        m_name = shape->GetName();
        m_keepAspect = shape->HasOption(ObjectOption::KeepAspectRatio) ? 1 : 0;
        // The check box is the opposite of the option: with `NoAutoFit` set it is cleared.
        // `OnApply` turns it round again.
        m_fitAllowed = shape->HasOption(ObjectOption::NoAutoFit) ? 0 : 1;
        m_objectId = static_cast<int>(shape->GetId());
    } else {
        m_name.clear();
        m_keepAspect = m_fitAllowed = m_objectId = 0;
    }
    // Without a window only the copies are loaded; `OnInitDialog` calls again once the controls
    // exist.
    if (m_hWnd) {
        FillLinkList();
        UpdateData(false);
    }
    m_refreshing = false;
}

// Rebuilds the link list and the default link box from `m_links`, corrects the selected index, and
// returns the number of links. Needed after each change to `m_links`, because the rows stand for
// indexes into it.
int CPropertyGeneralPage::FillLinkList() {
    m_list.DeleteAllItems();
    m_defaultLink.ResetContent();
    // The entry for "no default link" carries -1, which is not the index of a link.
    m_defaultLink.SetItemData(m_defaultLink.AddString(LoadResString(IDS_NO_HEADER_FOOTER)), -1);
    const int count = m_links.GetCount();
    if (count == 0) {
        m_selectedLink = -1;
        m_defaultLink.SetCurSel(0);
        UpdateEnabling();
        return 0;
    }
    // Deleting the last row moves the selection up by one: of three links with index 2 selected,
    // two remain, 2 equals the count, and the selection becomes 1. An index further out goes back
    // to 0, and -1, no selection, stays.
    if (m_selectedLink == count && m_selectedLink != 0)
        --m_selectedLink;
    else if (m_selectedLink > count)
        m_selectedLink = 0;
    int chosen = -1;
    for (int index = 0; index < count; ++index) {
        const CLink& link = *m_links.GetAt(index);
        const std::string name = link.GetName();
        const std::string keys = link.GetKeysText();
        const int row =
            m_list.InsertItem(index, name, link.GetType() == LinkType::File ? kFileLinkImage : kPageLinkImage);
        m_list.SetItemText(row, 1, keys);
        // Only page links can be the default. File links are skipped, so entry numbers and link
        // indexes drift apart, and each entry stores its index.
        if (link.GetType() == LinkType::Page) {
            const int entry = m_defaultLink.AddString(name);
            m_defaultLink.SetItemData(entry, index);
            if (link.IsDefault())
                chosen = entry;
        }
    }
    m_defaultLink.SetCurSel(chosen >= 0 ? chosen : 0);
    if (m_selectedLink >= 0)
        m_list.SetItemState(m_selectedLink, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ::RedrawWindow(m_list.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    UpdateEnabling();
    return count;
}

// Sets each child window on the page: all are off without a shape, and the controls that change
// links also need a document that is not read-only.
void CPropertyGeneralPage::UpdateEnabling() {
    const int entries = m_defaultLink.GetCount();
    // A single entry is the "no default link" one, so there is no choice to offer.
    if (entries == 1)
        m_defaultLink.SetCurSel(0);
    const bool shown = m_shape != nullptr;
    const bool editable = shown && !m_sheet.IsReadOnly();
    const bool selected = m_selectedLink >= 0 && m_selectedLink < m_links.GetCount();
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        bool enable = shown;
        switch (::GetDlgCtrlID(child)) {
        case IDC_GENERAL_DEFAULT_LINK:
            enable = editable && entries > 1;
            break;
        case IDC_GENERAL_ADD_LINK:
            enable = editable;
            break;
        case IDC_GENERAL_EDIT_LINK:
        case IDC_GENERAL_DELETE_LINK:
            enable = editable && selected;
            break;
        // Following changes nothing on the page, so it stays available in a read-only document.
        case IDC_GENERAL_FOLLOW_LINK:
            enable = shown && selected;
            break;
        default:
            break;
        }
        ::EnableWindow(child, enable);
    }
}

// Edits a link, or a new one when `link` is null. False, when there is no chart or the dialog was
// cancelled, leaves `result` as it was. The chart of the shape comes first, the current chart of
// the document second.
bool CPropertyGeneralPage::RunLinkDialog(const CLink* link, std::unique_ptr<CLink>& result) {
    CShape* shape = GetPageShape();
    CChart* chart = shape && shape->GetChart() ? shape->GetChart() : m_sheet.GetDocument().GetCurrentChart();
    if (!chart)
        return false;
    CLinkDlg dialog{link, &m_links, *chart, this};
    if (dialog.DoModal() != IDOK)
        return false;
    // The working link belongs to the dialog, which ends with this function, so the caller gets a
    // clone.
    result = dialog.GetWorkingLink().Clone();
    return true;
}

void CPropertyGeneralPage::OnAddLink() {
    if (m_sheet.IsReadOnly() || !m_shape)
        return;
    // No link counts as selected while the dialog is open. The former selection is put back on
    // both ways out, and before the list is refilled, so the same row is highlighted again.
    const int remembered = std::exchange(m_selectedLink, -1);
    std::unique_ptr<CLink> link;
    // A link left empty in the dialog is not added.
    if (RunLinkDialog(nullptr, link) && !link->IsEmpty()) {
        m_links.Add(std::move(link));
        m_linksEdited = true;
        m_selectedLink = remembered;
        FillLinkList();
        SetModified(true);
    }
    m_selectedLink = remembered;
    UpdateEnabling();
}

void CPropertyGeneralPage::OnEditLink() {
    CLink* selected = m_links.GetAt(m_selectedLink);
    if (m_sheet.IsReadOnly() || !selected)
        return;
    std::unique_ptr<CLink> edited;
    if (!RunLinkDialog(selected, edited))
        return;
    // Clearing a link in the dialog amounts to deleting it.
    if (edited->IsEmpty())
        m_links.RemoveAt(m_selectedLink);
    else
        selected->CopyFrom(*edited);
    m_linksEdited = true;
    FillLinkList();
    SetModified(true);
}

void CPropertyGeneralPage::OnDeleteLink() {
    if (m_sheet.IsReadOnly())
        return;
    const CLink* selected = m_links.GetAt(m_selectedLink);
    // The message appears only when the list has rows; with an empty list there is nothing to
    // select.
    if (!selected) {
        if (m_list.GetItemCount() > 0)
            ShowMessage({.text = LoadResString(IDS_NO_LINK_SELECTED), .id = IDS_NO_LINK_SELECTED});
        UpdateEnabling();
        return;
    }
    const std::string question = LoadResString(IDS_DELETE_LINK_QUESTION) + "\n\n" + selected->GetName() + "\n";
    const Answer answer = ShowMessage({.text = question,
                                       .id = IDS_DELETE_LINK_QUESTION,
                                       .icon = MessageIcon::Question,
                                       .buttons = MessageButtons::YesNo,
                                       .defaultButton = DefaultButton::Second});
    if (answer == Answer::Yes) {
        m_links.RemoveAt(m_selectedLink);
        m_linksEdited = true;
        SetModified(true);
    }
    // Also runs after a "no": it restores the highlighted row and the state of the buttons.
    FillLinkList();
}

void CPropertyGeneralPage::FollowSelectedLink() {
    const CLink* selected = m_links.GetAt(m_selectedLink);
    // Shape and link are held in locals because the sheet, and this page with it, is destroyed
    // before the link is followed.
    const CObjectRef shape = m_shape;
    if (!selected || !shape)
        return;
    const std::unique_ptr<CLink> target = selected->Clone();
    // Applying first brings links added or edited on the page into the shape, where the search
    // below looks for them.
    if (!m_sheet.IsReadOnly())
        m_sheet.Apply();
    // The page goes with the sheet: from here on only the locals are used.
    m_sheet.DestroyWindow();
    // The link to follow is the shape's own, found by comparing with the clone, since the page's
    // copy is gone by now.
    if (CLinkArray* links = shape->GetLinks()) {
        for (CLink& link : links->GetAll()) {
            if (link.IsSame(*target)) {
                link.Follow(true);
                break;
            }
        }
    }
}

void CPropertyGeneralPage::OnDefaultLinkChange() {
    if (m_sheet.IsReadOnly())
        return;
    // The old mark is removed before the new one is set, so at most one link is the default. The
    // "no default link" entry just removes it.
    if (CLink* current = m_links.GetDefaultLink())
        current->SetDefault(false);
    if (const int entry = m_defaultLink.GetCurSel(); entry >= 0) {
        const auto index = static_cast<int>(m_defaultLink.GetItemData(entry));
        if (CLink* link = m_links.GetAt(index))
            link->SetDefault(true);
    }
    m_linksEdited = true;
}

void CPropertyGeneralPage::OnControlChanged() {
    // Leaves out changes made by `Refresh` or by the data exchange itself; reading the controls in
    // the middle of an exchange would overwrite the members.
    if (m_refreshing || IsExchangingData())
        return;
    SetModified(true);
    UpdateData(true);
}

bool CPropertyGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case IDC_GENERAL_ADD_LINK:
        OnAddLink();
        return true;
    case IDC_GENERAL_EDIT_LINK:
        OnEditLink();
        return true;
    case IDC_GENERAL_DELETE_LINK:
        OnDeleteLink();
        return true;
    case IDC_GENERAL_FOLLOW_LINK:
        // Destroys the sheet when a link is followed, so no member may be used after this call.
        FollowSelectedLink();
        return true;
    case IDC_GENERAL_NAME:
        if (code == EN_CHANGE) {
            // Set only for the user's typing. `Refresh` also changes the text, and that must not
            // count as an edit.
            if (!m_refreshing && !IsExchangingData())
                m_nameEdited = true;
            OnControlChanged();
            return true;
        }
        break;
    case IDC_GENERAL_KEEP_ASPECT:
    case IDC_GENERAL_FIT_TO_TEXT:
        if (code == BN_CLICKED) {
            m_optionsEdited = true;
            OnControlChanged();
            return true;
        }
        break;
    case IDC_GENERAL_DEFAULT_LINK:
        if (code == CBN_SELCHANGE) {
            OnDefaultLinkChange();
            return true;
        }
        break;
    default:
        break;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

bool CPropertyGeneralPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (header.idFrom == IDC_LINK_LIST && (header.code == NM_CLICK || header.code == LVN_ITEMCHANGED)) {
        m_selectedLink = m_list.GetSelectedItem();
        UpdateEnabling();
        result = 0;
        // Only the click is reported as handled; the change of an item goes on to the caller as
        // not handled.
        return header.code == NM_CLICK;
    }
    if (header.idFrom == IDC_LINK_LIST && header.code == NM_DBLCLK) {
        m_selectedLink = m_list.GetSelectedItem();
        // The page may be gone after this call. What follows writes only to the caller's `result`.
        FollowSelectedLink();
        result = 0;
        return true;
    }
    return CPropertyPageGrovEx::OnNotify(wParam, lParam, result);
}

bool CPropertyGeneralPage::OnWndMsg(Message& message) {
    if (message.id == GetShapeSelChangeMessage()) {
        // Notifications for the shape already shown are ignored, which keeps its pending edits.
        if (m_sheet.GetShape() != GetPageShape())
            Refresh();
        message.result = 0;
        return true;
    }
    return CPropertyPageGrovEx::OnWndMsg(message);
}

// Writes the edited parts to the shape as one undoable step. Each part is compared with the shape
// once more, so a name changed and then changed back leaves no undo record. The base handling runs
// on each way out.
bool CPropertyGeneralPage::OnApply() {
    CShape* shape = GetPageShape();
    CChart* chart = shape ? shape->GetChart() : nullptr;
    if (!chart || !(m_nameEdited || m_optionsEdited || m_linksEdited))
        return CPropertyPageGrovEx::OnApply();
    CObjectTransaction edit{*chart, IDS_UNDO_FORMAT, CObjectSet{*shape}};
    // If the transaction cannot begin, nothing is written and the edited marks stay, so a later
    // Apply tries again.
    if (!edit.Begin())
        return CPropertyPageGrovEx::OnApply();
    CUndoManager& undo = chart->GetUndoManager();
    if (m_optionsEdited) {
        Flags<ObjectOption> options = shape->GetOptions();
        options.Set(ObjectOption::KeepAspectRatio, m_keepAspect != 0);
        options.Set(ObjectOption::NoAutoFit, m_fitAllowed == 0);
        if (options != shape->GetOptions()) {
            // Here as with the name and links below, the old state is recorded before the write,
            // since undo would otherwise bring back the new one.
            undo.Record<CObjectFlagsUndo>(*shape);
            shape->SetOptions(options);
        }
    }
    if (m_nameEdited && m_name != shape->GetName()) {
        undo.Record<CObjectNameUndo>(*shape);
        shape->SetName(m_name);
    }
    CLinkArray* links = shape->GetLinks();
    if (m_linksEdited && links && Differs(m_links, links)) {
        RecordLinkUndo(*shape);
        links->CopyFrom(m_links);
        // The links were just copied from the page's own array, so their owner has to be set to
        // this shape afterwards.
        links->UpdateOwnerShape();
    }
    edit.End();
    // Page and shape agree now; another Apply without new edits goes straight to the base
    // handling.
    m_nameEdited = m_optionsEdited = m_linksEdited = false;
    return CPropertyPageGrovEx::OnApply();
}

}  // namespace ledgrove
