// The Insert Field dialog's tree of fields and categories, and what follows the selected field.
#include "ui/dialogs/fields/insert_field_dialog.h"

#include <algorithm>
#include <array>

#include "core/data/fields/field_access.h"
#include "core/data/textfields/component_field.h"
#include "core/document/grov_doc.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/dialog.h"
#include "resources/properties_ids.h"
#include "ui/extensions/extension_manager.h"

namespace ledgrove {
namespace {

/// The words by which a component's category path names the categories of the program.
struct CategoryKeyword {
    std::string_view keyword;
    UINT textId;
};
constexpr std::array kCategoryKeywords{
    CategoryKeyword{"%SHAPE-INFORMATION", IDS_CATEGORY_SHAPE},
    CategoryKeyword{"%OBJECT-INFORMATION", IDS_CATEGORY_OBJECT},
    CategoryKeyword{"%CHART-INFORMATION", IDS_CATEGORY_CHART},
    CategoryKeyword{"%DOCUMENT-INFORMATION", IDS_CATEGORY_DOCUMENT},
    CategoryKeyword{"%PAGE-NUMBERING", IDS_CATEGORY_PAGES},
};

std::string TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string{text.substr(first, last - first + 1)};
}

std::string ItemText(HWND tree, HTREEITEM item) {
    char text[260]{};
    TVITEMA record{};
    record.mask = TVIF_TEXT;
    record.hItem = item;
    record.pszText = text;
    record.cchTextMax = static_cast<int>(sizeof text);
    TreeView_GetItem(tree, &record);
    return text;
}

}  // namespace

CInsertFieldDlg::CInsertFieldDlg(CGrovDoc* document, CWnd* parent, std::vector<FieldComponentOffer> components)
    : CDlgEx{IDD_INSERT_FIELD, parent}, m_document{document}, m_components{std::move(components)} {}

CInsertFieldDlg::~CInsertFieldDlg() = default;

HTREEITEM CInsertFieldDlg::AddCategory(UINT textId, HTREEITEM parent) {
    const std::string text = LoadResString(textId);
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(text.c_str());
    insert.item.lParam = 0;
    return reinterpret_cast<HTREEITEM>(
        ::SendMessageA(GetTree(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

void CInsertFieldDlg::AddField(std::unique_ptr<CTextField> field, HTREEITEM parent) {
    if (!field)
        return;
    const std::string name = field->GetName(FieldNameVariant::Short, m_document);
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(name.c_str());
    insert.item.lParam = reinterpret_cast<LPARAM>(field.get());
    ::SendMessageA(GetTree(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
    m_fields.push_back(std::move(field));
}

HTREEITEM CInsertFieldDlg::FindOrAddCategory(const std::string& path, HTREEITEM parent) {
    const auto separator = path.find('\\');
    std::string head = TrimBlanks(std::string_view{path}.substr(0, separator));
    const std::string rest =
        separator == std::string::npos ? "" : TrimBlanks(std::string_view{path}.substr(separator + 1));
    if (head.empty())
        return parent;
    if (const auto keyword = std::ranges::find(kCategoryKeywords, head, &CategoryKeyword::keyword);
        keyword != kCategoryKeywords.end())
        head = LoadResString(keyword->textId);
    HWND tree = GetTree();
    HTREEITEM found = parent ? TreeView_GetChild(tree, parent) : TreeView_GetRoot(tree);
    while (found && ItemText(tree, found) != head)
        found = TreeView_GetNextSibling(tree, found);
    if (!found) {
        TVINSERTSTRUCTA insert{};
        insert.hParent = parent ? parent : TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = head.data();
        found =
            reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    }
    return rest.empty() ? found : FindOrAddCategory(rest, found);
}

bool CInsertFieldDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    const HTREEITEM shape = AddCategory(IDS_CATEGORY_SHAPE, TVI_ROOT);
    for (const TextFieldKind kind : {TextFieldKind::ShapeNumber, TextFieldKind::Note})
        AddField(CreateTextField(kind), shape);
    const HTREEITEM documentInfo = AddCategory(IDS_CATEGORY_DOCUMENT, TVI_ROOT);
    for (const TextFieldKind kind :
         {TextFieldKind::ChartName, TextFieldKind::FileName, TextFieldKind::CreationDate, TextFieldKind::SaveDate})
        AddField(CreateTextField(kind), documentInfo);
    const HTREEITEM pages = AddCategory(IDS_CATEGORY_PAGES, TVI_ROOT);
    for (const TextFieldKind kind : {TextFieldKind::PageNumber, TextFieldKind::PageCount})
        AddField(CreateTextField(kind), pages);
    const HTREEITEM data = AddCategory(IDS_CATEGORY_DATA, TVI_ROOT);
    AddField(CreateTextField(TextFieldKind::DataValues), data);
    if (m_document) {
        const CFieldAccess fields{*m_document};
        for (int index = 0; index < fields.GetTemplateCount(); ++index)
            AddField(CreateTextField(TextFieldKind::DataValue, fields.GetTemplateInfo(index)->id), data);
    }
    for (const TextFieldKind kind : {TextFieldKind::CurrentDate, TextFieldKind::Expression})
        AddField(CreateTextField(kind), TVI_ROOT);
    for (FieldComponentOffer& offer : m_components) {
        if (offer.component)
            AddField(std::make_unique<CComponentTextField>(offer.component),
                     FindOrAddCategory(offer.category, nullptr));
    }
    m_components.clear();
    OnSelectionChanged();
    return true;
}

CTextField* CInsertFieldDlg::GetSelectedField() const {
    HWND tree = GetTree();
    const HTREEITEM item = TreeView_GetSelection(tree);
    if (!item)
        return nullptr;
    TVITEMA record{};
    record.mask = TVIF_PARAM;
    record.hItem = item;
    TreeView_GetItem(tree, &record);
    return reinterpret_cast<CTextField*>(record.lParam);
}

void CInsertFieldDlg::CloseSettingsPanel() {
    if (!m_panel)
        return;
    ::SendMessageA(m_panel, WM_COMMAND, IDOK, 0);
    ::DestroyWindow(m_panel);
    m_panel = nullptr;
}

void CInsertFieldDlg::OnSelectionChanged() {
    CTextField* field = GetSelectedField();
    ::EnableWindow(GetDlgItem(IDOK), field != nullptr);
    ::SetDlgItemTextA(m_hWnd, IDC_INSERT_FIELD_DESCRIPTION,
                      field ? field->GetName(FieldNameVariant::Description, m_document).c_str() : "");
    CloseSettingsPanel();
    if (field && field->HasSettingsPanel()) {
        const Rect place = DialogItemPlace(m_hWnd, IDC_INSERT_FIELD_PANEL);
        RECT units{0, 0, 4, 8};
        ::MapDialogRect(m_hWnd, &units);
        const Size room{::MulDiv(place.Width(), 4, units.right), ::MulDiv(place.Height(), 8, units.bottom)};
        m_panel = field->CreateSettingsPanel(m_hWnd, room, m_document);
        if (m_panel) {
            ::SetWindowPos(m_panel, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            ::ShowWindow(m_panel, SW_SHOW);
        }
    }
    HWND options = GetDlgItem(IDC_INSERT_FIELD_OPTION);
    ::SendMessageA(options, CB_RESETCONTENT, 0, 0);
    const bool hasOptions = field && field->HasOptions();
    if (hasOptions) {
        for (const std::string& name : field->GetOptionNames())
            ::SendMessageA(options, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        if (const auto option = field->GetOption(); option && *option >= 0)
            ::SendMessageA(options, CB_SETCURSEL, static_cast<WPARAM>(*option), 0);
    }
    ::ShowWindow(options, hasOptions ? SW_SHOW : SW_HIDE);
    ::ShowWindow(GetDlgItem(IDC_INSERT_FIELD_OPTION_LABEL), hasOptions ? SW_SHOW : SW_HIDE);
    ::ShowWindow(GetDlgItem(IDC_INSERT_FIELD_EDIT), field && !hasOptions && field->CanEdit() ? SW_SHOW : SW_HIDE);
}

bool CInsertFieldDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (header.idFrom == kTree && (header.code == TVN_SELCHANGEDA || header.code == TVN_SELCHANGEDW)) {
        OnSelectionChanged();
        result = 0;
        return true;
    }
    return CDlgEx::OnNotify(wParam, lParam, result);
}

bool CInsertFieldDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    CTextField* field = GetSelectedField();
    if (LOWORD(wParam) == IDC_INSERT_FIELD_OPTION && HIWORD(wParam) == CBN_SELCHANGE) {
        if (field)
            field->SetOption(
                static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_INSERT_FIELD_OPTION, CB_GETCURSEL, 0, 0)));
        return true;
    }
    if (LOWORD(wParam) == IDC_INSERT_FIELD_EDIT && HIWORD(wParam) == BN_CLICKED) {
        if (field) {
            CTextField* const fields[] = {field};
            field->Edit(m_hWnd, fields);
        }
        return true;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

void CInsertFieldDlg::OnOK() {
    CTextField* field = GetSelectedField();
    if (!field)
        return;
    if (m_panel)
        ::SendMessageA(m_panel, WM_COMMAND, IDOK, 0);
    const auto owned = std::ranges::find_if(m_fields, [&](const auto& candidate) { return candidate.get() == field; });
    m_chosen = std::move(*owned);
    m_fields.erase(owned);
    EndDialog(IDOK);
}

std::vector<FieldComponentOffer> GetExtensionFieldComponents() {
    std::vector<FieldComponentOffer> offers;
    for (IUnknown* extension : GetExtensionManager().GetExtensionsForContext(ExtensionUiContext::InsertField)) {
        const ComPtr<IGrovFieldComponents> provider = QueryAs<IGrovFieldComponents>(extension);
        LONG count = 0;
        if (!provider || FAILED(provider->GetCount(&count)))
            continue;
        for (LONG index = 0; index < count; ++index) {
            ComPtr<IUnknown> component;
            BSTR category = nullptr;
            if (FAILED(provider->GetComponent(index, component.Put(), &category)))
                continue;
            const std::string path = category ? ToAnsi(category) : std::string{};
            ::SysFreeString(category);
            if (ComPtr<IFieldComponent> field = component.As<IFieldComponent>())
                offers.push_back({std::move(field), path});
        }
    }
    return offers;
}

std::unique_ptr<CTextField> RunInsertFieldDialog(CGrovDoc* document, HWND parent,
                                                 std::vector<FieldComponentOffer> components) {
    // The field components of the active extensions follow those that the caller offers.
    for (FieldComponentOffer& offer : GetExtensionFieldComponents())
        components.push_back(std::move(offer));
    CInsertFieldDlg dialog{document, CWnd::FromHandle(parent), std::move(components)};
    if (dialog.DoModal() != IDOK)
        return nullptr;
    return dialog.TakeChosenField();
}

}  // namespace ledgrove
