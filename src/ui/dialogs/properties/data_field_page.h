// The Data fields page of the Shape Properties sheet: one row for each custom data field of the document, with the
// shape's value, typed into a working copy that the sheet's Apply writes.
#pragma once

#include <memory>
#include <vector>

#include "core/data/fields/field_templates.h"
#include "core/model/objects/diagram_object.h"
#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

class CFieldValueGrid;
class CShapePropertiesSheet;

class CDataFieldPage final : public CPropertyPageGrovEx {
public:
    explicit CDataFieldPage(CShapePropertiesSheet& sheet);
    ~CDataFieldPage() override;

    CShapePropertiesSheet& GetSheet() const { return m_sheet; }
    void Refresh();
    /// Every code reloads the working copy from the shape; the grid repaints.
    void UpdateFields(int code);
    /// Null while no value is edited.
    HWND GetValueEdit() const;
    /// Opens the editor on the field's row; null when the document has no such field or no shape is shown.
    HWND EditField(FieldId id);
    CFieldValueGrid* GetGrid() const { return m_grid.get(); }
    /// The templates as they were at the last refresh.
    const std::vector<FieldTemplate>& GetTemplateSnapshot() const { return m_snapshot; }

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnApply() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;

private:
    void OnDefineFields();

    CShapePropertiesSheet& m_sheet;
    CObjectRef m_shape;
    std::unique_ptr<CFieldValueGrid> m_grid;
    std::vector<FieldTemplate> m_snapshot;
};

}  // namespace ledgrove
