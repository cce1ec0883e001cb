// The Shape Library dialog's list, its buttons and its catalogue panel.
#include "ui/palettes/shape_library_dialog.h"

#include <vector>

#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_library_undo.h"
#include "core/document/grov_doc.h"
#include "core/editing/transfer/readers/paste_data_reader.h"
#include "core/model/chart/chart.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "core/ports/shapes_bar_port.h"
#include "core/ports/user_port.h"
#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/common_controls.h"
#include "resources/format_ids.h"
#include "resources/shapes_ids.h"
#include "ui/dialogs/define/define_shape_dialog.h"
#include "ui/palettes/catalogue_update.h"
#include "ui/palettes/media_catalog_link.h"
#include "ui/palettes/palette_host.h"

namespace ledgrove {
namespace {

// Keeps the dialog's list box in step with the shape library it was given. Each row holds a plain
// pointer to its entry and a tick of its own; the ticks reach the entries only in OnOK, whereas
// adding, copying, removing and moving change the library at once. A refill takes the ticks from
// the entries again, so the code that refills for a move or an edit saves them first and puts them
// back. Adding, copying and removing each record their undo inside a transaction before the
// library changes. Clicks arrive through OnCommand.
void ShowStop(ResourceId id) {
    Port<UserPort>::Get().Show({.text = LoadResString(id), .id = id, .icon = MessageIcon::Stop});
}

Rect ScreenRectOf(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return FromWin32(rect);
}

}  // namespace

CShapeLibraryDlg::CShapeLibraryDlg(CShapeClassList& library, CWnd* parent)
    : CDlgEx(kTemplateId, parent), m_library{library} {}

// The subject is let go first, so that its release still happens under whatever suppression of the
// host's notifications is in force.
CShapeLibraryDlg::~CShapeLibraryDlg() {
    m_subject.Reset();
    if (CShapePaletteHost* host = GetMainPaletteHost())
        host->SetNotificationsSuppressed(false);
}

bool CShapeLibraryDlg::OnInitDialog() {
    const bool result = CDlgEx::OnInitDialog();
    // The list must be subclassed before the rows are measured and filled, because both go through
    // m_entries.
    m_entries.SubclassDlgItem(IDC_LIBRARY_ENTRIES, *this);
    m_entries.SetUpRows();
    Fill();
    // GetModuleHandle finds only a module already loaded into the process and loads nothing, so
    // the button is usable only if the catalogue's module is there when the dialog opens.
    if (!::GetModuleHandleA(kMediaCatalogFileName))
        ::EnableWindow(GetDlgItem(IDC_LIBRARY_CATALOG), FALSE);
    CenterWindow();
    return result;
}

// The item data is a plain pointer and holds no reference. A row may therefore not outlast its
// entry: whoever removes an entry from the library has to delete its row too.
void CShapeLibraryDlg::AppendRow(CShapeLibEntry& entry, bool checked) {
    const int row = m_entries.AddString(GetEntryRowName(entry), checked ? 1 : 0);
    m_entries.SendMessage(LB_SETITEMDATA, row, reinterpret_cast<LPARAM>(&entry));
}

// Throws away the ticks and the selection of the list: the ticks come from IsShown again and row 0
// is selected. Callers that want either kept must restore it afterwards.
void CShapeLibraryDlg::Fill() {
    m_entries.ResetContent();
    for (const Ref<CShapeLibEntry>& entry : m_library.GetEntries())
        AppendRow(*entry, entry->IsShown());
    m_entries.SendMessage(LB_SETCURSEL, 0, 0);
}

// Gives -1 (LB_ERR) when no row is selected; SelectedEntry turns that into null, which the button
// handlers test.
int CShapeLibraryDlg::SelectedRow() const {
    return static_cast<int>(::SendMessageA(GetDlgItem(IDC_LIBRARY_ENTRIES), LB_GETCURSEL, 0, 0));
}

CShapeLibEntry* CShapeLibraryDlg::SelectedEntry() const {
    const int row = SelectedRow();
    if (row < 0)
        return nullptr;
    return reinterpret_cast<CShapeLibEntry*>(::SendMessageA(GetDlgItem(IDC_LIBRARY_ENTRIES), LB_GETITEMDATA, row, 0));
}

// The catalogue panel.

bool CShapeLibraryDlg::OpenPanel() {
    const HWND list = GetDlgItem(IDC_LIBRARY_ENTRIES);
    const HWND button = GetDlgItem(IDC_LIBRARY_CATALOG);
    const Rect listRect = ScreenRectOf(list);
    const Rect buttonRect = ScreenRectOf(button);
    const Rect dialogRect = ScreenRectOf(m_hWnd);
    // With a dialog from 100 to 410, a list from 110 to 310 and buttons from 320 to 400, gap and
    // margin are both 10. The panel then spans 410 to 610, and the dialog grows by 10 + 10 + 200
    // to end at 630.
    const int gap = buttonRect.left - listRect.right;
    const int margin = listRect.left - dialogRect.left;
    // As large as the list, as far right of the buttons as the list is left of them.
    POINT topLeft{buttonRect.right + gap, listRect.top};
    ::ScreenToClient(m_hWnd, &topLeft);
    m_panel = CreateChildControl("STATIC", "", WS_VISIBLE | WS_GROUP | WS_TABSTOP,
                                 {topLeft.x, topLeft.y, topLeft.x + listRect.Width(), topLeft.y + listRect.Height()},
                                 m_hWnd, static_cast<UINT>(-1), nullptr, WS_EX_CLIENTEDGE);
    // m_panel stays null here, so the next press of the button tries to open the panel again
    // instead of adding shapes.
    if (!m_panel) {
        ShowStop(IDS_PANEL_FAILED);
        return false;
    }
    ::SetWindowTextA(button, LoadResString(IDS_LIBRARY_ADD_SELECTED).c_str());
    Rect wider = dialogRect;
    wider.right += margin + gap + listRect.Width();
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // A dialog that would pass the right edge of the work area moves left without changing its
    // width. With a right edge of 1300 and a work area ending at 1280 the shift is 21, which puts
    // the edge at 1279.
    if (wider.right > work.right) {
        const int shift = wider.right - (work.right - 1);
        wider.left -= shift;
        wider.right -= shift;
    }
    ::MoveWindow(m_hWnd, wider.left, wider.top, wider.Width(), wider.Height(), TRUE);
    // Only the height and the font of the list's label are used, so it does not matter that the
    // dialog has moved since the other rectangles were taken.
    const HWND label = GetDlgItem(IDC_LIBRARY_LABEL);
    const Rect labelRect = ScreenRectOf(label);
    // The panel's label is lettered as the list's.
    CreateChildControl("STATIC", LoadResString(IDS_CATALOG_TAB), WS_VISIBLE,
                       {topLeft.x, topLeft.y - labelRect.Height() - 2, topLeft.x + listRect.Width(), topLeft.y - 2},
                       m_hWnd, 0, reinterpret_cast<HFONT>(::SendMessageA(label, WM_GETFONT, 0, 0)));
    OpenCatalogSubject();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    return true;
}

// The old subject is released before the next one is opened. If none is returned, m_subject is
// null and later presses of the button do nothing.
void CShapeLibraryDlg::OpenCatalogSubject() {
    m_subject.Reset();
    m_subject = OpenDialogCatalogBrowser(m_hWnd, m_panel, catalog_request_flags::kLibraryBrowse);
}

void CShapeLibraryDlg::AddCatalogSelection() {
    CGrovDoc* document = m_library.GetDocument();
    if (!document)
        return;
    // Drawing is off while rows are added. Nothing in the loop may return early, or the list would
    // stay frozen; items that cannot be added are passed over with continue.
    m_entries.SendMessage(WM_SETREDRAW, FALSE);
    for (std::int32_t ordinal = 0, count = m_subject->GetSelectionCount(); ordinal < count; ++ordinal) {
        // Adopt takes over the reference that the call hands out, without adding another one.
        const ComPtr<IUnknown> item = Ref<IUnknown>::Adopt(m_subject->GetSelectedItem(ordinal));
        const ComPtr<IDataObject> data = item.As<IDataObject>();
        const Ref<CShapeLibEntry> entry = data ? EntryFromDataObject(*data) : nullptr;
        if (!entry)
            continue;
        bool known = false;
        // The library is searched anew for each item, so an entry added by an earlier turn of the
        // loop also counts as known.
        for (const Ref<CShapeLibEntry>& existing : m_library.GetEntries())
            known = known || existing->IsEqual(*entry);
        if (known) {
            ShowStop(IDS_ENTRY_IN_LIBRARY);
            continue;
        }
        // Begun and ended within the turn, so each added entry is an undo step of its own.
        CUndoTransaction edit{*document, IDS_UNDO_SHAPE_LIBRARY};
        if (!edit.Begin())
            continue;
        document->GetUndoManager().Record<CShapeLibEntryUndo>(m_library, *entry);
        // Set before the entry goes into the library, so that it agrees with the ticked row
        // appended below.
        entry->SetShown(true);
        CShapeLibEntry& added = m_library.AddEntry(*entry, CompareGuid::Yes, ExactPoints::Yes);
        edit.End();
        // The row points at the entry that AddEntry returned, which is the library's, and not at
        // the one read from the data object.
        AppendRow(added, true);
        m_entries.SendMessage(LB_SETCURSEL, m_entries.GetCount() - 1, 0);
    }
    m_entries.SendMessage(WM_SETREDRAW, TRUE);
    // Turning drawing back on does not repaint what changed meanwhile.
    m_entries.Invalidate();
}

void CShapeLibraryDlg::OnCatalogue() {
    if (!m_panel) {
        OpenPanel();
        return;
    }
    if (m_subject)
        AddCatalogSelection();
}

// The list's buttons.

void CShapeLibraryDlg::OnRemove() {
    CShapeLibEntry* entry = SelectedEntry();
    CGrovDoc* document = m_library.GetDocument();
    if (!entry || !document)
        return;
    // Asked before the question is put, so the user does not confirm a removal that is then
    // refused.
    if (!m_library.CanRemove(*entry)) {
        ShowStop(IDS_ENTRY_IN_USE);
        return;
    }
    const UserMessage question{.text = LoadResString(IDS_CONFIRM_DELETE),
                               .id = IDS_CONFIRM_DELETE,
                               .icon = MessageIcon::Question,
                               .buttons = MessageButtons::YesNo};
    if (Port<UserPort>::Get().Show(question) != Answer::Yes)
        return;
    // The row is read and a reference is taken before the removal: the list still needs the row
    // number, and the entry must outlive the library's own hold on it until the function ends.
    const int row = SelectedRow();
    const Ref<CShapeLibEntry> kept{entry};
    CUndoTransaction edit{*document, IDS_UNDO_SHAPE_LIBRARY};
    if (!edit.Begin())
        return;
    // The entry's own use of its class goes with it, and its undo brings both back.
    document->GetUndoManager().Record<CShapeLibEntryUndo>(m_library, *entry);
    m_library.RemoveEntry(*entry);
    edit.End();
    m_entries.DeleteString(row);
    // Removing row 3 selects row 2; removing row 0 passes -1, which clears the selection.
    m_entries.SendMessage(LB_SETCURSEL, row > 0 ? row - 1 : -1, 0);
}

void CShapeLibraryDlg::OnCopy() {
    CShapeLibEntry* entry = SelectedEntry();
    CGrovDoc* document = m_library.GetDocument();
    if (!entry || !document)
        return;
    CUndoTransaction edit{*document, IDS_UNDO_SHAPE_LIBRARY};
    if (!edit.Begin())
        return;
    // The clone gets a new guid, because AddEntry is told to compare guids.
    const Ref<CShapeLibEntry> clone = entry->Clone(document, NewGuid::Yes, WithProject::Yes);
    document->GetUndoManager().Record<CShapeLibEntryUndo>(m_library, *clone);
    CShapeLibEntry& added = m_library.AddEntry(*clone, CompareGuid::Yes, ExactPoints::Yes);
    edit.End();
    // The new row's tick follows the copied entry's stored state, not a tick of the original row
    // that has not been applied yet.
    AppendRow(added, added.IsShown());
}

void CShapeLibraryDlg::OnMove(bool up) {
    const int row = SelectedRow();
    CShapeLibEntry* entry = SelectedEntry();
    if (!entry || (up && row == 0) || (!up && row + 1 >= m_entries.GetCount()))
        return;
    // Ticks not yet applied go with their rows.
    std::vector<int> checks;
    for (int index = 0; index < m_entries.GetCount(); ++index)
        checks.push_back(m_entries.GetCheck(index));
    // When the library refuses the move, the list has not been touched yet and still matches it.
    if (!(up ? m_library.MoveUp(*entry) : m_library.MoveDown(*entry)))
        return;
    const int moved = up ? row - 1 : row + 1;
    // Moving row 0 down with ticks 1, 0, 0 gives 0, 1, 0, which is the order the refilled rows
    // have.
    std::swap(checks[static_cast<std::size_t>(row)], checks[static_cast<std::size_t>(moved)]);
    Fill();
    for (int index = 0; index < static_cast<int>(checks.size()); ++index)
        m_entries.SetCheck(index, checks[static_cast<std::size_t>(index)]);
    m_entries.SendMessage(LB_SETCURSEL, moved, 0);
}

void CShapeLibraryDlg::OnOK() {
    for (int row = 0; row < m_entries.GetCount(); ++row) {
        auto* entry = reinterpret_cast<CShapeLibEntry*>(m_entries.SendMessage(LB_GETITEMDATA, row, 0));
        // The first place where the rows' ticks reach the entries, so it has to come before the
        // Shapes bar is updated below.
        if (entry)
            entry->SetShown(m_entries.GetCheck(row) == 1);
    }
    if (CGrovDoc* document = m_library.GetDocument()) {
        Port<ShapesBarPort>::Get().UpdateShapeClassImages(*document);
        RepaintChangedClasses(*document);
        document->SetModifiedFlag(true);
    }
    EndDialog(IDOK);
}

void CShapeLibraryDlg::RepaintChangedClasses(CGrovDoc& document) const {
    for (const Ref<CShapeLibEntry>& entry : m_library.GetEntries()) {
        CShapeClass& shapeClass = entry->GetShapeClass();
        // Entries that share a class repaint its shapes once, since the first of them clears the
        // mark.
        if (!shapeClass.IsChanged())
            continue;
        for (CChart& chart : document.GetCharts()) {
            for (CDiagramObject& shape : shapeClass.FindShapes(chart))
                chart.InvalidateObjectAndChildren(shape);
        }
        // The mark is not kept: it would be stored with the class and make it differ from an equal one.
        shapeClass.SetChanged(false);
    }
}

void CShapeLibraryDlg::OnEdit() {
    CShapeLibEntry* entry = SelectedEntry();
    CGrovDoc* document = m_library.GetDocument();
    if (!entry || !document)
        return;
    const Ref<CShapeLibEntry> kept{entry};
    // Any other answer leaves the list, the ticks and the change mark as they were.
    if (ShowDefineShapeDialog(*entry, *document, false, m_library.GetOwner(), this) != IDOK)
        return;
    // The charts are not redrawn here; the mark waits for RepaintChangedClasses, which runs when
    // the dialog closes.
    entry->GetShapeClass().SetChanged(true);
    // Ticks not yet applied stay with their rows through the filling.
    const int row = SelectedRow();
    std::vector<bool> ticks;
    for (int index = 0; index < static_cast<int>(m_library.GetEntries().size()); ++index)
        ticks.push_back(m_entries.GetCheck(index) == 1);
    // Refilled because the edit may have changed the name that the row shows.
    Fill();
    for (int index = 0; index < static_cast<int>(ticks.size()); ++index)
        m_entries.SetCheck(index, ticks[static_cast<std::size_t>(index)] ? 1 : 0);
    m_entries.SendMessage(LB_SETCURSEL, row, 0);
}

void CShapeLibraryDlg::OnUpdate() {
    // Repainting is enough and keeps the selection and the ticks not yet applied, which a refill
    // would lose.
    if (UpdateShapeClassesFromCatalogue(m_library, true) > 0)
        m_entries.Invalidate();
}

bool CShapeLibraryDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDC_LIBRARY_CATALOG:
        OnCatalogue();
        return true;
    case IDC_LIBRARY_REMOVE:
        OnRemove();
        return true;
    case IDC_LIBRARY_COPY:
        OnCopy();
        return true;
    case IDC_LIBRARY_MOVE_UP:
        OnMove(true);
        return true;
    case IDC_LIBRARY_MOVE_DOWN:
        OnMove(false);
        return true;
    case IDC_LIBRARY_EDIT:
        OnEdit();
        return true;
    case IDC_LIBRARY_UPDATE:
        OnUpdate();
        return true;
    case IDC_LIBRARY_ENTRIES:
        // The list sends other notifications under the same id, such as selection changes; those
        // go on to the base class.
        if (HIWORD(wParam) == LBN_DBLCLK) {
            OnEdit();
            return true;
        }
        return CDlgEx::OnCommand(wParam, lParam);
    default:
        return CDlgEx::OnCommand(wParam, lParam);
    }
}

}  // namespace ledgrove
