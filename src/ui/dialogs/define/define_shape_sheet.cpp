// The Define Shape sheet's run as one undo step, and the text areas dialog of one shape.
#include "ui/dialogs/define/define_shape_sheet.h"

#include <optional>

#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_library_undo.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/ports/shapes_bar_port.h"
#include "core/ports/view_port.h"
#include "core/text/areas/fit_to_text.h"
#include "core/text/areas/text_area_ref.h"
#include "platform/graphics/symbols/symbol.h"
#include "ui/dialogs/define/connect_points_page.h"
#include "ui/dialogs/define/graphic_page.h"
#include "ui/dialogs/define/text_area_layout.h"

namespace ledgrove {

// Edits a shape class, or the text areas of one shape, so that the change reaches the document as
// a single undo step. DoDefineShapeSheet opens the step, takes a snapshot of the class and runs
// the sheet, whose graphic page writes straight into the class. Once the sheet has closed,
// comparing the class with the snapshot decides what is put back and what is recorded.
// DoShapeTextAreaLayout goes the other way round: its dialog runs first, and the step opens only
// after OK.
CShapeProjectDlg::CShapeProjectDlg(CTextAreaRef& textAreas, CShapeClass& shapeClass, CChart* chart, UINT startPage)
    : CGrovPropertySheet(IDS_DEFINE_SHAPE, nullptr, startPage),
      m_class(&shapeClass),
      m_chart(chart),
      m_textAreas(textAreas) {}

CShapeProjectDlg::~CShapeProjectDlg() = default;

// The cast gives null for a page in another kind of sheet, so CFormatGraphicPage tests the result
// before using it.
CShapeProjectDlg* CShapeProjectDlg::Of(const CPropertyPage& page) {
    return dynamic_cast<CShapeProjectDlg*>(page.GetSheet());
}

INT_PTR DoDefineShapeSheet(CTextAreaRef& textAreas, CShapeClass& shapeClass, CChart* chart, int startPage) {
    CGrovDoc* document = textAreas.GetDocument();
    // Stays empty when the text areas reach no document; the class is then edited without an undo
    // step.
    std::optional<CUndoTransaction> edit;
    if (document) {
        edit.emplace(*document, IDS_UNDO_DEFINE_SHAPE);
        if (!edit->Begin())
            return IDCANCEL;
    }
    const ShapeClassDefinition before = ShapeClassDefinition::Of(shapeClass);
    CShapeProjectDlg sheet{textAreas, shapeClass, chart, static_cast<UINT>(startPage)};
    CFormatGraphicPage graphic;
    std::optional<CTextAreaLayoutPage> areas;
    CConPtsPage points;
    sheet.AddPage(graphic);
    if (chart) {
        areas.emplace(shapeClass, textAreas, *chart, shapeClass.GetSize());
        sheet.AddPage(*areas);
    }
    sheet.AddPage(points);
    // The graphic page can replace the class's graphic while the sheet runs; this reference keeps
    // the first one alive until the function returns.
    const Ref<CSymbol> held{shapeClass.GetSymbol()};
    sheet.SetPreviewSample(std::make_unique<CPreviewSample>(shapeClass.GetSymbol(), shapeClass.GetSize()));
    // What the last Apply wrote stays when the sheet is cancelled; the part formats made at once do not.
    std::optional<ShapeClassDefinition> applied;
    sheet.SetApplyListener([&] { applied = ShapeClassDefinition::Of(shapeClass); });
    const INT_PTR result = sheet.DoModal();
    // If the class starts with graphic A, B is applied and C is chosen after that, Cancel brings
    // back B. Without an Apply it brings back A.
    if (result != IDOK) {
        if (applied)
            applied->ApplyTo(shapeClass, document);
        else if (!before.IsEqual(shapeClass))
            before.ApplyTo(shapeClass, document);
    }
    // Tested after a Cancel too, because an applied change is kept. The undo action carries the
    // snapshot from before the sheet, not the state at the last Apply.
    if (!before.IsEqual(shapeClass)) {
        // The shapes of the class follow, and the step takes the class back.
        ShapeClassDefinition::Of(shapeClass).ApplyTo(shapeClass, document);
        if (document && document->GetUndoManager().IsRecording())
            document->GetUndoManager().AddAction(
                std::make_unique<CShapeClassDefinitionUndo>(shapeClass, *document, before));
        // The Shapes bar's buttons show the class as it is now.
        if (document)
            Port<ShapesBarPort>::Get().UpdateShapeClassImages(*document);
    }
    // Ends after the action is added, so that the action belongs to this step.
    if (edit)
        edit->End();
    return result;
}

// ---- The text areas of one shape.

CTextAreaLayoutHostDlg::CTextAreaLayoutHostDlg(CShapeClass& shapeClass, CTextAreaRef& textAreas, CChart& chart,
                                               Size referenceSize, CWnd* parent)
    : CDlgEx(kTemplateId, parent),
      m_class(shapeClass),
      m_textAreas(textAreas),
      m_chart(chart),
      m_referenceSize(referenceSize) {}

CTextAreaLayoutHostDlg::~CTextAreaLayoutHostDlg() = default;

bool CTextAreaLayoutHostDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    m_editor = std::make_unique<CTextAreaLayoutDlg>(m_class, m_textAreas, m_chart, m_referenceSize, this);
    if (m_editor->Create(this)) {
        ::SetWindowPos(m_editor->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
        ::ShowWindow(m_editor->GetSafeHwnd(), SW_SHOW);
        ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_editor->GetDlgItem(IDC_AREA_LEFT)), TRUE);
    }
    CenterWindow();
    // False keeps the focus that WM_NEXTDLGCTL gave to the editor's field; true would let Windows
    // choose the control.
    return false;
}

// Input that the editor refuses keeps the dialog open.
void CTextAreaLayoutHostDlg::OnOK() {
    if (m_editor && m_editor->GetSafeHwnd() && !m_editor->UpdateData(true))
        return;
    CDlgEx::OnOK();
}

void DoShapeTextAreaLayout(CShape& shape) {
    CChart* chart = shape.GetChart();
    CShapeClass* shapeClass = shape.GetShapeClass();
    if (!chart || !shapeClass)
        return;
    CTextAreaRef textAreas{shape};
    const CPosition2D position = shape.GetPosition();
    CTextAreaLayoutHostDlg dialog{*shapeClass, textAreas, *chart, {position.width, position.height}};
    const Ref<CSymbol> held{shapeClass->GetSymbol()};
    if (dialog.DoModal() != IDOK || !dialog.GetEditor())
        return;
    CObjectTransaction edit{*chart, IDS_UNDO_TEXT_AREAS, {}, Record::Geometry};
    edit.GetObjects().AddUnique(shape);
    if (!edit.Begin())
        return;
    // The closed dialog still owns the editor. Commit waits for Begin so that its changes fall
    // inside the step.
    dialog.GetEditor()->Commit();
    // Every area has a text to type into, in the style of the shape's texts.
    if (CTextAreaRef texts{shape}; texts.BeginChange(IDS_UNDO_TEXT_AREAS)) {
        const CTextAreas* areas = texts.GetTextAreas();
        for (int index = 0; areas && index < areas->GetCount(); ++index) {
            // An area that has a text keeps it: if a shape with texts 0 and 1 now has three areas,
            // only index 2 is recorded and given a default text.
            if (!texts.GetTextArea(index)) {
                texts.RecordTextUndo(index);
                shape.InitDefaultText(index);
            }
        }
        texts.CommitChange();
    }
    // Fitting follows the new texts and precedes End, so one undo covers it too.
    FitShapeToTextAreas(shape);
    edit.End();
}

}  // namespace ledgrove
