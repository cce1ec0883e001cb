// Where a search shows a match that is not on the chart itself: in the note window, and in the editor of a field's
// value on the Shape Properties sheet.
#include "ui/shell/editor_search_port.h"

#include <string>

#include "core/model/objects/diagram_object.h"
#include "core/ports/view_port.h"
#include "core/text/model/rich_text.h"
#include "core/text/search/rich_text_search.h"
#include "ui/dialogs/properties/data_field_page.h"
#include "ui/dialogs/properties/field_value_grid.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"
#include "ui/view/note_viewer.h"

namespace ledgrove {

namespace {

/// The pane of the main window's note viewer, when it shows that object's note.
CNotePane* FindPaneShowing(const CDiagramObject& object) {
    CNoteViewer* viewer = NoteViewerOf(nullptr);
    CNotePane* pane = viewer ? viewer->GetPane() : nullptr;
    // The pane's shape is tested for null before the comparison. Otherwise a pane without a shape
    // would match an object whose AsShape is null, as null equals null.
    return pane && pane->GetShape() && pane->GetShape() == object.AsShape() ? pane : nullptr;
}

// The buffer has one character more than the reported length, for the terminating null, and is
// then cut to the count really copied. For "abc" that is 4 characters, then 3. A failed read gives
// an empty string.
std::string GetControlText(HWND control) {
    std::string text(static_cast<std::size_t>(std::max(::GetWindowTextLengthA(control), 0)) + 1, '\0');
    text.resize(
        static_cast<std::size_t>(std::max(::GetWindowTextA(control, text.data(), static_cast<int>(text.size())), 0)));
    return text;
}

}  // namespace

// The order matters: the viewer is shown, then turned to the object, and only then is the pane
// looked up. The range is set only if the pane did end up on this object's note.
void EditorSearchPort::EditNote(CDiagramObject& object, TextRange range) {
    if (!CNoteViewer::Show())
        return;
    CNoteViewer* viewer = NoteViewerOf(nullptr);
    viewer->Refresh(&object);
    if (CNotePane* pane = FindPaneShowing(object))
        pane->ShowRange(range);
}

// No object is passed, so this ends the range in whatever note the main viewer's pane holds.
void EditorSearchPort::EndNoteEdit() {
    if (CNoteViewer* viewer = NoteViewerOf(nullptr); viewer && viewer->GetPane())
        viewer->GetPane()->EndRange();
}

void EditorSearchPort::FocusNote() {
    CNoteViewer* viewer = NoteViewerOf(nullptr);
    if (viewer && viewer->GetPane() && viewer->GetPane()->IsWindow())
        viewer->GetPane()->SetFocus();
}

std::optional<EditorSelection> EditorSearchPort::GetNoteSelection(CDiagramObject& object) {
    const CNotePane* pane = FindPaneShowing(object);
    const CRichText* text = pane ? pane->GetText() : nullptr;
    return text ? std::optional{GetEditorSelection(*text)} : std::nullopt;
}

// Reloads only a pane that is showing this object's note; any other pane is left alone.
void EditorSearchPort::OnNoteReplaced(CDiagramObject& object, int caret) {
    if (CNotePane* pane = FindPaneShowing(object))
        pane->Reload(caret);
}

// Only looks, and opens nothing. Sheet, grid and editor may each be missing, and an editor that is
// open on another field counts as none.
HWND EditorSearchPort::GetFieldEditor(FieldId field) {
    const CShapePropertiesSheet* sheet = ShapePropertiesOf(Port<ViewPort>::Get().GetMainWindow());
    const CFieldValueGrid* grid = sheet ? sheet->GetDataFieldPage().GetGrid() : nullptr;
    const CFieldValueEdit* editor = grid ? grid->GetEditor() : nullptr;
    return editor && editor->GetFieldId() == field && editor->IsWindow() ? editor->GetSafeHwnd() : nullptr;
}

// The field is remembered even if no entry window is found, because EndFieldEdit and FocusFields
// take no field and rely on it. The end of the range is exclusive: 3 and 7 select characters 3 to
// 6.
void EditorSearchPort::EditField(FieldId field, TextRange range) {
    m_field = field;
    if (const HWND editor = GetDataFieldEntryWindow(field))
        ::SendMessageA(editor, EM_SETSEL, static_cast<WPARAM>(range.first), static_cast<LPARAM>(range.end));
}

// A start of -1 removes the selection without changing the text.
void EditorSearchPort::EndFieldEdit() {
    const HWND editor = GetFieldEditor(m_field);
    if (!editor)
        return;
    ::SendMessageA(editor, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    // An editor without the focus will get no WM_KILLFOCUS of its own, so one is sent to run its
    // handling of focus loss. If it has the focus, the real message comes when the focus moves on.
    if (::GetFocus() != editor)
        ::SendMessageA(editor, WM_KILLFOCUS, 0, 0);
}

// Acts only when the remembered field's editor is already open, so it does not open an entry for a
// field the search has left.
void EditorSearchPort::FocusFields() {
    // The data fields page comes to the front, on the field that the search shows.
    if (!GetFieldEditor(m_field) || !IsShapePropertiesOpen())
        return;
    if (const HWND editor = GetDataFieldEntryWindow(m_field))
        ::SetFocus(editor);
}

std::optional<EditorSelection> EditorSearchPort::GetFieldSelection(FieldId field) {
    const HWND editor = GetFieldEditor(field);
    if (!editor)
        return std::nullopt;
    DWORD first = 0;
    DWORD end = 0;
    ::SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&end));
    const std::string text = GetControlText(editor);
    // Both ends are held within the text that was read, as substr throws when its start is past
    // the end. With 5 characters, a selection of 6 to 9 becomes 5 to 5, which is empty.
    end = std::min<DWORD>(end, static_cast<DWORD>(text.size()));
    first = std::min(first, end);
    return EditorSelection{{static_cast<int>(first), static_cast<int>(end)}, text.substr(first, end - first)};
}

void EditorSearchPort::OnFieldReplaced(FieldId field, std::string_view replacement, int caret) {
    // The page's copy of the values takes the stored one, so that it does not write the old value back.
    UpdateShapePropertiesFields(kFieldValuesChanged);
    // Looked up after the page's update, so that the handle is that of the editor present now.
    const HWND editor = GetFieldEditor(field);
    if (!editor)
        return;
    DWORD first = 0;
    DWORD end = 0;
    ::SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&end));
    // With nothing selected, EM_REPLACESEL would insert the replacement at the caret as extra
    // text, so only the caret is moved then.
    if (first != end) {
        // The message needs null-terminated text, which a string_view does not guarantee.
        const std::string text{replacement};
        ::SendMessageA(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    }
    ::SendMessageA(editor, EM_SETSEL, static_cast<WPARAM>(caret), static_cast<LPARAM>(caret));
}

}  // namespace ledgrove
