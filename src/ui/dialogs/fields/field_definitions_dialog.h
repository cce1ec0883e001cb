// The dialog in which the user adds, changes, deletes, hides and reorders the custom data fields of a document, and
// the work-time dialog that it opens.
#pragma once

#include <optional>

#include "core/data/fields/field_templates.h"
#include "ui/common/dialog_base.h"

namespace ledgrove {

class CChart;
class CGrovDoc;

/// For the active chart; nonzero when the user confirmed. A handler of the chart's field-definitions event may refuse.
int RunFieldDefinitionsDialog(HWND parent, int initialIndex);

class CFieldDefinitionsDlg final : public CDlgEx {
public:
    /// What the edited field is, compared with the working copy.
    enum class EditState { None, New, Same, Changed };

    CFieldDefinitionsDlg(CChart& chart, int initialIndex, CWnd* parent);
    ~CFieldDefinitionsDlg() override;

    const FieldTemplateTable& GetWorkingCopy() const { return m_working; }
    /// The field as the controls describe it.
    FieldTemplate ReadEditedField() const;
    EditState CompareEditedField() const;

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;
    void OnOK() override;
    void OnCancel() override;

private:
    class CFieldList;
    friend class CFieldList;

    void FillFormats();
    void ShowField(int index);
    void UpdateButtons();
    void UpdateMethods();
    void SelectFamilyOfFormat();
    void OnAdd();
    void OnChange();
    void OnDelete();
    void OnNameChange();
    void OnFormatChange();
    void OnListSelChange();
    /// Offers to keep an edit of the selected or new field; then shows the list's selection.
    void AskSaveChanges();
    bool ConfirmLosingValues() const;
    bool IsDuplicate(const FieldTemplate& field, std::optional<std::size_t> skip) const;
    void SetName(const std::string& name);
    std::string GetName() const;
    void MoveSelected(int to);
    void Apply();

    CChart& m_chart;
    CGrovDoc& m_document;
    int m_initialIndex;
    FieldTemplateTable m_working;
    FieldTemplateTable m_original;
    int m_selected = -1;
    bool m_dirty = false;
    bool m_changed = false;
    bool m_pending = false;
    bool m_settingName = false;
    int m_lastFamily = -1;
    const void* m_lastMethods = nullptr;
    std::unique_ptr<CFieldList> m_list;
};

/// Hours per day and days per week of the document's current chart.
class CWorkTimeDlg final : public CDlgEx {
public:
    CWorkTimeDlg(CGrovDoc& document, CWnd* parent);

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    /// Limits the edit's number to the range, and writes a limited number back selected.
    void Limit(int edit, int maximum);

    CGrovDoc& m_document;
    bool m_limiting = false;
};

}  // namespace ledgrove
