// The Insert Field dialog: the text fields a person can put into a text or a shape label, as a tree of categories,
// with each field's description, options, edit button or settings panel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/data/textfields/field_component.h"
#include "core/data/textfields/text_field.h"
#include "platform/base/com/com_ptr.h"
#include "ui/common/dialog_base.h"

// After windows.h, whose types it uses.
#include <commctrl.h>

namespace ledgrove {

class CGrovDoc;

/// A field component that an extension offers, and the category path under which it is listed.
struct FieldComponentOffer {
    ComPtr<IFieldComponent> component;
    std::string category;
};

class CInsertFieldDlg final : public CDlgEx {
public:
    /// Without a document the data fields are not listed.
    CInsertFieldDlg(CGrovDoc* document, CWnd* parent, std::vector<FieldComponentOffer> components = {});
    ~CInsertFieldDlg() override;

    /// Null until OK; the caller takes it.
    std::unique_ptr<CTextField> TakeChosenField() { return std::move(m_chosen); }
    /// The tree item for a category path, made where it is missing.
    HTREEITEM FindOrAddCategory(const std::string& path, HTREEITEM parent);
    CTextField* GetSelectedField() const;

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnOK() override;

private:
    HTREEITEM AddCategory(UINT textId, HTREEITEM parent);
    void AddField(std::unique_ptr<CTextField> field, HTREEITEM parent);
    void OnSelectionChanged();
    void CloseSettingsPanel();
    HWND GetTree() const { return GetDlgItem(kTree); }

    static constexpr int kTree = 1469;

    CGrovDoc* m_document;
    std::vector<FieldComponentOffer> m_components;
    /// The fields of the tree's items, which own them.
    std::vector<std::unique_ptr<CTextField>> m_fields;
    std::unique_ptr<CTextField> m_chosen;
    HWND m_panel = nullptr;
};

/// The field components that the active extensions offer, in their order.
std::vector<FieldComponentOffer> GetExtensionFieldComponents();

/// The field chosen, or null when the dialog was cancelled. The active extensions' components are offered after the
/// caller's.
std::unique_ptr<CTextField> RunInsertFieldDialog(CGrovDoc* document, HWND parent,
                                                 std::vector<FieldComponentOffer> components = {});

}  // namespace ledgrove
