// The set-up of a chart's first lanes, the insertion of lanes by name, and the in-place rename of a list row.
#include "ui/dialogs/lanes/department_dialogs.h"

#include <algorithm>

#include "core/app/messages.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/document/doc_defaults.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/styles/font_style.h"
#include "core/model/undo/transactions.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/painting.h"

namespace ledgrove {
namespace {

/// Sent to the set-up dialog when a rename has ended, so that the edit is destroyed outside its own handlers.
constexpr UINT kLabelEditEnded = WM_APP + 30;

// An invalid row makes the list box answer LB_ERR, which is negative, and gives an empty string.
// LB_GETTEXT also writes a terminating zero, so a name of 5 characters needs a buffer of 6, cut
// back to 5 afterwards.
std::string GetListText(HWND list, int row) {
    const auto length = ::SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length < 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// An id that the dialog does not have is passed over.
void EnableItem(HWND dialog, int id, bool enable) {
    if (HWND item = ::GetDlgItem(dialog, id))
        ::EnableWindow(item, enable);
}

}  // namespace

// --- CLabelEdit ---

bool CLabelEdit::Create(CWnd& parent, const Rect& rect, const std::string& text, OnEnd onEnd) {
    // Stored before the window exists, so that End finds it whenever the edit loses the focus.
    m_onEnd = std::move(onEnd);
    if (!CreateEx(WS_EX_CLIENTEDGE, "EDIT", text, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rect, parent.GetSafeHwnd(),
                  0))
        return false;
    // Shared by all label edits and kept for the life of the program: WM_SETFONT does not hand the
    // font over to the control, which needs it for as long as it draws.
    static const GdiFont font = GetDefaultGUIFont();
    ::SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    ::SendMessageA(m_hWnd, EM_SETSEL, 0, -1);
    ::SendMessageA(m_hWnd, EM_SCROLLCARET, 0, 0);
    ::SetFocus(m_hWnd);
    return true;
}

void CLabelEdit::End(bool commit) {
    // Only the first call counts. The callback may show a message box, which takes the focus and
    // brings WM_KILLFOCUS back here; without the guard the same rename would be committed twice.
    if (std::exchange(m_ended, true))
        return;
    // Stays without a value when the edit is cancelled, which the callback can tell apart from an
    // empty text that was committed.
    std::optional<std::string> text;
    if (commit) {
        // The length leaves out the terminating zero that GetWindowText writes, hence one more
        // character for the buffer and the cut after it.
        const int length = ::GetWindowTextLengthA(m_hWnd);
        std::string typed(static_cast<std::size_t>(length) + 1, '\0');
        ::GetWindowTextA(m_hWnd, typed.data(), length + 1);
        typed.resize(static_cast<std::size_t>(length));
        text = std::move(typed);
    }
    // Runs inside one of this window's own message handlers, so the callback must not delete the
    // edit.
    if (m_onEnd)
        m_onEnd(std::move(text));
}

bool CLabelEdit::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CLabelEdit> kMessages[] = {
        On<WM_GETDLGCODE, &CLabelEdit::OnGetDlgCode>(),
        On<WM_KEYDOWN, &CLabelEdit::OnKeyDown>(),
        On<WM_CHAR, &CLabelEdit::OnChar>(),
        On<WM_KILLFOCUS, &CLabelEdit::OnKillFocus>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

// Makes the dialog manager leave Enter and Escape to this edit; otherwise they would press the
// dialog's default button or cancel it.
LRESULT CLabelEdit::OnGetDlgCode(WPARAM, LPARAM) {
    return DLGC_WANTALLKEYS | DLGC_WANTARROWS;
}

// Enter commits the text and Escape drops it. Both are reported as handled, so the edit control
// does not see them; other keys go on to it.
bool CLabelEdit::OnKeyDown(Message& message) {
    if (message.wParam != VK_RETURN && message.wParam != VK_ESCAPE)
        return false;
    End(message.wParam == VK_RETURN);
    return true;
}

// A single-line edit control would answer Enter with a beep. 27 is the Escape character.
bool CLabelEdit::OnChar(Message& message) {
    // The keys that end the edit make no character.
    return message.wParam == '\r' || message.wParam == 27;
}

// Clicking elsewhere commits the text like Enter. After Enter or Escape the edit has already
// ended, and this call to End does nothing.
bool CLabelEdit::OnKillFocus(Message&) {
    End(true);
    // The edit control still hears that it lost the focus.
    return false;
}

// --- CInsertDepartmentDlg ---

CInsertDepartmentDlg::CInsertDepartmentDlg(CDepartments& departments, Mode mode, std::vector<std::string> shownFirst,
                                           CWnd* parent)
    : CDlgEx(kTemplateId, parent), m_departments(departments), m_mode(mode) {
    // Keeps the first occurrence of a name, so the order of the calls below is the order in the
    // list.
    const auto addOnce = [this](const std::string& name) {
        if (std::find(m_names.begin(), m_names.end(), name) == m_names.end())
            m_names.push_back(name);
    };
    for (const std::string& name : shownFirst)
        addOnce(name);
    // Names already used in the document come after those the caller wants first; a name in both
    // groups keeps its earlier place.
    const std::vector<std::string> used = CollectDepartmentNames(departments.GetChart()->GetDocument());
    for (const std::string& name : used)
        addOnce(name);
    // Gives the user one name to start from when the document has none. The picking mode leaves it
    // out, since its caller passes its own rows.
    if (used.empty() && mode == Mode::Insert)
        addOnce(LoadResString(IDS_DEFAULT_DEPARTMENT_NAME));
}

bool CInsertDepartmentDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    HWND list = ::GetDlgItem(m_hWnd, IDC_DEPARTMENT_NAMES);
    for (const std::string& name : m_names)
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (m_mode == Mode::PickName) {
        // Without the Insert button the dialog's buttons move up into its row.
        RECT insert{};
        ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_DEPARTMENT_INSERT), &insert);
        RECT ok{};
        ::GetWindowRect(::GetDlgItem(m_hWnd, IDOK), &ok);
        // The distance between the two button rows: with OK at 300 and Insert at 260 it is 40, and
        // each button below moves up by that much.
        const int up = ok.top - insert.top;
        for (const int id : {IDC_DEPARTMENT_INSERT, IDC_DEPARTMENT_INSERT_NOTE})
            ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
        // GetWindowRect gives screen coordinates, but a child window is placed in its parent's
        // client coordinates, so each rectangle is mapped before the move.
        for (const int id : {IDOK, IDCANCEL, IDHELP}) {
            HWND button = ::GetDlgItem(m_hWnd, id);
            RECT place{};
            ::GetWindowRect(button, &place);
            ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
            ::SetWindowPos(button, nullptr, place.left, place.top - up, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
        // Nor is the note under the list: the dialog ends below the list.
        RECT note{};
        ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_DEPARTMENT_INSERT_NOTE), &note);
        // Measured after the note was hidden, which leaves its rectangle unchanged. The frame
        // loses the height between the two bottom edges: a note ending at 330 under a list ending
        // at 290 turns a frame of 400 into 360.
        RECT list{};
        ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_DEPARTMENT_NAMES), &list);
        RECT frame{};
        ::GetWindowRect(m_hWnd, &frame);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, frame.right - frame.left,
                       frame.bottom - frame.top - (note.bottom - list.bottom), SWP_NOMOVE | SWP_NOZORDER);
    }
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_DEPARTMENT_NAME));
    // The focus was set by hand; returning true would let the dialog manager move it to its own
    // first choice.
    return false;
}

void CInsertDepartmentDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_DEPARTMENT_NAME, m_name);
}

// Shared by the Insert button and OK. Returns false only for an empty name, and then changes
// nothing. In insert mode a listed name still makes a new lane, but adds no second row to the
// list.
bool CInsertDepartmentDlg::TakeName() {
    if (m_name.empty())
        return false;
    if (m_mode == Mode::Insert)
        InsertIntoChart();
    // Looked up before the name is added below; afterwards it would always be found and
    // m_nameIsNew could not become true.
    const bool listed = std::find(m_names.begin(), m_names.end(), m_name) != m_names.end();
    m_nameIsNew = !listed;
    if (!listed) {
        m_names.push_back(m_name);
        // The list box mirrors m_names only while the dialog has a window; OnInitDialog fills it
        // from m_names.
        if (m_hWnd)
            ::SendDlgItemMessageA(m_hWnd, IDC_DEPARTMENT_NAMES, LB_ADDSTRING, 0,
                                  reinterpret_cast<LPARAM>(m_name.c_str()));
    }
    return true;
}

void CInsertDepartmentDlg::InsertIntoChart() {
    CChart& chart = *m_departments.GetChart();
    // Stays -1 unless the first selected object is a lane of these departments.
    int index = -1;
    if (const CDiagramObject* first = chart.GetSelection().GetFirstObject()) {
        if (const CDepartment* lane = first->AsDepartment())
            index = m_departments.IndexOf(*lane).value_or(-1);
    }
    CObjectTransaction edit{chart, IDS_UNDO_INSERT_DEPARTMENT};
    // When the transaction cannot begin, the chart is left as it is.
    if (!edit.Begin())
        return;
    // The new lane takes the place of the selected one, which moves on.
    m_departments.InsertDepartment(index, m_name);
    edit.End();
}

bool CInsertDepartmentDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_DEPARTMENT_NAMES && code == LBN_SELCHANGE) {
        HWND list = ::GetDlgItem(m_hWnd, IDC_DEPARTMENT_NAMES);
        const int row = static_cast<int>(::SendMessageA(list, LB_GETCURSEL, 0, 0));
        // LB_GETCURSEL answers -1 when no row is selected.
        if (row >= 0) {
            // The row's text goes to the name box, and the selection is then cleared, so the list
            // serves as a set of suggestions and the same row can be picked again. Clearing it by
            // message sends no new LBN_SELCHANGE, so this branch is not entered again.
            m_name = GetListText(list, row);
            UpdateData(false);
        }
        ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        ::SetFocus(::GetDlgItem(m_hWnd, IDC_DEPARTMENT_NAME));
        return true;
    }
    if (id == IDC_DEPARTMENT_INSERT && code == BN_CLICKED) {
        UpdateData(true);
        // The dialog stays open so that several lanes can be inserted in a row. The box is emptied
        // after a success, which also keeps a following OK from inserting the same name again.
        if (TakeName()) {
            m_name.clear();
            UpdateData(false);
        }
        ::SetFocus(::GetDlgItem(m_hWnd, IDC_DEPARTMENT_NAME));
        return true;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

void CInsertDepartmentDlg::OnOK() {
    if (!UpdateData(true))
        return;
    // The result is ignored: OK with an empty name closes the dialog without inserting. A caller
    // that wants a name must therefore check for an empty one, as CDepartmentsDlg::Add does.
    TakeName();
    EndDialog(IDOK);
}

// --- CDepartmentsDlg ---

CDepartmentsDlg::CDepartmentsDlg(CDepartments& departments, CWnd* parent)
    : CDlgEx(kTemplateId, parent), m_departments(departments), m_orientation(departments.GetLayout().orientation) {
    // The set-up starts with one lane, marked as added so that it can be renamed.
    m_rows.push_back({LoadResString(IDS_DEFAULT_DEPARTMENT_NAME), Origin::Added});
    const CFontStyle& font = departments.GetChart()->GetDefaultFontStyle(DefaultFont::Department);
    // A rotation that is unset counts as horizontal text, the same as None.
    m_verticalText = font.rotation != StyleRotation::Unset && font.rotation != StyleRotation::None;
}

CDepartmentsDlg::~CDepartmentsDlg() = default;

// The radio buttons are set here because DoDataExchange only reads them.
bool CDepartmentsDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    FillList(0);
    const bool vertical = m_orientation == LaneOrientation::Vertical;
    ::CheckDlgButton(m_hWnd, IDC_LANES_HORIZONTAL, vertical ? BST_UNCHECKED : BST_CHECKED);
    ::CheckDlgButton(m_hWnd, IDC_LANES_VERTICAL, vertical ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_HEADER_TEXT_HORIZONTAL, m_verticalText ? BST_UNCHECKED : BST_CHECKED);
    ::CheckDlgButton(m_hWnd, IDC_HEADER_TEXT_VERTICAL, m_verticalText ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

void CDepartmentsDlg::DoDataExchange(CDataExchange& dx) {
    if (!dx.IsSaving())
        return;
    m_orientation =
        ::IsDlgButtonChecked(m_hWnd, IDC_LANES_VERTICAL) ? LaneOrientation::Vertical : LaneOrientation::Horizontal;
    m_verticalText = ::IsDlgButtonChecked(m_hWnd, IDC_HEADER_TEXT_VERTICAL) != 0;
}

// Rebuilds the list box from m_rows. Row numbers from the list box are used directly as indexes
// into m_rows, so both must keep the same order. A selection out of range, as with no rows left,
// selects nothing.
void CDepartmentsDlg::FillList(int selected) {
    HWND list = ::GetDlgItem(m_hWnd, IDC_DEPARTMENT_NAMES);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const Row& row : m_rows)
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.name.c_str()));
    if (selected >= 0 && selected < static_cast<int>(m_rows.size()))
        ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    // Needed because selecting a row by message sends no LBN_SELCHANGE, which otherwise updates
    // the buttons.
    UpdateButtons();
}

// Gives -1 when no row is selected; callers check for it before they index m_rows.
int CDepartmentsDlg::GetSelection() const {
    return static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_DEPARTMENT_NAMES, LB_GETCURSEL, 0, 0));
}

void CDepartmentsDlg::UpdateButtons() const {
    const int row = GetSelection();
    // With no rows this is -1, so no row passes the test below and all four buttons are disabled.
    // With three rows and the last selected, Up is enabled and Down is not.
    const int last = static_cast<int>(m_rows.size()) - 1;
    const bool any = row >= 0 && row <= last;
    // A row whose name was picked from the known ones cannot be renamed; StartRename checks this
    // again, because a double click bypasses the button.
    EnableItem(m_hWnd, IDC_DEPARTMENT_RENAME, any && m_rows[static_cast<std::size_t>(row)].origin != Origin::Existing);
    EnableItem(m_hWnd, IDC_DEPARTMENT_DELETE, any);
    EnableItem(m_hWnd, IDC_DEPARTMENT_UP, any && row > 0);
    EnableItem(m_hWnd, IDC_DEPARTMENT_DOWN, any && row < last);
}

void CDepartmentsDlg::Add() {
    std::vector<std::string> names;
    // The names of the rows are not in the chart before Apply, so they are handed to the picker to
    // be offered and to count as known.
    for (const Row& row : m_rows)
        names.push_back(row.name);
    CInsertDepartmentDlg pick{m_departments, CInsertDepartmentDlg::Mode::PickName, names, this};
    if (pick.DoModal() != IDOK || pick.GetName().empty())
        return;
    // A name that the picker already listed, from a row or from the document, is marked as
    // existing.
    m_rows.push_back({pick.GetName(), pick.IsNameNew() ? Origin::Added : Origin::Existing});
    FillList(static_cast<int>(m_rows.size()) - 1);
}

void CDepartmentsDlg::Delete() {
    const int row = GetSelection();
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    if (ShowMessageById(IDS_CONFIRM_DELETE_DEPARTMENT, MessageIcon::Question, MessageButtons::YesNoCancel) !=
        Answer::Yes)
        return;
    m_rows.erase(m_rows.begin() + row);
    // The row above the deleted one becomes selected, or the new first row when the first was
    // deleted. Only m_rows has changed; the chart is not touched before OK.
    FillList(std::max(row - 1, 0));
}

// Returns true only when the name has changed. An empty or unchanged name is refused silently, one
// that another row has with a message. It also works without a window, and then changes m_rows
// alone.
bool CDepartmentsDlg::RenameRow(int row, const std::string& name) {
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || name.empty() ||
        name == m_rows[static_cast<std::size_t>(row)].name)
        return false;
    // The row's own name cannot match here, as an unchanged name has already returned. The
    // comparison is exact, so a difference in case makes another name.
    const bool taken = std::ranges::any_of(m_rows, [&](const Row& other) { return other.name == name; });
    if (taken) {
        ShowMessageById(IDS_DEPARTMENT_NAME_TAKEN, MessageIcon::Warning);
        return false;
    }
    m_rows[static_cast<std::size_t>(row)].name = name;
    if (m_hWnd)
        FillList(row);
    return true;
}

void CDepartmentsDlg::StartRename() {
    const int row = GetSelection();
    if (row < 0 || row >= static_cast<int>(m_rows.size()) ||
        m_rows[static_cast<std::size_t>(row)].origin == Origin::Existing)
        return;
    HWND list = ::GetDlgItem(m_hWnd, IDC_DEPARTMENT_NAMES);
    RECT item{};
    ::SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    RECT client{};
    ::GetClientRect(list, &client);
    // The edit covers the row, one pixel in from each side and 8 pixels taller: a row from 16 to
    // 32 gets an edit from 16 to 40. These are the list's coordinates, mapped next to the
    // dialog's, since the dialog is the edit's parent.
    RECT place{client.left + 1, item.top, client.right - 1, item.bottom + 8};
    ::MapWindowPoints(list, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    m_labelEdit = std::make_unique<CLabelEdit>();
    const HWND dialog = m_hWnd;
    m_labelEdit->Create(*this, {place.left, place.top, place.right, place.bottom},
                        m_rows[static_cast<std::size_t>(row)].name,
                        [this, row, dialog](std::optional<std::string> text) {
                            // Without a text the edit was cancelled and the row keeps its name.
                            // The message is posted in either case, and also after a refused name,
                            // because the edit has ended and must go.
                            if (text)
                                RenameRow(row, *text);
                            ::PostMessageA(dialog, kLabelEditEnded, 0, 0);
                        });
}

void CDepartmentsDlg::Move(int by) {
    const int row = GetSelection();
    const int to = row + by;
    // The row needs its own test: with nothing selected, -1 moved down by 1 gives 0, which would
    // pass as a target.
    if (row < 0 || to < 0 || to >= static_cast<int>(m_rows.size()))
        return;
    std::swap(m_rows[static_cast<std::size_t>(row)], m_rows[static_cast<std::size_t>(to)]);
    // The selection follows the moved row, so repeated clicks carry it further.
    FillList(to);
}

bool CDepartmentsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_DEPARTMENT_NAMES) {
        if (code == LBN_SELCHANGE)
            UpdateButtons();
        if (code == LBN_DBLCLK)
            StartRename();
        return true;
    }
    // Other notifications go to the base class, as do clicks on buttons not handled below, OK and
    // Cancel among them.
    if (code != BN_CLICKED)
        return CDlgEx::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_DEPARTMENT_ADD:
        Add();
        return true;
    case IDC_DEPARTMENT_DELETE:
        Delete();
        return true;
    case IDC_DEPARTMENT_RENAME:
        StartRename();
        return true;
    case IDC_DEPARTMENT_UP:
        Move(-1);
        return true;
    case IDC_DEPARTMENT_DOWN:
        Move(1);
        return true;
    default:
        return CDlgEx::OnCommand(wParam, lParam);
    }
}

bool CDepartmentsDlg::OnWndMsg(Message& message) {
    if (message.id == kLabelEditEnded) {
        // The message is posted, so the edit may have gone or been replaced by the time it
        // arrives; one that has not ended must stay.
        if (m_labelEdit && m_labelEdit->HasEnded()) {
            m_labelEdit->DestroyWindow();
            m_labelEdit.reset();
            ::SetFocus(::GetDlgItem(m_hWnd, IDC_DEPARTMENT_NAMES));
        }
        return true;
    }
    return CDlgEx::OnWndMsg(message);
}

void CDepartmentsDlg::OnOK() {
    // Enter while a row is renamed ends the rename, not the dialog.
    if (m_labelEdit && !m_labelEdit->HasEnded() && ::GetFocus() == m_labelEdit->GetSafeHwnd())
        return;
    // Reads the radio buttons into m_orientation and m_verticalText, which Apply uses.
    if (!UpdateData(true))
        return;
    Apply();
    EndDialog(IDOK);
}

// In the same way, Escape in a row being renamed does not close the dialog.
void CDepartmentsDlg::OnCancel() {
    if (m_labelEdit && !m_labelEdit->HasEnded() && ::GetFocus() == m_labelEdit->GetSafeHwnd())
        return;
    CDlgEx::OnCancel();
}

void CDepartmentsDlg::Apply() {
    CChart& chart = *m_departments.GetChart();
    // Layout, layer, font and lanes change inside one transaction, so a single undo takes the
    // whole set-up back.
    CChartTransaction edit{chart, IDS_UNDO_INSERT_DEPARTMENT};
    if (!edit.Begin())
        return;
    // Changed as a copy and set as a whole, so the fields not named here keep their values. Both
    // margins are a quarter of an inch.
    LaneLayout layout = m_departments.GetLayout();
    layout.orientation = m_orientation;
    layout.laneMargin = kUnitsPerInch / 4;
    layout.endMargin = kUnitsPerInch / 4;
    m_departments.SetLayout(layout);
    // A negative current layer index becomes layer 0.
    m_departments.SetLayerIndex(std::max(chart.GetCurrentLayerIndex(), 0));
    // New headers take their text's direction from the departments' font.
    chart.GetDefaultFontStyle(DefaultFont::Department).rotation =
        m_verticalText ? StyleRotation::ThreeQuarters : StyleRotation::None;
    // The order of the rows becomes the order in which the lanes are appended. The origin of a row
    // matters only for renaming, not here.
    for (const Row& row : m_rows)
        m_departments.AppendDepartment(row.name);
    m_departments.SetDefaultLaneSize(0);
    edit.End();
}

// A chart without lanes gets the set-up dialog, one that has them the insertion dialog. The
// results of DoModal are not needed, because the dialogs change the chart themselves; lanes added
// with the Insert button stay even if the dialog is then cancelled.
void InsertDepartments(CChart& chart) {
    CDepartments& departments = chart.GetDepartments();
    if (!departments.IsEnabled()) {
        CDepartmentsDlg dialog{departments};
        dialog.DoModal();
        return;
    }
    CInsertDepartmentDlg dialog{departments, CInsertDepartmentDlg::Mode::Insert, {}};
    dialog.DoModal();
}

}  // namespace ledgrove
