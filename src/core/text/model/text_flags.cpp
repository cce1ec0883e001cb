// Placing one rectangle in another by a text's alignment.
#include "core/text/model/text_flags.h"

namespace ledgrove {
namespace {

/// A quarter turn clockwise takes the top to the right, the right to the bottom, and so on.
TextFlags TurnOnce(TextFlags flags) {
    // These starting values stay when the other axis has no alignment to hand over. Both switches
    // read the unturned flags, and the results are written together at the end, so neither axis
    // sees the other's new value: top left becomes top right.
    HorizontalAlignment horizontal = HorizontalAlignment::AsText;
    switch (GetVerticalAlignment(flags)) {
    case VerticalAlignment::Top:
        horizontal = HorizontalAlignment::Right;
        break;
    case VerticalAlignment::Middle:
        horizontal = HorizontalAlignment::Center;
        break;
    case VerticalAlignment::Bottom:
        horizontal = HorizontalAlignment::Left;
        break;
    default:
        break;
    }
    VerticalAlignment vertical = VerticalAlignment::None;
    switch (GetHorizontalAlignment(flags)) {
    case HorizontalAlignment::Left:
        vertical = VerticalAlignment::Top;
        break;
    case HorizontalAlignment::Center:
        vertical = VerticalAlignment::Middle;
        break;
    case HorizontalAlignment::Right:
        vertical = VerticalAlignment::Bottom;
        break;
    default:
        break;
    }
    return WithAlignment(WithAlignment(flags, horizontal), vertical);
}

int AlignedLeft(HorizontalAlignment alignment, const Rect& frame, const Rect& rect) {
    switch (alignment) {
    case HorizontalAlignment::Left:
        return frame.left;
    case HorizontalAlignment::Center:
        // A frame from 100 to 300 and a width of 50 give 100 + 100 - 25 = 175. A rectangle wider
        // than the frame sticks out on both sides, and the saturated sum stops at the limits of
        // int instead of overflowing.
        return SaturatedSum(frame.left, frame.Width() / 2 - rect.Width() / 2);
    case HorizontalAlignment::Right:
        return SaturatedDifference(frame.right, rect.Width());
    default:
        return rect.left;
    }
}

int AlignedTop(VerticalAlignment alignment, const Rect& frame, const Rect& rect) {
    switch (alignment) {
    case VerticalAlignment::Top:
        return frame.top;
    case VerticalAlignment::Middle:
        return SaturatedSum(frame.top, frame.Height() / 2 - rect.Height() / 2);
    case VerticalAlignment::Bottom:
        return SaturatedDifference(frame.bottom, rect.Height());
    default:
        return rect.top;
    }
}

}  // namespace

TextFlags TurnAlignmentWithText(TextFlags flags) {
    // The direction only supplies the number of turns, so calling this again on the result would
    // turn the alignment further. Two turns take top left through top right to bottom right.
    for (int turns = GetQuarterTurns(GetTextDirection(flags)); turns > 0; --turns) {
        flags = TurnOnce(flags);
    }
    return flags;
}

// Moves the rectangle without resizing it, and an axis without an alignment keeps its old
// coordinate. The flags are used as given, with no turn for the text's direction.
Rect AlignRectInFrame(TextFlags flags, const Rect& frame, const Rect& rect) {
    const int left = AlignedLeft(GetHorizontalAlignment(flags), frame, rect);
    const int top = AlignedTop(GetVerticalAlignment(flags), frame, rect);
    return Rect::FromSize({left, top}, rect.GetSize());
}

}  // namespace ledgrove
