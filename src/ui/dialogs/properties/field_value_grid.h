// The two-column list of the data fields page: a field's name on the left, the shown shape's value on the right,
// and an edit box that opens over the value. Typing changes a working copy of the values; `Commit` writes it.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "core/data/fields/field_value_list.h"
#include "core/model/objects/diagram_object.h"
#include "platform/framework/common_controls.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

class CDataFieldPage;
class CFieldValueGrid;

/// The in-place editor of one value.
class CFieldValueEdit final : public CEdit {
public:
    CFieldValueEdit(FieldId id, CFieldValueGrid& grid) : m_id{id}, m_grid{grid} {}

    FieldId GetFieldId() const { return m_id; }

protected:
    bool OnWndMsg(Message& message) override;

private:
    LRESULT OnGetDlgCode(WPARAM, LPARAM);
    LRESULT OnSetCursor(WPARAM, LPARAM);
    bool OnChar(Message& message);
    /// Escape, Enter, Tab and the up and down arrows end the edit and move in the grid; other keys pass on.
    bool OnKeyDown(Message& message);
    /// The edit's own handling first; then the value is kept, unless a key ended the edit already.
    LRESULT OnKillFocus(WPARAM, LPARAM);
    FieldId m_id;
    CFieldValueGrid& m_grid;
    /// A key ended the edit, so the loss of focus that follows stores nothing again.
    bool m_ending = false;
    /// The rows were filled once; before that even "no shape" must be shown.
    bool m_loaded = false;
};

class CFieldValueGrid final : public CListBox {
public:
    /// Where `Navigate` goes.
    enum NavigateFlags : unsigned { kNext = 1, kLeaveAfter = 2, kPrevious = 4, kLeaveBefore = 8 };

    explicit CFieldValueGrid(CDataFieldPage& page);
    ~CFieldValueGrid() override;

    /// The same shape only repaints; another one, or none, reloads.
    void SetObject(CDiagramObject* object);
    void ReloadValues();
    bool BeginEdit(int row);
    void EndEdit(bool store);
    /// Writes the edited values to the shape as one undoable change, then shows what the shape holds.
    void Commit();

    CDiagramObject* GetObject() const { return m_object.Get(); }
    const FieldValueList* GetWorkingCopy() const { return m_values.get(); }
    CFieldValueEdit* GetEditor() const { return m_editor.get(); }
    /// The row under the point in the column, or -1.
    int HitTest(Point client, bool valueColumn) const;
    /// The tip of a name cell: the full name of the field under the pointer.
    bool GetToolTipText(std::string& text) const;
    void Navigate(unsigned flags);
    int GetNameColumnWidth() const { return m_nameWidth; }

protected:
    void PreSubclassWindow() override;
    bool OnWndMsg(Message& message) override;
    bool OnChildNotify(Message& reflected) override;
    int OnToolHitTest(Point client, ToolHit& hit) const override;

private:
    void CopyValues();
    bool HasTemplates() const;
    std::string GetValueText(FieldId id) const;
    void DrawItem(const DRAWITEMSTRUCT& item);
    void MeasureNameColumn(HDC dc);
    void OnLButtonDown(Message& message);
    bool OnLButtonDownMessage(Message& message);
    /// The hand over a value that can be edited; elsewhere the list's own cursor.
    bool OnSetCursor(Message& message);
    void DestroyEditor();

    CDataFieldPage& m_page;
    CObjectRef m_object;
    std::unique_ptr<FieldValueList> m_values;
    /// The fields whose values the user changed since the working copy was made.
    std::set<FieldId> m_edited;
    GdiFont m_normalFont;
    GdiFont m_boldFont;
    int m_valueX = 0;
    int m_designedHeight = 0;
    int m_nameWidth = 0;
    std::unique_ptr<CFieldValueEdit> m_editor;
    /// Editors whose window is gone but which may still be on the call stack.
    std::unique_ptr<CFieldValueEdit> m_retired;
    bool m_ending = false;
    /// The rows were filled once; before that even "no shape" must be shown.
    bool m_loaded = false;
};

}  // namespace ledgrove
