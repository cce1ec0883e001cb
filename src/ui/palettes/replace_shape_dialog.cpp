// The Replace Shape dialog's sources, picks and preview.
#include "ui/palettes/replace_shape_dialog.h"

#include <commctrl.h>
#include <algorithm>

#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/editing/transfer/readers/paste_data_reader.h"
#include "core/ports/user_port.h"
#include "platform/base/com/data_source.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/transfer_ids.h"
#include "ui/palettes/media_catalog_link.h"
#include "ui/palettes/palette_host.h"

namespace ledgrove {

// Offers up to three sources for a replacement shape and passes each pick through SetChosen, whose
// result the preview and the caller read. OnInitDialog decides which sources exist: tabs appear
// only when the media catalogue is loaded, and the list is filled only from a library that has a
// document. UseSelection reads the source in sight and PasteShape the clipboard; after a pick the
// preview is invalidated, and the WM_DRAWITEM that follows reaches DrawPreview. An attempt that
// yields nothing keeps the former pick, and before the first pick the preview shows the class to
// be replaced.
CReplaceShapeDlg::CReplaceShapeDlg(CShapeClass& shapeClass, CShapeClassList* library, std::string title, CWnd* parent)
    : CDlgEx(kTemplateId, parent), m_shapeClass{&shapeClass}, m_library{library}, m_title{std::move(title)} {}

CReplaceShapeDlg::~CReplaceShapeDlg() {
    // Switches the host's notifications back on however the dialog ended; the host may be missing
    // by then.
    if (CShapePaletteHost* host = GetMainPaletteHost())
        host->SetNotificationsSuppressed(false);
}

// Both members change together, so the storage of an earlier pick cannot stay beside a new entry.
void CReplaceShapeDlg::SetChosen(Ref<CShapeLibEntry> entry, ComPtr<IStorage> storage) {
    m_chosen = std::move(entry);
    m_chosenStorage = std::move(storage);
}

bool CReplaceShapeDlg::OnInitDialog() {
    const bool result = CDlgEx::OnInitDialog();
    const HWND list = GetDlgItem(IDC_ENTRY_LIST);
    // The library's rows show their shapes as the Shape Library's do, without ticks.
    if (m_library && !m_library->GetDocument())
        m_library = nullptr;
    if (m_library) {
        m_entries.SubclassDlgItem(IDC_ENTRY_LIST, *this);
        m_entries.SetTicksShown(false);
        m_entries.SetUpRows();
        for (const Ref<CShapeLibEntry>& entry : m_library->GetEntries()) {
            const int row = m_entries.AddString(GetEntryRowName(*entry), 0);
            // The index from AddString addresses the row, so the data is right wherever the list
            // box puts it. It is a bare pointer without a reference: the library has to keep its
            // entries while the dialog is open.
            m_entries.SendMessage(LB_SETITEMDATA, row, reinterpret_cast<LPARAM>(entry.Get()));
        }
    }
    const HWND tabs = GetDlgItem(IDC_SOURCE_TABS);
    ::SendMessageA(tabs, WM_SETFONT, ::SendMessageA(m_hWnd, WM_GETFONT, 0, 0), FALSE);
    // GetModuleHandleA finds only a module that the process has already loaded; it neither loads
    // the catalogue nor takes a reference to it.
    if (::GetModuleHandleA(kMediaCatalogFileName)) {
        std::string catalogue = LoadResString(IDS_CATALOG_TAB);
        TCITEMA item{TCIF_TEXT, 0, 0, catalogue.data()};
        ::SendMessageA(tabs, TCM_INSERTITEMA, kCatalogTab, reinterpret_cast<LPARAM>(&item));
        if (m_library) {
            std::string library = LoadResString(IDS_LIBRARY_TAB);
            TCITEMA second{TCIF_TEXT, 0, 0, library.data()};
            ::SendMessageA(tabs, TCM_INSERTITEMA, kLibraryTab, reinterpret_cast<LPARAM>(&second));
        }
        // The subject has to be there before ShowTab, which shows and raises its window.
        OpenCatalogSubject();
        ShowTab(kCatalogTab);
    } else {
        ::ShowWindow(tabs, SW_HIDE);
        // Without tabs a label names the list instead. Without a library too, neither is shown and
        // pasting remains.
        if (m_library) {
            ::SetDlgItemTextA(m_hWnd, IDC_SOURCE_LABEL, LoadResString(IDS_LIBRARY_TAB).c_str());
            ::ShowWindow(GetDlgItem(IDC_SOURCE_LABEL), SW_SHOW);
            ::ShowWindow(list, SW_SHOW);
        }
    }
    if (!m_title.empty())
        SetWindowText(m_title);
    CenterWindow();
    return result;
}

void CReplaceShapeDlg::OpenCatalogSubject() {
    // Lets the former subject go before another browser opens in the same place.
    m_subject.Reset();
    m_subject = OpenDialogCatalogBrowser(m_hWnd, GetDlgItem(IDC_CATALOG_PLACE), catalog_request_flags::kReplaceBrowse);
}

// IsWindowVisible asks about the parents as well, so this is also false while the dialog itself is
// hidden.
bool CReplaceShapeDlg::IsTabsShown() const {
    return ::IsWindowVisible(GetDlgItem(IDC_SOURCE_TABS)) != FALSE;
}

int CReplaceShapeDlg::GetCurrentTab() const {
    return static_cast<int>(::SendMessageA(GetDlgItem(IDC_SOURCE_TABS), TCM_GETCURSEL, 0, 0));
}

// The list and the catalogue's view take turns. TCM_SETCURSEL sends no TCN_SELCHANGE, so the call
// from OnNotify does not come back here.
void CReplaceShapeDlg::ShowTab(int tab) {
    ::SendMessageA(GetDlgItem(IDC_SOURCE_TABS), TCM_SETCURSEL, tab, 0);
    const bool catalogue = tab == kCatalogTab;
    ::ShowWindow(GetDlgItem(IDC_ENTRY_LIST), catalogue ? SW_HIDE : SW_SHOW);
    if (m_subject) {
        const HWND place = m_subject->GetWindow();
        ::ShowWindow(place, catalogue ? SW_SHOW : SW_HIDE);
        ::SetWindowPos(place, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

void CReplaceShapeDlg::UseSelection() {
    const HWND list = GetDlgItem(IDC_ENTRY_LIST);
    // With tabs the selected one decides; without them the list counts only if OnInitDialog showed
    // it, which it does for a library.
    const bool fromList = IsTabsShown() ? GetCurrentTab() == kLibraryTab : ::IsWindowVisible(list) != FALSE;
    if (fromList) {
        const auto row = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
        if (row != LB_ERR)
            SetChosen(
                Ref<CShapeLibEntry>{reinterpret_cast<CShapeLibEntry*>(::SendMessageA(list, LB_GETITEMDATA, row, 0))},
                {});
    } else if (IsTabsShown() && GetCurrentTab() == kCatalogTab && m_subject) {
        // Adopt takes over the reference that comes with the item instead of adding one. An item
        // without a data object, or without an entry in it, leaves the pick alone.
        const ComPtr<IUnknown> item = Ref<IUnknown>::Adopt(m_subject->GetSelectedItem(0));
        if (const ComPtr<IDataObject> data = item.As<IDataObject>()) {
            if (Ref<CShapeLibEntry> entry = EntryFromDataObject(*data))
                SetChosen(std::move(entry), {});
        }
    }
    ::InvalidateRect(GetDlgItem(IDC_SHAPE_PREVIEW), nullptr, TRUE);
}

void CReplaceShapeDlg::PasteShape() {
    const ComPtr<IDataObject> clipboard = GetClipboardDataObject();
    if (!clipboard)
        return;
    const std::unique_ptr<CPasteDataReader> reader = CreatePasteDataReader(clipboard.Get());
    // Finding no shape and failing to read one end in the same message, and both keep the former
    // pick.
    try {
        if (!reader->HasData()) {
            Port<UserPort>::Get().Show({.text = LoadResString(IDS_NOTHING_PASTED), .icon = MessageIcon::Stop});
            return;
        }
        // The new Ref keeps the definition alive when the reader goes at the end of this method.
        SetChosen(Ref<CShapeLibEntry>{&reader->GetShapeDefinition()}, {});
    } catch (const std::exception&) {
        Port<UserPort>::Get().Show({.text = LoadResString(IDS_NOTHING_PASTED), .icon = MessageIcon::Stop});
        return;
    }
    ::InvalidateRect(GetDlgItem(IDC_SHAPE_PREVIEW), nullptr, TRUE);
}

void CReplaceShapeDlg::DrawPreview(const DRAWITEMSTRUCT& item) const {
    const RECT& area = item.rcItem;
    ::FillRect(item.hDC, &area, ::GetSysColorBrush(COLOR_WINDOW));
    const CShapeClass& shown = m_chosen ? m_chosen->GetShapeClass() : *m_shapeClass;
    const CSymbol* symbol = shown.GetSymbol();
    if (!symbol)
        return;
    const Size size = shown.GetSize();
    // Eight pixels stay free on each side. In an area of 116 by 116 a shape of 200 by 50 gets the
    // scale min(100/200, 100/50) = 0.5, so it is drawn 100 by 25, at 8 from the left and 45 from
    // the top.
    const int width = area.right - area.left - 16, height = area.bottom - area.top - 16;
    const double scale = std::min(width / std::max(1.0, static_cast<double>(size.cx)),
                                  height / std::max(1.0, static_cast<double>(size.cy)));
    // At least four pixels each way, so that a very thin shape, or one without extent, can still
    // be seen.
    const int w = std::max(4, static_cast<int>(size.cx * scale)), h = std::max(4, static_cast<int>(size.cy * scale));
    const Rect frame = Rect::FromSize(
        {area.left + (area.right - area.left - w) / 2, area.top + (area.bottom - area.top - h) / 2}, {w, h});
    CDrawInfo info{item.hDC};
    symbol->Draw(info, {.position = CPosition2D{frame}});
}

bool CReplaceShapeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDC_USE_SELECTION:
        UseSelection();
        return true;
    case IDC_PASTE_SHAPE:
        PasteShape();
        return true;
    case IDC_ENTRY_LIST:
        // Only a double click picks; the base class still gets this and the list's other
        // notifications.
        if (HIWORD(wParam) == LBN_DBLCLK)
            UseSelection();
        return CDlgEx::OnCommand(wParam, lParam);
    default:
        return CDlgEx::OnCommand(wParam, lParam);
    }
}

bool CReplaceShapeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom == IDC_SOURCE_TABS && header->code == TCN_SELCHANGE) {
        ShowTab(GetCurrentTab());
        return true;
    }
    return CDlgEx::OnNotify(wParam, lParam, result);
}

bool CReplaceShapeDlg::OnWndMsg(Message& message) {
    // For WM_DRAWITEM wParam holds the control's id, so other owner-drawn controls go on to the
    // base class.
    if (message.id == WM_DRAWITEM && message.wParam == IDC_SHAPE_PREVIEW) {
        DrawPreview(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam));
        message.result = TRUE;
        return true;
    }
    return CDlgEx::OnWndMsg(message);
}

}  // namespace ledgrove
