// Where the lanes lie, how they follow their shapes, their formats, and the records of all that.
#include "core/diagramtypes/lanes/departments.h"

#include "core/diagramtypes/lanes/department_undo.h"
#include "core/diagramtypes/lanes/lane_members.h"
#include "core/model/chart/chart.h"
#include "core/model/undo/transactions.h"
#include "platform/base/io/record_archive.h"

#include <algorithm>
#include <utility>

namespace ledgrove {

namespace {

// These values are written to the archive, so changing one makes stored charts unreadable in that
// part. The same tables below drive writing and reading, which keeps both sides in step.
enum class LanesRecord : std::uint32_t {
    Orientation = 0x14001,
    Length = 0x14002,
    HeaderWidth = 0x14004,
    SecondStripWidth = 0x14008,
    LaneMargin = 0x14010,
    EndMargin = 0x14011,
    HeaderDivider = 0x14012,
    LaneDivider = 0x14014,
    Frame = 0x14018,
    HeaderFlags = 0x14020,
    SecondStrip = 0x14021,
    Enabled = 0x14022,
    PageOption = 0x14023,
    AreaFill = 0x14024,
    End = 0x14FFF,
};

// In their stored order.
constexpr std::array<std::pair<LanesRecord, int LaneLayout::*>, 5> kLengths{{
    {LanesRecord::Length, &LaneLayout::length},
    {LanesRecord::HeaderWidth, &LaneLayout::headerWidth},
    {LanesRecord::SecondStripWidth, &LaneLayout::secondStripWidth},
    {LanesRecord::LaneMargin, &LaneLayout::laneMargin},
    {LanesRecord::EndMargin, &LaneLayout::endMargin},
}};
constexpr std::array<std::pair<LanesRecord, CLineBundle LaneFormats::*>, 3> kLines{{
    {LanesRecord::HeaderDivider, &LaneFormats::headerDivider},
    {LanesRecord::LaneDivider, &LaneFormats::laneDivider},
    {LanesRecord::Frame, &LaneFormats::frame},
}};

/// No length or offset of the lanes is larger, so that their sums cannot overflow.
constexpr int kLongest = 1 << 28;
/// Covers the lines along the edges of the area.
constexpr int kRepaintMargin = kUnitsPerInch / 8;

// False means that the record is not one of the layout's, so `Read` can offer it to the formats.
// Lengths are taken as they stand here and brought into range later by `SetLayout`.
bool ReadLayoutRecord(CArchive& ar, LanesRecord id, LaneLayout& layout) {
    for (const auto& [record, length] : kLengths) {
        if (id == record) {
            layout.*length = ar.Read<std::int32_t>();
            return true;
        }
    }
    switch (id) {
    case LanesRecord::Orientation:
        layout.orientation = ar.ReadBool() ? LaneOrientation::Horizontal : LaneOrientation::Vertical;
        return true;
    case LanesRecord::HeaderFlags:
        layout.headers = ar.Read<LaneHeader>();
        return true;
    case LanesRecord::SecondStrip:
        layout.secondStripOn = ar.ReadBool();
        return true;
    case LanesRecord::PageOption:
        layout.pageHeaders = ar.ReadBool();
        return true;
    default:
        return false;
    }
}

// Like the layout reader, consumes data only for an id that it knows, so a false answer leaves the
// record unread.
bool ReadFormatRecord(CArchive& ar, LanesRecord id, LaneFormats& formats) {
    for (const auto& [record, line] : kLines) {
        if (id == record) {
            formats.*line = CLineBundle::Read(ar);
            return true;
        }
    }
    if (id == LanesRecord::AreaFill) {
        formats.area = CFillBundle::Read(ar);
    }
    return id == LanesRecord::AreaFill;
}

}  // namespace

void CDepartments::NoteObjectChanged(CDiagramObject& object) {
    m_members->NoteChanged(object);
}

void CDepartments::NoteObjectRemoved(CDiagramObject& object) {
    m_members->Remove(object);
}

// Only marks two things as out of date: the offsets, until the next query, and what the layers
// know, until `NoteMovedObjects`. It is cheap enough to be called after every single change.
void CDepartments::NoteGeometryChanged() {
    m_offsetsValid = false;
    m_layersKnowGeometry = false;
}

void CDepartments::NoteMovedObjects() {
    // The flag is set before the loop, so a call that comes back while the layers are being told
    // returns at once.
    if (std::exchange(m_layersKnowGeometry, true)) {
        return;
    }
    for (CDepartment* lane : GetLanes()) {
        // Compares the origin last told to the layers with the present one. If the second of three
        // lanes of 1000 grows to 1200, the third moves from 2000 to 2200 and only its objects are
        // told. A lane without a noted origin counts as moved.
        if (std::exchange(lane->m_indexedOrigin, lane->GetOrigin()) != lane->GetOrigin()) {
            for (CDiagramObject* object : m_members->GetObjects(*lane)) {
                object->NoteBoundsChanged();
            }
        }
    }
}

void CDepartments::InvalidateMovedObjects() {
    for (CDepartment* lane : GetLanes()) {
        // Keeps its own noted origin, apart from `m_indexedOrigin`, so that telling the layers
        // does not hide a move from the layout or the other way round.
        if (std::exchange(lane->m_laidOutOrigin, lane->GetOrigin()) != lane->GetOrigin()) {
            for (CDiagramObject* object : m_members->GetObjects(*lane)) {
                m_chart->InvalidateObjectTree(*object);
            }
        }
    }
}

// Draws up both lists, the indexes, the offsets and the total in one pass, and does nothing while
// they are valid. All queries by place or index go through it.
void CDepartments::UpdateOffsets() const {
    if (std::exchange(m_offsetsValid, true)) {
        return;
    }
    m_lanes.clear();
    m_secondKind.clear();
    m_totalSize = 0;
    // From the tail, the departments come in display order with the second kind first. With one of
    // that kind of 300 and lanes of 1000 and 800, the offsets are 0, 300 and 1300 and the total is
    // 2100. Indexes start at 0 for each kind.
    for (CDiagramObject* object = GetTail(); object; object = object->GetPrev()) {
        CDepartment& department = *object->AsDepartment();
        department.m_offset = m_totalSize;
        m_totalSize = std::min(m_totalSize + department.GetSize().current, kLongest);
        std::vector<CDepartment*>& ofKind = department.GetKind() == DepartmentKind::Lane ? m_lanes : m_secondKind;
        department.m_displayIndex = static_cast<int>(ofKind.size());
        ofKind.push_back(&department);
    }
}

// The offset does not include the second strip, which `GetArea` adds on its own. It holds only for
// a department of this list.
int CDepartments::GetOffset(const CDepartment& department) const {
    UpdateOffsets();
    return department.m_offset;
}

int CDepartments::GetTotalSize() const {
    UpdateOffsets();
    return m_totalSize;
}

bool CDepartments::HasHeadersAtEndOnly() const {
    return m_layout.headers.Has(LaneHeader::AtEnd) && !m_layout.headers.Has(LaneHeader::AtStart);
}

int CDepartments::GetSecondStripExtent() const {
    return m_enabled && m_layout.secondStripOn ? m_layout.secondStripWidth : 0;
}

int CDepartments::GetPrintableExtent() const {
    const Size printable = m_chart->GetPrintableSize();
    return Along({printable.cx, printable.cy});
}

// The ranges 0 to 10000 along and 200 to 700 across give {0, 200, 10000, 700} for horizontal lanes
// and {200, 0, 700, 10000} for vertical ones.
Rect CDepartments::MakeRect(int alongStart, int alongEnd, int acrossStart, int acrossEnd) const {
    const Point start = MakePoint(alongStart, acrossStart);
    const Point end = MakePoint(alongEnd, acrossEnd);
    return {start.x, start.y, end.x, end.y};
}

Rect CDepartments::GetArea() const {
    // The second strip moves the area down, whichever way the lanes run.
    return MakeRect(0, m_layout.length, 0, GetTotalSize()).Translated({0, GetSecondStripExtent()});
}

// The start and end widths become left and right for horizontal lanes, top and bottom for vertical
// ones; the other two sides are 0. While the lanes are off, all four are 0.
Margins CDepartments::GetHeaderMargins() const {
    const auto widthAt = [&](LaneHeader side) {
        return m_enabled && m_layout.headers.Has(side) ? m_layout.headerWidth : 0;
    };
    const Point start = MakePoint(widthAt(LaneHeader::AtStart), 0);
    const Point end = MakePoint(widthAt(LaneHeader::AtEnd), 0);
    return {start.x, start.y, end.x, end.y};
}

int CDepartments::GetPageCount() const {
    // Rounds up: a length of 10000 on pages of 4000 gives 13999 / 4000, so 3 pages.
    return (m_layout.length + GetPrintableExtent() - 1) / GetPrintableExtent();
}

void CDepartments::Invalidate(const std::optional<Rect>& rect) {
    if (m_chart && m_enabled) {
        m_chart->InvalidateRect(rect.value_or(GetArea()).Inflated(kRepaintMargin));
    }
}

void CDepartments::InvalidateLanes() {
    Invalidate();
    for (CDepartment* lane : GetLanes()) {
        // A lane can be linked here without being in a chart yet, so each is asked for its own.
        if (CChart* const chart = lane->GetChart()) {
            chart->InvalidateObjectTree(*lane);
        }
    }
}

void CDepartments::SetLayout(const LaneLayout& layout) {
    // The comparison below uses the clamped copy, so a value out of range that comes down to the
    // present one changes and records nothing.
    LaneLayout sound = layout;
    for (const auto& [record, length] : kLengths) {
        sound.*length = std::clamp(layout.*length, 0, kLongest);
    }
    if (sound == m_layout) {
        return;
    }
    if (m_chart) {
        m_chart->GetUndoManager().Record<CDepartmentHeaderUndo>(*this);
    }
    // Comes before the exchange so that the area of the old layout is repainted.
    InvalidateLanes();
    // `std::exchange` returns the old layout. When the orientation turns, along and across swap,
    // so what is known of the objects' extents across the lanes no longer holds.
    if (std::exchange(m_layout, sound).orientation != sound.orientation) {
        m_members->NoteAllChanged();
    }
    NoteGeometryChanged();
}

void CDepartments::SetHeaderFlags(Flags<LaneHeader> headers) {
    LaneLayout layout = m_layout;
    layout.headers = headers;
    SetLayout(layout);
}

void CDepartments::SetPageOption(bool pageHeaders) {
    LaneLayout layout = m_layout;
    layout.pageHeaders = pageHeaders;
    SetLayout(layout);
}

void CDepartments::SetHeaderWidth(int width, bool undoable) {
    LaneLayout layout = m_layout;
    // The length takes up the difference, so the room beside the header stays the same: from a
    // width of 750 to 900, a length of 10000 becomes 10150. The saturated sums keep extreme widths
    // from overflowing before `SetLayout` clamps them.
    layout.length = SaturatedSum(layout.length, SaturatedDifference(width, layout.headerWidth));
    layout.headerWidth = width;
    // Within an open transaction the change joins that one. A transaction is opened here only when
    // there is a real change, undo is wanted and none is open.
    if (layout == m_layout || !undoable || !m_chart || m_chart->GetOpenTransaction()) {
        SetLayout(layout);
        return;
    }
    CChartTransaction edit{*m_chart, kNoUndoLabel};
    if (edit.Begin()) {
        SetLayout(layout);
        edit.End();
    }
}

// The length follows from the objects, so undoing their changes restores it.
void CDepartments::SetLaneLength(int extent) {
    // The extent does not count the header at the far end, so its width is added: 12000 with a
    // header of 900 gives 12900.
    const int farHeader = m_layout.headers.Has(LaneHeader::AtEnd) ? m_layout.headerWidth : 0;
    const int length = std::clamp(SaturatedSum(extent, farHeader), LaneLayout::kMinimumLength, kLongest);
    const int previous = std::exchange(m_layout.length, length);
    if (length != previous) {
        const int across = Across(GetArea().BottomRight());
        // Repaints only the part that differs, together with the far header that moves. From 10000
        // to 12000 with a far header of 900, that is 9100 to 12000.
        Invalidate(MakeRect(std::min(length, previous) - farHeader, std::max(length, previous), 0, across));
    }
}

void CDepartments::SetDefaultLaneSize(int size) {
    // The record copies the old default, so it is made before the exchange below.
    if (m_chart && size != m_defaultLaneSize) {
        m_chart->GetUndoManager().Record<CDefaultLaneSizeUndo>(*this);
    }
    const int previous = std::exchange(m_defaultLaneSize, size);
    for (CDepartment* lane : GetLanes()) {
        // Lanes that the user or `FitLanes` gave another size are left alone. With a previous
        // default of 1000 and a new one of 1500, a lane of 1000 becomes 1500 and one of 1200
        // stays. The new size becomes the minimum too, so a later fit does not shrink the lane
        // below it.
        if (lane->GetSize().current == previous) {
            const int newSize = std::max(lane->GetSize().minimum, size);
            Resize(*lane, {newSize, newSize});
        }
    }
}

void CDepartments::FitLanes() {
    if (!m_enabled) {
        return;
    }
    // A copy, because a change of size makes the list be drawn up again.
    for (CDepartment* lane : std::vector{GetLanes()}) {
        const int minimum = lane->GetSize().minimum;
        const std::optional<int> reach = m_members->GetReach(*lane);
        // With a minimum of 1000 and a margin of 250, a reach of 1400 gives 1650 and a reach of
        // 500 gives 1000. An empty lane has no reach and goes back to its minimum, so fitting
        // shrinks lanes as well as widening them.
        Resize(*lane, {reach ? std::max(minimum, SaturatedSum(*reach, m_layout.laneMargin)) : minimum, minimum});
    }
}

void CDepartments::Resize(CDepartment& lane, const LaneSize& size) {
    // Fitting passes through all lanes each time, so only sizes that differ are recorded.
    if (m_chart && size != lane.GetSize()) {
        m_chart->GetUndoManager().Record<CDepartmentSizeUndo>(lane);
    }
    lane.SetSize(size);
}

// The lanes of the other list are not copied. Layout and formats go through their setters, which
// record them for undo when there is a chart; the default size is taken over without a record.
void CDepartments::CopyFrom(const CDepartments& other) {
    RemoveAllDepartments();
    SetLayout(other.m_layout);
    SetFormatBundles(other.m_formats);
    m_defaultLaneSize = other.m_defaultLaneSize;
}

LaneFormatSets CDepartments::GetFormats() const {
    LaneFormatSets sets;
    // Frame and area share one set, as line and fill attributes do not clash; `SetHeaderFormat`
    // takes both from one set again.
    AttrSetFromLineBundle(sets.areaAndFrame, m_formats.frame);
    AttrSetFromFillBundle(sets.areaAndFrame, m_formats.area);
    AttrSetFromLineBundle(sets.headerDivider, m_formats.headerDivider);
    AttrSetFromLineBundle(sets.laneDivider, m_formats.laneDivider);
    return sets;
}

void CDepartments::SetFormatBundles(const LaneFormats& formats) {
    // Without a chart there is nothing to undo or repaint, so the formats are simply stored.
    if (m_chart && formats != m_formats) {
        m_chart->GetUndoManager().Record<CDepartmentFormatsUndo>(*this);
        Invalidate();
    }
    m_formats = formats;
}

void CDepartments::SetHeaderFormat(const CAttributeSet& attributes) {
    // Works on a copy, so that both bundles change in a single call and make one undo record,
    // while the dividers keep their formats.
    LaneFormats formats = m_formats;
    formats.frame = LineBundleFromAttrSet(attributes, formats.frame);
    formats.area = FillBundleFromAttrSet(attributes, formats.area);
    SetFormatBundles(formats);
}

void CDepartments::SetHeaderDividerFormat(const CAttributeSet& attributes) {
    LaneFormats formats = m_formats;
    formats.headerDivider = LineBundleFromAttrSet(attributes, formats.headerDivider);
    SetFormatBundles(formats);
}

void CDepartments::SetLaneDividerFormat(const CAttributeSet& attributes) {
    LaneFormats formats = m_formats;
    formats.laneDivider = LineBundleFromAttrSet(attributes, formats.laneDivider);
    SetFormatBundles(formats);
}

void CDepartments::Write(CArchiveEx& ar) const {
    if (!m_enabled) {
        return;
    }
    ar.WriteValueRecord<LaneOrientation>(LanesRecord::Orientation, m_layout.orientation);
    for (const auto& [record, length] : kLengths) {
        ar.WriteValueRecord<std::int32_t>(record, m_layout.*length);
    }
    for (const auto& [record, line] : kLines) {
        // The data of a line has to stand between `BeginRec` and `EndRec`, so that it belongs to
        // the record of that id.
        ar.BeginRec(record);
        (m_formats.*line).Write(ar);
        ar.EndRec();
    }
    ar.WriteValueRecord<std::uint32_t>(LanesRecord::HeaderFlags, m_layout.headers.ToBits());
    ar.WriteValueRecord<std::int32_t>(LanesRecord::SecondStrip, m_layout.secondStripOn);
    ar.WriteValueRecord<std::int32_t>(LanesRecord::Enabled, m_enabled);
    ar.WriteValueRecord<std::int32_t>(LanesRecord::PageOption, m_layout.pageHeaders);
    ar.WriteRecord(LanesRecord::AreaFill, [&] { m_formats.area.Write(ar); });
    // Closes the sequence; `Read` goes on until it meets this id.
    ar.WriteRecord(LanesRecord::End);
}

void CDepartments::Read(CArchiveEx& ar) {
    RemoveAllDepartments();
    // Starts from the present values, so whatever has no record keeps its setting. The copies are
    // applied only after the last record, which clamps all lengths together and compares the
    // layout once.
    LaneLayout layout = m_layout;
    LaneFormats formats = m_formats;
    bool enabled = m_enabled;
    ar.ReadRecords(LanesRecord::End, [&](LanesRecord id) {
        if (id == LanesRecord::Enabled) {
            enabled = ar.ReadBool();
            return true;
        }
        // The two readers know different ids, so at most one of them reads from the record. False
        // tells `ReadRecords` that the id is unknown here.
        return ReadLayoutRecord(ar, id, layout) || ReadFormatRecord(ar, id, formats);
    });
    SetLayout(layout);
    SetFormatBundles(formats);
    // Set directly, because `SetEnabled` would put every object into the first lane, although the
    // objects bring their own lanes. `SettleAfterRead` sets the flag again from the lanes that
    // were really read.
    m_enabled = enabled;
}

}  // namespace ledgrove
