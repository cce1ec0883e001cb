// The off-page connectors page's options, its sample scene, and the sheet that formats the markers.
#include "ui/dialogs/diagram/off_page_page.h"

#include <algorithm>

#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/document/doc_defaults.h"
#include "core/document/grov_doc.h"
#include "core/editing/format/text_format_target.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/page/page_layout.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "core/ports/palette_port.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/format_ids.h"
#include "ui/dialogs/font/font_sheet.h"
#include "ui/dialogs/format/fill_page.h"
#include "ui/dialogs/format/line_page.h"
#include "ui/dialogs/format/shadow_page.h"

namespace ledgrove {
namespace {

/// The check boxes, and the options they stand for.
struct OptionBox {
    int control;
    bool OffPageOptions::*option;
};
// DoDataExchange walks this table, so a further yes-or-no option needs a row here and its control
// in the cases of OnCommand. The marker shape and label style are enumerations and are exchanged
// separately.
constexpr OptionBox kOptionBoxes[] = {{IDC_OFF_PAGE_ENABLED, &OffPageOptions::enabled},
                                      {IDC_OFF_PAGE_SHARE, &OffPageOptions::shareNumbers},
                                      {IDC_OFF_PAGE_BREAKS, &OffPageOptions::showPageBreaks},
                                      {IDC_OFF_PAGE_LABELS, &OffPageOptions::showPageLabels}};

/// The scene, in logical units from x0, which lies 1800 to the left of the page's right edge.
constexpr int kEdgeOffset = 1800;
// With the page edge at 1800, the first and third shapes lie on the page and the second, from
// 3550, beyond it, so both lines have to cross the edge.
constexpr Rect kShapeRects[] = {{600, 50, 1000, 450}, {3550, 50, 3950, 450}, {50, 500, 450, 900}};
/// Line A runs from the first shape to the second, line B from the third to the second, with a bend beyond the edge.
const CPtsArray kLinePoints[] = {{{1000, 250}, {3550, 250}}, {{450, 700}, {2000, 700}, {2000, 250}, {3550, 250}}};
// The shape each line starts from, by line: line A leaves shape 0 and line B shape 2. Both end at
// shape 1.
constexpr int kLineSources[] = {0, 2};
constexpr int kLineDestination = 1;
/// What the shapes and lines take up from x0, with room beside them.
constexpr Size kSceneSize{4000, 950};
/// Around the scene, so that what lies on its border is not cut.
constexpr int kFrameMargin = kUnitsPerInch / 16;
constexpr COLORREF kPageEdgeColor = RGB(0xC0, 0xC0, 0xC0);

/// The end of a line at the middle of a shape's side, as a point in thousandths of its frame.
CLineEndInfo EndOnSide(CShape& shape, Point point, Side side) {
    // Right gives the right edge at half height, and any other side is treated as the left. The
    // end points in kLinePoints agree with this: the first shape spans 50 to 450 down, so the
    // middle of its right side is (1000, 250).
    const Point relative = side == Side::Right ? Point{1000, 500} : Point{0, 500};
    return {.object = &shape, .point = point, .attachData = relative, .side = side, .kind = AttachKind::InFrame};
}

/// A shape of the source's class or, without one, a plain rectangle.
Ref<CShape> MakeSampleShape(CChart& chart, ShapeSource* source, const Rect& rect) {
    Ref<CShape> shape;
    if (source) {
        shape = source->GetShapeDefinition().CreateShape(chart);
    } else {
        shape = MakeRef<CShape>();
        shape->SetChart(chart, false);
        // The rectangle is made at the origin with only the size of its place; SetPosition below
        // moves it there, as it does a shape made from a class.
        shape->SetSymbol(CreateRectangle(Rect::FromSize({}, rect.GetSize())));
        chart.AddNewShape(*shape);
    }
    shape->SetUseDefaultAttributes(false);
    shape->SetPosition(CPosition2D{rect}, PositionChange::Placement);
    return shape;
}

/// Each change of the markers is a step of its own, with the lines that it lays out again: those of the sheet's other
/// pages come first, and the marker format and the fonts take effect at their own sheets' OK.
template <typename Change>
void ChangeMarkers(CChart& chart, Change&& change) {
    CChartTransaction edit{chart, IDS_FORMAT_DIAGRAM};
    // If the transaction cannot begin, the change is not made at all.
    if (!edit.Begin())
        return;
    change();
    edit.End();
}

/// A sheet that formats a copy of the markers' set; OK gives it to the connectors.
class CMarkerFormatSheet final : public CGrovPropertySheet, public CAttributeApplier {
public:
    CMarkerFormatSheet(CWnd* parent, COffPageConnectors& connectors)
        : CGrovPropertySheet(LoadResString(IDS_MARKER_FORMAT), parent),
          m_connectors(connectors),
          m_working(connectors.GetAttributes()) {}

    void Apply() override {
        // The comparison keeps an OK without any change from adding an empty undo step.
        // ChangeMarkers runs the change before it returns, so capturing by reference is enough.
        if (m_connectors.GetAttributes() != m_working)
            ChangeMarkers(m_connectors.GetChart(), [&] { m_connectors.SetAttributes(m_working); });
    }
    CAttributeSet* GetWorking() { return &m_working; }

private:
    COffPageConnectors& m_connectors;
    // The sheet's pages edit this copy through GetWorking, and the connectors see nothing of it
    // before Apply. The sheet therefore has to outlive its pages.
    CAttributeSet m_working;
};

}  // namespace

COffPageSample::COffPageSample(const CChart& chart, const OffPageOptions& options)
    : m_source(chart.GetOffPageConnectors()), m_options(options) {
    // Without a scratch chart there is no scene, and Draw then stops at the empty object list.
    if (m_scratch.GetChart())
        Build(chart);
}

COffPageSample::~COffPageSample() {
    const ScopedEventsOff eventsOff;
    // The scene's objects are let go here, in the body, while events are still off and the scratch
    // document still exists.
    m_objects.RemoveAll();
}

// Sets up a small chart that resembles the real one: the page layout and defaults first, then the
// markers' look and options, and last the shapes and lines. Events stay off throughout so that
// macros do not hear of the sample.
void COffPageSample::Build(const CChart& chart) {
    const ScopedEventsOff eventsOff;
    CChart& scene = *m_scratch.GetChart();
    CGrovDoc& document = m_scratch.GetDocument();
    scene.GetPageLayout() = chart.GetPageLayout();
    for (const DefaultAttributes role : {DefaultAttributes::Shape, DefaultAttributes::Line})
        document.GetDefaultAttributes(role) = chart.GetDocument().GetDefaultAttributes(role);
    TakeLook();
    Update();

    const CPageLayout& pages = scene.GetPageLayout();
    m_pageEdge = CPageRef{&pages, 0, 0}.GetPageRect().right;
    // The scene is moved so that its x of 1800 falls on the right edge of the first page. The
    // first shape's right side, at 1000, is then 800 before the edge, and the second shape's left
    // side, at 3550, is 1750 beyond it.
    const Point origin{m_pageEdge - kEdgeOffset, 0};
    // The sample uses the chart's current shape class, else the palette's current shape. If
    // neither exists, MakeSampleShape draws a plain rectangle.
    ShapeSource* source = chart.GetCurrentShapeClass();
    if (!source)
        source = Port<PalettePort>::Get().GetCurrentPaletteShape();

    CObjectTransaction edit{scene, kNoUndoLabel};
    // Stopping here leaves m_objects empty, so the preview stays blank.
    if (!edit.Begin())
        return;
    std::vector<Ref<CShape>> shapes;
    for (const Rect& rect : kShapeRects) {
        shapes.push_back(MakeSampleShape(scene, source, rect.Translated(origin)));
        shapes.back()->SetAttributes(chart.GetDocument().GetDefaultAttributes(DefaultAttributes::Shape));
        m_objects.Append(*shapes.back());
    }
    for (std::size_t index = 0; index < m_lines.size(); ++index) {
        CLine& line = scene.CreateLine();
        // The table is constant and relative to x0, so the points are copied before they are
        // moved.
        CPtsArray points = kLinePoints[index];
        for (Point& point : points)
            point += origin;
        line.SetRoutingStyle(RoutingStyle::RightAngle);
        line.SetPoints(points);
        // The ends are attached after the points are set, as each takes its position from the
        // first or last point. Those points must lie on the side named here, or the attachment and
        // the drawn end would disagree.
        line.ConnectSource(
            EndOnSide(*shapes[static_cast<std::size_t>(kLineSources[index])], points.front(), Side::Right));
        line.ConnectDestination(EndOnSide(*shapes[kLineDestination], points.back(), Side::Left));
        m_lines[index] = &line;
        m_objects.Append(line);
    }
    for (CDiagramObject& object : m_objects)
        edit.GetObjects().Append(object);
    edit.End();
    document.GetUndoManager().RemoveAll();
}

// Copies the markers' attributes and both fonts from the real connectors; the options are left to
// Update. It has to be called again after either has been edited, because Draw does not fetch
// them.
void COffPageSample::TakeLook() {
    if (!m_scratch.GetChart())
        return;
    const ScopedEventsOff eventsOff;
    COffPageConnectors& scene = m_scratch.GetChart()->GetOffPageConnectors();
    scene.SetAttributes(m_source.GetAttributes());
    scene.SetLabelFontStyle(m_source.GetLabelFontStyle());
    scene.SetMarkerFontStyle(m_source.GetMarkerFontStyle());
}

void COffPageSample::Update() {
    CChart* const chart = m_scratch.GetChart();
    if (!chart)
        return;
    const ScopedEventsOff eventsOff;
    CObjectTransaction edit{*chart, kNoUndoLabel};
    if (!edit.Begin())
        return;
    // Inside a transaction, so that the scratch chart handles the options as it would a user's
    // change.
    chart->GetOffPageConnectors().SetOptions(m_options);
    edit.End();
    // Draw comes through here at each painting, so the undo steps would pile up if they were not
    // dropped.
    chart->GetDocument().GetUndoManager().RemoveAll();
}

Rect COffPageSample::GetFrame() const {
    // The fixed size is only the least that is shown. Markers and labels may reach beyond the
    // shapes and lines, so the drawn bounds of each object widen it.
    Rect frame = Rect::FromSize({m_pageEdge - kEdgeOffset, 0}, kSceneSize);
    for (const CDiagramObject& object : m_objects)
        frame = frame.Hull(object.GetDrawBounds());
    return frame.Inflated(kFrameMargin);
}

void COffPageSample::Draw(CDrawInfo& info, Rect target) {
    // An empty target would make the scale 0, and the divisions below would then fail.
    if (target.IsEmpty() || m_objects.GetCount() == 0)
        return;
    // The options go in before the frame is measured, since they can change what is drawn and how
    // far it reaches.
    Update();
    // The whole scene fits the target, at one scale across and down.
    const Rect frame = GetFrame();
    // The smaller of the two scales lets the whole frame fit. A frame of 4000 by 950 in a target
    // of 400 by 200 has 0.1 across and about 0.21 down, so 0.1 is taken; the area shown is then
    // 4000 by 2000, with the scene in its middle and 525 free above and below.
    const double scale = std::min(static_cast<double>(target.Width()) / frame.Width(),
                                  static_cast<double>(target.Height()) / frame.Height());
    const Size shown{static_cast<int>(target.Width() / scale), static_cast<int>(target.Height() / scale)};
    const Point centre = frame.Center();
    info.SetLogicalRect(Rect::FromSize(centre - Point{shown.cx / 2, shown.cy / 2}, shown));
    info.SetOutputRect(target);
    // The page edge lies under the lines that cross it.
    if (m_options.showPageBreaks) {
        const CAttributeSet edge{{Attribute::LineColor, kPageEdgeColor},
                                 {Attribute::LineStyle, LineStyle::Solid},
                                 {Attribute::LineWidth, 0}};
        const Point ends[] = {{m_pageEdge, frame.top}, {m_pageEdge, frame.bottom}};
        CreatePolygon(ends, false)->Draw(info, {.attributes = &edge});
    }
    for (CDiagramObject& object : m_objects)
        object.Draw(info);
}

// m_options starts from the connectors' options, and the check boxes change only this member.
// OnApply brings it to the chart through ApplyOptions.
COffPageConnectorsPage::COffPageConnectorsPage(CChart& chart)
    : CPropertyPageGrovEx(kTemplateId),
      m_chart(chart),
      m_connectors(chart.GetOffPageConnectors()),
      m_options(m_connectors.GetOptions()) {}

COffPageConnectorsPage::~COffPageConnectorsPage() = default;

void COffPageConnectorsPage::ApplyOptions() {
    // OnApply calls this whether or not anything was changed; equal options make no undo step.
    if (m_connectors.GetOptions() != m_options)
        ChangeMarkers(m_chart, [&] { m_connectors.SetOptions(m_options); });
}

// With identifier true this edits the label font, otherwise the marker font. The font sheet works
// on a copy, so leaving it without OK changes nothing.
void COffPageConnectorsPage::EditFont(bool identifier) {
    // The connectors take the font at the font sheet's OK, as they take the marker format.
    CFontStyle edited = identifier ? m_connectors.GetLabelFontStyle() : m_connectors.GetMarkerFontStyle();
    CTextFormatTarget target{&m_chart, m_chart.GetDocument(), edited};
    if (DoFormatFontSheet(target, static_cast<int>(FontSheetPage::Font), false, false) != IDOK)
        return;
    SetModified(true);
    // Brings the check boxes into m_options, but the change below sets only the font. The options
    // still wait for OnApply.
    UpdateData(true);
    ChangeMarkers(m_chart, [&] {
        if (identifier)
            m_connectors.SetLabelFontStyle(edited);
        else
            m_connectors.SetMarkerFontStyle(edited);
    });
    // The sample holds its own copy of the fonts and would go on showing the old one. It exists
    // only once the page has been initialised.
    if (m_sample)
        m_sample->TakeLook();
    Repaint();
}

bool COffPageConnectorsPage::OnInitDialog() {
    CPropertyPageGrovEx::OnInitDialog();
    m_sample = std::make_unique<COffPageSample>(m_chart, m_options);
    // The preview gets a bare pointer, so the sample has to be made first and must stay for as
    // long as the preview draws.
    m_preview = std::make_unique<CFormatPreviewCtrl>(m_sample.get());
    m_preview->SubclassDlgItem(IDC_FORMAT_PREVIEW, *this);
    return false;
}

void COffPageConnectorsPage::DoDataExchange(CDataExchange& dx) {
    // The same lines serve both directions: when the page is shown, each value goes to its box and
    // comes back unchanged, and when it is read, the box's state replaces it.
    for (const OptionBox& box : kOptionBoxes) {
        int checked = m_options.*box.option ? 1 : 0;
        DDX_Check(dx, box.control, checked);
        m_options.*box.option = checked != 0;
    }
    // A marker shape other than Circle is shown as a set box and becomes Tag.
    int tag = m_options.markerShape == OffPageMarkerShape::Circle ? 0 : 1;
    DDX_Check(dx, IDC_OFF_PAGE_TAG, tag);
    m_options.markerShape = tag ? OffPageMarkerShape::Tag : OffPageMarkerShape::Circle;
    int numbers = m_options.labelStyle == OffPageLabelStyle::Numbers ? 1 : 0;
    // The two buttons are shown as opposites, and on reading only the letters button decides: set,
    // it gives Letters, and otherwise the style is Numbers.
    int letters = 1 - numbers;
    DDX_Check(dx, IDC_OFF_PAGE_NUMBERS, numbers);
    DDX_Check(dx, IDC_OFF_PAGE_LETTERS, letters);
    m_options.labelStyle = letters ? OffPageLabelStyle::Letters : OffPageLabelStyle::Numbers;
}

void COffPageConnectorsPage::Repaint() const {
    if (m_preview && m_preview->GetSafeHwnd())
        ::InvalidateRect(m_preview->GetSafeHwnd(), nullptr, TRUE);
}

bool COffPageConnectorsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED || IsExchangingData())
        return CPropertyPageGrovEx::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_OFF_PAGE_ENABLED:
    case IDC_OFF_PAGE_SHARE:
    case IDC_OFF_PAGE_BREAKS:
    case IDC_OFF_PAGE_TAG:
    case IDC_OFF_PAGE_LABELS:
    case IDC_OFF_PAGE_NUMBERS:
    case IDC_OFF_PAGE_LETTERS:
        SetModified(true);
        UpdateData(true);
        // The preview needs only a repaint here, because the sample sets its options again each
        // time it draws.
        Repaint();
        return true;
    case IDC_OFF_PAGE_MARKER_FORMAT:
        EditMarkerFormat();
        return true;
    case IDC_OFF_PAGE_LABEL_FONT:
    case IDC_OFF_PAGE_MARKER_FONT:
        EditFont(id == IDC_OFF_PAGE_LABEL_FONT);
        return true;
    default:
        return CPropertyPageGrovEx::OnCommand(wParam, lParam);
    }
}

void COffPageConnectorsPage::EditMarkerFormat() {
    // Declared before the pages, which point into its working set; local objects are destroyed in
    // reverse order, so the pages go first.
    CMarkerFormatSheet sheet{GetSheet(), m_connectors};
    const int size = m_connectors.GetMarkerSize();
    CPreviewSample sample{m_connectors.DrawMarker({size, size}, LineEnd::Source).Get(), {2 * size, 2 * size}};
    // The sample starts with the set the pages edit, so that the first picture shows the markers'
    // present format.
    sample.SetAttributes(*sheet.GetWorking());
    CFillPage fill{sheet.GetWorking(), &sample, &sheet};
    CLinePage line{sheet.GetWorking(), &sample, &sheet, true};
    CShadow3DPage shadow{sheet.GetWorking(), &sheet, &sample};
    sheet.AddPage(fill);
    sheet.AddPage(line);
    sheet.AddPage(shadow);
    // After OK the connectors have the new format, and the scene copies it from them. After a
    // cancel they are unchanged and there is nothing to copy.
    if (sheet.DoModal() == IDOK && m_sample)
        m_sample->TakeLook();
    Repaint();
}

bool COffPageConnectorsPage::OnApply() {
    // Only the options are left to apply here; the marker format and the fonts went to the
    // connectors when their own sheets were closed with OK.
    ApplyOptions();
    return CPropertyPageGrovEx::OnApply();
}

}  // namespace ledgrove
