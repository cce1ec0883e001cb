// New From Template.
#include "ui/documents/new_from_template_dialog.h"

#include "core/app/messages.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/document/components/doc_component.h"
#include "core/document/components/doc_components.h"
#include "core/document/grov_doc.h"
#include "core/editing/transfer/components/chart_management.h"
#include "core/editing/transfer/components/component_transfer.h"
#include "core/model/chart/chart.h"
#include "ledgrove/components.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "ui/documents/password_dialogs.h"
#include "ui/documents/template_browser.h"
#include "ui/extensions/custom_view.h"

namespace ledgrove {
namespace {

/// The one item selected, if exactly one is.
std::optional<DiagramTreeKey> SingleSelection(const CDiagramTree& tree) {
    // No selection and several selected items both give nothing, so callers need only one test.
    const CCheckedItemMap selected = tree.GetSelectedKeys();
    if (selected.size() != 1)
        return std::nullopt;
    return selected.begin()->first;
}

}  // namespace

CNewFromTemplateDlg::CNewFromTemplateDlg(CGrovDoc& destination, CWnd* parent)
    : CDlgEx(kTemplateId, parent), m_destination(destination) {}

// Covers the ways out that leave a template open, such as Cancel or a choice made without copying.
CNewFromTemplateDlg::~CNewFromTemplateDlg() {
    CloseTemplate();
}

// May be called repeatedly, as it returns at once without a document. The tree lets go first,
// because its keys point to charts and components of that document. The window test is for the
// destructor, which can run after the tree's window is gone.
void CNewFromTemplateDlg::CloseTemplate() {
    if (!m_templateDocument)
        return;
    if (m_tree.IsWindow())
        m_tree.SetDocument(nullptr);
    // A document without a window has nothing that could keep it open.
    static_cast<void>(m_templateDocument->OnCloseDocument());
    m_templateDocument.reset();
}

bool CNewFromTemplateDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    // In this mode OnOK hands back a template name for a chart instead of copying it.
    if (m_chooseOnly)
        SetWindowText(LoadResString(IDS_CHOOSE_TEMPLATE_CAPTION));
    // The tree has no window until it is attached to the control, so this precedes the other calls
    // on it.
    m_tree.SubclassDlgItem(IDC_TEMPLATE_TREE, *this);
    m_tree.InitImages();
    m_tree.SetView(DiagramTreeView::ByClass);
    m_tree.SetFocus();
    UpdateButtons();
    // False tells the system that the focus has been set here and must stay in the tree.
    return false;
}

// The previous template is closed before the new one opens, so the dialog holds one at a time.
void CNewFromTemplateDlg::LoadTemplate(const std::string& path) {
    CloseTemplate();
    m_templatePath = path;
    ::SetDlgItemTextA(m_hWnd, IDC_TEMPLATE_PATH, path.c_str());
    m_templateDocument = OpenTemplateDocument(path);
    m_tree.SetDocument(m_templateDocument.get());
    // The template's first page is chosen, so that OK takes it at once.
    for (HTREEITEM item = m_tree.GetChildItem(TVI_ROOT); item; item = m_tree.GetNextItemDeep(item)) {
        // Keys without a chart are passed over, so a template with components alone gets no
        // selection here.
        if (const std::optional<DiagramTreeKey> key = m_tree.GetKey(item); key && key->chart) {
            m_tree.SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
            m_tree.SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
            break;
        }
    }
    // Called directly so that the name and the OK button are brought up to date even when no chart
    // was found to select.
    OnSelChanged();
}

void CNewFromTemplateDlg::OnBrowse() {
    CBrowseTemplatesDlg browser{this};
    // Cancelling, or an empty path, keeps the template already loaded.
    if (browser.DoModal() == IDOK && !browser.GetResultPath().empty())
        LoadTemplate(browser.GetResultPath());
    UpdateButtons();
}

void CNewFromTemplateDlg::OnSelChanged() {
    if (const std::optional<DiagramTreeKey> key = SingleSelection(m_tree)) {
        std::string name;
        // The proposal is a name still free in the destination, not in the template. It replaces
        // whatever the name box held.
        if (key->chart)
            name = MakeUniqueChartName(key->chart->GetName(), m_destination);
        else if (key->component)
            name =
                m_destination.GetComponents().MakeUniqueName(key->component->GetName(), key->component->GetClassId());
        ::SetDlgItemTextA(m_hWnd, IDC_TEMPLATE_ITEM_NAME, name.c_str());
    }
    UpdateButtons();
}

void CNewFromTemplateDlg::UpdateButtons() {
    ::EnableWindow(GetDlgItem(IDOK), SingleSelection(m_tree).has_value());
}

void CNewFromTemplateDlg::OnOK() {
    // Trimming makes a name of blanks count as empty.
    const std::string name{Trim(GetItemText(m_hWnd, IDC_TEMPLATE_ITEM_NAME))};
    const std::optional<DiagramTreeKey> key = SingleSelection(m_tree);
    // A double click in the tree also leads here, past the disabled OK button, so the selection is
    // tested again.
    if (!key || !m_templateDocument)
        return;
    // An item is known by its name: without one, the user is sent back to give it.
    if (name.empty()) {
        ::SetFocus(GetDlgItem(IDC_TEMPLATE_ITEM_NAME));
        return;
    }
    // A chart's name is looked up among the charts, a component's only among those of its own
    // class. Two components of different classes may therefore share a name.
    const bool taken = key->chart ? ChartNameExists(m_destination, name)
                                  : m_destination.GetComponents().Find(key->component->GetClassId(), name) != nullptr;
    if (taken) {
        ShowMessage({FormatResString(IDS_NAME_TAKEN, name), IDS_NAME_TAKEN, MessageIcon::None, MessageButtons::Ok});
        ::SetFocus(GetDlgItem(IDC_TEMPLATE_ITEM_NAME));
        return;
    }
    // Nothing is copied here. The result is the template name of the chart's diagram class, and
    // the destructor closes the document.
    if (m_chooseOnly && key->chart) {
        m_chosenStorageName = const_cast<CChart&>(*key->chart).GetDiagramClass().GetTemplateName();
        EndDialog(IDOK);
        return;
    }
    // Taken from the key before the tree is emptied. It refers to an object inside the template
    // document, so it must not be used once that document is closed.
    const CComponentItem source = key->chart ? CComponentItem{const_cast<CChart&>(*key->chart)}
                                             : CComponentItem{const_cast<CDocComponent&>(*key->component)};
    // The copy closes the template document.
    m_tree.SetDocument(nullptr);
    const CComponentItem copied =
        CopyItemBetweenDocuments(source, name, m_destination, m_templateDocument, m_templatePath);
    // Returns at once if the copy has already released the document. From here on only the copied
    // item is used.
    CloseTemplate();
    // The copy comes with a name made unique; the name chosen is free, and the copy takes it.
    if (CChart* chart = copied.GetChart(); chart && chart->GetName() != name)
        RenameChart(*chart, name);
    if (CDocComponent* component = copied.GetComponent(); component && component->GetName() != name) {
        // The copy already exists in the destination, so a failed renaming does not undo it or
        // keep the dialog open.
        try {
            m_destination.GetComponents().Rename(*component, name);
        } catch (const CException&) {
            // The copy keeps the name it came with.
        }
    }
    if (CDocComponent* component = copied.GetComponent()) {
        const ComPtr<IComponentDefinition> definition = component->GetDefinition();
        CLSID viewClass{};
        // Without a definition or a default view class the component is still copied, but no view
        // opens.
        if (definition && SUCCEEDED(definition->GetDefaultViewClass(&viewClass)))
            OpenComponentView(m_destination, viewClass, ComPtr<IUnknown>{component->GetComponentObject()});
    } else if (CChart* chart = copied.GetChart()) {
        OpenChartWindow(*chart);
    }
    EndDialog(IDOK);
}

bool CNewFromTemplateDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_TEMPLATE_BROWSE && HIWORD(wParam) == BN_CLICKED) {
        OnBrowse();
        return true;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

bool CNewFromTemplateDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (header.idFrom == IDC_TEMPLATE_TREE) {
        // A tree control may notify in either the ANSI or the Unicode form, so both codes are
        // accepted.
        if (header.code == TVN_SELCHANGEDA || header.code == TVN_SELCHANGEDW) {
            OnSelChanged();
            return true;
        }
        if (header.code == NM_DBLCLK) {
            // Acts as the OK button, with all of its checks, so an empty or taken name still keeps
            // the dialog open.
            OnOK();
            // A nonzero result stops the tree's own response to the double click, which would
            // expand or collapse the item.
            result = TRUE;
            return true;
        }
    }
    return CDlgEx::OnNotify(wParam, lParam, result);
}

}  // namespace ledgrove
