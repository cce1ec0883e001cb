// The Define Shape dialog of a library entry, and the sheet of the entry's properties.
#include "ui/dialogs/define/define_shape_dialog.h"

#include <array>
#include <memory>

#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/format/format_targets.h"
#include "core/editing/format/text_format_target.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/snap_sheet_names.h"
#include "core/model/events/macro_events.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/ports/macro_port.h"
#include "core/ports/port.h"
#include "core/ports/wrapper_port.h"
#include "core/text/areas/text_area_ref.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/document_ids.h"
#include "ui/common/context_menus.h"
#include "ui/common/main_menu.h"
#include "ui/dialogs/define/define_shape_sheet.h"
#include "ui/dialogs/font/font_sheet.h"
#include "ui/dialogs/format/format_object_sheet.h"
#include "ui/dialogs/labels/label_dialogs.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"
#include "ui/dialogs/scratch_chart.h"

namespace ledgrove {
namespace {

/// The format pages by the index of the format menu's commands: Fill, Line and Shadow and 3-D.
FormatPage FormatPageAt(int page) {
    // Every number gives a page: values below the range fall to Fill, those above it to Shadow.
    return page <= 0 ? FormatPage::Fill : page == 1 ? FormatPage::Line : FormatPage::Shadow;
}

// Either an attribute or a set field of the text style is enough. An entry with no style object at
// all is judged by its attributes alone.
bool HasOwnFormat(const CShapeLibEntry& entry) {
    const CFontStyle* style = entry.FindFontStyle();
    return !entry.GetAttributes().IsEmpty() || (style && !style->IsUnset());
}

}  // namespace

// m_attributes is a working copy that reaches the entry only in OnOK, as do the two default boxes.
// Font and property edits do not wait for that: their handlers write into the entry once their own
// sheets have closed. The boxes start ticked when the entry has no format or numbering of its own.
CDefineShapeDlg::CDefineShapeDlg(CShapeLibEntry& entry, CGrovDoc& document, bool outside, CDiagramClass* diagramClass,
                                 CWnd* parent, CPreviewSample* sample)
    : CDlgEx(kTemplateId, parent),
      m_entry(&entry),
      m_document(document),
      m_outside(outside),
      m_diagramClass(diagramClass),
      m_attributes(entry.GetAttributes()),
      m_defaultFormat(HasOwnFormat(entry) ? 0 : 1),
      m_defaultNumbering(!entry.FindNumberItems() || entry.FindNumberItems()->IsEmpty() ? 1 : 0),
      m_sample(sample) {}

CDefineShapeDlg::~CDefineShapeDlg() = default;

bool CDefineShapeDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    CShapeClass& shapeClass = m_entry->GetShapeClass();
    // A sample from the caller is used as it comes and stays the caller's, though RepaintPreview
    // changes it. Without one, the dialog builds its own from the class and keeps it in
    // m_ownSample, while m_sample points to whichever is in use.
    if (!m_sample) {
        m_ownSample = std::make_unique<CPreviewSample>(shapeClass.GetSymbol(), shapeClass.GetSize());
        m_ownSample->SetAttributes(m_attributes);
        m_sample = m_ownSample.get();
    }
    m_preview = std::make_unique<CFormatPreviewCtrl>(m_sample);
    m_preview->SubclassDlgItem(IDC_ENTRY_PREVIEW, *this);
    // A class's script is written in the macro host's editor.
    std::array<char, 80> caption{};
    ::GetDlgItemTextA(m_hWnd, IDC_ENTRY_SCRIPT, caption.data(), static_cast<int>(caption.size()));
    // Kept before the text below can replace it; EditScript puts it back once the class has a
    // project.
    m_scriptCaption = caption.data();
    ::EnableWindow(GetDlgItem(IDC_ENTRY_SCRIPT), Port<MacroPort>::Get().HasHost());
    if (!shapeClass.HasProject())
        ::SetDlgItemTextA(m_hWnd, IDC_ENTRY_SCRIPT, LoadResString(IDS_ENTRY_SCRIPT_NEW).c_str());
    UpdateChecks();
    CenterWindow();
    return true;
}

void CDefineShapeDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, IDC_ENTRY_DEFAULT_FORMAT, m_defaultFormat);
    DDX_Check(dx, IDC_ENTRY_DEFAULT_NUMBERING, m_defaultNumbering);
}

// Each button is the opposite of its box: with the default ticked there is nothing to edit. It
// reads the members, so after a click UpdateData(true) has to run first.
void CDefineShapeDlg::UpdateChecks() {
    ::EnableWindow(GetDlgItem(IDC_ENTRY_FORMAT), !m_defaultFormat);
    ::EnableWindow(GetDlgItem(IDC_ENTRY_NUMBER_FORMAT), !m_defaultNumbering);
}

void CDefineShapeDlg::RepaintPreview() {
    // The sample takes the attributes even when there is no preview window to redraw.
    m_sample->SetAttributes(m_attributes);
    if (m_preview && m_preview->GetSafeHwnd())
        ::InvalidateRect(m_preview->GetSafeHwnd(), nullptr, FALSE);
}

void CDefineShapeDlg::ShowFormatMenu() {
    const auto items = GetContextMenuDef(context_menu::kFormatCommands);
    if (!items)
        return;
    // The menu returns no choice here. The chosen command arrives at this dialog as WM_COMMAND,
    // where OnCommand handles it beside the buttons.
    const auto menu = BuildPopupMenu(*items);
    RECT button{};
    ::GetWindowRect(GetDlgItem(IDC_ENTRY_FORMAT), &button);
    ::TrackPopupMenuEx(menu.get(), TPM_LEFTALIGN | TPM_TOPALIGN, button.left, button.bottom, m_hWnd, nullptr);
}

void CDefineShapeDlg::FormatPage(int page) {
    // The sheet formats a shape of the entry's class, so that its pages show what such a shape looks like.
    const ScopedEventsOff eventsOff;
    // Declared before the shape and the target, so that it is destroyed after them; both work on
    // its chart.
    const CScratchChart scratch{m_diagramClass};
    CChart* const chart = scratch.GetChart();
    if (!chart)
        return;
    CAttributeSet attributes = m_attributes;
    for (const Attribute color : {Attribute::FillColor, Attribute::SecondColor}) {
        if (!attributes.IsMember(color))
            attributes.SetAttribute(color, kWindowTextColor);
    }
    const Ref<CShape> shape = m_entry->CreateShape(*chart);
    shape->SetAttributes(attributes);
    chart->GetSelection().SelectOnly(*shape);
    CObjectFormatTarget target{*chart};
    // A copy taken before the sheet opens, as the target's own set changes while the sheet is
    // used.
    const CAttributeSet shown = target.GetAttributes();
    if (DoFormatObjectSheet(&target, this, FormatPageAt(page)) != IDOK)
        return;
    // The entry takes what the person changed, not the whole look of the shape that showed it.
    const CAttributeSet& result = target.GetAttributes();
    for (std::size_t id = 0; id < kAttributeCount; ++id) {
        const auto attribute = static_cast<Attribute>(id);
        if (result.IsMember(attribute) != shown.IsMember(attribute) ||
            result.IsAmbiguous(attribute) != shown.IsAmbiguous(attribute) ||
            result.Find(attribute) != shown.Find(attribute))
            m_attributes.TakeAttribute(result, attribute);
    }
    RepaintPreview();
}

void CDefineShapeDlg::EditScript() {
    if (!Port<MacroPort>::Get().HasHost())
        return;
    CShapeClass& shapeClass = m_entry->GetShapeClass();
    Port<MacroPort>::Get().EditShapeProject(shapeClass, m_document, !m_outside);
    // The class may have gained a project in the call, and the button then no longer offers to
    // make a new one.
    if (shapeClass.HasProject())
        ::SetDlgItemTextA(m_hWnd, IDC_ENTRY_SCRIPT, m_scriptCaption.c_str());
}

void CDefineShapeDlg::FormatFont() {
    CChart* chart = m_document.GetCurrentChart();
    CFontStyle& style = m_entry->GetFontStyle();
    // An entry without a text style of its own starts from the shapes' default, and keeps it only when changed.
    CFontStyle edited = style.IsUnset() && chart ? chart->GetDefaultFontStyle(DefaultFont::Shape) : style;
    CTextFormatTarget target{chart, m_document, edited};
    DoFormatFontSheet(target, static_cast<int>(FontSheetPage::Font), true, true);
    // The target's record of changes decides, not the sheet's result. The cast to the base assigns
    // the FontStyleFields part alone and leaves the rest of the entry's style object as it was.
    if (!target.GetChanges().IsUnset())
        static_cast<FontStyleFields&>(style) = edited;
}

void CDefineShapeDlg::DefineGraphic() {
    CShapeClass& shapeClass = m_entry->GetShapeClass();
    CTextAreaRef textAreas{shapeClass, &m_document};
    DoDefineShapeSheet(textAreas, shapeClass, m_document.GetCurrentChart(), 0);
    // The sheet may have given the class another graphic, so the sample is handed the current one
    // before the repaint.
    m_sample->SetSymbol(shapeClass.GetSymbol());
    RepaintPreview();
}

void CDefineShapeDlg::EditProperties() {
    CloseShapePropertiesSheet();
    // The pages edit a shape of the entry's class, in a document of its own that no window shows.
    const ScopedEventsOff eventsOff;
    const CScratchChart scratch{m_diagramClass};
    CChart* const chart = scratch.GetChart();
    if (!chart)
        return;
    const Ref<CShape> held = m_entry->CreateShape(*chart);
    CShape& shape = *held;
    // What the entry holds is first put on the shape: snap sheet name, records and property lists.
    // The sheet edits the shape, and only OK carries the results back.
    if (m_entry->HasSnapSheet() && !m_entry->GetSnapSheetName().empty())
        CSnapSheetData{*chart}.AssignSnapSheetName(shape, m_entry->GetSnapSheetName());
    for (int i = 0; i < m_entry->GetRecordCount(); ++i)
        shape.GetRecordList().AddRecord(*m_entry->GetRecord(i));
    chart->GetSelection().SelectOnly(shape);
    m_entry->ApplyPropertyLists(shape, true);

    CShapeEntrySheet sheet{*m_entry, shape, this};
    CShapeLibEntryPage page{*m_entry};
    sheet.AddPage(page);
    sheet.AddExtensionPages(m_outside ? ExtensibleSheetKind::NewLibraryEntry : ExtensibleSheetKind::LibraryEntry);
    if (sheet.DoModal() == IDOK) {
        m_entry->StorePropertyLists(shape);
        // A missing or empty name leaves the entry's snap sheet setting as it was.
        if (const auto& name = shape.GetSnapSheetName(); name && !name->empty())
            m_entry->SetSnapSheet(true, *name);
        if (shape.HasRecords()) {
            // The shape's list began with the entry's own records, so adding without clearing
            // would double them: two records would become four.
            m_entry->ClearRecords();
            for (int i = 0; i < shape.GetRecordList().GetCount(); ++i)
                m_entry->AddRecord(*shape.GetRecordList().GetAt(i));
        }
    }
    // Runs after OK and Cancel alike, to undo AddExtensionPages.
    sheet.RemoveExtensionPages();
}

bool CDefineShapeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Setting the controls during a data exchange can itself send commands; passing them on keeps
    // the cases below from starting another exchange inside the first.
    if (IsExchangingData())
        return CDlgEx::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_ENTRY_DEFAULT_FORMAT:
        UpdateData(true);
        // Ticking the box discards the working attributes at once, and unticking it does not bring
        // them back. The numbering box below only enables its button; its items are removed in
        // OnOK.
        if (m_defaultFormat) {
            m_attributes = CAttributeSet{};
            RepaintPreview();
        }
        UpdateChecks();
        return true;
    case IDC_ENTRY_DEFAULT_NUMBERING:
        UpdateData(true);
        UpdateChecks();
        return true;
    case IDC_ENTRY_FORMAT:
        ShowFormatMenu();
        return true;
    case IDC_ENTRY_SCRIPT:
        EditScript();
        return true;
    // These command ids come from the popup menu of ShowFormatMenu, and the numbers are the page
    // indexes that FormatPageAt expects.
    case cmd::kFill:
        FormatPage(0);
        return true;
    case cmd::kLineAndBorder:
        FormatPage(1);
        return true;
    case cmd::kShadowAnd3DDialog:
        FormatPage(2);
        return true;
    case cmd::kFont:
        FormatFont();
        return true;
    case IDC_ENTRY_NUMBER_FORMAT:
        DoNumberFormatDialog(m_document, m_entry->GetNumberItems(), this);
        return true;
    case IDC_ENTRY_GRAPHIC:
        DefineGraphic();
        return true;
    case IDC_ENTRY_PROPERTIES:
        EditProperties();
        return true;
    default:
        return CDlgEx::OnCommand(wParam, lParam);
    }
}

void CDefineShapeDlg::OnOK() {
    // When the exchange fails the dialog stays open and the entry's attributes and numbering are
    // left alone.
    if (!UpdateData(true))
        return;
    // Both ways out clear the callback, so that the class calls nothing through it after the
    // dialog has closed.
    m_entry->GetShapeClass().SetChangeCallback(nullptr);
    m_entry->GetAttributes() = m_defaultFormat ? CAttributeSet{} : m_attributes;
    // Looks with FindNumberItems first, so an entry without number items is left as it is.
    if (m_defaultNumbering && m_entry->FindNumberItems())
        m_entry->GetNumberItems().RemoveAll();
    EndDialog(IDOK);
}

void CDefineShapeDlg::OnCancel() {
    m_entry->GetShapeClass().SetChangeCallback(nullptr);
    CDlgEx::OnCancel();
}

INT_PTR ShowDefineShapeDialog(CShapeLibEntry& entry, CGrovDoc& document, bool outside, CDiagramClass* diagramClass,
                              CWnd* parent, CPreviewSample* sample) {
    CDefineShapeDlg dialog{entry, document, outside, diagramClass, parent, sample};
    return dialog.DoModal();
}

// ---- The entry's properties.

CShapeEntrySheet::CShapeEntrySheet(CShapeLibEntry& entry, CShape& shape, CWnd* parent)
    : CExtensiblePropertySheet(IDS_ENTRY_PROPERTIES, parent), m_entry(entry), m_shape(shape) {}

void CShapeEntrySheet::GetObject(REFIID id, void** object) {
    *object = nullptr;
    // The result stays null when there is no wrapper or it lacks the interface. On success
    // QueryInterface has added a reference, which the caller must release; the wrapper's own goes
    // with the ComPtr.
    if (const ComPtr<IDispatch> wrapper = Port<WrapperPort>::Get().GetOmObject(m_shape))
        wrapper->QueryInterface(id, object);
}

CShapeLibEntryPage::CShapeLibEntryPage(CShapeLibEntry& entry)
    : CPropertyPageGrovEx(kTemplateId), m_entry(entry), m_name(entry.GetName()) {}

void CShapeLibEntryPage::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_ENTRY_NAME, m_name);
}

bool CShapeLibEntryPage::OnApply() {
    // An empty name is ignored and the old one kept, yet the page still applies. Otherwise the
    // entry and its class are given the same name.
    if (!m_name.empty()) {
        m_entry.SetName(m_name);
        m_entry.GetShapeClass().SetName(m_name);
    }
    return true;
}

}  // namespace ledgrove
