// The list of an object's text areas, their insets, and where they lie in its frame.
#include "core/text/areas/text_areas.h"

#include "core/text/model/rich_text.h"

#include <utility>

namespace ledgrove {
namespace {

// Computes where each text area of an object lies. The insets are taken off the owner's frame
// first; then the docked areas cut strips from the rest in list order, and the main area at index
// 0 receives what remains. This happens in the owner's unrotated frame, and the results are turned
// with the owner and with the direction of the text only afterwards. Insets and sizes may be
// absolute or in thousandths of the frame, so they are converted to lengths against the current
// frame before use. Layouts are not stored but worked out on each call.
constexpr int kLeastMainAreaSize = kUnitsPerInch / 10;

// In relative mode, 250 of an extent of 4000 is 1000; an absolute value passes unchanged.
int ToLength(int value, LayoutMode mode, int extent) {
    return mode == LayoutMode::Relative ? MulDiv(extent, value, kWholeFrame) : value;
}

// The inverse of ToLength, apart from rounding. A frame without extent has no shares to express,
// so 0 is answered instead of dividing by it.
int FromLength(int length, LayoutMode mode, int extent) {
    if (mode != LayoutMode::Relative) {
        return length;
    }
    return extent != 0 ? MulDiv(length, kWholeFrame, extent) : 0;
}

/// `lengths` holds the four insets in logical units.
TextInsets MakeInsets(const Rect& lengths, LayoutMode mode, Size frame) {
    return {FromLength(lengths.left, mode, frame.cx), FromLength(lengths.top, mode, frame.cy),
            FromLength(lengths.right, mode, frame.cx), FromLength(lengths.bottom, mode, frame.cy), mode};
}

Rect GetInsetLengths(const TextInsets& insets, Size frame) {
    return {ToLength(insets.left, insets.mode, frame.cx), ToLength(insets.top, insets.mode, frame.cy),
            ToLength(insets.right, insets.mode, frame.cx), ToLength(insets.bottom, insets.mode, frame.cy)};
}

/// The extent of the frame in which a docked area's size is measured.
int GetExtentAcross(const CTextArea& area, Size frame) {
    if (area.IsBeside()) {
        return frame.cx;
    }
    return area.IsStacked() ? frame.cy : 0;
}

int GetLength(const CTextArea& area, Size frame) {
    return ToLength(area.GetSize(), area.GetSizeMode(), GetExtentAcross(area, frame));
}

/// Cuts a strip off one side of `rest`.
Rect Dock(Rect& rest, TextAreaSide side, int size) {
    // The strip starts as a copy of the whole rest, so it keeps the full extent along its side;
    // each chained assignment then moves the shared edge in both rectangles. Docking 300 at the
    // left of a rest from 0 to 1000 gives a strip from 0 to 300 and leaves 300 to 1000.
    Rect strip = rest;
    switch (side) {
    case TextAreaSide::Left:
        rest.left = strip.right = SaturatedSum(rest.left, size);
        return strip;
    case TextAreaSide::Top:
        rest.top = strip.bottom = SaturatedSum(rest.top, size);
        return strip;
    case TextAreaSide::Right:
        rest.right = strip.left = SaturatedDifference(rest.right, size);
        return strip;
    case TextAreaSide::Bottom:
        rest.bottom = strip.top = SaturatedDifference(rest.bottom, size);
        return strip;
    default:
        // A side that does not dock gets an empty rectangle and takes nothing from the rest.
        return Rect::FromSize(rest.TopLeft(), {});
    }
}

Size TurnSize(Size size, TextDirection direction) {
    return IsQuarterTurned(direction) ? Size{size.cy, size.cx} : size;
}

/// The frame on the page of a rectangle that lies in the owner's upright frame.
CPosition2D TurnWithOwner(const CPosition2D& owner, const Rect& rect) {
    CPosition2D position{rect};
    if (owner.angle != 0) {
        position.Rotate(owner.TopLeft(), owner.angle);
    }
    return position;
}

}  // namespace

// The list starts with one main area. InsertArea and RemoveAt leave index 0 alone, and the layout
// relies on finding the main area there.
CTextAreas::CTextAreas() : m_areas(1) {}

const CTextArea* CTextAreas::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? &m_areas[static_cast<std::size_t>(index)] : nullptr;
}

CTextArea* CTextAreas::GetAt(int index) {
    return const_cast<CTextArea*>(std::as_const(*this).GetAt(index));
}

// Refuses a second main area with null. The size given also becomes the new area's minimum unless
// it is 0, and a negative margin asks for the default.
CTextArea* CTextAreas::AddArea(TextAreaSide side, int size, int margin) {
    if (side == TextAreaSide::Main) {
        return nullptr;
    }
    CTextArea& area = m_areas.emplace_back(side);
    area.SetNeededSize(size);
    area.SetMargin(margin < 0 ? kDefaultTextMargin : margin);
    return &area;
}

void CTextAreas::InsertArea(int index, const CTextArea& area) {
    // Index 0 is moved up to 1 to keep the main area first, and an index past the end appends.
    m_areas.insert(m_areas.begin() + std::clamp(index, 1, GetCount()), area);
}

bool CTextAreas::RemoveAt(int index) {
    if (index < 1 || index >= GetCount()) {
        return false;
    }
    m_areas.erase(m_areas.begin() + index);
    return true;
}

bool CTextAreas::IsEqual(const CTextAreas& other) const {
    return m_insets == other.m_insets && std::ranges::equal(m_areas, other.m_areas, &CTextArea::IsEqual);
}

void CTextAreas::SetInsets(const TextInsets& insets) {
    m_insets = {LimitAreaLength(insets.left), LimitAreaLength(insets.top), LimitAreaLength(insets.right),
                LimitAreaLength(insets.bottom), insets.mode};
}

// Goes through lengths in the owner's present frame, so the inset rectangle stays where it is
// apart from rounding. In a frame 2000 wide, an absolute left inset of 100 becomes 50 thousandths.
void CTextAreas::SetInsetMode(const CTextAreaRef& owner, LayoutMode mode) {
    if (mode != m_insets.mode) {
        const Size frame = owner.GetOwnerPosition().GetRect().GetSize();
        SetInsets(MakeInsets(GetInsetLengths(m_insets, frame), mode, frame));
    }
}

// All four edges are given from the frame's top left, while the right and bottom insets count
// inward from the far edges: a right edge at 900 becomes an inset of 100.
void CTextAreas::SetInsetsFromRect(const Rect& thousandths) {
    SetInsets({thousandths.left, thousandths.top, SaturatedDifference(kWholeFrame, thousandths.right),
               SaturatedDifference(kWholeFrame, thousandths.bottom), LayoutMode::Relative});
}

void CTextAreas::SetInsetsFromPageRect(const CTextAreaRef& owner, const Rect& rect) {
    const Rect frame = owner.GetOwnerPosition().GetRect();
    // An edge outside the frame gives a negative inset on that side. The current mode is kept.
    const Point before = rect.TopLeft() - frame.TopLeft();
    const Point after = frame.BottomRight() - rect.BottomRight();
    SetInsets(MakeInsets({before.x, before.y, after.x, after.y}, m_insets.mode, frame.GetSize()));
}

// Answers edges in thousandths of the frame, not insets. With absolute insets of 100 and 300 in a
// width of 2000, left is 50 and right is 850. An extent of 0 answers the whole range from 0 to
// 1000.
Rect CTextAreas::GetInsetRect(const CTextAreaRef& owner) const {
    const auto getEdges = [this](int before, int after, int extent) {
        if (extent == 0) {
            return std::pair{0, kWholeFrame};
        }
        // Relative insets come out as they are, so that saving and opening a document does not wear them down.
        const std::int64_t whole = m_insets.mode == LayoutMode::Relative ? kWholeFrame : extent;
        return std::pair{Saturate(std::int64_t{before} * kWholeFrame / whole),
                         Saturate((whole - after) * kWholeFrame / whole)};
    };
    const Size frame = owner.GetOwnerPosition().GetRect().GetSize();
    const auto [left, right] = getEdges(m_insets.left, m_insets.right, frame.cx);
    const auto [top, bottom] = getEdges(m_insets.top, m_insets.bottom, frame.cy);
    return {left, top, right, bottom};
}

// Large insets can make the right edge come before the left one, or the bottom before the top;
// LayoutArea widens such a result again.
Rect CTextAreas::ApplyInsets(const Rect& frame) const {
    const Rect insets = GetInsetLengths(m_insets, frame.GetSize());
    const Point first = frame.TopLeft() + insets.TopLeft();
    const Point last = frame.BottomRight() - insets.BottomRight();
    return {first.x, first.y, last.x, last.y};
}

CPosition2D CTextAreas::GetInnerFrame(const CTextAreaRef& owner) const {
    const CPosition2D position = owner.GetOwnerPosition();
    return TurnWithOwner(position, ApplyInsets(position.GetRect()));
}

int CTextAreas::GetAreaSize(const CTextAreaRef& owner, int index) const {
    const CTextArea* area = GetAt(index);
    return area ? GetLength(*area, owner.GetOwnerPosition().GetRect().GetSize()) : 0;
}

// Converts the size and its minimum by way of their length in the owner's present frame. The main
// area has no size of its own and is left out.
void CTextAreas::SetAreaSizeMode(const CTextAreaRef& owner, int index, LayoutMode mode) {
    CTextArea* area = GetAt(index);
    if (index == 0 || !area || area->GetSizeMode() == mode) {
        return;
    }
    const int extent = GetExtentAcross(*area, owner.GetOwnerPosition().GetRect().GetSize());
    const auto convert = [&](int size) {
        return FromLength(ToLength(size, area->GetSizeMode(), extent), mode, extent);
    };
    area->SetSize(convert(area->GetSize()), convert(area->GetMinimumSize()));
    // Comes last because the conversion above still reads the old mode from the area.
    area->SetSizeMode(mode);
}

std::vector<Rect> CTextAreas::LayoutAreas(const Rect& frame) const {
    std::vector<Rect> rects(m_areas.size());
    for (std::size_t index = 0; index < rects.size(); ++index) {
        rects[index] = LayoutArea(frame, index);
    }
    return rects;
}

// With a left area of 300 followed by a top area of 200 in a frame of 1000 by 800 without insets,
// and room enough for the main area, the left one takes the full height, the top one spans 300 to
// 1000, and the main area gets 300 to 1000 by 200 to 800. Swapping the two in the list would give
// the top one the full width.
Rect CTextAreas::LayoutArea(const Rect& frame, std::size_t index) const {
    Point needed;
    for (const CTextArea& area : m_areas) {
        if (area.GetSide() == TextAreaSide::Main) {
            needed += {kLeastMainAreaSize, kLeastMainAreaSize};
        } else if (const int size = GetLength(area, frame.GetSize()); area.IsBeside() || area.IsStacked()) {
            needed += area.IsBeside() ? Point{size, 0} : Point{0, size};
        }
    }
    // When the inset frame is too small for all docked areas and the least main area together, it
    // grows to the right and downward, possibly past the owner's frame. The sum covers every area
    // whichever index is asked for, so that all of them are laid out in the same rectangle.
    Rect rest = ApplyInsets(frame);
    const Point least = rest.TopLeft() + needed;
    rest.right = std::max(rest.right, least.x);
    rest.bottom = std::max(rest.bottom, least.y);

    // Each docked area takes its room from what those before it left; the main area has what all of them left.
    const std::size_t last = index == 0 ? m_areas.size() - 1 : index;
    for (std::size_t docked = 1; docked <= last; ++docked) {
        const Rect rect = Dock(rest, m_areas[docked].GetSide(), GetLength(m_areas[docked], frame.GetSize()));
        if (docked == index) {
            return rect.Normalized();
        }
    }
    return rest.Normalized();
}

// The result is a frame in which the text can be laid out as if upright. Its origin is the corner
// of the turned area whose number equals the quarter turns, width and height swap for a quarter
// turn, and the turns are added to the owner's angle. A sideways text in an area of 400 by 100
// gets a frame of 100 by 400.
CPosition2D CTextAreas::PlaceArea(const CPosition2D& owner, const Rect& area, TextDirection direction) {
    const int turns = GetQuarterTurns(direction);
    const Point origin = TurnWithOwner(owner, area).GetOutline()[static_cast<std::size_t>(turns)];
    const Size size = TurnSize(area.GetSize(), direction);
    return {origin.x, origin.y, size.cx, size.cy, NormalizeAngle(std::int64_t{owner.angle} + turns * kQuarterTurn)};
}

Rect CTextAreas::WithoutMargin(const Rect& area, int margin) {
    // Limited to half of each extent, so that a large margin empties the area and does not turn it
    // inside out: a width of 30 with a margin of 20 loses 15 on each side.
    return area.Inflated(-std::min(margin, area.Width() / 2), -std::min(margin, area.Height() / 2));
}

// The rectangle is the placed frame without its rotation; GetAreaAngle supplies the angle that
// goes with it.
Rect CTextAreas::GetAreaRect(const CTextAreaRef& owner, int index, AreaMargin margin) const {
    const CTextArea* area = GetAt(index);
    if (!area) {
        return {};
    }
    const CPosition2D position = owner.GetOwnerPosition();
    const Rect rect = LayoutArea(position.GetRect(), static_cast<std::size_t>(index));
    const Rect placed = margin == AreaMargin::With ? WithoutMargin(rect, area->GetMargin()) : rect;
    return PlaceArea(position, placed, GetAreaTextRotation(owner, index)).GetRect();
}

int CTextAreas::GetAreaAngle(const CTextAreaRef& owner, int index) const {
    const int turns = GetQuarterTurns(GetAreaTextRotation(owner, index));
    return GetAt(index) ? NormalizeAngle(owner.GetOwnerPosition().angle) + turns * kQuarterTurn : 0;
}

Size CTextAreas::GetNeededSize(const CTextAreaRef& owner, int index) const {
    const CTextArea* area = GetAt(index);
    const Rect frame = owner.GetOwnerPosition().GetRect();
    if (!area || index == 0) {
        return area ? LayoutArea(frame, 0).GetSize() : Size{};
    }
    // A docked area is given the full inset frame along its side, whatever its neighbours take
    // from it in the layout; only the extent across comes from its own size.
    Size size = ApplyInsets(frame).GetSize();
    (area->IsBeside() ? size.cx : size.cy) = GetLength(*area, frame.GetSize());
    return size;
}

Rect CTextAreas::GetBounds(const CTextAreaRef& owner, bool withText) const {
    const CPosition2D position = owner.GetOwnerPosition();
    Rect bounds;
    for (int index = 0; index < GetCount(); ++index) {
        const CRichText* text = withText ? owner.GetTextArea(index) : nullptr;
        CPosition2D placed = PlaceArea(position, LayoutArea(position.GetRect(), static_cast<std::size_t>(index)),
                                       text ? text->GetDirection() : TextDirection::Upright);
        if (text && !text->IsEmpty()) {
            // Text taller than its area runs out of it downward in its own reading direction, so
            // the frame is lengthened before it is turned. A margin of 20 and a text of 300 make
            // an area 200 high count as 320.
            placed.height = std::max(placed.height, GetAt(index)->GetMargin() + text->GetTextHeight());
        }
        bounds = bounds.Union(placed.GetRectBounds());
    }
    return bounds;
}

EditFrame CTextAreas::GetEditFrame(const CTextAreaRef& owner, int index) const {
    const CTextArea* area = GetAt(index);
    if (!area) {
        return {};
    }
    CPosition2D upright = owner.GetOwnerPosition();
    // Turned back about the centre, so that the editor shows an upright text at the middle of
    // where the rotated object stands.
    upright.Rotate(upright.GetCenterPt(), -NormalizeAngle(upright.angle));
    const Rect inside =
        WithoutMargin(LayoutArea(upright.GetRect(), static_cast<std::size_t>(index)), area->GetMargin());
    const CRichText* text = owner.GetTextArea(index);
    if (!text) {
        return {inside};
    }
    // The editor lays the text out upright, so a sideways text gets the swapped extents, starting
    // at the same top left corner.
    Rect rect = Rect::FromSize(inside.TopLeft(), TurnSize(inside.GetSize(), text->GetDirection()));
    if (owner.IsAutoFitAllowed()) {
        rect.bottom = std::max(rect.bottom, SaturatedSum(rect.top, text->GetTextHeight()));
    }
    // Lines may run past the box, toward the side that the text is not aligned to.
    const int overhang = GetBreakAllowance(text->GetDirection(), rect.Width());
    const HorizontalAlignment alignment = GetHorizontalAlignment(text->GetFlags());
    // An overhang of 90 goes wholly to the left for right-aligned text, 45 to each side for
    // centred text, and wholly to the right otherwise.
    const int before = alignment == HorizontalAlignment::Right    ? overhang
                       : alignment == HorizontalAlignment::Center ? overhang / 2
                                                                  : 0;
    const Rect box = rect;
    // The left edge is not pushed below 0 by the overhang, and one already below 0 stays put. With
    // 45 wanted on the left, an edge at 30 moves to 0 and one at -10 does not move.
    rect.left = std::max(SaturatedDifference(rect.left, before), std::min(rect.left, 0));
    rect.right = SaturatedSum(rect.right, overhang - before);
    // The second part says how far the widening went on each side, which is where the real box
    // lies within the larger frame.
    return {rect, {box.left - rect.left, rect.right - box.right}};
}

int CTextAreas::GetBreakAllowance(TextDirection direction, int boxWidth) const {
    // Lines may overrun only when there is a single area, as a neighbour would otherwise be in the
    // way, and when no inset is negative.
    if (GetCount() != 1 || std::min({m_insets.left, m_insets.top, m_insets.right, m_insets.bottom}) < 0) {
        return 0;
    }
    const int margins = 2 * GetMainArea().GetMargin();
    // Lines of a sideways text run between the top and bottom insets. With absolute insets of 60
    // and 100 and a margin of 20, the allowance is (40 + 160) / 2 = 100.
    std::int64_t insets = IsQuarterTurned(direction) ? m_insets.top + m_insets.bottom : m_insets.left + m_insets.right;
    if (m_insets.mode == LayoutMode::Relative) {
        const std::int64_t share = insets;
        // Relative insets need the frame's extent, which is worked out from the width of the box.
        // Insets that together take the whole frame or more would divide by 0 or less, so then
        // only the margins count.
        const std::int64_t frame =
            share < kWholeFrame ? std::int64_t{boxWidth} * kWholeFrame / (kWholeFrame - share) + margins : 0;
        insets = frame * share / kWholeFrame;
    }
    return std::max(LimitTextExtent((margins + insets) / 2), 0);
}

// A single area is hit anywhere in the inset frame, its margin included. With several, the first
// in list order that contains the point wins, so the main area goes before docked ones where they
// overlap.
std::optional<int> CTextAreas::HitTest(const CTextAreaRef& owner, Point point) const {
    if (GetCount() == 1) {
        return GetInnerFrame(owner).HitTest(point) ? std::optional{0} : std::nullopt;
    }
    const CPosition2D position = owner.GetOwnerPosition();
    const std::vector<Rect> rects = LayoutAreas(position.GetRect());
    const auto hit =
        std::ranges::find_if(rects, [&](const Rect& rect) { return TurnWithOwner(position, rect).HitTest(point); });
    return hit != rects.end() ? std::optional{static_cast<int>(hit - rects.begin())} : std::nullopt;
}

// The direction belongs to the text and not to the area, so an owner without a text at this index,
// such as a shape class, counts as upright.
TextDirection GetAreaTextRotation(const CTextAreaRef& owner, int index) {
    const CRichText* text = owner.GetTextArea(index);
    return text ? text->GetDirection() : TextDirection::Upright;
}

void SetAreaTextRotation(const CTextAreaRef& owner, int index, TextDirection direction) {
    if (CRichText* text = owner.GetTextArea(index)) {
        text->SetDirection(direction);
    }
}

}  // namespace ledgrove
