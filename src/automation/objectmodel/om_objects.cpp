// The objects of a diagram: numbered access, enumeration and the adders of shapes and connectors.
#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_connector.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_graphic_link.h"
#include "automation/objectmodel/om_legend.h"
#include "automation/objectmodel/om_library_entry.h"
#include "automation/objectmodel/om_ole_object.h"
#include "automation/objectmodel/om_selection.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_text_block.h"
#include "automation/objectmodel/om_variants.h"
#include "automation/objectmodel/om_view.h"
#include "core/app/grov_app.h"
#include "core/data/legend/legend.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/editing/transfer/readers/paste_data_reader.h"
#include "core/lines/commands/connectors.h"
#include "core/lines/geometry/sides.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/ports/palette_port.h"
#include "core/ports/port.h"
#include "core/text/editing/text_blocks.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/lines_ids.h"
#include "resources/objects_ids.h"
#include "resources/view_ids.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

/// The side of an object whose server gives no size, as the editor's Insert Object takes it.
constexpr int kDefaultOleSide = 480;

/// The icon picture of a file: a block that holds a metafile.
void FreeIconPicture(HGLOBAL picture) {
    if (const auto* held = static_cast<const METAFILEPICT*>(::GlobalLock(picture))) {
        ::DeleteMetaFile(held->hMF);
        ::GlobalUnlock(picture);
    }
    ::GlobalFree(picture);
}

/// The model's routing codes: direct, right angle, curved, organisation chart, cause and effect, lightning bolt.
constexpr RoutingStyle kAddedRoutings[] = {RoutingStyle::Direct,         RoutingStyle::RightAngle,
                                           RoutingStyle::Curved,         RoutingStyle::OrgChart,
                                           RoutingStyle::CauseAndEffect, RoutingStyle::LightningBolt};

/// The diagram object of the chart that a wrapper of this model stands for; null for none. IDE_OM_BAD_ARGUMENT, with
/// the argument's place, for a wrapper of anything else.
CDiagramObject* ObjectOfChart(IUnknown* wrapper, const CChart& chart, int place) {
    if (!wrapper)
        return nullptr;
    const ComPtr<IOmLink> link = QueryAs<IOmLink>(wrapper);
    const COmLinkBase* base = link ? static_cast<const COmLinkBase*>(link.Get()) : nullptr;
    const std::optional<NativeObject> native = base && !base->IsOwnerGone() ? base->DescribeNative() : std::nullopt;
    CDiagramObject* object = native ? native->object : nullptr;
    if (!object || object->GetChart() != &chart)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {static_cast<DWORD_PTR>(place)});
    return object;
}

/// One end as the caller gives it: an object, a point, or both.
struct EndRequest {
    CDiagramObject* object = nullptr;
    std::optional<Point> point;
    Side side = Side::Any;
    /// On a shape, the end keeps its offset along its side, as the connector tool's end does with Ctrl held; else it
    /// keeps its place in the shape's frame.
    bool onSide = false;
};

EndRequest DescribeEnd(IUnknown* wrapper, const CChart& chart, int place, std::int32_t side, std::int32_t sidePoint,
                       std::int32_t x, std::int32_t y) {
    EndRequest end{.object = ObjectOfChart(wrapper, chart, place), .onSide = sidePoint != 0};
    if (x != -1 && y != -1)
        end.point = Point{x, y};
    if (!end.object && !end.point)
        ThrowOmError(IDE_OM_CREATE_FAILED);
    end.side = side >= 1 && side <= 4 ? static_cast<Side>(side) : Side::Any;
    return end;
}

/// What the sides are chosen between: the object's bounds, or the square that reaches an eighth of an inch around the
/// point.
Rect EndArea(const EndRequest& end) {
    if (end.object)
        return end.object->GetBounds();
    constexpr int kReach = kUnitsPerInch / 8;
    return {end.point->x - kReach, end.point->y - kReach, end.point->x + kReach, end.point->y + kReach};
}

/// An end on its object leaves at the connect point of its side nearest the point given, or at the side's own; a
/// free end leaves the point toward its side.
CLineEndInfo EndInfo(const EndRequest& end, Side side) {
    if (!end.object)
        return CLineEndInfo{.point = *end.point, .side = side};
    CLineEndInfo info = AttachAtSide(*end.object, side);
    const CShape* shape = end.object->AsShape();
    if (const auto found = end.point && shape ? shape->FindConnectPoint(*end.point, side) : std::nullopt) {
        info.point = found->page;
        info.attachData = found->frame;
        info.kind = found->isClassPoint ? AttachKind::InFrame : AttachKind::OnSide;
    }
    return info;
}

/// How an end that found its point on a shape holds on there.
void HoldOn(CLineEndInfo& end, const EndRequest& asked) {
    if (end.object && end.object->AsShape() && (end.kind == AttachKind::InFrame || end.kind == AttachKind::OnSide))
        end.kind = asked.onSide ? AttachKind::OnSide : AttachKind::InFrame;
}

/// Sides that are not given are chosen between the two ends' areas; a side given stands.
LineEnds EndsWithPoints(const EndRequest& from, const EndRequest& to) {
    Side leave = from.side;
    Side enter = to.side;
    if (leave == Side::Any || enter == Side::Any) {
        const ConnectionSides sides = ChooseConnectionSides(EndArea(from), EndArea(to));
        leave = leave == Side::Any ? sides.leave : leave;
        enter = enter == Side::Any ? sides.enter : enter;
    }
    return {EndInfo(from, leave), EndInfo(to, enter)};
}

}  // namespace

ComPtr<IOmObject> COmObjects::GetItem(const VARIANT& index) const {
    std::int32_t number = 0;
    if (!VariantToLong(index, number) || number < 1)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    for (CDiagramObject& object : CObjectIterator{Native(), LayerMode::All, true}) {
        if (--number == 0) {
            ComPtr<IOmObject> wrapper;
            ThrowIfFailed(GetOmObject(&object, kOmModelVersion, wrapper.Put()));
            return wrapper;
        }
    }
    ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
}

ComPtr<IUnknown> COmObjects::GetNewEnum() const {
    return MakeObjectEnumerator(CObjectIterator{Native(), LayerMode::All, true}, [&](CDiagramObject& object) {
        ComPtr<IOmObject> wrapper;
        ThrowIfFailed(GetOmObject(&object, kOmModelVersion, wrapper.Put()));
        return wrapper;
    });
}

ComPtr<IOmShape> COmObjects::AddShape(std::int32_t x, std::int32_t y, IUnknown* entry, bool snap) {
    CChart& chart = Native();
    // A library entry is drawn from a copy of its own, whatever palette or library it belongs to; anything else given
    // in its place is refused. A palette's entry comes with its catalogue data, which gives the shape what a drop of
    // the same entry would: the texts, fields and properties beside the definition.
    std::unique_ptr<ShapeSource> given;
    if (entry) {
        const COmLibraryEntry* library = LibraryEntryBehind(entry);
        if (!library)
            ThrowOmError(IDE_OM_BAD_ARGUMENT, {3});
        Ref<CShapeLibEntry> copy = library->GetEntry().Clone(&chart.GetDocument(), NewGuid::No, WithProject::Yes);
        const ComPtr<IDataObject> data = QueryAs<IDataObject>(library->GetDataInterface());
        given = data ? CreateEntryDataReader(std::move(copy), *data)
                     : std::make_unique<LibraryShapeSource>(std::move(copy));
    }
    ShapeSource* source = given ? given.get() : chart.GetCurrentShapeClass();
    if (!source)
        source = Port<PalettePort>::Get().GetCurrentPaletteShape();
    if (!source)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {3});
    Point centre{x, y};
    if (snap)
        centre = SnapToGrid(chart.GetGrid(), centre);
    CShape* shape = chart.DrawShape(centre, source);
    ComPtr<IOmShape> wrapper;
    if (shape)
        ThrowIfFailed(GetOmShape(shape, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

ComPtr<IOmConnector> COmObjects::AddConnector(std::int32_t routing, std::int32_t, IUnknown* source,
                                              std::int32_t sourceSide, std::int32_t sourceSidePoint,
                                              std::int32_t sourceX, std::int32_t sourceY, IUnknown* destination,
                                              std::int32_t destinationSide, std::int32_t destinationSidePoint,
                                              std::int32_t destinationX, std::int32_t destinationY) {
    CChart& chart = Native();
    const EndRequest from = DescribeEnd(source, chart, 3, sourceSide, sourceSidePoint, sourceX, sourceY);
    const EndRequest to =
        DescribeEnd(destination, chart, 8, destinationSide, destinationSidePoint, destinationX, destinationY);
    // -1, the application's default routing, is direct, as are the codes that name no routing.
    RoutingStyle style = RoutingStyle::Direct;
    if (routing >= 0 && routing < std::ssize(kAddedRoutings))
        style = kAddedRoutings[routing];
    CChartTransaction edit{chart, IDS_UNDO_NEW_CONNECTOR};
    if (!edit.Begin())
        return nullptr;
    LineEnds ends = from.object && to.object && !from.point && !to.point
                        ? FillEndsBetweenObjects(*from.object, *to.object, from.side, to.side)
                        : EndsWithPoints(from, to);
    HoldOn(ends.source, from);
    HoldOn(ends.destination, to);
    CLine& line = CreateConnector(chart, ends, style);
    line.Recalc();
    ComPtr<IOmConnector> wrapper;
    const HRESULT made = GetOmConnector(&line, kOmModelVersion, wrapper.Put());
    edit.End();
    ThrowIfFailed(made);
    return wrapper;
}

ComPtr<IOmTextBlock> COmObjects::AddTextBlock(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                              const std::string& text, bool snap) {
    return AddBlock(x, y, width, height, snap, nullptr, &text);
}

ComPtr<IOmTextBlock> COmObjects::AddGraphic(IUnknown* graphic, std::int32_t x, std::int32_t y, std::int32_t width,
                                            std::int32_t height, bool snap) {
    const CSymbol* given = GetSymbolOfGraphic(graphic);
    if (!given) {
        ComPtr<IOmTextBlock> wrapper;
        ThrowIfFailed(GetOmTextBlock(nullptr, kOmModelVersion, wrapper.Put()));
        return wrapper;
    }
    return AddBlock(x, y, width, height, snap, given->Duplicate(), nullptr);
}

ComPtr<IOmTextBlock> COmObjects::AddBlock(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                          bool snap, Ref<CSymbol> symbol, const std::string* text) {
    CChart& chart = Native();
    ComPtr<IOmTextBlock> wrapper;
    CObjectTransaction edit{chart, IDS_UNDO_TEXT};
    if (!edit.Begin()) {
        ThrowIfFailed(GetOmTextBlock(nullptr, kOmModelVersion, wrapper.Put()));
        return wrapper;
    }
    // Worked out in 64 bits: a corner or a side beyond the drawing stops at its last coordinate, as the object's own
    // SetPosition does.
    Point corner{ClampToCoordinates(std::int64_t{x} - width / 2), ClampToCoordinates(std::int64_t{y} - height / 2)};
    if (snap)
        corner = SnapToGrid(chart.GetGrid(), corner);
    const Size size{width == -1 ? kUnitsPerInch : ClampToCoordinates(width),
                    height == -1 ? kUnitsPerInch : ClampToCoordinates(height)};
    CTextBlock* block = nullptr;
    if (symbol) {
        // A block that draws the graphic, which it holds as a copy of its own.
        const Ref<CTextBlock> made = MakeRef<CTextBlock>(std::move(symbol));
        chart.AddObject(*made);
        made->SetPosition(CPosition2D{Rect::FromSize(corner, size)}, PositionChange::Placement);
        block = made->GetChart() ? made.Get() : nullptr;
    } else {
        block = CreateTextBlockAt(chart, corner, size);
    }
    if (block) {
        edit.GetObjects().AddUnique(*block);
        block->InitDefaultText(0);
        if (text)
            block->SetText(0, *text, false);
        block->Recalc();
    }
    const HRESULT made = GetOmTextBlock(block, kOmModelVersion, wrapper.Put());
    edit.End();
    ThrowIfFailed(made);
    return wrapper;
}

ComPtr<IOmSelection> COmObjects::GetAllObjects() const {
    CChart& chart = Native();
    ComPtr<IOmSelection> selection;
    ThrowIfFailed(
        MakeOmSelection(std::make_unique<CSelection>(chart.GetAllObjects()), kOmModelVersion, selection.Put()));
    return selection;
}

ComPtr<IOmLegend> COmObjects::AddLegend(std::int32_t x, std::int32_t y) {
    CChart& chart = Native();
    CObjectTransaction edit{chart, IDS_UNDO_INSERT_LEGEND};
    // A busy undo manager: a failure without error information.
    if (!edit.Begin())
        ThrowOmResultOnly(E_UNEXPECTED);
    const auto legend = MakeRef<CLegend>();
    chart.AddObject(*legend);
    ComPtr<IOmLegend> wrapper;
    if (legend->GetChart()) {
        edit.GetObjects().AddUnique(*legend);
        legend->SetPosition(CPosition2D{x, y, 1, 1, 0}, PositionChange::Placement);
        legend->Redraw();
        ThrowIfFailed(GetOmLegend(legend.Get(), kOmModelVersion, wrapper.Put()));
    }
    edit.End();
    return wrapper;
}

ComPtr<IOmOleObject> COmObjects::AddOleObject(const std::string& file, std::int32_t, std::int32_t, bool displayAsIcon,
                                              bool link) {
    CChart& chart = Native();
    // A document of this program is not embedded in itself.
    if (CLSID fileClass{};
        SUCCEEDED(::GetClassFile(ToWide(file).c_str(), &fileClass)) && fileClass == CGrovApp::GetAppClsid())
        ThrowOmResultOnly(E_FAIL);
    CObjectTransaction edit{chart, IDS_UNDO_INSERT_OBJECT};
    if (!edit.Begin())
        ThrowOmResultOnly(E_UNEXPECTED);
    const auto object = MakeRef<COleObject>(&chart.GetDocument());
    CGrovCntrItem& item = *object->GetItem();
    try {
        if (link)
            item.CreateLinkFromFile(file);
        else
            item.CreateFromFile(file);
    } catch (const CException&) {
        edit.End();
        // An object that cannot be made from the file is told by the code alone.
        ThrowOmResultOnly(E_FAIL);
    }
    if (displayAsIcon) {
        if (HGLOBAL icon = ::OleGetIconOfFile(ToWide(file).data(), link ? TRUE : FALSE)) {
            item.SetIconicMetafile(icon);
            FreeIconPicture(icon);
        }
        item.SetDrawAspect(DVASPECT_ICON);
    }
    item.UpdateExtent();
    const Size himetric = item.GetExtent().value_or(Size{});
    const Size extent = CDrawInfo::HIMETRICtoLP(himetric);
    const Size size{extent.cx > 0 ? extent.cx : kDefaultOleSide, extent.cy > 0 ? extent.cy : kDefaultOleSide};
    auto* view = dynamic_cast<CGrovView*>(FindFirstViewOf(chart));
    object->SetRect(view ? view->GetInsertRect(size) : Rect{0, 0, size.cx, size.cy});
    chart.AddObject(*object);
    edit.GetObjects().Append(*object);
    object->Redraw();
    edit.End();
    ComPtr<IOmOleObject> wrapper;
    ThrowIfFailed(GetOmOleObject(object.Get(), kOmModelVersion, wrapper.Put()));
    return wrapper;
}

ComPtr<IOmObject> COmDiagram::ObjectFromID(std::int32_t id) const {
    CDiagramObject* object = Native().FindObjectById(static_cast<std::uint32_t>(id));
    if (!object)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    ComPtr<IOmObject> wrapper;
    ThrowIfFailed(GetOmObject(object, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

}  // namespace ledgrove
