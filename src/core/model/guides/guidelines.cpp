// The horizontal and vertical guidelines of a chart, to which moved objects snap.
#include "core/model/guides/guidelines.h"

#include "platform/base/io/record_archive.h"
#include "platform/base/io/small_record.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

#include <algorithm>
#include <limits>

namespace ledgrove {

namespace {

using enum GuidelineKind;

// The order in which the stored forms hold the two lists. `Read` relies on it for the current
// form, where nothing but the order tells the lists apart.
constexpr std::array kKinds{Horizontal, Vertical};
constexpr COLORREF kGuidelineColor = RGB(128, 0, 0);

constexpr std::uint8_t kCurrentFormVersion = 8;
// Written low byte first, as 0 and then 8, which is why `Read` looks for the version in the second
// byte.
constexpr std::uint16_t kCurrentFormMarker = kCurrentFormVersion << 8;
// The current form counts a list in 16 signed bits, so guidelines past the first 32767 of a kind
// are not stored.
constexpr std::size_t kMostStored = std::numeric_limits<std::int16_t>::max();

// Versions 5 to 7.
enum class GuidelineRecord : std::uint32_t { Item = 8, Guideline = 0x3000, End = 0x3FFF };
constexpr std::uint8_t kHorizontalFlag = 1;
constexpr std::size_t kItemPadding = 5;

// Versions 2 to 4.
constexpr std::uint8_t kSizeTag = '+';
constexpr std::uint8_t kListTag = ',';
constexpr std::uint16_t kVerticalFlag = 2;
constexpr std::size_t kEntrySize = 10;
constexpr std::size_t kEntryPadding = 4;
/// What follows the size and the count in the header of the list.
constexpr std::array<std::uint16_t, 11> kHeaderTail{0, 1, 20, 75, 0, 0, 0, 0, 0x7FFF, 0x7FFF, 0};
// 4 + 22 = 26 bytes. The list's size field and the second count are part of it; the first count is
// not.
constexpr std::size_t kHeaderSize = 2 * sizeof(std::uint16_t) + sizeof kHeaderTail;
// The size written in front of the list is 2 more than the list's own and must fit 16 bits as
// well: (65535 - 26 - 2) / 10 gives 6550 entries.
constexpr std::size_t kMostTagged = (std::numeric_limits<std::uint16_t>::max() - kHeaderSize - 2) / kEntrySize;

/// The guideline that attracts one of the coordinates most, and the way there. Ties keep the earlier one.
struct Attraction {
    int index = -1;
    // Starts at the limit, so that the strict comparison below turns away whatever is not nearer
    // than that. Without an attraction it keeps this value and is no way to go; test the object
    // before using it.
    int offset = CGuidelines::kSnapDistance;

    Attraction(std::span<const std::int32_t> guidelines, std::initializer_list<int> coordinates) {
        for (int i = 0; i < std::ssize(guidelines); ++i) {
            for (const int coordinate : coordinates) {
                // The distance shrinks with each guideline taken. Ways of 10, -6 and 6 in turn
                // leave -6, since the last is no nearer. The subtraction is in 64 bits because two
                // far apart coordinates could overflow an int; a way that passes the test fits
                // one.
                if (const std::int64_t way = std::int64_t{guidelines[i]} - coordinate; std::abs(way) < GetDistance()) {
                    index = i;
                    offset = static_cast<int>(way);
                }
            }
        }
    }

    explicit operator bool() const { return index >= 0; }
    int GetDistance() const { return std::abs(offset); }
};

}  // namespace

std::span<const std::int32_t> CGuidelines::GetAll(GuidelineKind kind) const {
    return kind == Horizontal ? m_horizontal : m_vertical;
}

std::vector<std::int32_t>& CGuidelines::ListOf(GuidelineKind kind) {
    return kind == Horizontal ? m_horizontal : m_vertical;
}

void CGuidelines::SetAt(GuidelineKind kind, int index, int value) {
    if (index >= 0 && index < GetCount(kind)) {
        // Unlike `Add`, this does not look for the value elsewhere in the list, so two guidelines
        // may come to lie at the same place.
        ListOf(kind)[index] = value;
    }
}

void CGuidelines::RemoveAt(GuidelineKind kind, int index) {
    if (index >= 0 && index < GetCount(kind)) {
        // Later guidelines move down by one, so an index kept from `HitTest` or `Add` may then
        // mean another guideline.
        ListOf(kind).erase(ListOf(kind).begin() + index);
    }
}

int CGuidelines::Add(GuidelineKind kind, int value) {
    std::vector<std::int32_t>& list = ListOf(kind);
    // Taken as a number before the list grows, since appending may invalidate iterators. When
    // nothing is found it equals the old size, which is the index the new value gets: adding 300
    // to {100, 200} answers 2, adding 200 answers 1.
    const auto index = std::ranges::find(list, value) - list.begin();
    if (index == std::ssize(list)) {
        list.push_back(value);
    }
    return static_cast<int>(index);
}

void CGuidelines::RemoveAll() {
    *this = {};
}

void CGuidelines::Draw(CDrawInfo& info) const {
    const Rect area = info.GetClipRect().value_or(kDrawingBounds);
    const ScopedSelect pen{info.GetDC(), info.GetPen(kGuidelineColor)};
    // A second drawing removes the lines only if the values are still the same. To move a
    // guideline on the screen, draw, change the value and draw again, in this order.
    const ScopedRop2 exclusiveOr{info.GetDC(), R2_XORPEN};
    for (const int y : m_horizontal) {
        info.MoveTo({area.left, y});
        info.LineTo({area.right, y});
    }
    for (const int x : m_vertical) {
        info.MoveTo({x, area.top});
        info.LineTo({x, area.bottom});
    }
}

Snapped<Rect> CGuidelines::SnapRect(const Rect& rect) const {
    // The axes are settled apart: horizontal guidelines move the rectangle up or down, vertical
    // ones sideways. The centre stands first and so wins a tie against an edge for the same
    // guideline. With top 100, bottom 200 and a guideline at 104, the top is nearest and the
    // rectangle moves by 4, if that is within the snap distance.
    const Attraction y{m_horizontal, {rect.Center().y, rect.top, rect.bottom}};
    const Attraction x{m_vertical, {rect.Center().x, rect.left, rect.right}};
    return {rect.Translated({x ? x.offset : 0, y ? y.offset : 0}), static_cast<bool>(y), static_cast<bool>(x)};
}

Snapped<Point> CGuidelines::SnapPoint(Point point) const {
    // An empty rectangle has its centre and edges in the one point, so the rules of `SnapRect`
    // serve here too.
    const Snapped<Rect> snapped = SnapRect(Rect::FromSize(point, {}));
    return {snapped.value.TopLeft(), snapped.toHorizontal, snapped.toVertical};
}

std::optional<GuidelineHit> CGuidelines::HitTest(Point point) const {
    const Attraction y{m_horizontal, {point.y}};
    const Attraction x{m_vertical, {point.x}};
    // A kind without a hit counts as `kSnapDistance` away, so being nearer proves that the
    // vertical guideline exists. On a tie the horizontal one wins, and when neither is hit both
    // distances are equal and the answer below is empty.
    if (x.GetDistance() < y.GetDistance()) {
        return GuidelineHit{Vertical, x.index};
    }
    return y ? std::optional{GuidelineHit{Horizontal, y.index}} : std::nullopt;
}

void CGuidelines::Write(CArchive& ar) const {
    ar.Write<std::uint16_t>(kCurrentFormMarker);
    for (const GuidelineKind kind : kKinds) {
        const auto values = GetAll(kind).first(std::min(GetAll(kind).size(), kMostStored));
        ar.Write<std::int16_t>(static_cast<std::int16_t>(values.size()));
        ar.WriteElements(values);
    }
}

void CGuidelines::Read(CArchiveEx& ar) {
    // Only looks ahead: the readers of the older forms need these bytes again, and the current
    // form skips its marker itself.
    const Bytes next = ar.View(3);
    if (next[1] == kCurrentFormVersion) {
        ar.Skip(sizeof kCurrentFormMarker);
        for (const GuidelineKind kind : kKinds) {
            ListOf(kind) = ar.ReadArray<std::int32_t>(ar.ReadCheckedCount<std::int16_t>(sizeof(std::int32_t)));
        }
    } else if (next == Bytes{kSizeTag, sizeof(std::uint16_t), 0}) {
        ReadOld2(ar);
    } else {
        ReadRecords(ar);
    }
}

void CGuidelines::WriteOld(CArchiveEx& ar) const {
    for (const GuidelineKind kind : kKinds) {
        for (const int value : GetAll(kind)) {
            ar.BeginRec(GuidelineRecord::Guideline);
            ar.WriteRecord(GuidelineRecord::Item, [&] {
                // The coordinate that the guideline lacks is stored as 0; the flag after the point
                // tells the reader which of the two to take.
                WritePoint(ar, kind == Horizontal ? Point{0, CDrawInfo::LPtoOlderUnits(value)}
                                                  : Point{CDrawInfo::LPtoOlderUnits(value), 0});
                ar.WriteBool<std::uint8_t>(kind == Horizontal);
                ar.WriteZeros(kItemPadding);
            });
            ar.EndRec();
        }
    }
    // Written even when there are no guidelines, since `ReadRecords` reads up to this record.
    ar.WriteRecord(GuidelineRecord::End);
}

void CGuidelines::ReadRecords(CArchiveEx& ar) {
    const auto readGuideline = [&](GuidelineRecord id) {
        if (id != GuidelineRecord::Guideline) {
            return false;
        }
        ar.BeginRec();
        const Point place = ReadPoint(ar);
        if (ar.Read<std::uint8_t>() & kHorizontalFlag) {
            m_horizontal.push_back(CDrawInfo::OlderUnitstoLP(place.y));
        } else {
            m_vertical.push_back(CDrawInfo::OlderUnitstoLP(place.x));
        }
        ar.EndRec();
        return true;
    };
    ar.ReadRecords(GuidelineRecord::End, readGuideline, [](std::uint32_t) { return false; });
}

void CGuidelines::WriteOld3(CArchive& ar) const {
    ByteWriter entries;
    for (const GuidelineKind kind : kKinds) {
        // Each kind gets half of the room, 3275 entries, even if the other leaves its half unused.
        // Together they cannot overflow the 16-bit sizes below.
        for (const int value : GetAll(kind).first(std::min(GetAll(kind).size(), kMostTagged / kKinds.size()))) {
            const auto stored = static_cast<std::int16_t>(CDrawInfo::LPtoOlderUnits(value));
            entries.Write<std::int16_t>(kind == Vertical ? stored : 0);
            entries.Write<std::int16_t>(kind == Horizontal ? stored : 0);
            entries.Write<std::uint16_t>(kind == Horizontal ? kHorizontalFlag : kVerticalFlag);
            entries.WriteZeros(kEntryPadding);
        }
    }
    const auto count = static_cast<std::uint16_t>(entries.GetSize() / kEntrySize);
    const auto listSize = static_cast<std::uint16_t>(kHeaderSize + entries.GetSize());
    ByteWriter size;
    // For two guidelines the entries take 20 bytes, the list's size is 46 and this one is 48.
    size.Write<std::uint16_t>(listSize + sizeof count);

    WriteSmallRecord(ar.GetFile(), kSizeTag, size.GetBytes());
    ar.Write<std::uint8_t>(kListTag);
    ar.WriteBytes(size.GetBytes());
    ar.WriteElements<std::uint16_t>(std::array{count, listSize, count});
    ar.WriteElements<std::uint16_t>(kHeaderTail);
    ar.WriteBytes(entries.GetBytes());
}

void CGuidelines::ReadOld2(CArchive& ar) {
    // Without the size record or the list's tag nothing is appended.
    if (!ReadSmallRecord(ar.GetFile(), kSizeTag, sizeof(std::uint16_t)) || ar.Read<std::uint8_t>() != kListTag) {
        return;
    }
    // The byte count, the number of guidelines and the list's size; the number in the header is the one that counts.
    ar.Skip(3 * sizeof(std::uint16_t));
    const auto count = ar.Read<std::uint16_t>();
    ar.Skip(sizeof kHeaderTail);
    for (int i = 0; i < count; ++i) {
        const auto x = ar.Read<std::int16_t>();
        const auto y = ar.Read<std::int16_t>();
        const auto flags = ar.Read<std::uint16_t>();
        // The whole entry of 10 bytes is consumed before the flags are tested, so one with neither
        // flag is passed over and the next still starts in the right place.
        ar.Skip(kEntryPadding);
        if (flags & kHorizontalFlag) {
            m_horizontal.push_back(CDrawInfo::OlderUnitstoLP(y));
        } else if (flags & kVerticalFlag) {
            m_vertical.push_back(CDrawInfo::OlderUnitstoLP(x));
        }
    }
}

}  // namespace ledgrove
