// The bases of the program's property sheets and pages, and the sheets that format one graphic symbol.
#pragma once

#include <string>

#include "platform/base/ref.h"
#include "platform/framework/property_sheet.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {

/// Every sheet of the program. A modal run is modal for the whole process: the process's other owned top-level
/// windows are disabled while it runs, and only those it disabled are enabled again after it.
class CGrovPropertySheet : public CPropertySheet {
public:
    /// Without a parent the sheet belongs to the dialog that runs (`GetModalOwner`), else to the main window.
    explicit CGrovPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CGrovPropertySheet(std::string caption, CWnd* parent = nullptr, UINT selectPage = 0);

    /// IDOK, IDCANCEL, or -1 when the sheet could not be shown.
    INT_PTR DoModal() override;
};

/// Every page of the program: its template, loaded from the resource library by id, is handed to the control from
/// memory; the page has a Help button, and its help id is the template id. The Help button and F1 go to the
/// application's help.
class CPropertyPageGrovEx : public CPropertyPage {
public:
    /// A caption id of 0 names the tab with the template's own caption. A template that the resource library lacks
    /// leaves the page without one, and a sheet with such a page cannot be shown.
    explicit CPropertyPageGrovEx(UINT templateId, UINT captionId = 0);
};

/// What a sheet that hosts format pages offers them: the pages call `Apply` from their own apply step, and the sheet
/// applies the attribute set they edit to whatever it formats. Calling it again does no harm.
class CAttributeApplier {
public:
    virtual void Apply() = 0;

protected:
    ~CAttributeApplier() = default;
};

/// A sheet that formats one graphic symbol with an attribute set that the caller owns and its pages edit.
class CSymbolAttributeSheet : public CGrovPropertySheet, public CAttributeApplier {
public:
    /// Belongs to the main window and opens on its first page; keeps a reference to the symbol while it lives.
    CSymbolAttributeSheet(std::string caption, CSymbol* symbol, CAttributeSet* attributes);

    /// The symbol takes the set (its unambiguous attributes).
    void Apply() override;

    CSymbol* GetSymbol() const { return m_symbol.Get(); }
    CAttributeSet* GetAttributes() const { return m_attributes; }

private:
    Ref<CSymbol> m_symbol;
    CAttributeSet* m_attributes;
};

/// The sheet of a line and its ends: its two tabs are named by the program's own texts.
class CLineAndEndsSheet : public CSymbolAttributeSheet {
public:
    using CSymbolAttributeSheet::CSymbolAttributeSheet;

    bool OnInitDialog() override;
};

}  // namespace ledgrove
