// The stored forms of an object's text areas: their definitions, and the text-frame block.
#include "core/text/areas/text_areas.h"
#include "platform/base/io/archive.h"
#include "platform/graphics/drawing/draw_info.h"

namespace ledgrove {
namespace {

// Stores and loads the insets and areas of an object, and a separate text-frame block that gives
// the inner frame together with the owner's place on the page. Both forms begin with a version
// that decides which fields follow, and have no field names, so reader and writer must keep the
// same order and sizes. The areas are restored in full, whereas the block changes only the insets
// and hands the owner's position and the direction back to the caller.
enum class AreasVersion : std::int32_t { First = 1, WithInsets = 2, WithAreas = 3 };
enum class FrameVersion : std::int32_t { WithTrailingWord = 2 };

constexpr std::size_t kFirstVersionSize = 6 * sizeof(std::int32_t);
// Up to this document version a direction is written as 0 or 1 quarter turns.
constexpr int kLastVersionWithTwoDirections = 7;

/// The owner's frame as it is turned about its centre, which is how the block has it.
Rect GetUprightRect(CPosition2D position) {
    // Turning back about its own centre leaves the centre where it is, so ReadTextFrame can
    // restore the position by turning the upright frame about the same point.
    position.Rotate(position.GetCenterPt(), -NormalizeAngle(position.angle));
    return position.GetRect();
}

}  // namespace

void CTextAreas::Write(CArchive& ar) const {
    ar.Write<AreasVersion>(AreasVersion::WithAreas);
    WriteRect(ar, {m_insets.left, m_insets.top, m_insets.right, m_insets.bottom});
    ar.Write<LayoutMode>(m_insets.mode);
    ar.Write<std::int32_t>(GetCount());
    for (const CTextArea& area : m_areas) {
        area.Write(ar);
    }
}

void CTextAreas::Read(CArchive& ar) {
    const auto version = ar.Read<AreasVersion>();
    if (version < AreasVersion::WithInsets) {
        // The first version has no insets to take over: its 24 bytes are passed over, and the
        // present insets and areas stay.
        ar.Skip(version == AreasVersion::First ? kFirstVersionSize : 0);
        return;
    }
    const Rect insets = ReadRect(ar);
    const LayoutMode mode = ar.ReadBool() ? LayoutMode::Relative : LayoutMode::Absolute;
    if (version >= AreasVersion::WithAreas) {
        // The areas gather in a local list, so an exception halfway leaves m_areas as it was.
        std::vector<CTextArea> areas;
        for (std::size_t left = ar.ReadCheckedCount(sizeof version); left > 0; --left) {
            areas.emplace_back().Read(ar);
        }
        // GetMainArea takes the front of the list unchecked, so the list must never be empty and
        // must begin with the main area. If the stored one does not, a default area goes in front
        // and the docked ones move up by one.
        if (areas.empty() || areas.front().GetSide() != TextAreaSide::Main) {
            areas.emplace(areas.begin());
        }
        m_areas = std::move(areas);
    }
    SetInsets({insets.left, insets.top, insets.right, insets.bottom, mode});
}

void CTextAreas::WriteTextFrame(CArchive& ar, const CTextAreaRef& owner, int documentVersion) const {
    const Rect inner = GetInsetRect(owner);
    const CPosition2D position = owner.GetOwnerPosition();
    const Rect frame = CDrawInfo::LPtoOlderUnits(GetUprightRect(position));
    const double radians = CPosition2D::TenthsOfDegreesToRadians(position.angle);
    const PointF corner = ToPointF(frame.TopLeft());
    const PointF center = ToPointF(frame.Center());

    ar.Write<FrameVersion>(FrameVersion::WithTrailingWord);
    ar.Write<std::int32_t>(inner.Width());
    WriteRect(ar, inner);
    CXForm2D transform;
    // Maps thousandths of the frame to the page. With a left edge of 300, a width of 500 and a
    // whole of 1000, the scale is 0.5, and 400 thousandths land at 300 + 0.5 * 400 = 500.
    transform.Translate(corner.x, corner.y)
        .Scale(corner, frame.Width() / double{kWholeFrame}, frame.Height() / double{kWholeFrame});
    transform.Rotate(center, radians).Write(ar);
    // Rotate changes the transform in place, so this turn undoes the one before and the second
    // matrix is the upright one. ReadTextFrame relies on that order: it drops the first matrix and
    // takes the frame from the second.
    transform.Rotate(center, -radians).Write(ar);
    ar.Write<double>(radians);
    const int turns = GetQuarterTurns(GetAreaTextRotation(owner, 0));
    ar.Write<TextDirection>(
        DirectionFromQuarterTurns(documentVersion <= kLastVersionWithTwoDirections ? turns % 2 : turns));
    ar.Write<std::int32_t>(0);
}

TextFrame CTextAreas::ReadTextFrame(CArchive& ar) {
    const auto version = ar.Read<FrameVersion>();
    ar.Skip(sizeof(std::int32_t));  // The width of the rectangle that follows.
    const Rect inner = ReadRect(ar);
    CXForm2D::Read(ar);
    const Rect frame = CXForm2D::Read(ar).TransformBounds(kThousandths);
    const int angle = CPosition2D::RadiansToTenthsOfDegrees(ar.Read<double>());

    // The members of a braced list are initialised from left to right, but the frame has been read
    // already, so the direction word is the next thing taken from the archive, right after the
    // angle.
    TextFrame read{CPosition2D{CDrawInfo::OlderUnitstoLP(frame)}, ar.Read<std::uint32_t>()};
    read.ownerPosition.Rotate(read.ownerPosition.GetCenterPt(), angle);
    if (version == FrameVersion::WithTrailingWord) {
        ar.Skip(sizeof(std::int32_t));
    }
    SetInsetsFromRect(inner);
    return read;
}

}  // namespace ledgrove
