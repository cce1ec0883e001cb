// A department's geometry, fills, header text and records.
#include "core/diagramtypes/lanes/department.h"

#include "core/diagramtypes/lanes/departments.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/geometry_memento.h"
#include "core/model/records/memory_archive.h"
#include "core/model/styles/font_style.h"
#include "core/text/areas/text_areas.h"
#include "core/text/editing/formatter.h"
#include "core/text/model/rich_text.h"

#include <algorithm>

namespace ledgrove {

namespace {

// Holds a lane's size, fills and header text, and works out its rectangles from the layout and
// offset that the owning list keeps. Places are reckoned along and across the lanes, and the owner
// turns them into chart rectangles; a lane without an owner falls back on a default layout at
// offset zero. Size changes pass through one setter, which clamps them, invalidates the old area
// and tells the owner. The header text is created on demand and takes its content from the shared
// name. Saving writes tagged records, which are read back one at a time.
enum class DepartmentRecord : std::uint32_t {
    // These tags are stored with the records, so a changed value would leave saved departments
    // unreadable.
    Kind = 0x7001,
    Size = 0x7002,
    MinimumSize = 0x7004,
    HeaderFill = 0x7008,
    LaneFill = 0x7010,
    Name = 0x7012,
    End = 0x7FFF,
};

constexpr int kNarrowestHeader = kUnitsPerInch / 3;
constexpr Point kNoHandle{-5000, -5000};

// Adds both lane sizes to the saved position, because the header box alone does not tell the
// minimum.
class LaneMemento final : public CGeometryMemento {
public:
    LaneMemento(const CPosition2D& position, LaneSize laneSize) : CGeometryMemento{position}, size{laneSize} {}

    [[nodiscard]] bool IsSame(const CGeometryMemento& other) const override {
        // A memento of another class counts as different instead of failing the cast.
        const auto* const lane = dynamic_cast<const LaneMemento*>(&other);
        return lane && CGeometryMemento::IsSame(other) && lane->size == size;
    }

    const LaneSize size;
};

CAttributeSet AttributesOf(const CFillBundle& fill) {
    CAttributeSet attributes;
    AttrSetFromFillBundle(attributes, fill);
    return attributes;
}

}  // namespace

CDepartment::CDepartment() : CDepartment{nullptr, DepartmentKind::Lane} {}

CDepartment::CDepartment(std::shared_ptr<CDepartmentName> name, DepartmentKind kind)
    : CDiagramObject{ObjectType::Department},
      m_kind{kind},
      m_name{std::move(name)},
      m_textAreas{std::make_unique<CTextAreas>()} {}

CDepartment::~CDepartment() = default;

bool CDepartment::HasCapability(Capability capability) const {
    switch (capability) {
    case Capability::HasText:
        return m_text && !m_text->IsEmpty();
    case Capability::Hidden:
        // A lane without an owner counts as hidden, which also keeps `HitTest` from finding it.
        return !m_owner || !m_owner->IsEnabled() ||
               (m_kind == DepartmentKind::Second && !m_owner->GetLayout().secondStripOn);
    case Capability::OnChart:
        return m_owner != nullptr;
    case Capability::EditableText:
    case Capability::RotatableText:
    case Capability::Formattable:
        return true;
    case Capability::Flippable:
        return false;
    default:
        return CDiagramObject::HasCapability(capability);
    }
}

void CDepartment::RemoveFromChart(bool forGood) {
    // Fetched before the base call, which may detach the lane from its chart. The lanes are
    // counted afterwards, so removing the last one switches the departments off.
    CChart* const chart = GetChart();
    CDiagramObject::RemoveFromChart(forGood);
    if (chart && chart->GetDepartments().GetLaneCount() == 0) {
        chart->GetDepartments().SetEnabled(false);
    }
}

void CDepartment::SetSize(LaneSize size) {
    // Zero and negative sizes become 1. The two values are clamped separately, and nothing here
    // raises the current size to the minimum.
    size = {std::clamp(size.current, 1, kDrawingBounds.right), std::clamp(size.minimum, 1, kDrawingBounds.right)};
    if (size == m_size) {
        return;
    }
    if (CChart* const chart = GetChart()) {
        // Has to run before the new size is stored, while the bounds still cover the area that the
        // lane and those after it occupy.
        chart->InvalidateObjectTree(*this);
    }
    m_size = size;
    // The owner is told only after the new size is in place, so that it can work from that size.
    if (m_owner) {
        m_owner->NoteGeometryChanged();
    }
}

Rect CDepartment::GetPart(int alongStart, int alongEnd) const {
    if (!m_owner) {
        return {alongStart, 0, alongEnd, m_size.current};
    }
    // With an offset of 300 and a current size of 200, the part reaches from 300 to 500 across the
    // lanes.
    const int offset = m_owner->GetOffset(*this);
    return m_owner->MakeRect(alongStart, alongEnd, offset, offset + m_size.current);
}

Rect CDepartment::GetHeaderBox() const {
    const LaneLayout layout = m_owner ? m_owner->GetLayout() : LaneLayout{};
    // With a length of 1000 and a header width of 100, the box spans 900 to 1000 when headers
    // stand at the end only, and otherwise 0 to 100.
    const int start = m_owner && m_owner->HasHeadersAtEndOnly() ? layout.length - layout.headerWidth : 0;
    return GetPart(start, start + layout.headerWidth);
}

Rect CDepartment::GetLaneRect() const {
    if (!m_owner || !m_owner->IsEnabled()) {
        return GetHeaderBox();
    }
    const LaneLayout& layout = m_owner->GetLayout();
    if (layout.headers.Has(LaneHeader::AtStart)) {
        // Starts one unit past the header: a header width of 100 and a length of 1000 give 101 to
        // 1000.
        return GetPart(layout.headerWidth + 1, layout.length);
    }
    return layout.headers.Has(LaneHeader::AtEnd) ? GetStrip() : GetHeaderBox();
}

Rect CDepartment::GetStrip() const {
    return m_owner ? GetPart(0, m_owner->GetLayout().length) : GetHeaderBox();
}

Point CDepartment::GetOrigin() const {
    const LaneLayout layout = m_owner ? m_owner->GetLayout() : LaneLayout{};
    const int along = layout.headers.Has(LaneHeader::AtStart) ? layout.headerWidth : 0;
    // Start and end are equal, as only the corner of the part is wanted. It lies just past a
    // header at the start, or at the lane's own start if there is none.
    return GetPart(along, along).TopLeft();
}

CDepartment* CDepartment::GetNextLane() const {
    if (!m_owner) {
        return nullptr;
    }
    const std::vector<CDepartment*>& ofKind = m_owner->GetDepartmentsOfKind(m_kind);
    const auto next = static_cast<std::size_t>(m_displayIndex) + 1;
    // The index is -1 until the owner places the lane. Without the first test, such a lane would
    // get the first lane of its kind as its successor.
    return m_displayIndex >= 0 && next < ofKind.size() ? ofKind[next] : nullptr;
}

CPosition2D CDepartment::GetPosition() const {
    return CPosition2D{GetHeaderBox()};
}

void CDepartment::SetPosition(const CPosition2D& position, PositionChange change) {
    if (m_kind != DepartmentKind::Lane || !m_owner) {
        return;
    }
    // Only the extent counts, since the owner decides where a lane lies. Normalizing keeps the
    // extent positive when a drag turns the rectangle inside out.
    const Size size = position.GetRect().Normalized().GetSize();
    const Point extent{size.cx, size.cy};
    m_owner->SetHeaderWidth(std::max(m_owner->Along(extent), kNarrowestHeader), true);
    // The size given here becomes the minimum too: an extent of 200 across sets both to 200, so
    // later fitting does not shrink the lane below it.
    SetSize({m_owner->Across(extent), m_owner->Across(extent)});
    Recalc();
    NotifyPositionChanged(change);
}

std::unique_ptr<CGeometryMemento> CDepartment::SaveGeometry() const {
    return std::make_unique<LaneMemento>(GetPosition(), m_size);
}

// The header width is all lanes', and has an undo action of its own.
void CDepartment::RestoreGeometry(const CGeometryMemento& memento) {
    // The memento must come from a lane's `SaveGeometry`; the cast of a reference throws for any
    // other class.
    SetSize(dynamic_cast<const LaneMemento&>(memento).size);
    Recalc();
}

Rect CDepartment::GetDrawBounds() const {
    const CDepartment* const last = m_owner ? m_owner->GetLastLane() : nullptr;
    return last ? GetStrip().Hull(last->GetStrip()) : GetStrip();
}

std::vector<Point> CDepartment::GetHandles() const {
    const auto all = GetPosition().GetHandles();
    // The list keeps its full length, so that handle numbers still match those of `CPosition2D`.
    // Handles on the left and top sides stay at `kNoHandle`.
    std::vector<Point> handles(all.size(), kNoHandle);
    for (const int handle : {CPosition2D::kRight, CPosition2D::kBottom, CPosition2D::kBottomRight}) {
        handles[handle] = all[handle];
    }
    return handles;
}

HitResult CDepartment::HitTest(Point point) const {
    HitResult hit;
    if (HasCapability(Capability::Hidden)) {
        return hit;
    }
    // Both tests use the header box, so a point well inside the lane's body is no hit, while one
    // in the header counts as body and text.
    if (GetPosition().HitTest(point)) {
        hit.AddBody();
    }
    if (HitTestTextArea(point)) {
        hit.AddText();
    }
    return hit;
}

std::optional<int> CDepartment::HitTestTextArea(Point point) const {
    return GetHeaderBox().Contains(point) ? std::optional{0} : std::nullopt;
}

void CDepartment::Recalc() {
    if (m_text) {
        m_textAreas->UpdateTextLayout(*this);
    }
}

void CDepartment::GetAttributes(CAttributeSet& attributes) const {
    attributes = AttributesOf(m_headerFill);
}

void CDepartment::SetAttributes(const CAttributeSet& attributes) {
    m_headerFill = FillBundleFromAttrSet(attributes, m_headerFill);
}

CAttributeSet CDepartment::GetLaneFill() const {
    return AttributesOf(m_laneFill);
}

void CDepartment::SetLaneFill(const CAttributeSet& attributes) {
    m_laneFill = FillBundleFromAttrSet(attributes, m_laneFill);
}

void CDepartment::SetTextArea(std::unique_ptr<CRichText> text, int /*index*/) {
    m_text = std::move(text);
    if (m_text) {
        // The text needs its owner set anew whenever it is replaced. A null text is accepted and
        // leaves the header without one.
        m_text->SetOwner(this);
    }
}

void CDepartment::InitDefaultText(int index) {
    // Existing text is kept. A chart is required because the font style and font table come from
    // it.
    if (m_text || !GetChart()) {
        return;
    }
    const CFontStyle& style = GetChart()->GetDefaultFontStyle(DefaultFont::Department);
    SetTextArea(CRichText::Create(style.GetAlignmentFlags() | kShapeTextFlags, GetChart()->GetFontTable(),
                                  GetHeaderBox().GetSize(), style.GetTextFormat(), style.color),
                index);
    // Works only once the text is in place. It lays the text out only if the name differs from it,
    // hence the separate `Recalc` for an empty name.
    ShowNameInHeader();
    Recalc();
}

CTextAreas* CDepartment::GetTextAreas() {
    // Creates the header text on first use; off a chart, the areas are returned without any text.
    InitDefaultText(0);
    return m_textAreas.get();
}

void CDepartment::SetCharFormat(const CFontStyle& style, int /*area*/) {
    if (m_text) {
        CRTFormatter{*m_text}.ApplyFontStyle(style);
        Recalc();
    }
}

void CDepartment::GetCharFormat(CFontStyle& style, int /*area*/) const {
    if (m_text) {
        CRTFormatter{*m_text}.GetFontStyle(style);
    }
}

void CDepartment::Write(CMemoryArchive& ar) const {
    // For older formats, only the base class's data is written.
    if (ar.GetVersion() >= kCurrentFormatVersion) {
        ar.WriteValueRecord<DepartmentKind>(DepartmentRecord::Kind, m_kind);
        ar.WriteValueRecord<std::int32_t>(DepartmentRecord::Size, m_size.current);
        ar.WriteValueRecord<std::int32_t>(DepartmentRecord::MinimumSize, m_size.minimum);
        ar.WriteRecord(DepartmentRecord::HeaderFill, [&] { m_headerFill.Write(ar); });
        ar.WriteRecord(DepartmentRecord::LaneFill, [&] { m_laneFill.Write(ar); });
        // The name is stored as text, not as a shared entry. Reading looks the text up again, so
        // equally named lanes of a kind come to share one entry.
        ar.WriteStringRecord(DepartmentRecord::Name, GetName());
        ar.WriteRecord(DepartmentRecord::End);
    }
    CDiagramObject::Write(ar);
}

bool CDepartment::ReadRecord(CMemoryArchive& ar) {
    switch (ar.RecID<DepartmentRecord>()) {
    case DepartmentRecord::Kind:
        // Any stored value other than `Second` is read as a lane.
        m_kind = ar.Read<DepartmentKind>() == DepartmentKind::Second ? DepartmentKind::Second : DepartmentKind::Lane;
        return true;
    case DepartmentRecord::Size:
        // Replaces one half and keeps the other, so the two size records may come in either order.
        SetSize({ar.Read<std::int32_t>(), m_size.minimum});
        return true;
    case DepartmentRecord::MinimumSize:
        SetSize({m_size.current, ar.Read<std::int32_t>()});
        return true;
    case DepartmentRecord::HeaderFill:
        m_headerFill = CFillBundle::Read(ar);
        return true;
    case DepartmentRecord::LaneFill:
        m_laneFill = CFillBundle::Read(ar);
        return true;
    case DepartmentRecord::Name:
        if (const CGrovDoc* const document = ar.GetDocument()) {
            // Looks the name up by kind, so the kind record must have been read already; `Write`
            // puts it first.
            m_name = document->GetDepartmentNames().FindOrAdd(ar.ReadString(), m_kind);
        }
        return true;
    case DepartmentRecord::End:
        return true;
    default:
        return CDiagramObject::ReadRecord(ar);
    }
}

}  // namespace ledgrove
