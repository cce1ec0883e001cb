// The grid component, loaded from the library's own folder on first use and freed when nothing of it is held, and the
// calls of its control and anchors in the snap sheets' terms.
#include "core/model/embedded/grid_control.h"

#include "core/model/chart/chart.h"
#include "core/model/styles/font_style.h"
#include "core/text/fonts/font_desc.h"
#include "core/text/fonts/font_table.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"
#include "platform/base/system/handles.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/drawing/draw_info.h"

namespace ledgrove {
namespace {

/// The library, its creation entry point and the count of its uses.
class CRuntimeLibrary {
public:
    static CRuntimeLibrary& Get() {
        static CRuntimeLibrary library;
        return library;
    }

    /// Loads the library for the first use. Answers whether it is loaded.
    bool Acquire() {
        if (m_uses == 0) {
            m_module = LoadCompanionLibrary(kGridLibraryFileName);
            m_create = m_module ? FindExport<std::remove_pointer_t<CreateTablexControlProc>>(
                                      m_module.get(), MAKEINTRESOURCEA(kCreateControlOrdinal))
                                : nullptr;
            if (!m_create) {
                m_module.reset();
                return false;
            }
        }
        ++m_uses;
        return true;
    }

    /// Frees the library with the last use.
    void Release() {
        if (m_uses > 0 && --m_uses == 0) {
            m_create = nullptr;
            m_module.reset();
        }
    }

    ComPtr<IGridControl> Create(const CLSID& classId) const {
        ComPtr<IUnknown> created;
        if (!m_create || !m_create(&classId, created.Put()))
            return nullptr;
        return created.As<IGridControl>();
    }

private:
    LibraryHandle m_module;
    CreateTablexControlProc m_create = nullptr;
    int m_uses = 0;
};

GridPlacement ToPlacement(const CPlacementRequest& request) {
    const Rect rect = request.position.GetRectBounds();
    return {.rect = {rect.left, rect.top, rect.right, rect.bottom},
            .keepAspectRatio = request.keepAspectRatio,
            .hasPointer = request.anchorPoint.has_value(),
            .pointer = {request.anchorPoint.value_or(Point{}).x, request.anchorPoint.value_or(Point{}).y}};
}

CPlacementResult FromPlacement(const GridPlacement& placement) {
    return {CPosition2D{Rect{placement.rect.left, placement.rect.top, placement.rect.right, placement.rect.bottom}}};
}

/// The rest of the source, as a stream from its start.
ComPtr<IStream> StreamOfRest(ByteSource& in) {
    Bytes bytes(in.BytesLeft());
    in.ReadInto(bytes);
    return CreateMemoryStream(bytes);
}

void CheckLoaded(HRESULT result) {
    if (FAILED(result))
        ThrowArchiveException(CArchiveException::Cause::BadSchema);
}

}  // namespace

GridLibraryUse::GridLibraryUse() : m_held(CRuntimeLibrary::Get().Acquire()) {}

GridLibraryUse::~GridLibraryUse() {
    if (m_held)
        CRuntimeLibrary::Get().Release();
}

void GridAnchor::Load(ByteSource& in) {
    CheckLoaded(m_anchor->Load(StreamOfRest(in).Get()));
}

void GridAnchor::Save(ByteSink& out) const {
    const ComPtr<IStream> stream = CreateMemoryStream();
    m_anchor->Save(stream.Get());
    out.WriteBytes(ReadStream(*stream));
}

bool GridControl::Init(const GridLayout& layout) {
    const GridInit init{.rows = layout.rows, .columns = layout.columns, .rect = {0, 0, layout.size.cx, layout.size.cy}};
    return m_control->Init(&init) == S_OK;
}

void GridControl::Load(ByteSource& in) {
    CheckLoaded(m_control->Load(StreamOfRest(in).Get()));
}

void GridControl::Save(ByteSink& out) const {
    const ComPtr<IStream> stream = CreateMemoryStream();
    m_control->Save(stream.Get());
    out.WriteBytes(ReadStream(*stream));
}

Rect GridControl::GetRect() const {
    RECT rect{};
    m_control->GetRect(&rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void GridControl::SetRect(const Rect& rect) {
    const RECT set{rect.left, rect.top, rect.right, rect.bottom};
    m_control->SetRect(&set);
}

void GridControl::Draw(CDrawInfo& info) const {
    CDrawContextAdapter target{info};
    m_control->Draw(&target);
}

void GridControl::DrawCellText(CDrawInfo& info, const CChart* chart) const {
    CDrawContextAdapter target{info, chart};
    m_control->DrawCellText(&target);
}

Ref<GridAnchor> GridControl::CreateAnchor() const {
    ComPtr<IGridAnchor> anchor;
    if (FAILED(m_control->CreateAnchor(anchor.Put())) || !anchor)
        ThrowArchiveException(CArchiveException::Cause::BadSchema);
    return MakeRef<GridAnchor>(std::move(anchor));
}

std::optional<GridSnap> GridControl::Snap(const CPlacementRequest& request) const {
    const GridPlacement asked = ToPlacement(request);
    GridPlacement found{};
    ComPtr<IGridAnchor> anchor;
    if (m_control->Snap(&asked, &found, anchor.Put()) != S_OK || !anchor)
        return std::nullopt;
    return GridSnap{FromPlacement(found), MakeRef<GridAnchor>(std::move(anchor))};
}

std::optional<CPlacementResult> GridControl::Place(const CPlacementRequest& request, const GridAnchor& anchor) const {
    const GridPlacement asked = ToPlacement(request);
    GridPlacement found{};
    if (m_control->Place(&asked, anchor.GetInterface(), &found) != S_OK)
        return std::nullopt;
    return FromPlacement(found);
}

std::vector<GridHandle> GridControl::GetHandles() const {
    std::vector<GridHandle> handles;
    const std::int32_t count = m_control->GetHandleCount();
    for (std::int32_t index = 0; index < count; ++index) {
        POINT point{};
        DWORD flags = 0;
        if (FAILED(m_control->GetHandle(index, &point, &flags)))
            break;
        handles.push_back({.point = {point.x, point.y},
                           .movesHorizontally = (flags & kGridHandleMovesAcross) != 0,
                           .movesVertically = (flags & kGridHandleMovesDown) != 0});
    }
    return handles;
}

void GridControl::SetHandlePoint(std::size_t index, Point point) {
    m_control->SetHandlePoint(static_cast<std::int32_t>(index), {point.x, point.y});
}

void GridControl::DrawHandleFeedback(CDrawInfo& info, std::size_t index, Point point) const {
    CDrawContextAdapter target{info};
    m_control->DrawHandleFeedback(&target, static_cast<std::int32_t>(index), {point.x, point.y});
}

Ref<GridControl> CreateGridControl(const CLSID& classId) {
    const GridLibraryUse use;
    if (!use.IsHeld())
        return nullptr;
    ComPtr<IGridControl> control = CRuntimeLibrary::Get().Create(classId);
    return control ? MakeRef<GridControl>(std::move(control)) : nullptr;
}

HDC CDrawContextAdapter::GetDC() {
    return m_info.GetDC();
}

static_assert(sizeof(Point) == sizeof(POINT));

void CDrawContextAdapter::MapPoints(POINT* points, int count) {
    if (points && count > 0)
        m_info.MapPoints(std::span{reinterpret_cast<Point*>(points), static_cast<std::size_t>(count)});
}

namespace {

/// A chart's cells read as its text blocks do.
CFontStyle TextStyleOf(const CChart* chart) {
    if (chart)
        return chart->GetDefaultFontStyle(DefaultFont::TextBlock);
    CFontStyle style;
    style.SetDefaults();
    return style;
}

}  // namespace

HFONT CDrawContextAdapter::GetTextFont() {
    const int pointsPerInch = m_chart ? m_chart->GetFontTable().GetPointsPerInch() : kDefaultPointsPerInch;
    LOGFONTA font = TextStyleOf(m_chart).GetTextFormat().GetLogFont(pointsPerInch);
    font.lfHeight = m_info.Scale(font.lfHeight);
    font.lfEscapement = font.lfOrientation = 0;
    return m_info.GetFont(font);
}

COLORREF CDrawContextAdapter::GetTextColor() {
    const COLORREF color = TextStyleOf(m_chart).color;
    return m_info.ResolveColor(color == kUnsetColor ? RGB(0, 0, 0) : color);
}

}  // namespace ledgrove
