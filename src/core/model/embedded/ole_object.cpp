// Placing, drawing, opening and storing an OLE object.
#include "core/model/embedded/ole_object.h"

#include "core/diagramtypes/lanes/departments.h"
#include "core/document/grov_doc.h"
#include "core/lines/connections/attach_point.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/records/memory_archive.h"
#include "core/ports/macro_port.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/framework/busy_cursor.h"
#include "platform/framework/view.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

#include <ocidl.h>

namespace ledgrove {
namespace {

enum class OleRecord : std::uint32_t { OlderBounds = 0x1003, Item = 0x4000, Bounds = 0x4002, End = 0x4FFF };

// An item is stored behind a class record: a mark, a schema number and the class's name.
constexpr std::uint16_t kNoItemMark = 0;
constexpr std::uint16_t kNewClassMark = 0xFFFF;
constexpr std::uint16_t kItemSchema = 0;
constexpr std::string_view kItemClassName = "CGrovCntrItem";

/// Marks an object that is being edited: a frame, and hatching over the picture.
void DrawOpenMark(HDC dc, const Rect& area) {
    const GdiBrush hatch{::CreateHatchBrush(HS_BDIAGONAL, kBlack)};
    const ScopedSelect brush{dc, hatch};
    const ScopedSelect pen{dc, ::GetStockObject(BLACK_PEN)};
    const ScopedBkMode transparent{dc, TRANSPARENT};
    ::Rectangle(dc, area.left, area.top, area.right, area.bottom);
}

}  // namespace

COleObject::COleObject(CGrovDoc* document) : CDiagramObject(ObjectType::OleObject) {
    SetItem(std::make_unique<CGrovCntrItem>(document));
}

COleObject::~COleObject() {
    CloseItem();
}

void COleObject::SetItem(std::unique_ptr<CGrovCntrItem> item) {
    if (m_item)
        m_item->m_owner = nullptr;
    m_item = std::move(item);
    if (m_item)
        m_item->m_owner = this;
}

void COleObject::CloseItem() {
    SetItem(nullptr);
}

void COleObject::SetRect(const Rect& rect) {
    m_rect = rect;
    NoteBoundsChanged();
    if (m_item)
        m_item->SetExtentForResize(rect.GetSize());
    FollowInPlace();
}

void COleObject::FollowInPlace() const {
    // An object at work in place has its window over it, a child of the view that showed it.
    CGrovDoc* document = GetDocument();
    if (!m_item || !m_item->IsInPlaceActive() || !document)
        return;
    for (const CView* view : document->GetViews()) {
        if (view->GetSafeHwnd() != m_item->GetInPlaceView())
            continue;
        if (const std::optional<Rect> place = Port<ViewPort>::Get().MapToClient(*view, GetBounds()))
            m_item->MoveInPlace(*place);
    }
}

void COleObject::NotifyAmbientChange(DISPID property) const {
    if (const auto control = QueryAs<IOleControl>(m_item ? m_item->GetOleObject() : nullptr))
        control->OnAmbientPropertyChange(property);
}

bool COleObject::IsAttachKindSupported(AttachKind kind) const {
    return kind == AttachKind::InFrame || kind == AttachKind::AtAnchor || kind == AttachKind::FromCentre;
}

CPosition2D COleObject::GetPosition() const {
    return CPosition2D{m_rect};
}

void COleObject::SetPosition(const CPosition2D& position, PositionChange change) {
    CPosition2D placed = position;
    if (GetChart() && !GetChart()->GetDepartments().IsEmpty())
        GetChart()->GetDepartments().ClampIntoLanes(placed);
    SetRect(placed.GetRectBounds());
    NotifyPositionChanged(change);
}

void COleObject::SetChart(CChart& chart, bool loading) {
    CDiagramObject::SetChart(chart, loading);
    CGrovDoc* document = GetDocument();
    if (!document || !m_item)
        return;
    m_item->SetDocument(document);
    if (!loading && m_item->IsControl())
        document->LoadVbaProject();
    if (loading || GetVbaObjectId() != kNoVbaObjectId)
        Port<MacroPort>::Get().SetDesignMode(*document, false);
    if (m_item->IsControl())
        Port<MacroPort>::Get().RefreshControlItems(*document);
}

void COleObject::RemoveFromChart(bool forGood) {
    CGrovDoc* document = GetDocument();
    CDiagramObject::RemoveFromChart(forGood);
    // Its window, when it is at work in place, does not stay behind over the view.
    if (m_item)
        m_item->Deactivate();
    // Its events reach its chart's code no longer.
    if (document && m_item && m_item->IsControl())
        Port<MacroPort>::Get().RefreshControlItems(*document);
}

bool COleObject::FitsTheDrawing(Size size) {
    const Size most = kDrawingBounds.GetSize();
    return size.cx >= -most.cx && size.cx <= most.cx && size.cy >= -most.cy && size.cy <= most.cy;
}

void COleObject::Draw(CDrawInfo& drawInfo) {
    if (!m_item)
        return;
    const HDC dc = drawInfo.GetDC();
    const Rect area = drawInfo.LPtoDP(GetBounds());
    const ScopedBkMode opaque{dc, OPAQUE};
    const ScopedBkColor white{dc, kWhite};
    if (::GetDeviceCaps(dc, TECHNOLOGY) == DT_METAFILE) {
        m_item->Draw(dc, area, drawInfo.GetOutputRect());
        return;
    }
    using State = CGrovCntrItem::State;
    const bool hasOwnWindow = m_item->GetItemState() == State::UiActive && m_item->IsControl();
    if (!hasOwnWindow) {
        const ScopedSaveDC saved{dc};
        ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
        m_item->Draw(dc, area);
    }
    if (m_item->GetItemState() >= State::Open && drawInfo.GetOutputKind() != OutputKind::Print)
        DrawOpenMark(dc, area);
}

void COleObject::Open(LONG verb, CView* view) {
    if (!m_item)
        return;
    if (m_item->IsControl()) {
        Port<MacroPort>::Get().EditControlCode(*this);
        return;
    }
    RunVerb(verb, view, true);
}

bool COleObject::RunVerb(LONG verb, CView* view, bool tellFailure) {
    if (!m_item)
        return false;
    const BusyCursor busy;
    const std::optional<Rect> place = view ? Port<ViewPort>::Get().MapToClient(*view, GetBounds()) : std::nullopt;
    m_item->SetInPlaceView(place ? view->GetSafeHwnd() : nullptr, place.value_or(Rect{}));
    if (view && m_item->IsSpcChart())
        Port<ViewPort>::Get().TellChartServerLaunched(*view);
    return m_item->DoVerb(verb, place ? view->GetSafeHwnd() : nullptr, nullptr, tellFailure);
}

void COleObject::OnDoubleClick(CView* view) {
    Open(OLEIVERB_PRIMARY, view);
}

void COleObject::Launch(CView*, unsigned keys, Point) {
    Open(keys & MK_CONTROL ? OLEIVERB_OPEN : OLEIVERB_PRIMARY);
}

bool COleObject::ReactivateAndUndo() {
    return m_item && m_item->ReactivateAndUndo();
}

void COleObject::Write(CMemoryArchive& ar) const {
    ar.WriteRecord(OleRecord::Item, [&] {
        ar.Write<std::uint16_t>(m_item ? kNewClassMark : kNoItemMark);
        if (!m_item)
            return;
        ar.Write<std::uint16_t>(kItemSchema);
        ar.Write<std::uint16_t>(kItemClassName.size());
        ar.WriteChars(kItemClassName);
        m_item->Write(ar, ar.GetVersion() < kFirstCompoundVersion || ar.IsCopy());
    });
    ar.WriteRecord(OleRecord::Bounds, [&] { WriteRect(ar, CDrawInfo::LPtoOlderUnits(m_rect)); });
    ar.WriteRecord(OleRecord::End);
    CDiagramObject::Write(ar);
}

void COleObject::ReadItem(CMemoryArchive& ar) {
    CloseItem();
    const auto mark = ar.Read<std::uint16_t>();
    if (mark == kNoItemMark)
        return;
    if (mark != kNewClassMark || ar.Read<std::uint16_t>() != kItemSchema ||
        ar.ReadChars(ar.Read<std::uint16_t>()) != kItemClassName)
        ThrowArchiveException(CArchiveException::Cause::BadClass);
    auto item = std::make_unique<CGrovCntrItem>(ar.GetDocument());
    item->Read(ar);
    SetItem(std::move(item));
}

bool COleObject::ReadRecord(CMemoryArchive& ar) {
    switch (ar.RecID<OleRecord>()) {
    case OleRecord::Item:
        ReadItem(ar);
        return true;
    case OleRecord::OlderBounds:
    case OleRecord::Bounds:
        m_rect = CDrawInfo::OlderUnitstoLP(ReadRect(ar));
        if (!FitsTheDrawing(m_rect.GetSize()))
            ThrowArchiveException();
        return true;
    case OleRecord::End:
        return true;
    default:
        return CDiagramObject::ReadRecord(ar);
    }
}

}  // namespace ledgrove
