// A snap sheet's control, its carried objects, its look and its format.
#include "core/model/embedded/snap_sheet.h"

#include "core/lines/connections/connection.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/legacy_sheet_data.h"
#include "core/model/events/events.h"
#include "core/model/objects/object_set.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_action.h"
#include "platform/base/system/handles.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/embedded_ids.h"
#include "resources/shapes_ids.h"

namespace ledgrove {
namespace {

class CSnapSheetFormatUndo final : public CExchangeUndo {
public:
    explicit CSnapSheetFormatUndo(CSnapSheet& sheet) : m_sheet(&sheet), m_format(sheet.GetFormat()) {}

private:
    void Exchange() override {
        m_sheet->InvalidateNow();
        m_sheet->SetFormat(std::exchange(m_format, m_sheet->GetFormat()));
        m_sheet->InvalidateAndNotify();
    }

    Ref<CSnapSheet> m_sheet;
    SheetFormat m_format;
};

}  // namespace

CSnapSheet::CSnapSheet() : CDiagramObject(ObjectType::SnapSheet) {}

CSnapSheet::~CSnapSheet() = default;

bool CSnapSheet::CreateControl(const CLSID& classId) {
    m_controlClass = classId;
    m_control = CreateGridControl(classId);
    m_foreign.reset();
    return m_control != nullptr;
}

bool CSnapSheet::InitControl(const GridLayout& layout) {
    if (m_control && !m_control->Init(layout))
        DropControl();
    Recalc();
    return m_control != nullptr;
}

std::string CSnapSheet::GetControlTypeName() const {
    LPOLESTR found = nullptr;
    if (m_controlClass == CLSID_NULL || FAILED(::ProgIDFromCLSID(m_controlClass, &found)))
        return "ZezaDador";
    return ToAnsi(TaskMemory<wchar_t>{found}.get());
}

bool CSnapSheet::ApplyFormat(const SheetFormat& format) {
    CChartTransaction edit{*GetChart(), IDS_UNDO_PROPERTIES};
    if (!edit.Begin())
        return false;
    InvalidateNow();
    if (CUndoManager* undo = GetRecordingUndoManager())
        undo->Record<CSnapSheetFormatUndo>(*this);
    m_format = format;
    InvalidateAndNotify();
    edit.End();
    FireObjectEvent(*this, ObjectEvent::OnPropertiesFinished);
    return true;
}

std::optional<GridSnap> CSnapSheet::Snap(const CPlacementRequest& request) const {
    return m_control ? m_control->Snap(request) : std::nullopt;
}

bool CSnapSheet::AcceptsBounds(const Rect& bounds) const {
    return Snap({CPosition2D{bounds}}).has_value();
}

CAttachPoint CSnapSheet::AddAnchor(Ref<GridAnchor> anchor) {
    const std::int32_t key = std::exchange(m_nextAnchorKey, SaturatedSum(m_nextAnchorKey, 1));
    m_anchors[key] = std::move(anchor);
    return CAttachPoint::Carried(key);
}

GridAnchor* CSnapSheet::GetAnchor(const CAttachPoint& hostPoint) const {
    const auto found = m_anchors.find(hostPoint.GetAnchorKey());
    return found == m_anchors.end() ? nullptr : found->second.Get();
}

std::optional<CPlacementResult> CSnapSheet::PlaceAtAnchor(const CPlacementRequest& request,
                                                          const CAttachPoint& hostPoint) const {
    if (m_foreign && m_foreign->anchors.contains(hostPoint.GetAnchorKey()))
        return CPlacementResult{request.position};
    const GridAnchor* anchor = GetAnchor(hostPoint);
    return m_control && anchor ? m_control->Place(request, *anchor) : std::nullopt;
}

bool CSnapSheet::IsAttachKindSupported(AttachKind kind) const {
    return kind == AttachKind::Carried;
}

std::optional<CPosition2D> CSnapSheet::PlaceCarried(const CConnection& connection, const CPosition2D& present) const {
    const auto placed = PlaceAtAnchor({present}, connection.GetHostPoint());
    return placed ? std::optional{placed->position} : std::nullopt;
}

void CSnapSheet::CollectSnapped(const std::function<bool(const GridAnchor&)>& filter, CObjectSet& objects) const {
    for (const CConnection* connection : HostedConnections(*this)) {
        const GridAnchor* anchor = GetAnchor(connection->GetHostPoint());
        if (anchor && filter(*anchor))
            objects.AddUnique(connection->GetAttached());
    }
}

bool CSnapSheet::HasCapability(Capability capability) const {
    switch (capability) {
    case Capability::OnChart:
        return m_control != nullptr;
    case Capability::Flippable:
    case Capability::Rotatable:
    case Capability::Shearable:
        return false;
    case Capability::Area:
        return true;
    case Capability::FixedPosition:
        return m_format.options.Has(SheetOption::FixedPosition);
    default:
        return CDiagramObject::HasCapability(capability);
    }
}

void CSnapSheet::SetPosition(const CPosition2D& position, PositionChange change) {
    m_rect = position.GetRectBounds();
    if (m_control)
        m_control->SetRect(m_rect);
    NotifyPositionChanged(change);
}

void CSnapSheet::Recalc() {
    if (m_control)
        m_rect = m_control->GetRect();
    NoteBoundsChanged();
}

void CSnapSheet::Draw(CDrawInfo& drawInfo) {
    if (!m_control || drawInfo.HasOption(DrawOption::NoSnapSheets))
        return;
    const bool custom = m_format.options.Has(SheetOption::CustomLines);
    const bool showsAids =
        drawInfo.IsScreen() && !drawInfo.GetOptions().HasAny({DrawOption::Picture, DrawOption::NoEditingAids});
    if (custom || showsAids) {
        const HPEN pen = custom ? drawInfo.GetPen(drawInfo.ResolveColor(m_format.lineColor), 0, m_format.lineStyle)
                                : drawInfo.GetPen(kGuideColor);
        const ScopedSelect selected{drawInfo.GetDC(), pen};
        m_control->Draw(drawInfo);
    }
    // The cells' text is the chart's content, shown in print and pictures too.
    m_control->DrawCellText(drawInfo, GetChart());
}

void CSnapSheet::GetAttributes(CAttributeSet& attributes) const {
    attributes.SetAttribute(Attribute::LineColor, m_format.lineColor);
    attributes.SetAttribute(Attribute::LineStyle, m_format.lineStyle);
    attributes.RemoveAttributes(Attribute::SourceArrowStyle, Attribute::DestArrowColor);
    attributes.RemoveAttributes(Attribute::ShadowKind, Attribute::ThreeDDepth);
}

void CSnapSheet::SetAttributes(const CAttributeSet& attributes) {
    m_format.lineColor = attributes.GetAttribute(Attribute::LineColor, m_format.lineColor);
    m_format.lineStyle = attributes.GetAttribute(Attribute::LineStyle, m_format.lineStyle);
}

Ref<CSnapSheet> InsertSnapSheet(CChart& chart, const CLSID& format, const std::string& title, Point centre) {
    auto sheet = MakeRef<CSnapSheet>();
    if (!sheet->CreateControl(format) || !sheet->InitControl({.size = {kUnitsPerInch, kUnitsPerInch}}))
        return nullptr;
    // A cell of an inch and a half by an inch, whatever rows and columns the format starts with.
    const std::size_t handles = sheet->GetControl()->GetHandles().size();
    std::size_t columns = 1;
    for (const GridHandle& handle : sheet->GetControl()->GetHandles())
        columns += handle.movesHorizontally ? 1 : 0;
    const std::size_t rows = handles + 2 - columns;
    const Size size{static_cast<int>(columns) * kUnitsPerInch * 3 / 2, static_cast<int>(rows) * kUnitsPerInch};
    sheet->SetName(title);
    CObjectTransaction edit{chart, IDS_UNDO_DRAW_SHAPE};
    if (!edit.Begin())
        return nullptr;
    edit.GetObjects().AddUnique(*sheet);
    chart.AddObject(*sheet);
    sheet->SetPosition(CPosition2D{Rect::FromSize(centre - Point{size.cx / 2, size.cy / 2}, size)},
                       PositionChange::Placement);
    chart.GetSelection().SelectOnly(*sheet);
    edit.End();
    return sheet->GetChart() ? sheet : nullptr;
}

}  // namespace ledgrove
