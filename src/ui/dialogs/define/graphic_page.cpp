// The graphic page's tree of parts, their protection and formats, the replacement of the graphic and the size.
#include "ui/dialogs/define/graphic_page.h"

#include <commctrl.h>
#include <algorithm>

#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "platform/base/com/media_catalog.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/number_fields.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/symbols/group_symbol.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/diagram_format_ids.h"
#include "resources/editing_ids.h"
#include "resources/format_ids.h"
#include "resources/properties_ids.h"
#include "ui/dialogs/define/define_shape_sheet.h"
#include "ui/dialogs/define/define_units.h"
#include "ui/dialogs/format/fill_page.h"
#include "ui/dialogs/format/format_page.h"
#include "ui/dialogs/format/line_page.h"
#include "ui/palettes/replace_shape_dialog.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {
namespace {

// Shows a class's graphic as a tree of parts and lets the user format, protect, replace or resize
// it. Each tree item carries a bare pointer to its part, and the selected item decides what the
// buttons and boxes act on. Selecting an item runs OnSelectionChanged, which aims the preview at
// the part and loads its flags into the boxes. Protection and a new graphic go into the class at
// once, while the size waits in the page for OnApply; the sheet's caller puts the class back on
// Cancel.
constexpr int kSizeControls[] = {IDC_GRAPHIC_WIDTH,        IDC_GRAPHIC_HEIGHT,     IDC_GRAPHIC_WIDTH_SPIN,
                                 IDC_GRAPHIC_HEIGHT_SPIN,  IDC_GRAPHIC_SIZE_GROUP, IDC_GRAPHIC_WIDTH_LABEL,
                                 IDC_GRAPHIC_HEIGHT_LABEL, IDC_GRAPHIC_WIDTH_UNIT, IDC_GRAPHIC_HEIGHT_UNIT};

// Paths and curves share the polygon label. A type without a case gives 0, which InsertPart shows
// as an item with no text.
UINT LabelOf(const CSymbol& part) {
    switch (part.GetType()) {
    case SymbolType::Path:
    case SymbolType::Curve:
        return IDS_FIGURE_POLYGON;
    case SymbolType::Arc:
        return IDS_PART_ARC;
    case SymbolType::Ellipse:
        return IDS_FIGURE_ELLIPSE;
    case SymbolType::Rectangle:
        return IDS_FIGURE_RECTANGLE;
    case SymbolType::Group:
        return IDS_PART_GROUP;
    case SymbolType::Bitmap:
        return IDS_PART_BITMAP;
    case SymbolType::Paths:
        return IDS_PART_PATHS;
    case SymbolType::Text:
        return IDS_PART_TEXT;
    case SymbolType::Metafile:
        return IDS_PART_METAFILE;
    }
    return 0;
}

// Null for no item, and also when the tree does not answer, because the parameter starts as zero.
// The pointer owns nothing and is good only while the graphic that filled the tree is alive.
CSymbol* ItemPart(HWND tree, HTREEITEM item) {
    if (!item)
        return nullptr;
    TVITEMA data{.mask = TVIF_PARAM, .hItem = item};
    ::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
    return reinterpret_cast<CSymbol*>(data.lParam);
}

}  // namespace

CFormatGraphicPage::CFormatGraphicPage() : CPropertyPageGrovEx(kTemplateId) {}

CFormatGraphicPage::~CFormatGraphicPage() = default;

CSymbol* CFormatGraphicPage::GetSelectedPart() const {
    const HWND tree = Tree();
    return ItemPart(tree, reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0)));
}

bool CFormatGraphicPage::OnInitDialog() {
    CPropertyPageGrovEx::OnInitDialog();
    // Null when the page sits in another kind of sheet; the tree, preview and size then stay
    // unfilled, and the other methods test for it.
    m_sheet = CShapeProjectDlg::Of(*this);
    if (!m_sheet)
        return true;
    CShapeClass& shapeClass = m_sheet->GetShapeClass();
    const HWND tree = Tree();
    ::SetWindowLongA(
        tree, GWL_STYLE,
        ::GetWindowLongA(tree, GWL_STYLE) | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_DISABLEDRAGDROP);
    FillTree();
    m_preview = std::make_unique<CFormatPreviewCtrl>(m_sheet->GetPreviewSample());
    m_preview->SubclassDlgItem(IDC_DEFINE_PREVIEW, *this);
    if (const CSymbol* graphic = shapeClass.GetSymbol()) {
        m_fillAllowed = graphic->GetProtection().Has(Protection::Fill) ? 1 : 0;
        m_lineAllowed = graphic->GetProtection().Has(Protection::Line) ? 1 : 0;
    }
    m_width = shapeClass.GetSize().cx;
    m_height = shapeClass.GetSize().cy;
    // The fields must hold the class's size before the first selection, because OnSelectionChanged
    // begins by reading them back into m_width and m_height.
    UpdateData(false);
    const auto root = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    ExpandAll(root);
    ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root));
    OnSelectionChanged(root);
    const std::string unit = UnitName();
    ::SetDlgItemTextA(m_hWnd, IDC_GRAPHIC_WIDTH_UNIT, unit.c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_GRAPHIC_HEIGHT_UNIT, unit.c_str());
    // GetModuleHandleA finds only a module that the process has already loaded and loads nothing
    // itself, so Replace is available only when the media catalogue is already there.
    if (!::GetModuleHandleA(kMediaCatalogFileName))
        ::EnableWindow(GetDlgItem(IDC_GRAPHIC_REPLACE), FALSE);
    // Selecting the graphic wrote its own flags back; that alone is no change.
    SetModified(false);
    return true;
}

// Both sizes are kept in drawing units and shown in the user's unit. The accepted range is 0 to
// 100 inches, whichever unit is shown.
void CFormatGraphicPage::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, IDC_GRAPHIC_FILL_ALLOWED, m_fillAllowed);
    DDX_Check(dx, IDC_GRAPHIC_LINE_ALLOWED, m_lineAllowed);
    const bool metric = IsMetricUnit();
    DDX_Measurement(dx, IDC_GRAPHIC_WIDTH, m_width, metric);
    DDV_MinMaxMeasurement(dx, IDC_GRAPHIC_WIDTH, m_width, 0, 100 * kUnitsPerInch, metric);
    DDX_Measurement(dx, IDC_GRAPHIC_HEIGHT, m_height, metric);
    DDV_MinMaxMeasurement(dx, IDC_GRAPHIC_HEIGHT, m_height, 0, 100 * kUnitsPerInch, metric);
}

// Rebuilds the tree from the class's current graphic; a class without one leaves it empty.
void CFormatGraphicPage::FillTree() {
    const HWND tree = Tree();
    ::SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    if (CSymbol* graphic = m_sheet ? m_sheet->GetShapeClass().GetSymbol() : nullptr)
        InsertPart(*graphic, TVI_ROOT);
}

// Adds the part and then, for a group, its members below it in their own order, calling itself for
// nested groups. Null members get no item. The tree copies the text, so the local string need not
// outlive the call, but it keeps the part's pointer as it is.
void CFormatGraphicPage::InsertPart(CSymbol& part, HTREEITEM parent) {
    const UINT label = LabelOf(part);
    std::string text = label ? LoadResString(label) : std::string{};
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = text.data();
    insert.item.lParam = reinterpret_cast<LPARAM>(&part);
    const auto item =
        reinterpret_cast<HTREEITEM>(::SendMessageA(Tree(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    if (const auto* group = dynamic_cast<const CSymGroup*>(&part)) {
        for (const Ref<CSymbol>& member : group->GetMembers()) {
            if (member)
                InsertPart(*member, item);
        }
    }
}

// Walks the item and the siblings after it, opening the children of each before the item itself. A
// null item, as in an empty tree, ends the loop at once.
void CFormatGraphicPage::ExpandAll(HTREEITEM item) {
    const HWND tree = Tree();
    for (; item; item = reinterpret_cast<HTREEITEM>(
                     ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
        const auto child = reinterpret_cast<HTREEITEM>(
            ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
        if (child) {
            ExpandAll(child);
            ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
        }
    }
}

void CFormatGraphicPage::EnableSizeControls(bool enable) const {
    for (const int id : kSizeControls)
        ::EnableWindow(GetDlgItem(id), enable);
}

void CFormatGraphicPage::Repaint() const {
    if (m_preview && m_preview->GetSafeHwnd())
        ::InvalidateRect(m_preview->GetSafeHwnd(), nullptr, TRUE);
}

void CFormatGraphicPage::OnSelectionChanged(HTREEITEM item) {
    if (!m_sheet)
        return;
    // Typed sizes are read first, since UpdatePartControls writes the members back into the fields
    // and would overwrite them with the old values.
    UpdateData(true);
    CSymbol* part = ItemPart(Tree(), item);
    CSymbol* graphic = m_sheet->GetShapeClass().GetSymbol();
    // The size belongs to the class as a whole, so its fields are enabled only for the top item.
    EnableSizeControls(part && part == graphic);
    if (!part)
        return;
    if (CPreviewSample* sample = m_sheet->GetPreviewSample()) {
        if (part->GetType() == SymbolType::Group || part == graphic) {
            // The previewed formats apply to the whole group, or the whole graphic.
            sample->SetSymbol(part);
            sample->SetMemberIndex(CPreviewSample::kWholeSymbol);
        } else {
            // Counts the siblings before the item to get its index: the first gives 0, and one
            // with two before it gives 2.
            int index = 0;
            for (auto sibling = item;
                 (sibling = reinterpret_cast<HTREEITEM>(
                      ::SendMessageA(Tree(), TVM_GETNEXTITEM, TVGN_PREVIOUS, reinterpret_cast<LPARAM>(sibling))));)
                ++index;
            sample->SetMemberIndex(index);
        }
    }
    Repaint();
    UpdatePartControls(*part);
}

void CFormatGraphicPage::UpdatePartControls(CSymbol& part) {
    const HWND fillBox = GetDlgItem(IDC_GRAPHIC_FILL_ALLOWED);
    const HWND lineBox = GetDlgItem(IDC_GRAPHIC_LINE_ALLOWED);
    // A group's boxes sum up its members. If 3 of 4 members have the fill flag, the box is ticked
    // and pressed and the Fill button enabled; with 4 of 4 it is ticked but not pressed, and with
    // none it is clear and the button disabled. An empty group takes the other branch and shows
    // its own flags.
    if (const auto* group = dynamic_cast<const CSymGroup*>(&part); group && !group->GetMembers().empty()) {
        const auto count = [&](Protection flag) {
            return std::count_if(
                group->GetMembers().begin(), group->GetMembers().end(),
                [&](const Ref<CSymbol>& member) { return member && member->GetProtection().Has(flag); });
        };
        const auto members = static_cast<std::ptrdiff_t>(group->GetMembers().size());
        const auto fills = count(Protection::Fill);
        const auto lines = count(Protection::Line);
        m_fillAllowed = fills > 0 ? 1 : 0;
        m_lineAllowed = lines > 0 ? 1 : 0;
        UpdateData(false);
        // Members that differ show as a pressed box.
        ::SendMessageA(fillBox, BM_SETSTATE, fills > 0 && fills < members, 0);
        ::SendMessageA(lineBox, BM_SETSTATE, lines > 0 && lines < members, 0);
        ::EnableWindow(GetDlgItem(IDC_GRAPHIC_FILL), m_fillAllowed);
        ::EnableWindow(GetDlgItem(IDC_GRAPHIC_LINE), m_lineAllowed);
    } else {
        m_fillAllowed = part.GetProtection().Has(Protection::Fill) ? 1 : 0;
        m_lineAllowed = part.GetProtection().Has(Protection::Line) ? 1 : 0;
        UpdateData(false);
        ::SendMessageA(fillBox, BM_SETSTATE, FALSE, 0);
        ::SendMessageA(lineBox, BM_SETSTATE, FALSE, 0);
        // Writes the flags to the part selected in the tree, so the selection must already be on
        // this part. The group branch sets the buttons itself instead, because this call would
        // give each member the same flags and wipe out their differences.
        OnProtectionChanged();
    }
    UpdateData(false);
    UpdateData(true);
}

void CFormatGraphicPage::OnProtectionChanged() {
    UpdateData(true);
    ::EnableWindow(GetDlgItem(IDC_GRAPHIC_FILL), m_fillAllowed);
    ::EnableWindow(GetDlgItem(IDC_GRAPHIC_LINE), m_lineAllowed);
    CSymbol* part = GetSelectedPart();
    if (!part)
        return;
    // A set bit means that the format is allowed: it ticks the box and enables the button.
    Flags<Protection> bits;
    bits.Set(Protection::Fill, m_fillAllowed != 0);
    bits.Set(Protection::Line, m_lineAllowed != 0);
    // For a group the flags go to its direct members and not to the group itself, which matches
    // how UpdatePartControls reads them.
    if (auto* group = dynamic_cast<CSymGroup*>(part)) {
        for (const Ref<CSymbol>& member : group->GetMembers()) {
            if (member)
                member->SetProtection(bits);
        }
    } else {
        part->SetProtection(bits);
    }
    SetModified(true);
}

void CFormatGraphicPage::FormatPart(bool line) {
    CSymbol* part = GetSelectedPart();
    if (!part || !m_sheet)
        return;
    // Keeps the part alive while the modal sheet works on it.
    const Ref<CSymbol> held{part};
    // The pages edit this copy of the part's attributes. Both pages are built, but the sheet gets
    // only the one that was asked for.
    CAttributeSet working;
    working.PickUpFrom(part->GetAttributes());
    CSymbolAttributeSheet sheet{LoadResString(line ? IDS_FORMAT_ONE_LINE : IDS_DEFAULTS_FILL), part, &working};
    CFillPage fill{&working, m_sheet->GetPreviewSample(), &sheet};
    CLinePage lines{&working, m_sheet->GetPreviewSample(), &sheet, false};
    if (line)
        sheet.AddPage(lines);
    else
        sheet.AddPage(fill);
    if (sheet.DoModal() == IDOK)
        SetModified(true);
    // Needed after Cancel as well, because the page works with the same preview sample as this
    // dialog.
    Repaint();
}

void CFormatGraphicPage::ReplaceGraphic() {
    if (!m_sheet)
        return;
    CShapeClass& shapeClass = m_sheet->GetShapeClass();
    CReplaceShapeDlg dialog{shapeClass, shapeClass.GetOwner(), LoadResString(IDS_REPLACE_GRAPHIC)};
    if (dialog.DoModal() != IDOK || !dialog.GetChosenEntry())
        return;
    const CSymbol* chosen = dialog.GetChosenEntry()->GetShapeClass().GetSymbol();
    // The class gets a duplicate, so later edits of its parts do not reach the chosen entry's
    // graphic. An entry without a graphic leaves the class without one.
    shapeClass.SetSymbol(chosen ? chosen->Duplicate() : nullptr);
    if (CPreviewSample* sample = m_sheet->GetPreviewSample()) {
        sample->SetSymbol(shapeClass.GetSymbol());
        sample->SetMemberIndex(CPreviewSample::kWholeSymbol);
    }
    // The old items still point at parts of the replaced graphic, so the tree is filled anew from
    // the new one.
    FillTree();
    Repaint();
}

bool CFormatGraphicPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Clicks that arrive while UpdateData is moving values go to the base class, so that filling
    // the fields does not start an action.
    if (HIWORD(wParam) != BN_CLICKED || IsExchangingData())
        return CPropertyPageGrovEx::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_GRAPHIC_FILL:
        FormatPart(false);
        return true;
    case IDC_GRAPHIC_LINE:
        FormatPart(true);
        return true;
    case IDC_GRAPHIC_FILL_ALLOWED:
    case IDC_GRAPHIC_LINE_ALLOWED:
        OnProtectionChanged();
        return true;
    case IDC_GRAPHIC_REPLACE:
        ReplaceGraphic();
        return true;
    default:
        return CPropertyPageGrovEx::OnCommand(wParam, lParam);
    }
}

bool CFormatGraphicPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Either form of the notification is accepted. The ANSI structure serves both, since the two
    // differ only in the type of their text pointers and hItem lies at the same place.
    if (!IsExchangingData() && header && static_cast<int>(header->idFrom) == IDC_GRAPHIC_PARTS &&
        (header->code == TVN_SELCHANGEDA || header->code == TVN_SELCHANGEDW)) {
        OnSelectionChanged(reinterpret_cast<const NMTREEVIEWA*>(lParam)->itemNew.hItem);
        return true;
    }
    for (const auto& [spin, value] :
         {std::pair{IDC_GRAPHIC_WIDTH_SPIN, &m_width}, std::pair{IDC_GRAPHIC_HEIGHT_SPIN, &m_height}}) {
        if (const auto step = IsExchangingData() ? std::nullopt : ReadSpinStep(lParam, spin)) {
            // Reads the fields first so that the step starts from what was typed. The result is
            // held between 0 and 10 inches: with a step of a tenth, going up from 9.95 stops at
            // 10, and going down from 0.05 stops at 0.
            UpdateData(true);
            *value = std::clamp(*value + (step->Up() ? LengthStep() : -LengthStep()), 0, 10 * kUnitsPerInch);
            UpdateData(false);
            SetModified(true);
            result = 0;
            return true;
        }
    }
    return CPropertyPageGrovEx::OnNotify(wParam, lParam, result);
}

// The size must be in the class before NotifyApplied, because the listener set in
// DoDefineShapeSheet copies the class at that moment. In the other order, a later Cancel would
// bring back the size from before this Apply.
bool CFormatGraphicPage::OnApply() {
    if (m_sheet)
        m_sheet->GetShapeClass().SetSize({m_width, m_height});
    if (m_sheet)
        m_sheet->NotifyApplied();
    return true;
}

}  // namespace ledgrove
