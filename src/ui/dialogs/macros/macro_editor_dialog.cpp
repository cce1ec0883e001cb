// The macro editor's controls: the module list, the event picker and the text.
#include "ui/dialogs/macros/macro_editor_dialog.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <commctrl.h>

#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/selection/selection.h"
#include "core/ports/port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/controls/painting.h"
#include "platform/graphics/drawing/gdi.h"
#include "ui/common/window_helpers.h"
#include "ui/dialogs/macros/macro_code_text.h"
#include "ui/dialogs/macros/procedure_list_typing.h"

namespace ledgrove {
namespace {

/// The icons of the modules' objects, and where a row's text starts after its icon.
constexpr int kIconSize = 16;
constexpr int kIconMargin = 2;
// The text starts 2 + 16 + 4 = 22 pixels from the row's left edge, also in rows without an icon,
// so that the names line up.
constexpr int kTextIndent = kIconMargin + kIconSize + 4;

/// The text of a combo box's row; empty past its rows.
std::string ComboRowText(HWND combo, LRESULT row) {
    // The message calls for the selection or an index answer with CB_ERR, which is -1, when there
    // is none; that comes out here as an empty text.
    return row < 0 ? std::string{} : ReadControlText(combo, CB_GETLBTEXTLEN, CB_GETLBTEXT, static_cast<WPARAM>(row));
}

std::string SelectedText(HWND combo) {
    return ComboRowText(combo, ::SendMessageA(combo, CB_GETCURSEL, 0, 0));
}

/// A list that drops down is as wide as its longest entry in the font that draws it, so that no name is cut off.
void FitDroppedWidth(HWND combo, HFONT font = nullptr) {
    // The device context does not start with the control's font, so the font is selected before
    // measuring. Without one given, the combo box's own is used; the procedure list passes its
    // bold font, in which names run wider.
    const WindowDC dc{combo};
    const ScopedSelect selected{
        dc, font ? static_cast<HGDIOBJ>(font) : reinterpret_cast<HGDIOBJ>(::SendMessageA(combo, WM_GETFONT, 0, 0))};
    int widest = 0;
    const auto count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        const std::string entry = ComboRowText(combo, index);
        SIZE extent{};
        ::GetTextExtentPoint32A(dc, entry.c_str(), static_cast<int>(entry.size()), &extent);
        widest = std::max(widest, static_cast<int>(extent.cx));
    }
    RECT box{};
    ::GetWindowRect(combo, &box);
    // Room for the scroll bar and the borders is added to the widest text. The list is not made
    // narrower than the closed box, whose width is the lower bound below.
    const int wanted = widest + ::GetSystemMetrics(SM_CXVSCROLL) + 4 * ::GetSystemMetrics(SM_CXEDGE);
    ::SendMessageA(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(std::max<int>(wanted, box.right - box.left)), 0);
}

std::string WindowText(HWND window) {
    const auto length = ::GetWindowTextLengthA(window);
    // The buffer has one character more than the text for the terminating zero, and the count that
    // GetWindowTextA returns leaves it out: for "ab" the buffer holds 3 characters and is cut to
    // 2. An empty window gives an empty text.
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(std::max(::GetWindowTextA(window, text.data(), length + 1), 0)));
    return text;
}

/// The first procedure of the text named after one of the objects that the list offers and an event.
macro_code::FirstProcedure FindFirstEventProcedure(HWND objects, std::string_view text) {
    // The names are read from the list itself, so a procedure is matched only to an object that
    // the person can choose there.
    std::vector<std::string> names;
    const auto count = static_cast<int>(::SendMessageA(objects, CB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index)
        names.push_back(ComboRowText(objects, index));
    return macro_code::FindFirstEventProcedure(names, text);
}

}  // namespace

namespace {

/// The macro editors that are open, the innermost last.
std::vector<CMacroEditorDlg*>& OpenMacroEditors() {
    // The pointers own nothing: the constructor adds each editor and the destructor takes it off,
    // so an entry lives as long as its dialog object.
    static std::vector<CMacroEditorDlg*> editors;
    return editors;
}

}  // namespace

CMacroEditorDlg::CMacroEditorDlg(CGrovDoc& document, CWnd* parent)
    : CGrowingDlg(kTemplateId, parent), m_document{document}, m_macros{Port<MacroPort>::Get()} {
    OpenMacroEditors().push_back(this);
}

CMacroEditorDlg::~CMacroEditorDlg() {
    std::erase(OpenMacroEditors(), this);
}

// Must be called while the document closes, since an open editor holds a reference to it. Only
// addresses are compared here. The flag makes OnCommand and OnOK leave the document alone from
// then on, and an editor already flagged is passed over, so a second call does not end its dialog
// twice.
void CMacroEditorDlg::ForgetDocument(const CGrovDoc& document) {
    for (CMacroEditorDlg* editor : OpenMacroEditors()) {
        if (&editor->m_document != &document || editor->m_documentGone)
            continue;
        editor->m_documentGone = true;
        // An editor whose window does not exist just gets the flag.
        if (editor->GetSafeHwnd())
            editor->EndDialog(IDCANCEL);
    }
}

// The order matters: the bold font is made before the lists are filled, because FillProcedures
// measures with it; the modules are listed before one is shown; and the wished procedure is looked
// up after ShowModule has filled the procedure list. The wished line comes last, so that its
// selection wins over the procedure's caret.
bool CMacroEditorDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    // The procedures that the module has already stand out in bold among the events.
    {
        LOGFONTA description{};
        // WM_GETFONT gives null for a control that draws in the system font; the stock GUI font is
        // described in its place.
        const auto font = reinterpret_cast<HFONT>(::SendMessageA(Item(IDC_MACRO_PROCEDURE), WM_GETFONT, 0, 0));
        ::GetObjectA(font ? font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)), sizeof description,
                     &description);
        description.lfWeight = FW_BOLD;
        m_boldFont = GdiFont{description};
    }
    if (COMBOBOXINFO combo{.cbSize = sizeof(COMBOBOXINFO)};
        ::GetComboBoxInfo(Item(IDC_MACRO_PROCEDURE), &combo) && combo.hwndList)
        TypeAheadInDroppedList(combo.hwndList, Item(IDC_MACRO_PROCEDURE));
    // The whole width of a module's lines stays on its line.
    ::SendMessageA(Item(IDC_MACRO_TEXT), WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(ANSI_FIXED_FONT)),
                   FALSE);
    FillModules();
    // The first row is the fallback when no module was asked for or the one asked for is not in
    // the list. If the list is empty too, ShowModule turns the 0 into -1.
    int first = 0;
    if (m_first) {
        const auto found = std::ranges::find_if(m_rows, [&](const MacroModuleRef& row) {
            return row.project == m_first->project && EqualsNoCase(row.module, m_first->module);
        });
        first = found == m_rows.end() ? 0 : static_cast<int>(found - m_rows.begin());
    }
    ::SendMessageA(Item(IDC_MACRO_MODULES), LB_SETCURSEL, static_cast<WPARAM>(first), 0);
    ShowModule(first);
    bool focused = false;
    if (const LRESULT row = FindProcedureRow(m_firstProcedure); row >= 0) {
        ::SendMessageA(Item(IDC_MACRO_PROCEDURE), CB_SETCURSEL, static_cast<WPARAM>(row), 0);
        GoToProcedure();
        // GoToProcedure returns without moving the focus when the project is not editable, so the
        // focus itself is asked instead of taking it for granted.
        focused = ::GetFocus() == Item(IDC_MACRO_TEXT);
    }
    if (m_firstLine > 0 && SelectTextLine(m_firstLine))
        focused = true;
    CenterWindow();
    using namespace follow;
    StartGrowth({{IDC_MACRO_MODULES, kHeight},
                 {IDC_MACRO_PROCEDURE, kWidth},
                 {IDC_MACRO_NEW_MODULE, kBottom},
                 {IDC_MACRO_VIEW_OBJECT, kBottom},
                 {IDC_MACRO_CHECK, kBottom},
                 {IDC_MACRO_SAVE, kBottom},
                 {IDC_MACRO_TEXT, kWidth | kHeight},
                 {IDC_MACRO_STATUS, kBottom | kWidth},
                 {IDOK, kRight | kBottom},
                 {IDCANCEL, kRight | kBottom}});
    // The caret waits in the procedure that the editor was opened at; else the dialog gives its first control the
    // focus.
    return !focused;
}

// Rebuilds the list box with m_rows and m_rowIcons, which run parallel to it: row 3 of the list is
// m_rows[3] with m_rowIcons[3]. The list box must therefore keep the order in which rows are added
// and not sort them. As m_shown is an index into m_rows, a caller that refills the list while a
// module is shown has to reset it first, as AddModule does.
void CMacroEditorDlg::FillModules() {
    m_projects = m_macros.ListProjects(m_document);
    m_rows.clear();
    m_rowIcons.clear();
    // The image list is made once and emptied on each later refill, so its indexes start again at
    // 0 along with the rows.
    if (!m_icons.GetSafeHandle())
        m_icons.Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, 4, 4);
    m_icons.RemoveAll();
    HWND list = Item(IDC_MACRO_MODULES);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // A row longer than the list scrolls into view sideways.
    const WindowDC dc{list};
    // The widths are measured in the list's own font, else the horizontal extent would not fit
    // what DrawModule draws.
    const ScopedSelect font{dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(list, WM_GETFONT, 0, 0))};
    int widest = 0;
    for (int project = 0; project < static_cast<int>(m_projects.size()); ++project) {
        for (const std::string& module : m_projects[static_cast<std::size_t>(project)].modules) {
            const std::string row = m_projects[static_cast<std::size_t>(project)].name + ": " + module;
            ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
            const MacroModuleRef& added = m_rows.emplace_back(MacroModuleRef{project, module});
            const HICON icon = m_macros.GetModuleIcon(m_document, added);
            // A module without an icon still gets an entry, -1, to keep the icons in step with the
            // rows. The icon handle belongs to this method, which destroys it once the image list
            // has taken the picture.
            m_rowIcons.push_back(icon ? m_icons.Add(icon) : -1);
            if (icon)
                ::DestroyIcon(icon);
            SIZE extent{};
            ::GetTextExtentPoint32A(dc, row.c_str(), static_cast<int>(row.size()), &extent);
            // The row's icon area counts too: a text of 100 pixels needs 122. The list box does
            // not work out this extent by itself and would not scroll sideways without it.
            widest = std::max(widest, static_cast<int>(extent.cx) + kTextIndent);
        }
    }
    ::SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 2 * ::GetSystemMetrics(SM_CXEDGE)), 0);
}

// Takes the shown module's text from the control into m_edited, where it waits until ApplyTexts.
// It has to run before the control gets another text or m_shown changes, or the edit would be lost
// or filed under the wrong module. With no module shown it does nothing.
void CMacroEditorDlg::KeepText() {
    if (m_shown < 0 || static_cast<std::size_t>(m_shown) >= m_rows.size())
        return;
    const MacroModuleRef& row = m_rows[static_cast<std::size_t>(m_shown)];
    const std::string text = WithPlainLineEnds(WindowText(Item(IDC_MACRO_TEXT)));
    const auto key = std::pair{row.project, row.module};
    const std::optional<std::string> stored = m_macros.GetModuleText(m_document, row);
    // A text equal to the stored one makes no entry, so merely looking at a module does not cause
    // a write. Once there is an entry it follows the control, even back to the stored text;
    // otherwise the entry would keep an outdated edit.
    if (m_edited.contains(key) || (stored && *stored != text))
        m_edited[key] = text;
}

// Switches the editor to a row, or to none for a row outside the list, such as the -1 of an empty
// selection. KeepText comes first, while the control and m_shown still belong to the module being
// left.
void CMacroEditorDlg::ShowModule(int row) {
    KeepText();
    m_shown = row >= 0 && static_cast<std::size_t>(row) < m_rows.size() ? row : -1;
    std::string text;
    const MacroProjectInfo* project = nullptr;
    if (m_shown >= 0) {
        const MacroModuleRef& module = m_rows[static_cast<std::size_t>(m_shown)];
        const auto edited = m_edited.find({module.project, module.module});
        // An edit that has not been applied yet goes before the stored text, so coming back to a
        // module shows what was typed there.
        text = edited != m_edited.end() ? edited->second : m_macros.GetModuleText(m_document, module).value_or("");
        project = &m_projects[static_cast<std::size_t>(module.project)];
    }
    // Without a shown module, project is null and the text becomes read-only, with the buttons for
    // a new module and for saving disabled.
    const bool editable = project && project->runnable && project->editable;
    ::SetWindowTextA(Item(IDC_MACRO_TEXT), WithWindowsLineEnds(text).c_str());
    ::SendMessageA(Item(IDC_MACRO_TEXT), EM_SETREADONLY, editable ? FALSE : TRUE, 0);
    ::EnableWindow(Item(IDC_MACRO_NEW_MODULE), editable);
    ::EnableWindow(Item(IDC_MACRO_SAVE), editable);
    std::string status;
    if (project && !project->runnable)
        status = LoadResString(IDS_MACRO_EDITOR_NOT_RUNNABLE);
    else if (project && !editable)
        status = LoadResString(IDS_MACRO_EDITOR_INSTALLED);
    SetStatus(status);
    // Comes after the text is set, because the choice of the object is made from the text in the
    // control.
    FillObjects();
}

void CMacroEditorDlg::FillObjects() {
    HWND objects = Item(IDC_MACRO_OBJECT);
    ::SendMessageA(objects, CB_RESETCONTENT, 0, 0);
    if (m_shown >= 0) {
        for (const std::string& object :
             m_macros.ListEventObjects(m_document, m_rows[static_cast<std::size_t>(m_shown)]))
            ::SendMessageA(objects, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(object.c_str()));
    }
    FitDroppedWidth(objects);
    // The object that the editor was opened for, once; else the object of the text's first event procedure, as the
    // person reads it below; else the module's first.
    const std::string text = WithPlainLineEnds(WindowText(Item(IDC_MACRO_TEXT)));
    // An object asked for by the caller makes the search needless. The result then stays empty, so
    // no procedure is preselected from the text further down.
    const macro_code::FirstProcedure found =
        m_firstObject.empty() ? FindFirstEventProcedure(objects, text) : macro_code::FirstProcedure{};
    // The exchange empties m_firstObject, so the wish counts for the first module shown and later
    // ones go by their text.
    const std::string wanted = m_firstObject.empty() ? found.object : std::exchange(m_firstObject, {});
    // The -1 starts the search at the first row. A name that is not in the list falls back to row
    // 0.
    const LRESULT first = wanted.empty() ? CB_ERR
                                         : ::SendMessageA(objects, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                          reinterpret_cast<LPARAM>(wanted.c_str()));
    ::SendMessageA(objects, CB_SETCURSEL, first == CB_ERR ? 0 : static_cast<WPARAM>(first), 0);
    // Setting the selection by message sends no CBN_SELCHANGE, so the procedures have to be filled
    // here by hand. For the same reason, choosing the row below neither moves the caret nor writes
    // a procedure.
    FillProcedures();
    if (const LRESULT row = FindProcedureRow(found.procedure); row >= 0)
        ::SendMessageA(Item(IDC_MACRO_PROCEDURE), CB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

void CMacroEditorDlg::FillProcedures() {
    HWND procedures = Item(IDC_MACRO_PROCEDURE);
    ::SendMessageA(procedures, CB_RESETCONTENT, 0, 0);
    // Pointers handed out by GetProcedureOfRow point into this vector and end here.
    m_procedures.clear();
    if (m_shown < 0)
        return;
    const std::string object = SelectedText(Item(IDC_MACRO_OBJECT));
    m_procedures = m_macros.ListEventProcedures(m_document, m_rows[static_cast<std::size_t>(m_shown)], object);
    // Each row names the event alone, the object being chosen beside it, and keeps which procedure it stands for.
    for (std::size_t index = 0; index < m_procedures.size(); ++index) {
        const std::string event{macro_code::EventOf(m_procedures[index].name, object)};
        // The row that the combo box returns can differ from the index if the list sorts its
        // entries. The index is therefore stored with the row, and m_procedures and m_written are
        // reached through it, not through the row number.
        const LRESULT row = ::SendMessageA(procedures, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(event.c_str()));
        if (row >= 0)
            ::SendMessageA(procedures, CB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(index));
    }
    // Needed on each refill, since m_written follows the order of m_procedures, which has just
    // changed.
    MarkWrittenProcedures();
    // Measured in bold, the wider case, as any row may become bold once its procedure is written.
    FitDroppedWidth(procedures, m_boldFont);
}

void CMacroEditorDlg::MarkWrittenProcedures() {
    const std::string text = WithPlainLineEnds(WindowText(Item(IDC_MACRO_TEXT)));
    // The declarations are views into the local text, which has to stay alive until the comparison
    // is done.
    const std::vector<macro_code::Declaration> declared = macro_code::ListDeclarations(text);
    std::vector<bool> written(m_procedures.size());
    for (std::size_t index = 0; index < m_procedures.size(); ++index) {
        written[index] = std::ranges::any_of(declared, [&](const macro_code::Declaration& declaration) {
            return EqualsNoCase(declaration.name, m_procedures[index].name);
        });
    }
    // This runs at each change of the text, so the combo box is repainted only when a procedure
    // has appeared or gone, not at each key.
    if (written != m_written) {
        m_written = std::move(written);
        ::InvalidateRect(Item(IDC_MACRO_PROCEDURE), nullptr, TRUE);
    }
}

const MacroEventProcedure* CMacroEditorDlg::GetProcedureOfRow(LRESULT row) const {
    HWND procedures = Item(IDC_MACRO_PROCEDURE);
    // No row, no item data and an index outside the vector all end as null, so callers need one
    // test.
    const LRESULT index = row < 0 ? CB_ERR : ::SendMessageA(procedures, CB_GETITEMDATA, static_cast<WPARAM>(row), 0);
    return index >= 0 && static_cast<std::size_t>(index) < m_procedures.size()
               ? &m_procedures[static_cast<std::size_t>(index)]
               : nullptr;
}

LRESULT CMacroEditorDlg::FindProcedureRow(std::string_view name) const {
    // An empty name finds nothing, so a caller without a wish gets CB_ERR and leaves the selection
    // alone.
    const auto count = name.empty() ? 0 : ::SendMessageA(Item(IDC_MACRO_PROCEDURE), CB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        if (const MacroEventProcedure* procedure = GetProcedureOfRow(row);
            procedure && EqualsNoCase(procedure->name, name))
            return row;
    }
    return CB_ERR;
}

// Puts the caret into the chosen event's procedure and writes an empty one first when the text has
// none. A second call for the same event finds what the first one wrote and just moves the caret,
// so the notifications of one choice may call it more than once.
void CMacroEditorDlg::GoToProcedure() {
    const MacroEventProcedure* procedure =
        GetProcedureOfRow(::SendMessageA(Item(IDC_MACRO_PROCEDURE), CB_GETCURSEL, 0, 0));
    if (!procedure || m_shown < 0 ||
        !m_projects[static_cast<std::size_t>(m_rows[static_cast<std::size_t>(m_shown)].project)].editable)
        return;
    HWND edit = Item(IDC_MACRO_TEXT);
    std::string text = WithPlainLineEnds(WindowText(edit));
    std::size_t start = macro_code::FindProcedure(text, procedure->name);
    if (start == std::string::npos) {
        // A new procedure at the end, with the event's parameters, and the caret on its empty line.
        if (!text.empty() && !text.ends_with('\n'))
            text += '\n';
        // A blank line parts the new procedure from the text before it: "A" becomes "A", a line
        // end and another line end, and the procedure starts at 3. In an empty module it starts at
        // 0.
        if (!text.empty())
            text += '\n';
        start = text.size();
        std::string parameters;
        for (const std::string& parameter : procedure->parameters)
            parameters += (parameters.empty() ? "" : ", ") + parameter;
        text += "Sub " + procedure->name + "(" + parameters + ")\n    \nEnd Sub\n";
        ::SetWindowTextA(edit, WithWindowsLineEnds(text).c_str());
        // A multiline edit control sends no EN_CHANGE when its whole text is set, so the bold
        // marks are brought up to date here.
        MarkWrittenProcedures();
    }
    // The caret goes to the line after the declaration, past its indent: on an empty line, at its start.
    const std::size_t body = text.find('\n', start);
    // The search runs on plain line ends, but the control counts two characters for each line end,
    // so the part before the caret is converted before it is measured. For a new "Sub X()" at the
    // start of the text, the line end is at 7, the converted line takes 9 characters and the
    // indent 4, which puts the caret at 13.
    const std::string before = WithWindowsLineEnds(text.substr(0, body == std::string::npos ? text.size() : body + 1));
    std::size_t indent = 0;
    if (body != std::string::npos) {
        // A line end stops the search as well, so the indent does not run on into the following
        // line. When only blanks follow up to the end of the text, the caret goes to that end.
        const std::size_t next = text.find_first_not_of(" \t", body + 1);
        indent = (next == std::string::npos ? text.size() : next) - (body + 1);
    }
    const auto caret = static_cast<WPARAM>(before.size() + indent);
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_SETSEL, caret, static_cast<LPARAM>(caret));
    ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
}

void CMacroEditorDlg::CheckSyntax() {
    HWND edit = Item(IDC_MACRO_TEXT);
    // The text in the control is checked, with edits that have not been applied yet; nothing is
    // stored by checking.
    const std::optional<MacroSyntaxError> error = m_macros.CheckSyntax(WithPlainLineEnds(WindowText(edit)));
    if (!error) {
        SetStatus(LoadResString(IDS_MACRO_EDITOR_NO_ERRORS));
        return;
    }
    // The place in words before what is wrong there; the line itself is selected below.
    SetStatus(error->line > 0
                  ? FormatResString(IDS_MACRO_EDITOR_ERROR_AT_LINE, std::to_string(error->line).c_str(),
                                    std::to_string(std::max(error->column, 1)).c_str(), error->description.c_str())
                  : error->description);
    // A line of 0 or less means that the error has no known place: the status then shows the
    // description alone and the selection stays where it is.
    if (error->line > 0)
        SelectTextLine(static_cast<int>(error->line));
}

// Selects a line counted from 1 and moves the focus to the text. Returns false, with focus and
// selection untouched, when there is no such line.
bool CMacroEditorDlg::SelectTextLine(int line) {
    HWND edit = Item(IDC_MACRO_TEXT);
    const auto start = line > 0 ? ::SendMessageA(edit, EM_LINEINDEX, static_cast<WPARAM>(line - 1), 0) : -1;
    if (start < 0)
        return false;
    // EM_LINELENGTH takes the index of a character in the line, not the line's number.
    const auto length = ::SendMessageA(edit, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(start), start + length);
    ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    return true;
}

void CMacroEditorDlg::AddModule() {
    // The new module goes into the shown module's project, or into the first project when none is
    // shown.
    const int project = m_shown >= 0 ? m_rows[static_cast<std::size_t>(m_shown)].project : 0;
    // Kept before the list is rebuilt, while m_shown still names the right row. The edits are
    // filed by project and module name, not by row, so they outlast the refill.
    KeepText();
    const std::optional<std::string> added = m_macros.AddModule(m_document, project);
    if (!added)
        return;
    // The control still holds the old module's text. With -1, the KeepText inside ShowModule does
    // nothing; with the old index it could file that text under whichever module now has that row.
    m_shown = -1;
    FillModules();
    const auto found = std::ranges::find_if(
        m_rows, [&](const MacroModuleRef& row) { return row.project == project && row.module == *added; });
    // If the new module is not in the refilled list, the first one is shown.
    const int row = found == m_rows.end() ? 0 : static_cast<int>(found - m_rows.begin());
    ::SendMessageA(Item(IDC_MACRO_MODULES), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ShowModule(row);
}

// Writes the waiting edits of all modules, not just the shown one. The entries are then cleared,
// so that later KeepText calls compare with what is now stored.
void CMacroEditorDlg::ApplyTexts() {
    KeepText();
    for (const auto& [module, text] : m_edited)
        m_macros.SetModuleText(m_document, {module.first, module.second}, text);
    m_edited.clear();
}

void CMacroEditorDlg::ShowObject() {
    if (m_shown < 0)
        return;
    // The editor stays open here, and a failure is told in its status line. The "View object"
    // button goes another way: it closes the editor first and leaves the showing to
    // ShowMacroEditor.
    if (FAILED(m_macros.ShowModuleObject(m_document, m_rows[static_cast<std::size_t>(m_shown)], false)))
        SetStatus(LoadResString(IDS_MACRO_EDITOR_NO_WINDOW));
}

void CMacroEditorDlg::SaveProject() {
    if (m_shown < 0)
        return;
    // The edits must reach the document before its owner is saved. This applies those of other
    // projects too, and closing the editor with Cancel afterwards does not take them back.
    ApplyTexts();
    const bool saved = m_macros.SaveProjectOwner(m_document, m_rows[static_cast<std::size_t>(m_shown)].project);
    SetStatus(LoadResString(saved ? IDS_MACRO_EDITOR_SAVED : IDS_MACRO_EDITOR_NOT_SAVED));
}

void CMacroEditorDlg::DrawModule(const DRAWITEMSTRUCT& item) const {
    // The item is -1 when an empty list is drawn for its focus; neither m_rows nor m_rowIcons has
    // an entry for that.
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= m_rows.size())
        return;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    SolidRect(item.hDC, Rect{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom},
              GetSafeSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int icon = m_rowIcons[item.itemID];
    // The icon is centred in the row's height: in a row of 18 pixels it starts (18 - 16) / 2 = 1
    // pixel down.
    if (icon >= 0)
        m_icons.Draw(item.hDC, icon,
                     Point{item.rcItem.left + kIconMargin,
                           item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - kIconSize) / 2});
    const auto length = ::SendMessageA(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0);
    // LB_GETTEXT writes a terminating zero after the text, for which the extra character is there;
    // the resize then cuts the text at that zero.
    std::string text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    ::SendMessageA(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    const ScopedTextColor color{item.hDC, GetSafeSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)};
    // The background is painted already, and opaque text would draw its own colour over it.
    const ScopedBkMode transparent{item.hDC, TRANSPARENT};
    RECT box = item.rcItem;
    box.left += kTextIndent;
    ::DrawTextA(item.hDC, text.c_str(), -1, &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS)
        ::DrawFocusRect(item.hDC, &item.rcItem);
}

void CMacroEditorDlg::DrawProcedure(const DRAWITEMSTRUCT& item) const {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    // Painted before the test for -1, because a box with no chosen event still has to be cleared
    // of what it showed before.
    SolidRect(item.hDC, Rect{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom},
              GetSafeSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (item.itemID == static_cast<UINT>(-1))
        return;
    const std::string text = ComboRowText(item.hwndItem, item.itemID);
    // The row's stored index leads to its entry in m_written, as the order of the rows need not be
    // that of the procedures.
    const LRESULT index = ::SendMessageA(item.hwndItem, CB_GETITEMDATA, item.itemID, 0);
    // The rows of the list mark the procedures that the module has; the box above it shows the chosen event plainly.
    const bool written = (item.itemState & ODS_COMBOBOXEDIT) == 0 && index >= 0 &&
                         static_cast<std::size_t>(index) < m_written.size() &&
                         m_written[static_cast<std::size_t>(index)];
    const ScopedSelect font{item.hDC, written
                                          ? static_cast<HGDIOBJ>(m_boldFont)
                                          : reinterpret_cast<HGDIOBJ>(::SendMessageA(item.hwndItem, WM_GETFONT, 0, 0))};
    // Disabled goes before selected, so a disabled box is grey even while its row is highlighted.
    const int color = (item.itemState & ODS_DISABLED) != 0 ? COLOR_GRAYTEXT
                      : selected                           ? COLOR_HIGHLIGHTTEXT
                                                           : COLOR_WINDOWTEXT;
    const ScopedTextColor textColor{item.hDC, GetSafeSysColor(color)};
    const ScopedBkMode transparent{item.hDC, TRANSPARENT};
    RECT box = item.rcItem;
    box.left += kIconMargin;
    ::DrawTextA(item.hDC, text.c_str(), -1, &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The system sets ODS_NOFOCUSRECT when focus cues are to stay hidden.
    if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0)
        ::DrawFocusRect(item.hDC, &item.rcItem);
}

bool CMacroEditorDlg::OnWndMsg(Message& message) {
    if (message.id == WM_DRAWITEM && message.wParam == IDC_MACRO_PROCEDURE) {
        DrawProcedure(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam));
        message.result = TRUE;
        return true;
    }
    if (message.id == WM_MEASUREITEM && message.wParam == IDC_MACRO_MODULES) {
        auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
        // The row is made at least 18 pixels high, which leaves the icon a pixel above and below;
        // a larger height from the font is kept.
        item.itemHeight = std::max<UINT>(item.itemHeight, kIconSize + 2);
        message.result = TRUE;
        return true;
    }
    if (message.id == WM_DRAWITEM && message.wParam == IDC_MACRO_MODULES) {
        DrawModule(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam));
        message.result = TRUE;
        return true;
    }
    return CGrowingDlg::OnWndMsg(message);
}

bool CMacroEditorDlg::PreTranslateMessage(MSG& message) {
    // Ctrl+A is offered to the text first; a message that is not taken there goes on to the base
    // class.
    return SelectAllOnCtrlA(message, Item(IDC_MACRO_TEXT)) || CGrowingDlg::PreTranslateMessage(message);
}

void CMacroEditorDlg::SetStatus(const std::string& text) {
    ::SetWindowTextA(Item(IDC_MACRO_STATUS), text.c_str());
}

bool CMacroEditorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // What is left of a closed document's editor is only its going.
    if (m_documentGone)
        return id == IDOK || id == IDCANCEL ? CDlgEx::OnCommand(wParam, lParam) : true;
    if (id == IDC_MACRO_MODULES && code == LBN_SELCHANGE) {
        // With no row selected the answer is -1, which ShowModule takes as no module.
        ShowModule(static_cast<int>(::SendMessageA(Item(IDC_MACRO_MODULES), LB_GETCURSEL, 0, 0)));
        return true;
    }
    if (id == IDC_MACRO_MODULES && code == LBN_DBLCLK) {
        ShowObject();
        return true;
    }
    if (id == IDC_MACRO_VIEW_OBJECT && code == BN_CLICKED) {
        // The editor closes as with OK, and then the object comes to the front with the main window.
        if (m_shown >= 0)
            m_toView = m_rows[static_cast<std::size_t>(m_shown)];
        // OnOK applies the edits and ends the dialog. ShowMacroEditor reads m_toView after the
        // modal loop has returned IDOK, so it has to be set before this call.
        OnOK();
        return true;
    }
    if (id == IDC_MACRO_SAVE && code == BN_CLICKED) {
        SaveProject();
        return true;
    }
    if (id == IDC_MACRO_OBJECT && code == CBN_SELCHANGE) {
        // An object of the module's chart is selected in it as the person picks it here.
        if (m_shown >= 0)
            m_macros.SelectEventObject(m_document, m_rows[static_cast<std::size_t>(m_shown)],
                                       SelectedText(Item(IDC_MACRO_OBJECT)));
        // The selection's events run code, which may have closed the document.
        if (m_documentGone)
            return true;
        // The events differ from object to object, so the list is filled again for the new one. No
        // procedure is gone to until the person chooses one.
        FillProcedures();
        return true;
    }
    // Both cases refresh the bold marks, while typing and just before the list is seen. Dropping
    // the list also notes its row, to which CBN_CLOSEUP returns when nothing is chosen.
    if ((id == IDC_MACRO_TEXT && code == EN_CHANGE) || (id == IDC_MACRO_PROCEDURE && code == CBN_DROPDOWN)) {
        if (code == CBN_DROPDOWN)
            m_procedureBeforeDrop = ::SendMessageA(Item(IDC_MACRO_PROCEDURE), CB_GETCURSEL, 0, 0);
        MarkWrittenProcedures();
        return true;
    }
    // A procedure is gone to (or written) once the person has chosen its event: not for each row that the arrow keys
    // pass in the list while it is down, only as it closes on a row; in the closed box each row is a choice.
    if (id == IDC_MACRO_PROCEDURE && (code == CBN_SELENDOK || code == CBN_SELENDCANCEL)) {
        // Remembered until CBN_CLOSEUP, which does not itself tell whether the list closed on a
        // choice. It is reset there, so one choice does not count for the next time the list
        // closes.
        m_procedureAccepted = code == CBN_SELENDOK;
        return true;
    }
    if (id == IDC_MACRO_PROCEDURE && code == CBN_CLOSEUP) {
        // A list left with Escape or a click elsewhere shows again the event that it showed before it went down.
        if (std::exchange(m_procedureAccepted, false))
            GoToProcedure();
        else
            ::SendMessageA(Item(IDC_MACRO_PROCEDURE), CB_SETCURSEL, static_cast<WPARAM>(m_procedureBeforeDrop), 0);
        return true;
    }
    if (id == IDC_MACRO_PROCEDURE && code == CBN_SELCHANGE) {
        // While the list is down the change is just a row being passed, and the closing decides;
        // in the closed box there is no closing to wait for.
        if (::SendMessageA(Item(IDC_MACRO_PROCEDURE), CB_GETDROPPEDSTATE, 0, 0) == FALSE)
            GoToProcedure();
        return true;
    }
    if (id == IDC_MACRO_CHECK && code == BN_CLICKED) {
        CheckSyntax();
        return true;
    }
    if (id == IDC_MACRO_NEW_MODULE && code == BN_CLICKED) {
        AddModule();
        return true;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

void CMacroEditorDlg::OnOK() {
    // The document is gone, so the edits have nowhere to go: they are dropped, and the result is
    // that of Cancel, which keeps ShowMacroEditor from using the document.
    if (m_documentGone) {
        EndDialog(IDCANCEL);
        return;
    }
    ApplyTexts();
    EndDialog(IDOK);
}

// Opens the editor at the current chart's module, with the first selected object chosen. Returns
// false when the editor could not be opened for want of a chart, a macro host, a name for the
// object or a module; true says that it was shown, however it was closed.
bool EditCode(CGrovDoc& document) {
    CChart* chart = document.GetCurrentChart();
    MacroPort& macros = Port<MacroPort>::Get();
    if (!chart || !macros.HasHost())
        return false;
    std::string object;
    // Without a selection the name stays empty, and FillObjects goes by the module's text.
    if (CDiagramObject* selected = chart->GetSelection().GetFirstObject()) {
        object = macros.EnsureObjectItem(*selected);
        if (object.empty())
            return false;
    }
    const std::string module = macros.GetChartModule(*chart);
    if (module.empty())
        return false;
    ShowMacroEditor(document, MacroModuleRef{0, module}, object);
    return true;
}

bool ShowMacroEditor(CGrovDoc& document, const std::optional<MacroModuleRef>& module, const std::string& object,
                     const std::string& procedure, int line) {
    // The dialog lives for this call; its destructor takes it off the list of open editors on each
    // way out.
    CMacroEditorDlg dialog{document};
    if (module)
        dialog.SelectModule(*module);
    // The wishes have to be given before DoModal, since OnInitDialog acts on them.
    dialog.SelectObject(object);
    dialog.SelectProcedure(procedure);
    dialog.SelectLine(line);
    // Also the way out when the document was closed under the editor, since that ends with
    // IDCANCEL; past this point the document may still be used.
    if (dialog.DoModal() != IDOK)
        return false;
    if (const std::optional<MacroModuleRef>& shown = dialog.GetObjectToView())
        std::ignore = Port<MacroPort>::Get().ShowModuleObject(document, *shown, true);
    return true;
}

}  // namespace ledgrove
