// The snap sheet's page, its controls and their data, and the sheet that gathers the grid's pages after it.
#include "ui/dialogs/snap_sheets/snap_sheet_properties.h"

#include <cstring>

#include "core/model/events/events.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/color_button.h"
#include "platform/controls/number_fields.h"
#include "resources/embedded_ids.h"
#include "resources/format_ids.h"
#include "ui/dialogs/format/format_page.h"
#include "ui/dialogs/format/line_page.h"

namespace ledgrove {

// Lets the person edit a sheet's format through fields that are separate from the sheet until OK.
// EditSnapSheetProperties copies the present format into the page's fields, runs the property
// sheet, then has MakeSheetFormat merge the fields back for ApplyFormat; any other ending fires
// the cancelled event instead. The page moves its fields to and from the controls in
// DoDataExchange, and the line controls follow customLine. While the page array is built, the
// grid's component hands over its own pages through AddControlPage, and they are appended behind
// the records that the base class made.
CSnapSheetPage::CSnapSheetPage()
    : CPropertyPageGrovEx(kTemplateId),
      m_colorPicture(std::make_unique<CPagePictureCtrl>(IDB_LINE_COLOR)),
      m_stylePicture(std::make_unique<CPagePictureCtrl>(IDB_LINE_STYLE)) {
    RegisterColorButtonClass();
}

CSnapSheetPage::~CSnapSheetPage() = default;

bool CSnapSheetPage::OnInitDialog() {
    m_colorPicture->SubclassDlgItem(IDC_SNAP_LINE_COLOR_PICTURE, *this);
    m_stylePicture->SubclassDlgItem(IDC_SNAP_LINE_STYLE_PICTURE, *this);
    // The styles are listed before the base call, so that an exchange that selects by index finds
    // its entries.
    FillLineStyleList(::GetDlgItem(m_hWnd, IDC_SNAP_LINE_STYLE));
    CPropertyPageGrovEx::OnInitDialog();
    // Reads customLine, so it runs again after each click on that check box.
    EnableLineControls();
    return true;
}

void CSnapSheetPage::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, IDC_SNAP_FIXED_POSITION, fixedPosition);
    DDX_Check(dx, IDC_SNAP_CUSTOM_LINE, customLine);
    DDX_ComboBtn(dx, IDC_SNAP_LINE_COLOR, lineColor);
    DDX_CBIndex(dx, IDC_SNAP_LINE_STYLE, lineStyle);
    // The id is for display: it goes to the control and is not read back.
    if (!dx.IsSaving())
        DDX_Text(dx, IDC_SNAP_OBJECT_ID, number);
}

void CSnapSheetPage::EnableLineControls() {
    for (const int id : {IDC_SNAP_LINE_COLOR, IDC_SNAP_LINE_STYLE}) {
        if (const HWND control = ::GetDlgItem(m_hWnd, id)) {
            ::EnableWindow(control, customLine != 0);
            ::InvalidateRect(control, nullptr, TRUE);
        }
    }
}

bool CSnapSheetPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Notifications that arrive during an exchange come from filling the controls, not from the
    // person, and must not mark the page as modified.
    if (IsExchangingData())
        return CPropertyPageGrovEx::OnCommand(wParam, lParam);
    if (id == IDC_SNAP_CUSTOM_LINE && code == BN_CLICKED) {
        // Brings the new state of the check box into customLine, which EnableLineControls reads
        // next.
        UpdateData(true);
        EnableLineControls();
        SetModified(true);
        return true;
    }
    if (id == IDC_SNAP_LINE_COLOR && code == kColorButtonDropDown) {
        OfferSpecialColors(reinterpret_cast<HWND>(lParam), false);
        return true;
    }
    if ((id == IDC_SNAP_FIXED_POSITION && code == BN_CLICKED) || (id == IDC_SNAP_LINE_STYLE && code == CBN_SELCHANGE) ||
        (id == IDC_SNAP_LINE_COLOR && code == kColorButtonChanged)) {
        SetModified(true);
        return true;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

bool CSnapSheetPage::OnWndMsg(Message& message) {
    // For WM_DRAWITEM, wParam is the id of the owner-drawn control; other controls go to the base
    // class.
    if (message.id == WM_DRAWITEM && message.wParam == IDC_SNAP_LINE_STYLE) {
        DrawLineStyleItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam));
        message.result = TRUE;
        return true;
    }
    return CPropertyPageGrovEx::OnWndMsg(message);
}

CSnapSheetProperties::CSnapSheetProperties(CSnapSheet& sheet, CWnd* parent)
    : CGrovPropertySheet(LoadResString(IDS_SNAP_SHEET_PROPERTIES) + " - " + sheet.GetName(), parent), m_object(&sheet) {
    // Without a grid control m_pages stays null, and BuildPropPageArray then adds nothing to the
    // program's page.
    if (const GridControl* control = sheet.GetControl())
        m_pages = ComPtr<IGridControl>{control->GetInterface()}.As<IGridPageProvider>();
}

CSnapSheetProperties::~CSnapSheetProperties() = default;

BOOL CALLBACK CSnapSheetProperties::AddControlPage(const PROPSHEETPAGEA* page, LPARAM sheet) {
    if (!page)
        return FALSE;
    PROPSHEETPAGEA copy{};
    // A component may be built with a shorter PROPSHEETPAGEA. With a dwSize of 40 just 40 bytes
    // are read and the rest of the copy stays zero; a dwSize of 0 counts as the full size.
    std::memcpy(&copy, page, std::min<std::size_t>(sizeof copy, page->dwSize ? page->dwSize : sizeof copy));
    // The records end up in one array, so each must state the size it really takes there.
    copy.dwSize = sizeof copy;
    reinterpret_cast<CSnapSheetProperties*>(sheet)->m_controlPages.push_back(copy);
    return TRUE;
}

void CSnapSheetProperties::BuildPropPageArray() {
    CGrovPropertySheet::BuildPropPageArray();
    // A repeated build must not append the grid's earlier pages again.
    m_controlPages.clear();
    if (m_pages)
        m_pages->AddPages(&CSnapSheetProperties::AddControlPage, reinterpret_cast<LPARAM>(this));
    m_pageRecords.insert(m_pageRecords.end(), m_controlPages.begin(), m_controlPages.end());
}

SheetFormat MakeSheetFormat(const SheetFormat& present, const CSnapSheetPage& page) {
    SheetFormat format = present;
    format.options.Set(SheetOption::FixedPosition, page.fixedPosition != 0);
    format.options.Set(SheetOption::CustomLines, page.customLine != 0);
    format.lineColor = page.lineColor;
    // A negative index means that nothing is selected in the list, and the present style stays:
    // with present 2, a page value of -1 gives 2 and a page value of 0 gives 0.
    format.lineStyle = page.lineStyle >= 0 ? page.lineStyle : present.lineStyle;
    return format;
}

void EditSnapSheetProperties(CSnapSheet& sheet, CWnd* parent) {
    // The modal loop dispatches messages that could release the sheet; this reference holds it
    // until the result is applied or the event is fired.
    const Ref<CSnapSheet> kept{&sheet};
    CSnapSheetProperties properties{sheet, parent};
    CSnapSheetPage page;
    const SheetFormat& present = sheet.GetFormat();
    page.fixedPosition = present.options.Has(SheetOption::FixedPosition);
    page.customLine = present.options.Has(SheetOption::CustomLines);
    page.lineColor = present.lineColor;
    page.lineStyle = present.lineStyle;
    page.number = std::to_string(sheet.GetId());
    properties.AddPage(page);
    properties.GetHeader().dwFlags |= PSH_NOAPPLYNOW;
    if (properties.DoModal() == IDOK) {
        // The transaction is recorded even when nothing changed; a busy history changes nothing and tells no one.
        sheet.ApplyFormat(MakeSheetFormat(sheet.GetFormat(), page));
    } else {
        FireObjectEvent(sheet, ObjectEvent::OnPropertiesCancelled);
    }
}

}  // namespace ledgrove
