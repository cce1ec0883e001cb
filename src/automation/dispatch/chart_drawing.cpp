// The chart object's drawing methods: the draw position that they share, shapes from the palettes and from pictures,
// text blocks, connectors, shapes of their own outline, and objects made from files.
#include <algorithm>
#include <cmath>

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/object.h"
#include "automation/dispatch/points.h"
#include "automation/dispatch/preferences.h"
#include "core/app/messages.h"
#include "core/diagramtypes/shapeclasses/connect_points.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/document/doc_defaults.h"
#include "core/document/grov_doc.h"
#include "core/editing/transfer/readers/paste_data_reader.h"
#include "core/lines/commands/connectors.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/text/areas/fit_to_text.h"
#include "core/text/editing/text_blocks.h"
#include "platform/base/com/data_source.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/window.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/geometry/point_list.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/editing_ids.h"
#include "resources/lines_ids.h"
#include "resources/objects_ids.h"
#include "resources/shapes_ids.h"
#include "resources/view_ids.h"
#include "ui/palettes/palette_host.h"
#include "ui/palettes/shape_palette.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

// These numbers are what callers pass and what the document stores. The first four must stay
// consecutive, because SetDrawDirection checks them as a range.
constexpr std::int16_t kDirectionUp = 0;
constexpr std::int16_t kDirectionRight = 1;
constexpr std::int16_t kDirectionDown = 2;
constexpr std::int16_t kDirectionLeft = 3;
constexpr std::int16_t kDirectionNone = 10;

// The measuring system is asked for on each conversion, so the same stored length reads
// differently after a switch between metric and inch units.
double DrawingToUser(std::int32_t units) {
    return AutoInternalToUserUnits(units, AutoIsMetric());
}

/// The length in logical units, when it lies within the drawing's extent either way.
std::optional<std::int32_t> DrawingFromUser(double value) {
    const std::optional<std::int32_t> units = AutoUserUnitsToInternal(value, AutoIsMetric());
    // Negative lengths pass, since spacing may be negative. The right edge is the limit for both
    // axes here; PlaceFromUser adds the tighter tests for a position.
    if (!units || std::abs(*units) > kDrawingBounds.right)
        return std::nullopt;
    return units;
}

/// A place on the drawing.
std::optional<Point> PlaceFromUser(double x, double y) {
    const std::optional<std::int32_t> left = DrawingFromUser(x);
    const std::optional<std::int32_t> top = DrawingFromUser(y);
    // A place must lie on the drawing in both directions, edges included. An x of 0 is accepted
    // and an x of -1 is refused, though DrawingFromUser alone would let -1 through.
    if (!left || !top || *left < 0 || *top < 0 || *left > kDrawingBounds.right || *top > kDrawingBounds.bottom)
        return std::nullopt;
    return Point{*left, *top};
}

// One corner off the drawing refuses the whole rectangle; it is not clipped to the edge.
std::optional<Rect> RectFromUser(double left, double top, double right, double bottom) {
    const std::optional<Point> first = PlaceFromUser(left, top);
    const std::optional<Point> second = PlaceFromUser(right, bottom);
    if (!first || !second)
        return std::nullopt;
    return Rect::FromCorners(*first, *second);
}

// The palettes are reached through the main window, so there is no host while the application has
// no such window. Callers must allow for null.
CShapePaletteHost* MainPaletteHost() {
    CWinApp* application = CWinApp::Get();
    CWnd* main = application ? application->GetMainWnd() : nullptr;
    return main ? FindShapePaletteHost(main->GetSafeHwnd()) : nullptr;
}

/// 0 top, 1 right, 2 bottom, 3 left; anything else lets the connector choose.
Side SideFromScript(const VARIANT& side) {
    // The fallback of -1 matches no case, so an argument that gives no number ends at Side::Any
    // like an unknown one.
    switch (AutoVariantToShort(side, -1)) {
    case 0:
        return Side::Top;
    case 1:
        return Side::Right;
    case 2:
        return Side::Bottom;
    case 3:
        return Side::Left;
    default:
        return Side::Any;
    }
}

/// The objects that a wrapper of this model stands for, on this chart.
CDiagramObject* ObjectOnChart(IDispatch* wrapper, const CChart& chart) {
    // An object on another chart is treated like no object at all, which keeps connectors from
    // joining objects across charts.
    CDiagramObject* object = AutoObjectFromDispatch(wrapper);
    return object && object->GetChart() == &chart ? object : nullptr;
}

/// The points of a list of this model, all on the drawing; nothing when one is not.
std::optional<std::vector<Point>> PointsOnDrawing(IDispatch* points) {
    std::vector<Point> read;
    ReadPointsDispatch(points, read);
    // The test for an empty list is needed on its own, because all_of is true for an empty range.
    // One point off the drawing refuses the whole list.
    if (read.empty() || !std::ranges::all_of(read, [](Point point) { return kDrawingBounds.Contains(point); }))
        return std::nullopt;
    return read;
}

/// The kinds of shapes of their own outline, with the names of their classes.
enum class OutlineKind { Polygon, PolyLine, Rectangle, Ellipse, RoundRect, SmoothPolygon, CurvedLine };

ResourceId OutlineName(OutlineKind kind) {
    switch (kind) {
    case OutlineKind::Polygon:
        return IDS_FIGURE_POLYGON;
    case OutlineKind::PolyLine:
        return IDS_FIGURE_JOINTED_LINE;
    case OutlineKind::Rectangle:
        return IDS_FIGURE_RECTANGLE;
    case OutlineKind::Ellipse:
        return IDS_FIGURE_ELLIPSE;
    case OutlineKind::RoundRect:
        return IDS_FIGURE_ROUNDED_RECTANGLE;
    case OutlineKind::SmoothPolygon:
        return IDS_FIGURE_SMOOTHED_POLYGON;
    case OutlineKind::CurvedLine:
        return IDS_FIGURE_CURVED_LINE;
    }
    // Reached only by a value outside the enumeration, which is possible because DrawOutline casts
    // a plain int to this type.
    return IDS_FIGURE_POLYGON;
}

/// A shape whose class is the outline, added to the chart in one step and made the only selection. Its class joins
/// the library, or an equal one there is used.
CShape* AddOutlineShape(CChart& chart, Ref<CSymbol> outline, OutlineKind kind) {
    // Takes over the outline, wraps it in a shape class, and places a shape of that class where
    // the outline's own coordinates lie. The draw position plays no part. Null comes back when
    // there is no outline, when the transaction cannot begin, or when the chart did not take the
    // shape.
    if (!outline)
        return nullptr;
    CObjectTransaction edit{chart, IDS_UNDO_DRAW_SHAPE};
    if (!edit.Begin())
        return nullptr;
    // The bounds are read only after normalizing, since they give both the size of the class and
    // the position of the shape.
    outline->NormalizeCoordinateSpace();
    const Rect bounds = outline->GetCoordinateSpace();
    const auto entry = MakeRef<CShapeLibEntry>();
    CShapeClass& made = entry->GetShapeClass();
    made.SetName(LoadResString(OutlineName(kind)));
    // The connect points are made from the outline, so this must come before the outline is moved
    // into the class two lines down.
    made.SetConnectPoints(GenerateConnectPoints(outline.Get()));
    made.SetSymbol(std::move(outline));
    made.SetSize(bounds.GetSize());
    entry->SetName(made.GetName());
    // From here on the class kept by the chart's list is used, not the one just made: the list may
    // hand back an equal entry that it already had. Changing the new entry after this point might
    // not reach the shape.
    CShapeClass& kept = chart.GetShapeClassList().AddEntry(*entry).GetShapeClass();

    // This notice and the AfterChange one below form a pair around the change, and no return may
    // come between them.
    chart.UpdateAllViews(ViewHint::BeforeChange);
    const auto shape = MakeRef<CShape>();
    shape->SetShapeClass(&kept);
    shape->SetPosition(CPosition2D{bounds}, PositionChange::Placement);
    shape->SetAttributes(chart.GetDefaultAttributes(DefaultAttributes::Shape));
    shape->SetUseDefaultAttributes(false);
    shape->InitDefaultText(0);
    chart.AddNewShape(*shape);
    shape->SetUseDefaultAttributes(true);
    shape->Recalc();
    chart.UpdateAllViews(ViewHint::AfterChange);
    // Having a chart is the sign that AddNewShape took the shape; only then can it be selected.
    if (shape->GetChart())
        chart.GetSelection().SelectOnly(*shape);
    edit.GetObjects().AddUnique(*shape);
    edit.End();
    // The local reference ends with this function, so the plain pointer is handed out only when
    // the shape belongs to a chart.
    return shape->GetChart() ? shape.Get() : nullptr;
}

/// The next shape's width or height: the current shape class's, else the one that the chart's wrapper keeps.
double NextShapeSide(const CChart* chart, int Size::*side, std::int32_t kept) {
    if (!chart)
        return 0.0;
    // The member pointer picks the side, so one function serves both: &Size::cx reads the width
    // and &Size::cy the height.
    if (ShapeSource* current = chart->GetCurrentShapeClass())
        return DrawingToUser(current->GetShapeDefinition().GetShapeClass().GetSize().*side);
    return DrawingToUser(kept);
}

/// Sets the next shape's width or height: the current shape class's, else the one that the wrapper keeps. A negative
/// length changes nothing.
void SetNextShapeSide(CChart* chart, int Size::*side, std::int32_t& kept, double value) {
    // Conversion comes first, so a length beyond the drawing's extent changes nothing either. Zero
    // is accepted; as a kept length it makes DrawShape fall back to the shape's own size.
    const std::optional<std::int32_t> units = DrawingFromUser(value);
    if (!chart || !units || *units < 0)
        return;
    if (ShapeSource* current = chart->GetCurrentShapeClass()) {
        CShapeClass& shapeClass = current->GetShapeDefinition().GetShapeClass();
        // The size is copied and one side replaced, so setting the width leaves the height alone.
        // The new size goes into the current shape class itself, not into the wrapper.
        Size size = shapeClass.GetSize();
        size.*side = *units;
        shapeClass.SetSize(size);
    } else {
        kept = *units;
    }
}

}  // namespace

// Moves the draw position one step on after a shape or text block has been drawn. It is const
// because the position lives in the document's options and not in this wrapper, so wrappers of the
// same document share it.
void CAutoChart::AdvanceDrawPosition() const {
    CGrovDoc* document = GetDocument();
    if (!document)
        return;
    DrawingState& state = document->GetOptions().drawing;
    // Only the direction decides the sign. A spacing of -200 with direction left still moves left
    // by 200, not right.
    const std::int32_t dx = std::abs(state.spacing.cx);
    const std::int32_t dy = std::abs(state.spacing.cy);
    switch (state.direction) {
    case kDirectionUp:
        state.position.y -= dy;
        break;
    case kDirectionRight:
        state.position.x += dx;
        break;
    case kDirectionDown:
        state.position.y += dy;
        break;
    case kDirectionLeft:
        state.position.x -= dx;
        break;
    default:
        // With direction 10 the position stays put, and successive shapes land on the same spot.
        return;
    }
    // The step stops at the drawing's edge. From x = 50, a step of 200 to the left gives -150,
    // which becomes 0; further steps left then stay at 0.
    state.position.x = std::clamp(state.position.x, 0, kDrawingBounds.right);
    state.position.y = std::clamp(state.position.y, 0, kDrawingBounds.bottom);
}

// The routing style is not read from the chart, which is only checked for being there. 0 therefore
// means either no chart or a style that has none of the four codes.
std::int16_t CAutoChart::GetCurrentLineRouting() const {
    if (!GetChart())
        return 0;
    switch (kCurrentRoutingStyle) {
    case RoutingStyle::RightAngle:
        return 1;
    case RoutingStyle::Curved:
        return 2;
    case RoutingStyle::OrgChart:
        return 3;
    case RoutingStyle::CauseAndEffect:
        return 4;
    default:
        return 0;
    }
}

std::string CAutoChart::GetCurrentShape() const {
    const CChart* chart = GetChart();
    // The name comes from the chart's current shape class, which can be missing even when there is
    // a chart; the result is then empty.
    ShapeSource* current = chart ? chart->GetCurrentShapeClass() : nullptr;
    return current ? current->GetShapeDefinition().GetShapeClass().GetName() : std::string{};
}

void CAutoChart::SetCurrentShape(const std::string& value) {
    if (CShapePaletteHost* host = MainPaletteHost(); host && host->SelectShapeByName(value, true))
        host->GetCurrentPaletteShape();
}

std::string CAutoChart::GetCurrentShapePalette() const {
    const CShapePaletteHost* host = MainPaletteHost();
    const CShapePalette* palette = host ? host->GetCurrentPalette() : nullptr;
    return palette ? palette->GetSubject() : std::string{};
}

void CAutoChart::SetCurrentShapePalette(const std::string& value) {
    // The palettes are shown only once the one asked for has been opened, so a failed path does
    // not bring up the palette windows.
    if (CShapePaletteHost* host = MainPaletteHost(); host && host->OpenPaletteByPath(value, false, GetDocument()))
        host->ShowPalettes(true);
}

std::int16_t CAutoChart::GetDrawDirection() const {
    const CGrovDoc* document = GetDocument();
    return document ? document->GetOptions().drawing.direction : 0;
}

void CAutoChart::SetDrawDirection(std::int16_t value) {
    CGrovDoc* document = GetDocument();
    // Only 0 to 3 and 10 are stored; 4 to 9, negative numbers and anything above 10 leave the
    // direction as it was.
    if (!document || !((value >= kDirectionUp && value <= kDirectionLeft) || value == kDirectionNone))
        return;
    document->GetOptions().drawing.direction = value;
}

double CAutoChart::GetDrawPositionX() const {
    const CGrovDoc* document = GetDocument();
    return document ? DrawingToUser(document->GetOptions().drawing.position.x) : 0.0;
}

void CAutoChart::SetDrawPositionX(double value) {
    CGrovDoc* document = GetDocument();
    if (!document)
        return;
    // The 0 fills the other coordinate with a value that is on the drawing, so only x decides
    // whether the position is accepted. y keeps its stored value.
    if (const std::optional<Point> place = PlaceFromUser(value, 0))
        document->GetOptions().drawing.position.x = place->x;
}

double CAutoChart::GetDrawPositionY() const {
    const CGrovDoc* document = GetDocument();
    return document ? DrawingToUser(document->GetOptions().drawing.position.y) : 0.0;
}

void CAutoChart::SetDrawPositionY(double value) {
    CGrovDoc* document = GetDocument();
    if (!document)
        return;
    // As with x, the other coordinate is a filler, and a value off the drawing leaves the position
    // unchanged.
    if (const std::optional<Point> place = PlaceFromUser(0, value))
        document->GetOptions().drawing.position.y = place->y;
}

double CAutoChart::GetDrawSpacingX() const {
    const CGrovDoc* document = GetDocument();
    return document ? DrawingToUser(document->GetOptions().drawing.spacing.cx) : 0.0;
}

void CAutoChart::SetDrawSpacingX(double value) {
    CGrovDoc* document = GetDocument();
    const std::optional<std::int32_t> units = DrawingFromUser(value);
    // The sign is stored and read back as given, although AdvanceDrawPosition uses only the
    // amount.
    if (document && units)
        document->GetOptions().drawing.spacing.cx = *units;
}

double CAutoChart::GetDrawSpacingY() const {
    const CGrovDoc* document = GetDocument();
    return document ? DrawingToUser(document->GetOptions().drawing.spacing.cy) : 0.0;
}

void CAutoChart::SetDrawSpacingY(double value) {
    CGrovDoc* document = GetDocument();
    const std::optional<std::int32_t> units = DrawingFromUser(value);
    if (document && units)
        document->GetOptions().drawing.spacing.cy = *units;
}

// The four accessors for the next shape's size share the two helpers above. They read and write
// the current shape class when there is one and this wrapper's own members otherwise, so a value
// read back can change when another shape becomes current.
double CAutoChart::GetNextShapeHeight() const {
    return NextShapeSide(GetChart(), &Size::cy, m_nextShapeHeight);
}

void CAutoChart::SetNextShapeHeight(double value) {
    SetNextShapeSide(GetChart(), &Size::cy, m_nextShapeHeight, value);
}

double CAutoChart::GetNextShapeWidth() const {
    return NextShapeSide(GetChart(), &Size::cx, m_nextShapeWidth);
}

void CAutoChart::SetNextShapeWidth(double value) {
    SetNextShapeSide(GetChart(), &Size::cx, m_nextShapeWidth, value);
}

void CAutoChart::SetAutoGrow(bool value) {
    // The flag is kept in this wrapper and not in the document; without a chart the call is
    // ignored.
    if (GetChart())
        m_autoGrow = value;
}

// Draws at the shared draw position and then moves it on. A plain name is first tried as a
// selection in the palettes, then looked up by FindPaletteShape; a path goes straight to the
// lookup. With no name, no palettes or no match, the chart is asked to draw with a null source and
// a zero size.
ComPtr<IDispatch> CAutoChart::DrawShape(const VARIANT& shape) {
    CChart* chart = GetChart();
    if (!chart)
        return CAutoObject::NewEmpty();
    const std::string name = AutoVariantPeekString(shape);
    ShapeSource* source = nullptr;
    // Declared out here because source may point into this reader, which must live until the chart
    // has drawn the shape.
    std::unique_ptr<CPasteDataReader> found;
    Size size;
    CShapePaletteHost* host = MainPaletteHost();
    if (!name.empty() && host) {
        // The search starts at the second character, so a leading backslash alone does not make a
        // path: "\Box" is tried as a name, while "Flow\Box" is a path.
        const bool isPath = name.find('\\', 1) != std::string::npos;
        if (!isPath && host->SelectShapeByName(name, true)) {
            source = &host->GetCurrentPaletteShape();
        } else if ((found = host->FindPaletteShape(name))) {
            source = found.get();
            const Size own = found->GetShapeDefinition().GetShapeClass().GetSize();
            // Each side is chosen separately, and 0 means not set. With a kept width of 300, a
            // kept height of 0 and a shape of 200 by 100, the result is 300 by 100.
            size = {m_nextShapeWidth != 0 ? m_nextShapeWidth : own.cx,
                    m_nextShapeHeight != 0 ? m_nextShapeHeight : own.cy};
        }
    }
    const Point place = GetDocument()->GetOptions().drawing.position;
    CShape* drawn = chart->DrawShape(place, source, size);
    if (!drawn)
        return CAutoObject::NewEmpty();
    RefreshViews();
    ComPtr<IDispatch> wrapper = CAutoObject::GetObjectDispatch(drawn);
    // The position moves only after a successful drawing, so a failed call leaves no gap. Starting
    // at x = 100 with a spacing of 200 to the right, two shapes land at 100 and 300.
    AdvanceDrawPosition();
    return wrapper;
}

// Selects the shape by its number and leaves the drawing, and the advance of the draw position, to
// DrawShape.
ComPtr<IDispatch> CAutoChart::DrawShapeByID(std::int32_t id) {
    CShapePaletteHost* host = MainPaletteHost();
    if (!GetChart() || !host)
        return nullptr;
    if (host->SelectShapeByID(static_cast<std::uint32_t>(id)))
        host->GetCurrentPaletteShape();
    // The empty argument carries no name, so DrawShape makes no search of its own. This call is
    // made even when no shape has the number.
    return DrawShape(Variant{});
}

// Turns a metafile from the data object into a shape. The chart draws a shape without a source
// first, and that shape is then given a class made from the picture. Every failure returns an
// empty wrapper and leaves the draw position where it was.
ComPtr<IDispatch> CAutoChart::DrawShape2(IUnknown* data, const VARIANT& /*reserved1*/, const VARIANT& /*reserved2*/) {
    CChart* chart = GetChart();
    const ComPtr<IDataObject> offered = QueryAs<IDataObject>(data);
    if (!chart || !offered)
        return CAutoObject::NewEmpty();
    const std::optional<MetafilePicture> picture = GetMetafilePicture(*offered);
    if (!picture || picture->bits.empty())
        return CAutoObject::NewEmpty();
    // The picture's extents are in HIMETRIC, hundredths of a millimetre, and must become logical
    // units before they can size a shape.
    const Size size = CDrawInfo::HIMETRICtoLP(Size{picture->xExt, picture->yExt});
    Ref<CSymbol> graphic = CreateFromMetafile(picture->bits, size);
    if (!graphic)
        return CAutoObject::NewEmpty();
    CShape* drawn = chart->DrawShape(GetDocument()->GetOptions().drawing.position, nullptr, size);
    if (!drawn)
        return CAutoObject::NewEmpty();
    const auto entry = MakeRef<CShapeLibEntry>();
    CShapeClass& made = entry->GetShapeClass();
    // The size is read from the graphic before the graphic is moved into the class on the next
    // line.
    made.SetSize(graphic->GetCoordinateSpace().GetSize());
    made.SetSymbol(std::move(graphic));
    // The class is taken from the entry that the chart's list returns, as in AddOutlineShape, so
    // the shape refers to what the list holds.
    drawn->SetShapeClass(&chart->GetShapeClassList().AddEntry(*entry).GetShapeClass());
    ComPtr<IDispatch> wrapper = CAutoObject::GetObjectDispatch(drawn);
    RefreshViews();
    AdvanceDrawPosition();
    // The shape got its class after it was drawn, so what it worked out before that has to be
    // worked out again.
    drawn->Recalc();
    return wrapper;
}

// Embeds the file, or links to it, as an OLE object placed by the view and not at the draw
// position. Without a chart or a view an empty wrapper comes back silently, while a file that
// cannot be used also shows a message.
ComPtr<IDispatch> CAutoChart::InsertObjectFromFile(const std::string& path, const VARIANT& displayAsIcon,
                                                   const VARIANT& link) {
    const bool icon = AutoVariantToBool(displayAsIcon, FALSE) != FALSE;
    const bool linked = AutoVariantToBool(link, FALSE) != FALSE;
    CChart* chart = GetChart();
    CGrovView* view = FindChartView();
    if (!chart || !view)
        return CAutoObject::NewEmpty();
    const auto refuse = [] {
        ShowMessageById(IDS_INSERT_OBJECT_FAILED);
        return CAutoObject::NewEmpty();
    };
    // Only a file makes an object: a folder or a name that finds nothing is refused.
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so it is tested by itself to tell a missing file
    // from a folder.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return refuse();
    const auto object = MakeRef<COleObject>(GetDocument());
    // The item gets a provisional place here, because its real size is known only after the file
    // has been loaded.
    object->SetRect(view->GetInsertRect());
    CGrovCntrItem& item = *object->GetItem();
    try {
        if (linked)
            item.CreateLinkFromFile(path);
        else
            item.CreateFromFile(path);
    } catch (const CException&) {
        return refuse();
    }
    // Creation can end without an exception and still give no object, so this is checked as well.
    if (!item.GetOleObject())
        return refuse();
    // The aspect is set before the extent is fetched, since an icon and the full content have
    // different sizes.
    if (icon)
        item.SetDrawAspect(DVASPECT_ICON);
    item.UpdateExtent();
    const std::optional<Size> extent = item.GetExtent();
    const Size own = extent ? CDrawInfo::HIMETRICtoLP(*extent) : Size{};
    // The object's own size is used only when both sides are positive. An unknown extent became an
    // empty size above, and so takes the view's default place.
    const Rect place = own.cx > 0 && own.cy > 0 ? view->GetInsertRect(own) : view->GetInsertRect();
    // The object joins the chart only now, after the last point of refusal, so a file that fails
    // leaves nothing behind on the chart.
    chart->AddObject(*object);
    object->SetRect(place);
    object->Redraw();
    return CAutoObject::GetObjectDispatch(object.Get());
}

// Creates the block at the draw position inside one undoable step, fits it to its text, and moves
// the position on.
ComPtr<IDispatch> CAutoChart::DrawTextBlock(const std::string& text) {
    CChart* chart = GetChart();
    if (!chart)
        return CAutoObject::NewEmpty();
    CObjectTransaction edit{*chart, IDS_UNDO_TEXT};
    if (!edit.Begin())
        return CAutoObject::NewEmpty();
    CTextBlock* block = CreateTextBlockAt(*chart, GetDocument()->GetOptions().drawing.position);
    if (!block) {
        // The transaction has begun, so this early return has to end it too.
        edit.End();
        return CAutoObject::NewEmpty();
    }
    block->InitDefaultText(0);
    block->SetText(0, text, false);
    block->Recalc();
    // Fitting comes after the text is set and the block recalculated, because it measures that
    // text.
    FitObjectToText(*block, FitMode::Auto, false);
    edit.GetObjects().AddUnique(*block);
    ComPtr<IDispatch> wrapper = CAutoObject::GetObjectDispatch(block);
    AdvanceDrawPosition();
    edit.End();
    return wrapper;
}

// Both objects must be on this chart, or an empty wrapper is returned before a transaction is
// begun. The line's ends come from the objects, so the draw position is neither used nor moved
// here.
ComPtr<IDispatch> CAutoChart::DrawLine(IDispatch* from, IDispatch* to, const VARIANT& fromSide, const VARIANT& toSide) {
    CChart* chart = GetChart();
    CDiagramObject* source = chart ? ObjectOnChart(from, *chart) : nullptr;
    CDiagramObject* destination = chart ? ObjectOnChart(to, *chart) : nullptr;
    if (!source || !destination)
        return CAutoObject::NewEmpty();
    CChartTransaction edit{*chart, IDS_UNDO_NEW_CONNECTOR};
    if (!edit.Begin())
        return CAutoObject::NewEmpty();
    CLine& line = DrawConnector(*chart, *source, *destination, SideFromScript(fromSide), SideFromScript(toSide));
    ComPtr<IDispatch> wrapper = CAutoObject::GetObjectDispatch(&line);
    edit.End();
    return wrapper;
}

// The free end starts at the draw position and the other end attaches to the object. The position
// is not moved on afterwards, so several calls draw lines that fan out from one point.
ComPtr<IDispatch> CAutoChart::DrawLineToOneObject(IDispatch* to, const VARIANT& side) {
    CChart* chart = GetChart();
    CDiagramObject* destination = chart ? ObjectOnChart(to, *chart) : nullptr;
    if (!destination)
        return CAutoObject::NewEmpty();
    CChartTransaction edit{*chart, IDS_UNDO_NEW_CONNECTOR};
    if (!edit.Begin())
        return CAutoObject::NewEmpty();
    CLine& line =
        DrawConnectorToObject(*chart, *destination, GetDocument()->GetOptions().drawing.position, SideFromScript(side));
    ComPtr<IDispatch> wrapper = CAutoObject::GetObjectDispatch(&line);
    edit.End();
    return wrapper;
}

// Draws from the draw position to the given place and makes that place the new position, so calls
// can be chained. From (100, 100), calls with (300, 100) and (300, 200) draw two lines that meet
// at (300, 100). Failure gives null here, not an empty wrapper as in DrawLine.
ComPtr<IDispatch> CAutoChart::DrawFreeLine(double x, double y) {
    CChart* chart = GetChart();
    const std::optional<Point> end = PlaceFromUser(x, y);
    if (!chart || !end)
        return nullptr;
    CChartTransaction edit{*chart, IDS_UNDO_NEW_CONNECTOR};
    if (!edit.Begin())
        return nullptr;
    // A reference and not a copy, so that the assignment at the end reaches the document's
    // options.
    Point& position = GetDocument()->GetOptions().drawing.position;
    CLine& line = DrawFreeConnector(*chart, position, *end);
    ComPtr<IDispatch> wrapper = CAutoObject::GetObjectDispatch(&line);
    edit.End();
    RefreshViews();
    // The position takes the line's end directly; spacing and direction have no part in it. It
    // must follow the drawing, which needs the old value as its start.
    position = *end;
    return wrapper;
}

ComPtr<IDispatch> CAutoChart::ImportShape(const std::string& /*path*/) {
    if (CChart* chart = GetChart()) {
        chart->GetSelection().DeselectAll();
        RefreshViews();
    }
    return CAutoObject::NewEmpty();
}

// The common end of the outline methods. The kind travels as an int because its enumeration is
// local to this source file. The views are refreshed even when no shape was made, and the result
// is then null.
ComPtr<IDispatch> CAutoChart::DrawOutline(Ref<CSymbol> outline, int kind) {
    CChart* chart = GetChart();
    CShape* shape = chart ? AddOutlineShape(*chart, std::move(outline), static_cast<OutlineKind>(kind)) : nullptr;
    RefreshViews();
    return shape ? CAutoObject::GetObjectDispatch(shape) : nullptr;
}

ComPtr<IDispatch> CAutoChart::DrawPolygon(IDispatch* points) {
    // The points are absolute places on the drawing, so the polygon lands where they lie and the
    // draw position does not matter.
    const std::optional<std::vector<Point>> read = PointsOnDrawing(points);
    return GetChart() && read ? DrawOutline(CreatePolygon(*read, true), static_cast<int>(OutlineKind::Polygon))
                              : nullptr;
}

ComPtr<IDispatch> CAutoChart::DrawPolyLine(IDispatch* points) {
    const std::optional<std::vector<Point>> read = PointsOnDrawing(points);
    // The false leaves the outline open, which is the only difference in shape from DrawPolygon;
    // the kind also gives the class another name.
    return GetChart() && read ? DrawOutline(CreatePolygon(*read, false), static_cast<int>(OutlineKind::PolyLine))
                              : nullptr;
}

ComPtr<IDispatch> CAutoChart::DrawRectangle(double left, double top, double right, double bottom) {
    const std::optional<Rect> box = RectFromUser(left, top, right, bottom);
    // The box is dereferenced only after the test, so a corner off the drawing ends in null
    // without an outline being made.
    return GetChart() && box ? DrawOutline(CreateRectangle(*box), static_cast<int>(OutlineKind::Rectangle)) : nullptr;
}

ComPtr<IDispatch> CAutoChart::DrawEllipse(double left, double top, double right, double bottom) {
    const std::optional<Rect> box = RectFromUser(left, top, right, bottom);
    // The box bounds the ellipse: its corners are not points on the curve.
    return GetChart() && box ? DrawOutline(CreateEllipse(*box), static_cast<int>(OutlineKind::Ellipse)) : nullptr;
}

ComPtr<IDispatch> CAutoChart::DrawRoundRect(double left, double top, double right, double bottom) {
    const std::optional<Rect> box = RectFromUser(left, top, right, bottom);
    if (!GetChart() || !box)
        return nullptr;
    // The rounding is three quarters of the shorter side, as a 16-bit length.
    const auto rounding = static_cast<std::int16_t>(0.75 * std::min(box->Width(), box->Height()));
    // For a box of 400 by 200 the shorter side is 200, so the rounding passed is 150.
    return DrawOutline(CreateRectangle(*box, rounding), static_cast<int>(OutlineKind::RoundRect));
}

ComPtr<IDispatch> CAutoChart::DrawSmoothPolygon(IDispatch* points) {
    const std::optional<std::vector<Point>> read = PointsOnDrawing(points);
    // Fewer than three points enclose no area, so they are refused here, whereas DrawCurvedLine
    // accepts them.
    if (!GetChart() || !read || read->size() < 3)
        return nullptr;
    // Both flags are true because the curve must be computed as a closed one and also drawn
    // closed; they have to agree.
    return DrawOutline(CreatePolyBezier(CurveToBezier(*read, true), true),
                       static_cast<int>(OutlineKind::SmoothPolygon));
}

// Takes any number of points from one up, all on the drawing. With two points the outline is an
// open polygon, as DrawPolyLine would make it, but the class still gets the curved line's name.
ComPtr<IDispatch> CAutoChart::DrawCurvedLine(IDispatch* points) {
    const std::optional<std::vector<Point>> read = PointsOnDrawing(points);
    if (!GetChart() || !read)
        return nullptr;
    // Through three points or more a curve; through fewer a straight line.
    Ref<CSymbol> outline =
        read->size() > 2 ? CreatePolyBezier(CurveToBezier(*read, false), false) : CreatePolygon(*read, false);
    return DrawOutline(std::move(outline), static_cast<int>(OutlineKind::CurvedLine));
}

}  // namespace ledgrove
