// The field definitions dialog: the working copy of the templates, its buttons, reordering by drag, and the checks
// before the document's table is replaced.
#include "ui/dialogs/fields/field_definitions_dialog.h"

#include <commctrl.h>
#include <algorithm>
#include <charconv>

#include "core/app/messages.h"
#include "core/data/fields/field_passes.h"
#include "core/data/fields/field_value_list.h"
#include "core/data/fields/linked_fields.h"
#include "core/data/values/field_names.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"
#include "core/ports/view_port.h"
#include "core/ports/wrapper_port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/input_state.h"
#include "resources/data_ids.h"
#include "resources/properties_ids.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"

namespace ledgrove {
namespace {

/// The dialog's private message that makes a button the default one.
constexpr UINT kSetDefaultButton = WM_USER + 1;
// The identifier tells the drag's timer from others that reach the list; OnTimer passes those on
// to the list's own handling.
constexpr UINT_PTR kScrollTimer = 2;
// In milliseconds: a field held past the edge of the list moves at most about 20 rows a second.
constexpr UINT kScrollPeriod = 50;
constexpr int kFamilyCount = 6;
constexpr char kHeaderStart[] = "-- ";
constexpr char kHeaderEnd[] = " -------------------------------------------";

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The message for the length leaves out the terminator, hence the extra character that is cut off
// again. An error, reported as a negative length, gives an empty string just as an empty row does.
std::string ItemText(HWND control, UINT lengthMessage, UINT textMessage, int index) {
    const auto length = ::SendMessageA(control, lengthMessage, index, 0);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::SendMessageA(control, textMessage, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Gives 0 when nothing is selected, which is also the data of the family headings in the format
// list. Callers therefore treat both cases alike.
LPARAM SelectedData(HWND combo) {
    const auto index = ::SendMessageA(combo, CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? 0 : ::SendMessageA(combo, CB_GETITEMDATA, index, 0);
}

// Selects the first row that carries `data`. If no row does, the selection stays as it was.
void SelectByData(HWND combo, LPARAM data) {
    const auto count = ::SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        if (::SendMessageA(combo, CB_GETITEMDATA, index, 0) == data) {
            ::SendMessageA(combo, CB_SETCURSEL, index, 0);
            return;
        }
    }
}

/// Whether some object of the chart holds a value for the field that would be lost or converted.
bool HoldsValue(const CChart& chart, FieldId id) {
    // A number counts when its unit and base values are both nonzero, and a text when it is not
    // empty. A value of 0 with no text thus does not make the dialog warn.
    for (const CObjectRef& object : CollectObjectsWithValues(chart)) {
        const FieldValue* value = CarriesFieldValues(*object) ? FindFieldValue(object->GetFieldValues(), id) : nullptr;
        if (value && ((value->unitValue != 0 && value->baseValue != 0) || !value->text.empty()))
            return true;
    }
    return false;
}

bool IsKeyDown(int key) {
    return InputState::Get().IsKeyDown(key);
}

/// The pointer that carries a field to its new place in the list.
HCURSOR DragCursor() {
    static const HCURSOR cursor = ::LoadCursorA(GetResourceModule(), MAKEINTRESOURCEA(IDC_FIELD_DRAG_CURSOR));
    return cursor;
}

}  // namespace

/// The list of fields, which the user reorders by dragging.
class CFieldDefinitionsDlg::CFieldList final : public CWnd {
public:
    explicit CFieldList(CFieldDefinitionsDlg& dialog) : m_dialog{dialog} {}

protected:
    // A handler that returns false leaves the message to the base class, so the list box keeps its
    // normal behaviour outside a drag.
    bool OnWndMsg(Message& message) override {
        static constexpr MessageEntry<CFieldList> kMessages[] = {
            On<WM_LBUTTONDOWN, &CFieldList::OnLButtonDown>(),
            On<WM_MOUSEMOVE, &CFieldList::OnDragMove>(),
            On<WM_TIMER, &CFieldList::OnTimer>(),
            On<WM_LBUTTONUP, &CFieldList::OnDragEnd>(),
            On<WM_CAPTURECHANGED, &CFieldList::OnDragEnd>(),
        };
        return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
    }

private:
    bool OnLButtonDown(Message& message) {
        OnButtonDown(message);
        return true;
    }
    /// Only while a field is dragged; otherwise the list's own handling.
    bool OnDragMove(Message& message) {
        if (!m_dragging)
            return false;
        // The cast to a signed type matters while the mouse is captured: a pointer 3 pixels above
        // the list arrives as 65533 and must be read as -3 to scroll up.
        OnMouseMove(static_cast<short>(HIWORD(message.lParam)));
        return true;
    }
    bool OnTimer(Message& message) {
        if (message.wParam != kScrollTimer)
            return false;
        OnScrollTimer();
        return true;
    }
    // Serves both the release of the button and the loss of the capture to another window, so a
    // drag cannot stay active without the mouse.
    bool OnDragEnd(Message&) {
        if (!m_dragging)
            return false;
        EndDrag();
        return true;
    }

    int Selected() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }

    // Lets the list select the pressed row first, then either asks about unsaved edits or starts a
    // drag of that row. The order matters, because the drag moves the dialog's selected field,
    // which the list's notification has just set.
    void OnButtonDown(Message& message) {
        if (m_dialog.m_pending) {
            message.result = Default();
            return;
        }
        m_pressY = static_cast<short>(HIWORD(message.lParam));
        message.result = Default();
        // The list took the press; a release ends its own tracking, so that the drag is ours.
        DefWindowProc(WM_LBUTTONUP, message.wParam, message.lParam);
        // The release above makes the list report its new selection. If the dialog put that change
        // off because of unsaved edits, the question comes now and no drag begins.
        if (m_dialog.m_pending) {
            m_dialog.AskSaveChanges();
            return;
        }
        m_dragging = true;
        m_lastItem = Selected();
        ::SetCapture(m_hWnd);
    }

    void OnMouseMove(int y) {
        // A move of one pixel does not yet show the drag cursor, so a plain click does not make it
        // flicker. The old cursor is kept for EndDrag.
        if (std::abs(y - m_pressY) > 1 && !m_cursorShown) {
            m_restoreCursor = ::SetCursor(DragCursor());
            m_cursorShown = true;
        }
        const int height = GetClientRect().Height();
        // At or past an edge the list scrolls by timer. The first step is taken at once, and
        // further mouse moves only update the direction while the timer runs.
        if (y <= 0 || y >= height) {
            m_scrollUp = y <= 0;
            if (!m_scrolling) {
                m_scrolling = true;
                SetTimer(kScrollTimer, kScrollPeriod);
                OnScrollTimer();
            }
            return;
        }
        if (m_scrolling) {
            KillTimer(kScrollTimer);
            m_scrolling = false;
        }
        // The horizontal position is fixed at 4, so the pointer may stray sideways during a drag.
        // A nonzero high word means that the point lies outside the list, and then no row is hit.
        const auto hit = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(4, y));
        const int item = HIWORD(hit) ? -1 : LOWORD(hit);
        // Remembering the last row stops repeated moves while the pointer stays within one row,
        // where each small movement sends another message.
        if (item >= 0 && item != m_lastItem && item < static_cast<int>(SendMessage(LB_GETCOUNT))) {
            m_dialog.MoveSelected(item);
            m_lastItem = item;
        }
    }

    void OnScrollTimer() {
        const int selected = Selected();
        const int count = static_cast<int>(SendMessage(LB_GETCOUNT));
        // The field can still move when it stands at an end and the scrolling goes inward. Of five
        // rows, row 4 goes on to row 3 when scrolling up, but stays when scrolling down.
        if (selected <= 0 || selected >= count - 1) {
            if (!(selected == 0 && !m_scrollUp) && !(selected == count - 1 && m_scrollUp))
                return;
        }
        const int top = static_cast<int>(SendMessage(LB_GETTOPINDEX));
        // The view scrolls by one row along with the field, which keeps the field in sight at the
        // edge where the pointer is held.
        SendMessage(LB_SETTOPINDEX, std::max(0, top + (m_scrollUp ? -1 : 1)));
        m_dialog.MoveSelected(std::clamp(selected + (m_scrollUp ? -1 : 1), 0, count - 1));
        m_lastItem = Selected();
    }

    void EndDrag() {
        // This must be cleared before the capture is released: ReleaseCapture sends
        // WM_CAPTURECHANGED at once, and OnDragEnd would otherwise come back into this method.
        m_dragging = false;
        if (m_scrolling)
            KillTimer(kScrollTimer);
        m_scrolling = false;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        if (m_cursorShown)
            ::SetCursor(m_restoreCursor);
        m_cursorShown = false;
        HWND name = m_dialog.GetDlgItem(IDC_FIELDS_NAME);
        ::SetFocus(name);
        ::SendMessageA(name, EM_SETSEL, 0, -1);
    }

    CFieldDefinitionsDlg& m_dialog;
    bool m_dragging = false;
    bool m_scrolling = false;
    bool m_scrollUp = false;
    bool m_cursorShown = false;
    HCURSOR m_restoreCursor = nullptr;
    int m_pressY = 0;
    int m_lastItem = -1;
};

// The chart gives the document whose field table is edited. The list object is made here but gets
// its window only in OnInitDialog.
CFieldDefinitionsDlg::CFieldDefinitionsDlg(CChart& chart, int initialIndex, CWnd* parent)
    : CDlgEx{IDD_FIELD_DEFINITIONS, parent},
      m_chart{chart},
      m_document{chart.GetDocument()},
      m_initialIndex{initialIndex},
      m_list{std::make_unique<CFieldList>(*this)} {}

// Defined here, where CFieldList is a complete type, because the unique_ptr to it must be able to
// delete it.
CFieldDefinitionsDlg::~CFieldDefinitionsDlg() = default;

// Trailing spaces never count as part of a name: "Cost  " reads as "Cost". Leading ones are taken
// out while typing, in OnNameChange.
std::string CFieldDefinitionsDlg::GetName() const {
    char text[kMaxFieldNameLength + 2]{};
    ::GetDlgItemTextA(m_hWnd, IDC_FIELDS_NAME, text, static_cast<int>(sizeof text));
    return TrimRight(text);
}

void CFieldDefinitionsDlg::SetName(const std::string& name) {
    // Setting the text sends EN_CHANGE before the call returns. The flag makes OnNameChange stop
    // early, so it neither corrects the text nor updates the buttons in the middle of a programmed
    // change.
    m_settingName = true;
    ::SetDlgItemTextA(m_hWnd, IDC_FIELDS_NAME, name.c_str());
    m_settingName = false;
}

// Builds a template from the controls alone and leaves its id unset. OnAdd gives it a new id,
// while OnChange copies the other members into the stored field.
FieldTemplate CFieldDefinitionsDlg::ReadEditedField() const {
    FieldTemplate field;
    field.name = GetName().substr(0, kMaxFieldNameLength);
    field.type = static_cast<FieldType>(SelectedData(GetDlgItem(IDC_FIELDS_FORMAT)));
    field.method = static_cast<AccumulationMethod>(SelectedData(GetDlgItem(IDC_FIELDS_METHOD)));
    field.hidden = ::IsDlgButtonChecked(m_hWnd, IDC_FIELDS_HIDDEN) == BST_CHECKED;
    return field;
}

// Looks for the edited field among all templates, not just at the selected one. No name gives
// None, no match New, and a match is Same only if method, type and hidden flag agree; ticking the
// hidden box on a stored field, for example, gives Changed.
CFieldDefinitionsDlg::EditState CFieldDefinitionsDlg::CompareEditedField() const {
    const FieldTemplate edited = ReadEditedField();
    if (edited.name.empty())
        return EditState::None;
    const auto same = std::ranges::find_if(
        m_working.templates, [&](const FieldTemplate& field) { return IsSameFieldTemplate(field, edited); });
    if (same == m_working.templates.end())
        return EditState::New;
    return same->method == edited.method && same->type == edited.type && same->hidden == edited.hidden
               ? EditState::Same
               : EditState::Changed;
}

bool CFieldDefinitionsDlg::IsDuplicate(const FieldTemplate& field, std::optional<std::size_t> skip) const {
    for (std::size_t index = 0; index < m_working.templates.size(); ++index) {
        // When `skip` is empty the comparison is true for each index, so the whole table is
        // searched. OnChange passes the field's own index, or it would find itself as its
        // duplicate.
        if (index != skip && IsSameFieldTemplate(m_working.templates[index], field))
            return true;
    }
    return false;
}

bool CFieldDefinitionsDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    // Edits go to the working copy until OK. The second copy stays as it was, to find lost fields
    // and changed families at the end.
    m_working = m_document.GetFieldTemplates();
    m_original = m_working;
    CenterWindow();
    m_list->SubclassDlgItem(IDC_FIELDS_LIST, *this);
    ::SendDlgItemMessageA(m_hWnd, IDC_FIELDS_NAME, EM_LIMITTEXT, kMaxFieldNameLength, 0);
    for (const FieldTemplate& field : m_working.templates)
        ::SendDlgItemMessageA(m_hWnd, IDC_FIELDS_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(field.name.c_str()));
    FillFormats();
    HWND family = GetDlgItem(IDC_FIELDS_FAMILY);
    for (int index = 1; index <= kFamilyCount; ++index) {
        const FieldFamily code = GetFamilyByIndex(index);
        // The names lie in consecutive string resources while the family index starts at 1, so
        // index 1 reads the first string and index 6 the one five further on.
        const std::string name = LoadResString(IDS_FIELD_FAMILY_FIRST + index - 1);
        const auto item = ::SendMessageA(family, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        ::SendMessageA(family, CB_SETITEMDATA, item, static_cast<LPARAM>(code));
    }
    if (m_working.IsEmpty()) {
        m_selected = -1;
        SelectByData(GetDlgItem(IDC_FIELDS_FORMAT), static_cast<LPARAM>(FieldType::NumberWhole));
        SelectFamilyOfFormat();
        UpdateMethods();
        ::SetFocus(GetDlgItem(IDC_FIELDS_NAME));
    } else {
        // An index out of range is brought to the nearest field: with four fields, 9 selects the
        // last one and -1 the first.
        m_selected = std::clamp(m_initialIndex, 0, static_cast<int>(m_working.templates.size()) - 1);
        ::SendDlgItemMessageA(m_hWnd, IDC_FIELDS_LIST, LB_SETCURSEL, m_selected, 0);
        ShowField(m_selected);
    }
    // Filling the name box above has already raised the changed flag through OnNameChange, so the
    // flags are reset only after the controls are filled.
    m_dirty = m_changed = m_pending = false;
    UpdateButtons();
    // False tells the dialog manager to leave the focus where it was put, on the name. True would
    // move it to the first control.
    return false;
}

// Writes a heading whenever the family differs from that of the type before, so the types must
// come grouped by family for each heading to appear once. Headings carry 0 as their data, by which
// OnFormatChange knows to skip them.
void CFieldDefinitionsDlg::FillFormats() {
    HWND formats = GetDlgItem(IDC_FIELDS_FORMAT);
    FieldFamily last = FieldFamily::None;
    for (const FieldType type : GetFieldTypes()) {
        const FieldFamily family = GetFieldTypeFamily(type);
        if (family != last) {
            const std::string header = kHeaderStart + GetFieldFamilyName(type) + kHeaderEnd;
            const auto item = ::SendMessageA(formats, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(header.c_str()));
            ::SendMessageA(formats, CB_SETITEMDATA, item, 0);
            last = family;
        }
        const std::string name = GetFieldFormatName(type);
        const auto item = ::SendMessageA(formats, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        ::SendMessageA(formats, CB_SETITEMDATA, item, static_cast<LPARAM>(type));
    }
}

// The order of the steps matters: the format is selected first because UpdateMethods reads it to
// fill the method list, and the field's own method comes last because UpdateMethods selects one
// itself.
void CFieldDefinitionsDlg::ShowField(int index) {
    if (index < 0 || index >= static_cast<int>(m_working.templates.size()))
        return;
    const FieldTemplate& field = m_working.templates[static_cast<std::size_t>(index)];
    // The box is rewritten only for a different name, which spares a needless change notification.
    if (GetName() != field.name)
        SetName(field.name);
    HWND name = GetDlgItem(IDC_FIELDS_NAME);
    ::SendMessageA(name, EM_SETSEL, 0, -1);
    ::SetFocus(name);
    SelectByData(GetDlgItem(IDC_FIELDS_FORMAT), static_cast<LPARAM>(field.type));
    UpdateMethods();
    SelectFamilyOfFormat();
    SelectByData(GetDlgItem(IDC_FIELDS_METHOD), static_cast<LPARAM>(field.method));
    ::CheckDlgButton(m_hWnd, IDC_FIELDS_HIDDEN, field.hidden ? BST_CHECKED : BST_UNCHECKED);
}

void CFieldDefinitionsDlg::UpdateButtons() {
    const EditState state = CompareEditedField();
    m_dirty = state != EditState::Same && state != EditState::None;
    // The codes are 0 for a stored field left as it is or no name, 1 for a new field beside
    // others, 2 for an empty table without a name, 3 for the first field of an empty table, and 4
    // for a changed field. An empty table cannot give Same or Changed, as it has nothing to match.
    int code = 0;
    if (!m_working.IsEmpty())
        code = state == EditState::Changed ? 4 : state == EditState::New ? 1 : 0;
    else
        code = state == EditState::None ? 2 : 3;
    ::EnableWindow(GetDlgItem(IDC_FIELDS_ADD), code == 1 || code == 3);
    ::EnableWindow(GetDlgItem(IDC_FIELDS_CHANGE), (code == 1 || code == 4) && m_selected >= 0);
    ::EnableWindow(GetDlgItem(IDC_FIELDS_DELETE), (code == 0 || code == 1 || code == 4) && m_selected >= 0);
    SendMessage(kSetDefaultButton, code == 1 || code == 3 ? IDC_FIELDS_ADD : IDOK);
    // A button pressed from the keyboard that has just disabled itself (Change, say) held the focus, which is then
    // nowhere, so that no key reached the dialog: the name takes it, as after Add.
    if (!::GetFocus()) {
        HWND name = GetDlgItem(IDC_FIELDS_NAME);
        ::SetFocus(name);
        ::SendMessageA(name, EM_SETSEL, 0, -1);
    }
}

// Refills the method list for the chosen format and keeps the method selected before if it still
// fits. With no format or a heading selected, the list stays untouched.
void CFieldDefinitionsDlg::UpdateMethods() {
    const auto type = static_cast<FieldType>(SelectedData(GetDlgItem(IDC_FIELDS_FORMAT)));
    if (type == FieldType::None)
        return;
    const FamilyMethods methods = FindFamilyMethods(type);
    HWND combo = GetDlgItem(IDC_FIELDS_METHOD);
    // Read before the list may be reset, since emptying the combo box loses its selection.
    const auto previous = static_cast<AccumulationMethod>(SelectedData(combo));
    const int family = GetFieldTypeFamilyIndex(type);
    // The address of the allowed methods identifies the list shown last, so formats that share one
    // table do not cause a refill.
    if (methods.allowed.data() != m_lastMethods) {
        ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
        for (const AccumulationMethod method : methods.allowed) {
            const std::string name = GetAccumulationMethodName(method);
            const auto item = ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
            ::SendMessageA(combo, CB_SETITEMDATA, item, static_cast<LPARAM>(method));
        }
        m_lastMethods = methods.allowed.data();
    }
    // A method is kept only within the same family. After a change of family the new family's
    // initial method is selected, even if the old one would be allowed there too.
    const bool keep = family == m_lastFamily && IsMethodAllowed(methods, previous);
    SelectByData(combo, static_cast<LPARAM>(keep ? previous : methods.initial));
    m_lastFamily = family;
}

void CFieldDefinitionsDlg::SelectFamilyOfFormat() {
    const auto type = static_cast<FieldType>(SelectedData(GetDlgItem(IDC_FIELDS_FORMAT)));
    if (type != FieldType::None)
        SelectByData(GetDlgItem(IDC_FIELDS_FAMILY), static_cast<LPARAM>(GetFieldTypeFamily(type)));
}

void CFieldDefinitionsDlg::OnAdd() {
    // Writes the trimmed name back, so that the box shows exactly what will be stored.
    SetName(GetName());
    FieldTemplate field = ReadEditedField();
    if (field.name.empty())
        return;
    if (IsDuplicate(field, std::nullopt)) {
        ShowErrorMessage(IDS_FIELD_DUPLICATE);
        return;
    }
    // The id is drawn from the working table, so it takes account of fields added earlier in this
    // session.
    field.id = NextFieldId(m_working);
    if (!InsertFieldTemplateAt(m_working, field, m_working.templates.size()))
        return;
    // The new field goes to the end of the table and of the list alike. Row numbers and template
    // indexes must stay equal, because the dialog uses one for the other.
    m_selected = static_cast<int>(m_working.templates.size()) - 1;
    ::SendDlgItemMessageA(m_hWnd, IDC_FIELDS_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(field.name.c_str()));
    ::SendDlgItemMessageA(m_hWnd, IDC_FIELDS_LIST, LB_SETCURSEL, m_selected, 0);
    m_dirty = false;
    m_changed = true;
    HWND name = GetDlgItem(IDC_FIELDS_NAME);
    ::SetFocus(name);
    ::SendMessageA(name, EM_SETSEL, 0, -1);
    UpdateButtons();
}

// Writes the edited values into the selected field and leaves its id alone. ConfirmLosingValues
// later finds the field by that id, so a renamed field does not count as lost.
void CFieldDefinitionsDlg::OnChange() {
    if (m_selected < 0 || m_selected >= static_cast<int>(m_working.templates.size()))
        return;
    SetName(GetName());
    const FieldTemplate edited = ReadEditedField();
    const auto index = static_cast<std::size_t>(m_selected);
    if (IsDuplicate(edited, index)) {
        ShowErrorMessage(IDS_FIELD_DUPLICATE);
        return;
    }
    FieldTemplate& field = m_working.templates[index];
    // A list box has no message to change a row's text, so the row is deleted and inserted again.
    // That drops the selection, which is then restored. An empty name keeps the old one.
    if (!edited.name.empty() && edited.name != field.name) {
        field.name = edited.name;
        HWND list = GetDlgItem(IDC_FIELDS_LIST);
        ::SendMessageA(list, LB_DELETESTRING, index, 0);
        ::SendMessageA(list, LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(field.name.c_str()));
        ::SendMessageA(list, LB_SETCURSEL, index, 0);
    }
    field.type = edited.type;
    field.method = edited.method;
    field.hidden = edited.hidden;
    m_dirty = false;
    m_changed = true;
    UpdateButtons();
}

void CFieldDefinitionsDlg::OnDelete() {
    if (m_selected < 0 || !RemoveFieldTemplateAt(m_working, static_cast<std::size_t>(m_selected)))
        return;
    HWND list = GetDlgItem(IDC_FIELDS_LIST);
    // Read before the row is deleted, as the deletion can shift the visible part of the list.
    const int top = static_cast<int>(::SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    ::SendMessageA(list, LB_DELETESTRING, m_selected, 0);
    ::SendMessageA(list, LB_SETTOPINDEX, std::max(0, top - 1), 0);
    const int count = static_cast<int>(m_working.templates.size());
    if (count == 0) {
        m_selected = -1;
        SetName("");
        ::SetFocus(GetDlgItem(IDC_FIELDS_NAME));
    } else {
        // Normally the field above is selected next. If the list was not scrolled, the field that
        // moved up takes its place: of five fields with row 2 deleted, row 2 is selected again,
        // but after deleting row 4 it is row 3.
        int next = m_selected == 0 ? 0 : m_selected - 1;
        if (top == 0 && m_selected < count)
            next = m_selected;
        m_selected = next;
        ::SendMessageA(list, LB_SETCURSEL, m_selected, 0);
        ShowField(m_selected);
    }
    m_dirty = false;
    m_changed = true;
    UpdateButtons();
}

void CFieldDefinitionsDlg::OnNameChange() {
    m_changed = true;
    if (m_settingName)
        return;
    char text[kMaxFieldNameLength + 2]{};
    ::GetDlgItemTextA(m_hWnd, IDC_FIELDS_NAME, text, static_cast<int>(sizeof text));
    const std::string typed = text;
    const std::size_t start = typed.find_first_not_of(' ');
    // Leading spaces are removed at once, so "  Cost" becomes "Cost" and a name of spaces alone
    // becomes empty. The test for an empty text is needed because the search finds no position
    // there either. The caret is then put at the end, since setting the text moves it.
    if (start != 0 && !typed.empty()) {
        SetName(start == std::string::npos ? "" : typed.substr(start));
        ::SendDlgItemMessageA(m_hWnd, IDC_FIELDS_NAME, EM_SETSEL, 0x7FFF, 0x7FFF);
    }
    UpdateButtons();
}

void CFieldDefinitionsDlg::OnFormatChange() {
    HWND formats = GetDlgItem(IDC_FIELDS_FORMAT);
    auto index = ::SendMessageA(formats, CB_GETCURSEL, 0, 0);
    if (index != CB_ERR && ::SendMessageA(formats, CB_GETITEMDATA, index, 0) == 0) {
        // A family's heading: on to the next format in the direction of the arrow key, or down after a click.
        const auto count = ::SendMessageA(formats, CB_GETCOUNT, 0, 0);
        const bool up = IsKeyDown(VK_UP) || IsKeyDown(VK_LEFT);
        // Moving up from the first row would leave the list, so the step goes down there. With
        // headings in rows 0 and 3, going up from row 4 meets row 3 and lands on 2, while going up
        // from row 1 meets row 0 and returns to 1.
        const int step = up && index > 0 ? -1 : 1;
        index = std::clamp<LRESULT>(index + step, 0, count - 1);
        // If the step has met another heading, one more row down is taken.
        if (::SendMessageA(formats, CB_GETITEMDATA, index, 0) == 0)
            index = std::clamp<LRESULT>(index + 1, 0, count - 1);
        ::SendMessageA(formats, CB_SETCURSEL, index, 0);
    }
    UpdateMethods();
    SelectFamilyOfFormat();
    UpdateButtons();
}

void CFieldDefinitionsDlg::OnListSelChange() {
    const int chosen = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_FIELDS_LIST, LB_GETCURSEL, 0, 0));
    // With unsaved edits the switch is put off. m_selected still names the old field, so that
    // AskSaveChanges can store the edits there before it follows the list.
    if (m_dirty && chosen != m_selected) {
        m_pending = true;
        return;
    }
    m_selected = chosen;
    ShowField(m_selected);
    UpdateButtons();
}

// Offers to store the edits of the field being left, then shows the row chosen in the list. It is
// reached after a switch that was put off, and from OnOK.
void CFieldDefinitionsDlg::AskSaveChanges() {
    m_pending = false;
    const FieldTemplate edited = ReadEditedField();
    const EditState state = CompareEditedField();
    // Taken before OnAdd or OnChange runs, because both may set the list's selection themselves.
    const int chosen = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_FIELDS_LIST, LB_GETCURSEL, 0, 0));
    if (state != EditState::Same && !edited.name.empty()) {
        // Without a selected field the edits can only become a new one. Otherwise they go into the
        // selected field, even if a new name was typed, and the question uses the name it had
        // before.
        const bool isNew = m_selected < 0;
        const std::string question =
            isNew ? FormatResString(IDS_FIELD_SAVE_NEW, edited.name)
                  : FormatResString(IDS_FIELD_SAVE_CHANGE,
                                    m_working.templates[static_cast<std::size_t>(m_selected)].name);
        const Answer answer =
            ShowMessage({.text = question,
                         .id = static_cast<ResourceId>(isNew ? IDS_FIELD_SAVE_NEW : IDS_FIELD_SAVE_CHANGE),
                         .icon = MessageIcon::Question,
                         .buttons = MessageButtons::YesNo});
        if (answer == Answer::Yes) {
            if (isNew) {
                OnAdd();
            } else {
                OnChange();
            }
        }
        m_dirty = false;
    }
    m_selected = chosen;
    ::SendDlgItemMessageA(m_hWnd, IDC_FIELDS_LIST, LB_SETCURSEL, m_selected, 0);
    ShowField(m_selected);
    UpdateButtons();
}

// Moves the field in the working table first and touches the list only if that succeeded, so both
// keep the same order. Moving row 1 of A, B, C, D to 3 gives A, C, D, B.
void CFieldDefinitionsDlg::MoveSelected(int to) {
    const int from = m_selected;
    HWND list = GetDlgItem(IDC_FIELDS_LIST);
    if (from < 0 || to == from ||
        !MoveFieldTemplate(m_working, static_cast<std::size_t>(from), static_cast<std::size_t>(to)))
        return;
    ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    // The text must be read before its row is deleted. Redrawing is off meanwhile, so the row does
    // not flicker out and in during a drag.
    const std::string text = ItemText(list, LB_GETTEXTLEN, LB_GETTEXT, from);
    ::SendMessageA(list, LB_DELETESTRING, from, 0);
    ::SendMessageA(list, LB_INSERTSTRING, to, reinterpret_cast<LPARAM>(text.c_str()));
    ::SendMessageA(list, LB_SETCURSEL, to, 0);
    ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    m_selected = to;
    m_changed = true;
}

bool CFieldDefinitionsDlg::ConfirmLosingValues() const {
    // Fewer fields than before means that at least one is gone, so the question is asked without
    // searching the charts.
    bool ask = m_working.templates.size() < m_original.templates.size();
    for (const FieldTemplate& old : m_original.templates) {
        if (ask)
            break;
        // Found by id, since names and positions may have changed. This also catches a field that
        // was deleted while another was added, where the count stays the same.
        const FieldTemplate* now = FindFieldTemplate(m_working, old.id);
        if (!now) {
            ask = true;
        } else if (now->GetFamily() != old.GetFamily()) {
            // A change of family asks only if an object in one of the document's charts holds a
            // value for the field. The other cases ask without looking at values.
            for (CChart& chart : m_document.GetCharts())
                ask = ask || HoldsValue(chart, old.id);
        }
    }
    if (!ask)
        return true;
    return MessageBoxWithBeep(LoadResString(IDS_FIELD_LOSE_VALUES), MessageIcon::Warning, MessageButtons::YesNo,
                              IDS_FIELD_LOSE_VALUES) == Answer::Yes;
}

void CFieldDefinitionsDlg::Apply() {
    // The table is replaced before the loop, because the charts' values are then brought into line
    // with the document's new table.
    m_document.GetFieldTemplates() = m_working;
    // The table is the document's: every chart's values follow it, not only the active chart's.
    for (CChart& chart : m_document.GetCharts()) {
        if (m_changed) {
            chart.InvalidateRectNow();
            chart.SetModifiedFlag();
        }
        ConformAllFieldValues(chart);
        ReformatAllFieldValues(chart);
        chart.RefreshLegends();
    }
    UpdateShapePropertiesFields(kFieldDefinitionsChanged);
}

// Asks about lost values first and about unsaved edits second, then closes and applies. Refusing
// the first question keeps the dialog open with its working copy intact.
void CFieldDefinitionsDlg::OnOK() {
    if (m_changed || m_dirty) {
        // A table that began empty had no fields whose values could be lost, so no warning is due.
        // A name still in the box is then compared afresh, so that a field typed but not yet added
        // gets the question below.
        if (m_original.IsEmpty()) {
            if (!ReadEditedField().name.empty())
                m_dirty = CompareEditedField() != EditState::Same;
        } else if (!ConfirmLosingValues()) {
            return;
        }
        if (m_dirty)
            AskSaveChanges();
    }
    // EndDialog only marks the dialog as finished, and the object stays valid until DoModal
    // returns, so Apply can still use its members.
    EndDialog(IDOK);
    if (m_changed || m_working != m_original)
        Apply();
}

// The edited field table is simply dropped with the dialog, as the document's own table is written
// only in Apply.
void CFieldDefinitionsDlg::OnCancel() {
    EndDialog(IDCANCEL);
}

bool CFieldDefinitionsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case IDC_FIELDS_ADD:
        OnAdd();
        return true;
    case IDC_FIELDS_CHANGE:
        OnChange();
        return true;
    case IDC_FIELDS_DELETE:
        OnDelete();
        return true;
    case IDC_FIELDS_WORK_TIME: {
        CWorkTimeDlg dialog{m_document, this};
        dialog.DoModal();
        return true;
    }
    case IDC_FIELDS_NAME:
        if (code == EN_CHANGE)
            OnNameChange();
        return true;
    case IDC_FIELDS_FAMILY:
        if (code == CBN_SELCHANGE) {
            // The family's code is looked up among the data of the format list. OnFormatChange
            // then moves off a heading if one was hit, and fills in the methods.
            const LPARAM family = SelectedData(GetDlgItem(IDC_FIELDS_FAMILY));
            SelectByData(GetDlgItem(IDC_FIELDS_FORMAT), family);
            OnFormatChange();
        }
        return true;
    case IDC_FIELDS_FORMAT:
        if (code == CBN_SELCHANGE)
            OnFormatChange();
        return true;
    case IDC_FIELDS_METHOD:
    case IDC_FIELDS_HIDDEN:
        // One test serves both controls: the method list reports a new selection, the check box a
        // click.
        if (code == CBN_SELCHANGE || code == BN_CLICKED)
            UpdateButtons();
        return true;
    case IDC_FIELDS_LIST:
        if (code == LBN_SELCHANGE) {
            OnListSelChange();
            // Without a capture, as when the arrow keys change the row, the question comes at
            // once. While the mouse is captured it waits for the list's button handler, which asks
            // after the press has been dealt with.
            if (m_pending && ::GetCapture() == nullptr)
                AskSaveChanges();
        }
        return true;
    default:
        break;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

bool CFieldDefinitionsDlg::OnWndMsg(Message& message) {
    if (message.id == kSetDefaultButton) {
        SendMessage(DM_SETDEFID, message.wParam);
        for (const int button : {IDOK, IDC_FIELDS_ADD}) {
            ::SendDlgItemMessageA(m_hWnd, button, BM_SETSTYLE,
                                  button == static_cast<int>(message.wParam) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        }
        return true;
    }
    // Help requests go on to the main window, and its answer is returned as the dialog's own.
    if (message.id == WM_HELP) {
        message.result = ::SendMessageA(Port<ViewPort>::Get().GetMainWindow(), WM_HELP, message.wParam, message.lParam);
        return true;
    }
    return CDlgEx::OnWndMsg(message);
}

// Returns 1 only if the user confirmed with OK. No active chart, an event handler that stops the
// command, or a cancel gives 0.
int RunFieldDefinitionsDialog(HWND parent, int initialIndex) {
    CChart* chart = Port<ViewPort>::Get().GetActiveChart();
    if (!chart || !FireChartEvent(*chart, ChartEvent::OnFieldDefinitionsChange).proceed)
        return 0;
    CFieldDefinitionsDlg dialog{*chart, initialIndex, CWnd::FromHandle(parent)};
    if (dialog.DoModal() != IDOK)
        return 0;
    // Runs after OK, when the document already has its new field table, and before the scripts are
    // told, so they find the chart up to date.
    UpdateFromLinkedDiagrams(*chart);
    // The classes' scripts hear that the person confirmed the fields, in the order of the document's classes, however
    // the dialog was opened.
    if (!AreEventsOff()) {
        for (const Ref<CDiagramClass>& diagramClass : chart->GetDocument().GetDiagramClassList().GetClasses())
            Port<WrapperPort>::Get().OnSetupCustomDataFinished(*diagramClass);
    }
    return 1;
}

}  // namespace ledgrove
