// The format list: filled from the component's libraries while they are loaded for it, then shown by icons or as a
// list; the selected format's description below it.
#include "ui/dialogs/snap_sheets/insert_tablex_dialog.h"

#include <tuple>

#include "platform/base/system/handles.h"
#include "platform/base/text/resource_strings.h"
#include "resources/embedded_ids.h"

namespace ledgrove {
namespace {

/// A format's name is cut to this many characters.
constexpr std::size_t kMaxNameLength = 259;

}  // namespace

CInsertTablexDlg::CInsertTablexDlg(CWnd* parent) : CDlgEx(kTemplateId, parent) {}

CInsertTablexDlg::~CInsertTablexDlg() {
    if (m_large)
        ::ImageList_Destroy(m_large);
    if (m_small)
        ::ImageList_Destroy(m_small);
}

int CALLBACK CInsertTablexDlg::CompareNames(LPARAM a, LPARAM b, LPARAM) {
    return ::lstrcmpiA(reinterpret_cast<const FormatItem*>(a)->name.c_str(),
                       reinterpret_cast<const FormatItem*>(b)->name.c_str());
}

HWND CInsertTablexDlg::List() const {
    return ::GetDlgItem(m_hWnd, IDC_TABLEX_LIST);
}

const CInsertTablexDlg::FormatItem* CInsertTablexDlg::ItemAt(int index) const {
    LVITEMA item{.mask = LVIF_PARAM, .iItem = index};
    if (index < 0 || !ListView_GetItem(List(), &item))
        return nullptr;
    return reinterpret_cast<const FormatItem*>(item.lParam);
}

bool CInsertTablexDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    m_picture.SubclassDlgItem(IDC_TABLEX_PICTURE, *this);
    std::ignore = m_viewBar.Create(m_hWnd, ::GetDlgItem(m_hWnd, IDC_TABLEX_VIEW_BAR), IDB_TABLEX_VIEWS,
                                   IDC_TABLEX_VIEW_TOOLBAR, GetResourceModule());
    FillFormats();
    SetView(kIconView);
    if (ListView_GetItemCount(List()) > 0) {
        ListView_EnsureVisible(List(), 0, FALSE);
        ListView_SetItemState(List(), 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ShowDescription();
    }
    ::SetFocus(List());
    return false;
}

void CInsertTablexDlg::FillFormats() {
    const LibraryHandle resources = LoadCompanionResources(kGridResourcesFileName);
    const LibraryHandle code = LoadCompanionLibrary(kGridLibraryFileName);
    auto* describe = code ? FindExport<std::remove_pointer_t<GetTablexFormatInfoProc>>(
                                code.get(), MAKEINTRESOURCEA(kGetFormatInfoOrdinal))
                          : nullptr;
    if (!resources || !describe)
        return;
    const Size large{::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON)};
    const Size small{::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON)};
    m_large = ::ImageList_Create(large.cx, large.cy, ILC_COLOR32 | ILC_MASK, 12, 4);
    m_small = ::ImageList_Create(small.cx, small.cy, ILC_COLOR32 | ILC_MASK, 12, 4);
    for (const CLSID& format : kTablexFormats) {
        TablexFormatInfo info{};
        if (!describe(&format, &info))
            continue;
        const auto icon = [&](Size size) {
            return static_cast<HICON>(
                ::LoadImageA(resources.get(), MAKEINTRESOURCEA(info.iconId & 0xFFFF), IMAGE_ICON, size.cx, size.cy, 0));
        };
        const HICON largeIcon = icon(large);
        const HICON smallIcon = icon(small);
        const std::string name = LoadResString(resources.get(), static_cast<ResourceId>(info.nameId));
        const std::string description = LoadResString(resources.get(), static_cast<ResourceId>(info.descriptionId));
        const std::string collection = LoadResString(resources.get(), static_cast<ResourceId>(info.collectionId));
        const std::string subject = LoadResString(resources.get(), static_cast<ResourceId>(info.subjectId));
        const bool complete =
            largeIcon && smallIcon && !name.empty() && !description.empty() && !collection.empty() && !subject.empty();
        int image = -1;
        if (complete) {
            image = ::ImageList_AddIcon(m_large, largeIcon);
            ::ImageList_AddIcon(m_small, smallIcon);
        }
        for (const HICON made : {largeIcon, smallIcon}) {
            if (made)
                ::DestroyIcon(made);
        }
        if (!complete)
            continue;
        m_descriptions.push_back(description);
        m_items.push_back(std::make_unique<FormatItem>(
            FormatItem{format, name.substr(0, kMaxNameLength), image, collection, subject, m_descriptions.size() - 1}));
        const FormatItem& added = *m_items.back();
        LVITEMA item{.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM,
                     .iItem = ListView_GetItemCount(List()),
                     .pszText = const_cast<char*>(added.name.c_str()),
                     .iImage = added.image,
                     .lParam = reinterpret_cast<LPARAM>(&added)};
        ListView_InsertItem(List(), &item);
    }
    ListView_SetImageList(List(), m_large, LVSIL_NORMAL);
    ListView_SetImageList(List(), m_small, LVSIL_SMALL);
    ListView_Arrange(List(), LVA_DEFAULT);
    ListView_SortItems(List(), &CInsertTablexDlg::CompareNames, 0);
}

std::vector<std::string> CInsertTablexDlg::GetListedNames() const {
    std::vector<std::string> names;
    for (int index = 0; const FormatItem* item = ItemAt(index); ++index)
        names.push_back(item->name);
    return names;
}

void CInsertTablexDlg::SetView(CommandId view) {
    const HWND list = List();
    const bool icons = view == kIconView;
    const LONG_PTR style = ::GetWindowLongPtrA(list, GWL_STYLE) & ~LVS_TYPEMASK;
    ::SetWindowLongPtrA(list, GWL_STYLE, style | (icons ? LVS_ICON : LVS_LIST));
    // The list lays its items out again for the view and shows them so; a changed style alone leaves them in place.
    ListView_SetView(list, icons ? LV_VIEW_ICON : LV_VIEW_LIST);
    if (icons)
        ::ShowScrollBar(list, SB_HORZ, FALSE);
    if (const HWND bar = m_viewBar.GetHwnd()) {
        ::SendMessageA(bar, TB_CHECKBUTTON, kIconView, MAKELPARAM(view == kIconView, 0));
        ::SendMessageA(bar, TB_CHECKBUTTON, kListView, MAKELPARAM(view == kListView, 0));
    }
    ListView_Arrange(list, LVA_DEFAULT);
    ::InvalidateRect(list, nullptr, TRUE);
}

void CInsertTablexDlg::ShowDescription() {
    if (ListView_GetSelectedCount(List()) != 1)
        return;
    const FormatItem* item = ItemAt(ListView_GetNextItem(List(), -1, LVNI_SELECTED));
    if (item && item->description < m_descriptions.size())
        ::SetDlgItemTextA(m_hWnd, IDC_TABLEX_DESCRIPTION, m_descriptions[item->description].c_str());
}

void CInsertTablexDlg::OnOK() {
    chosen = false;
    if (const FormatItem* item = ItemAt(ListView_GetNextItem(List(), -1, LVNI_SELECTED))) {
        chosen = true;
        format = item->format;
        paletteSubject = item->subject;
        paletteCollection = item->collection;
        title = item->name + " " + LoadResString(IDS_TABLEX_TITLE);
    }
    EndDialog(IDOK);
}

bool CInsertTablexDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const auto id = static_cast<CommandId>(LOWORD(wParam));
    if ((id == kIconView || id == kListView) && HIWORD(wParam) == BN_CLICKED) {
        SetView(id);
        return true;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

bool CInsertTablexDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == TTN_GETDISPINFOA && (header->idFrom == kIconView || header->idFrom == kListView)) {
        // The tip is the second line of the button's prompt.
        auto& tip = *reinterpret_cast<NMTTDISPINFOA*>(lParam);
        const std::string prompt = LoadResString(static_cast<ResourceId>(header->idFrom));
        const std::size_t line = prompt.find('\n');
        m_tip = line == std::string::npos ? prompt : prompt.substr(line + 1);
        tip.lpszText = m_tip.data();
        return true;
    }
    if (header && header->idFrom == IDC_TABLEX_LIST) {
        if (header->code == LVN_ITEMCHANGED) {
            ShowDescription();
            return true;
        }
        if (header->code == NM_DBLCLK && ListView_GetSelectedCount(List()) == 1) {
            OnOK();
            result = 0;
            return true;
        }
    }
    return CDlgEx::OnNotify(wParam, lParam, result);
}

}  // namespace ledgrove
