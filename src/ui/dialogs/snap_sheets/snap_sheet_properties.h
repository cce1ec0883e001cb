// The properties of a snap sheet: the program's page (fixed position, the line format of the grid, the object's id),
// followed by the pages that the sheet's grid offers. OK writes the values as one undo step.
#pragma once

#include <memory>

#include "core/model/embedded/snap_sheet.h"
#include "core/model/objects/object_types.h"
#include "platform/base/com/grid_component.h"
#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

class CPagePictureCtrl;

class CSnapSheetPage : public CPropertyPageGrovEx {
public:
    static constexpr UINT kTemplateId = 316;

    CSnapSheetPage();
    ~CSnapSheetPage() override;

    int fixedPosition = 0;
    int customLine = 0;
    COLORREF lineColor = kWindowTextColor;
    int lineStyle = PS_SOLID;
    std::string number;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;

private:
    void EnableLineControls();

    /// The signs beside the line colour and the line style.
    std::unique_ptr<CPagePictureCtrl> m_colorPicture;
    std::unique_ptr<CPagePictureCtrl> m_stylePicture;
};

class CSnapSheetProperties : public CGrovPropertySheet {
public:
    CSnapSheetProperties(CSnapSheet& sheet, CWnd* parent);
    ~CSnapSheetProperties() override;

    /// The program's page, then the grid's own.
    void BuildPropPageArray() override;

private:
    static BOOL CALLBACK AddControlPage(const PROPSHEETPAGEA* page, LPARAM sheet);

    CObjectRef m_object;
    ComPtr<IGridPageProvider> m_pages;
    std::vector<PROPSHEETPAGEA> m_controlPages;
};

/// Runs the sheet modally and applies OK; fires the properties' finished or cancelled event.
void EditSnapSheetProperties(CSnapSheet& sheet, CWnd* parent);

/// What OK writes: the page's values into the sheet's format, the other option bits kept.
SheetFormat MakeSheetFormat(const SheetFormat& present, const CSnapSheetPage& page);

}  // namespace ledgrove
