// Measuring what the texts of an object need, and the commands that size the object from it.
#include "core/text/areas/fit_to_text.h"

#include <algorithm>
#include <cstdlib>

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/transactions.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/areas/text_areas.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "resources/shapes_ids.h"

namespace ledgrove {
namespace {

/// Keeps the last word of a fitted line from wrapping.
constexpr int kWidthSlack = kUnitsPerInch / 16;

/// A new frame breaks the lines anew, which may ask for yet another frame.
constexpr int kMaxFitRounds = 16;

/// `value` times `numerator` over `denominator`, cut toward zero; unchanged when there is nothing to divide by.
int Scaled(int value, int numerator, int denominator) {
    // The product is formed in 64 bits, since two large int factors could overflow before the
    // division. 7 times 3 over 2 gives 21 / 2 = 10.
    return denominator != 0 ? Saturate(std::int64_t{value} * numerator / denominator) : value;
}

// Lets the fitting arithmetic run along the lines of turned text. A second call with the same flag
// restores the object's own axes.
Size Swapped(Size size, bool swap) {
    return swap ? Size{size.cy, size.cx} : size;
}

Size GetFrameSize(const CDiagramObject& object) {
    return object.GetNormalizedPosition().GetRect().GetSize();
}

// Changes only width and height in a copy of the present position, so everything else the position
// holds stays as it was.
void SetFrameSize(CDiagramObject& object, Size size) {
    CPosition2D frame = object.GetNormalizedPosition();
    frame.width = size.cx;
    frame.height = size.cy;
    object.SetNormalizedPosition(frame, PositionChange::Adjust);
}

/// Null for an area without characters.
CRichText* FindText(const CDiagramObject& object, int area) {
    CRichText* text = object.GetTextArea(area);
    return text && !text->IsEmpty() ? text : nullptr;
}

// True when the text is turned by a quarter, so that its lines run along the frame's height and
// pile up across its width.
bool IsVertical(const CDiagramObject& object, int area) {
    return IsQuarterTurned(GetAreaTextRotation(object, area));
}

// The margin counts on both sides of the text, so a margin of 50 takes 100. An object without
// areas, or without this one, has none.
int GetMargins(CDiagramObject& object, int index) {
    const CTextArea* area = object.GetTextAreas() ? object.GetTextAreas()->GetAt(index) : nullptr;
    return area ? 2 * area->GetMargin() : 0;
}

/// What the insets take of a frame of that size.
Size GetInsets(CDiagramObject& object, Size frame) {
    const TextInsets insets = object.GetTextAreas() ? object.GetTextAreas()->GetInsets() : TextInsets{};
    const auto length = [&](int inset, int whole) {
        // A relative inset is a share of `kWholeFrame` and grows with the frame, an absolute one
        // is a length. With a quarter of `kWholeFrame` on the left and on the right, a frame 800
        // wide loses 200 + 200 = 400.
        return insets.mode == LayoutMode::Relative ? Scaled(whole, inset, kWholeFrame) : inset;
    };
    return {SaturatedSum(length(insets.left, frame.cx), length(insets.right, frame.cx)),
            SaturatedSum(length(insets.top, frame.cy), length(insets.bottom, frame.cy))};
}

/// Whether relative insets take the whole frame or more on a side, where no size of the frame holds its text: each fit
/// would add them on what it measured and grow the frame without end.
bool LeavesNoRoom(CDiagramObject& object) {
    const CTextAreas* areas = object.GetTextAreas();
    if (!areas || areas->GetInsets().mode != LayoutMode::Relative)
        return false;
    const TextInsets& insets = areas->GetInsets();
    // Summed in 64 bits, so that two huge insets cannot overflow and pass for small ones.
    return std::int64_t{insets.left} + insets.right >= kWholeFrame ||
           std::int64_t{insets.top} + insets.bottom >= kWholeFrame;
}

/// What an area's text needs with its margins along its lines, or across them.
int NeededExtent(CDiagramObject& object, int area, bool alongLines) {
    const CRichText* text = FindText(object, area);
    if (!text)
        return 0;
    // The slack belongs to the direction of the lines only, because wrapping depends on the width
    // alone. An empty text has already answered 0, without its margins.
    const int extent = alongLines ? SaturatedSum(text->GetNaturalWidth(), kWidthSlack) : text->GetTextHeight(false);
    return SaturatedSum(extent, GetMargins(object, area));
}

/// Stores a length in a docked area in the area's own size mode.
void StoreAreaSize(CTextArea& area, int length, Size frame) {
    // An area beside the main text is measured by its width, any other by its height. In relative
    // mode a length of 300 in a whole of 1200 is stored as a quarter of `kWholeFrame`.
    const int whole = area.IsBeside() ? frame.cx : frame.cy;
    area.SetNeededSize(area.GetSizeMode() == LayoutMode::Relative ? Scaled(length, kWholeFrame, whole) : length);
}

/// The areas of an object, for a change of their sizes. Those of a class are shared, so a shape takes its own first.
CTextAreas& EditAreas(CDiagramObject& object) {
    // With one text there are no docked areas to size, so the object keeps the areas it has. The
    // object must have text areas, as the result is dereferenced unchecked.
    if (object.GetTextCount() > 1) {
        CTextAreaRef owner{object};
        if (object.GetRecordingUndoManager() && owner.BeginChange(IDS_UNDO_FIT_TO_TEXT)) {
            owner.SetUseDefinitionAreas(false);
            for (int index = 1; index < object.GetTextCount(); ++index)
                owner.RecordLayoutUndo(index);
            owner.CommitChange();
        } else if (CShape* shape = object.AsShape()) {
            shape->SetOwnTextAreas(true);
        }
    }
    // Fetched after the switch to own areas, so that the caller does not write through a pointer
    // taken before it.
    return *object.GetTextAreas();
}

// Sets the height for the present width and leaves that width alone. The line breaks must
// therefore be final before this runs.
void FitHeight(CDiagramObject& object) {
    if (LeavesNoRoom(object))
        return;
    int height = NeededTextHeight(object, 0);
    if (object.AsShape() && object.GetTextAreas()) {
        CTextAreas& areas = EditAreas(object);
        for (int index = 1; index < areas.GetCount(); ++index) {
            const int needed = NeededTextHeight(object, index);
            if (CTextArea& area = *areas.GetAt(index); area.IsStacked()) {
                // The measured need is a length, so the mode must be absolute before it is stored.
                // What `SetNeededSize` answers is what enters the sum, not the need itself.
                area.SetSizeMode(LayoutMode::Absolute);
                height = SaturatedSum(height, area.SetNeededSize(needed));
            } else {
                height = std::max(height, needed);
            }
        }
    }
    // 0 means that no text asked for room; the frame then keeps its size instead of collapsing.
    if (height > 0)
        SetFrameSize(object, {GetFrameSize(object).cx, height});
}

// Takes the widest unwrapped text among the areas; for an object that is no shape, the main text
// alone counts.
void FitWidth(CDiagramObject& object) {
    if (LeavesNoRoom(object))
        return;
    int width = NeededTextWidth(object, 0);
    for (int index = 1; object.AsShape() && index < object.GetTextCount(); ++index)
        width = std::max(width, NeededTextWidth(object, index));
    if (width > 0)
        SetFrameSize(object, {width, GetFrameSize(object).cy});
}

/// One step toward the size, in the frame's proportions, at which an area just holds its text unwrapped. The
/// arithmetic is done as the text sees it: cx runs along its lines.
Size AreaNeededSize(CDiagramObject& object, int index, bool vertical) {
    // From here to the return, cx runs along the lines and cy across them, whichever way the text
    // is turned.
    const Size area = Swapped(object.GetTextAreas()->GetNeededSize(object, index), vertical);
    const CRichText* text = FindText(object, index);
    if (!text)
        return Swapped(area, vertical);
    const Size frame = Swapped(GetFrameSize(object), vertical);
    const int natural = text->GetNaturalWidth();
    const int margins = GetMargins(object, index);

    Size size = area;
    // A longest line shorter than the natural width means that the text wraps. The frame is then
    // enlarged in proportion: with a frame of 1000 by 500, an area 400 wide and a natural width of
    // 600, cx becomes 1000 * 600 / 400 = 1500 and cy 1500 * 500 / 1000 = 750.
    if (SaturatedSum(text->GetMaxLineWidth(), margins) < natural) {
        size.cx = Scaled(frame.cx, natural, area.cx);
        size.cy = Scaled(size.cx, frame.cy, frame.cx);
    }
    size = {SaturatedSum(size.cx, margins), SaturatedSum(size.cy, margins)};
    // `GetInsets` works in the object's own axes, so the size is swapped back for the call and the
    // answer swapped again.
    const Size insets = Swapped(GetInsets(object, Swapped(size, vertical)), vertical);
    size = {SaturatedSum(size.cx, insets.cx), SaturatedSum(size.cy, insets.cy)};

    const int height = text->GetTextHeight();
    const int spare = SaturatedDifference(area.cy, height);
    // Room for up to one more line is left as it is; only text that overflows, or a larger
    // surplus, moves the size.
    if (spare < 0 || spare > text->GetMaxLineHeight()) {
        // Widened before `abs`, because the smallest int has no positive counterpart.
        const int step = std::abs(std::int64_t{spare}) == 1 ? spare : spare / 2;
        // Aims midway between the text's height and the area's: an area 300 high with text of 200
        // gives 200 + 50 = 250. The second term keeps the natural width fitting in the area's
        // proportions: for a natural width of 500 in an area of 400 by 200 the height is at least
        // 250.
        const int target = std::max(SaturatedSum(height, step), Scaled(natural, area.cy, area.cx));
        size.cy = Scaled(size.cy, target, area.cy);
        size.cx = Scaled(size.cy, frame.cx, frame.cy);
    }
    return Swapped(size, vertical);
}

// Sizes the frame and the docked areas together. The main text's direction is used for measuring
// all areas.
void FitShapeAreas(CDiagramObject& object) {
    if (LeavesNoRoom(object))
        return;
    const bool vertical = IsVertical(object, 0);
    // All needs are measured before an area or the frame changes, so that they rest on the same
    // layout.
    std::vector<Size> needs;
    for (int index = 0; index < object.GetTextAreas()->GetCount(); ++index)
        needs.push_back(AreaNeededSize(object, index, vertical));

    CTextAreas& areas = EditAreas(object);
    Size total = needs.front();
    for (int index = 1; index < areas.GetCount(); ++index) {
        const Size need = needs[index];
        // Areas beside add to the width, stacked ones to the height. A main need of 400 by 300
        // with 100 by 350 beside it makes 500 by 350; a stacked 450 by 80 then makes 500 by 430.
        if (areas.GetAt(index)->IsBeside())
            total = {SaturatedSum(total.cx, need.cx), std::max(total.cy, need.cy)};
        else if (areas.GetAt(index)->IsStacked())
            total = {std::max(total.cx, need.cx), SaturatedSum(total.cy, need.cy)};
    }
    // A second pass, because a relative area size is a share of the finished total.
    for (int index = 1; index < areas.GetCount(); ++index) {
        CTextArea& area = *areas.GetAt(index);
        StoreAreaSize(area, area.IsBeside() ? needs[index].cx : needs[index].cy, total);
    }
    SetFrameSize(object, total);
    // `FitAreasOnce` takes the nominal size as its lower limit, so later fits do not shrink the
    // shape below this total.
    if (object.AsShape())
        object.SetNominalSize(total);
}

void FitTextBlock(CDiagramObject& block, const CRichText& text) {
    const CPosition2D before = block.GetNormalizedPosition();
    Rect fitted = before.GetRect();
    if (block.GetTextSizing() == TextSizing::GrowToFit) {
        // Measured on a clone, so that the block's own text keeps its flags and line breaks.
        const auto grown = text.Clone();
        grown->SetFlags(grown->GetFlags() | kGrowFlags);
        grown->Reformat();
        const Size size = Swapped({grown->GetMaxLineWidth() + 1, grown->GetTextHeight() + 1}, IsVertical(block, 0));
        // Half the difference goes to each side, which keeps the centre: from 100 to 160 wide,
        // each side moves out by 30. A negative difference shrinks the frame.
        fitted = fitted.Inflated(SaturatedDifference(size.cx, fitted.Width()) / 2,
                                 SaturatedDifference(size.cy, fitted.Height()) / 2);
    } else {
        FitShapeAreas(block);
        fitted = Rect::FromSize(fitted.TopLeft(), GetFrameSize(block));
    }
    fitted = AlignRectInFrame(text.GetFlags(), before.GetRect(), fitted);
    // Mapped from the position saved at the start, which also replaces the frame that
    // `FitShapeAreas` has set meanwhile.
    block.SetNormalizedPosition(before.CreateMappedPosition(before.GetRect(), fitted), PositionChange::Adjust);
}

// Does nothing without main text or text areas, nor while the text is the one in the editor.
// Objects other than shapes and text blocks stay as they are.
void FitToTextAuto(CDiagramObject& object) {
    const CRichText* text = FindText(object, 0);
    if (!text || !object.GetTextAreas() || IsEditorRichText(*text))
        return;
    if (object.AsShape())
        FitShapeAreas(object);
    else if (object.AsTextBlock())
        FitTextBlock(object, *text);
}

/// One round of `FitShapeToTextAreas`: sizes the docked areas, and answers the frame that holds all texts.
Size FitAreasOnce(CShape& shape, CTextAreas& areas) {
    const Size frame = GetFrameSize(shape);
    // Relative insets are taken from the present frame, so a new frame changes them; this is one
    // reason why the caller repeats the round.
    const Size insets = GetInsets(shape, frame);
    std::vector<int> lengths(areas.GetCount());
    int width = insets.cx;
    int stackedHeight = 0;
    int sideHeight = 0;
    for (int index = 0; index < areas.GetCount(); ++index) {
        const CTextArea& area = *areas.GetAt(index);
        Size need = areas.GetNeededSize(shape, index);
        (IsVertical(shape, index) ? need.cx : need.cy) = NeededExtent(shape, index, false);
        // Only an absolute area has a minimum length here; a relative one may follow its text down
        // to nothing.
        const int least = area.GetSizeMode() == LayoutMode::Absolute ? area.GetMinimumSize() : 0;
        lengths[index] = std::max(area.IsStacked() ? need.cy : need.cx, least);
        if (area.IsStacked()) {
            stackedHeight = SaturatedSum(stackedHeight, lengths[index]);
            continue;
        }
        width = SaturatedSum(width, lengths[index]);
        sideHeight = std::max(sideHeight, need.cy);
        // The main text starts the stack. With a main text of 400 by 200, 100 by 250 beside it and
        // 60 stacked, the width is 500 and the height max(250, 200 + 60) = 260, before insets and
        // the nominal size.
        if (index == 0)
            stackedHeight = need.cy;
    }

    // Normalized, so that a nominal size with a negative side still serves as a lower limit.
    const Size least = Rect::FromSize({}, shape.GetNominalSize()).Normalized().GetSize();
    const Size fitted{std::max(width, least.cx),
                      std::max(SaturatedSum(std::max(sideHeight, stackedHeight), insets.cy), least.cy)};
    for (int index = 1; index < areas.GetCount(); ++index)
        StoreAreaSize(*areas.GetAt(index), lengths[index], fitted);
    return fitted;
}

}  // namespace

// Height runs along the lines when the text is quarter-turned, across them otherwise. An area
// without text answers 0, not its insets, which the callers read as nothing to fit.
int NeededTextHeight(CDiagramObject& object, int area) {
    const int extent = NeededExtent(object, area, IsVertical(object, area));
    return FindText(object, area) ? SaturatedSum(extent, GetInsets(object, GetFrameSize(object)).cy) : 0;
}

int NeededTextWidth(CDiagramObject& object, int area) {
    const int extent = NeededExtent(object, area, !IsVertical(object, area));
    return FindText(object, area) ? SaturatedSum(extent, GetInsets(object, GetFrameSize(object)).cx) : 0;
}

void FitObjectToText(CDiagramObject& object, FitMode mode, bool undoable) {
    std::optional<CObjectTransaction> edit;
    // A shape on a chart gets a transaction even when the caller asks for no undo. An object
    // without a chart is fitted without one.
    if ((undoable || object.AsShape()) && object.GetChart()) {
        if (!edit.emplace(*object.GetChart(), IDS_UNDO_FIT_TO_TEXT, CObjectSet{object}, Record::Geometry).Begin())
            return;
    }
    if (mode == FitMode::Auto)
        FitToTextAuto(object);
    // Width goes before height, because the new width decides where lines break and so how high
    // the text is.
    if (mode == FitMode::WidthAndHeight)
        FitWidth(object);
    if (mode == FitMode::WidthAndHeight || mode == FitMode::Height)
        FitHeight(object);
    if (edit)
        edit->End();
}

// Repeats the measuring until the frame no longer changes, or the rounds run out. True when the
// frame was resized at least once.
bool FitShapeToTextAreas(CShape& shape) {
    if (!shape.IsAutoFitAllowed() || !shape.GetTextAreas() || LeavesNoRoom(shape))
        return false;
    CTextAreas& areas = EditAreas(shape);
    int round = 0;
    for (; round < kMaxFitRounds; ++round) {
        const Size fitted = FitAreasOnce(shape, areas);
        if (fitted == GetFrameSize(shape))
            break;
        // Recorded once, before the first resize, so that undo leads back to the frame from before
        // all rounds. The old place is invalidated while the shape still occupies it.
        if (CChart* chart = shape.GetChart(); chart && round == 0) {
            chart->GetUndoManager().Record<CObjectUndo>(shape);
            chart->InvalidateObjectTree(shape);
        }
        SetFrameSize(shape, fitted);
    }
    // Even with an unchanged frame, the round may have stored new sizes in docked areas, so the
    // shape is recalculated.
    if (round > 0 && shape.GetChart())
        shape.GetChart()->InvalidateObjectAndChildren(shape);
    else if (areas.GetCount() > 1)
        shape.Recalc();
    return round > 0;
}

bool FitDepartmentHeader(CDepartment& department) {
    if (!department.HasTextArea(0) || !department.GetOwner())
        return false;
    if (CUndoManager* undo = department.GetRecordingUndoManager())
        undo->Record<CObjectUndo>(department);

    // The lines of a text pile up across the lanes, where the lane's own size is the least, or along them, in the
    // header strip that all lanes share.
    const CDepartments& lanes = *department.GetOwner();
    const auto pilesDownward = [](const CDepartment& lane) { return !IsVertical(lane, 0); };
    const auto needOf = [](CDepartment& lane) {
        return lane.HasTextArea(0) ? SaturatedSum(lane.GetTextArea(0)->GetTextHeight(), GetMargins(lane, 0)) : 0;
    };
    const bool downward = pilesDownward(department);
    int needed = needOf(department);
    // Here the text piles up along the lane's own size, so the current size is the lower limit and
    // the header only grows.
    if (downward == lanes.IsHorizontal()) {
        needed = std::max(needed, department.GetSize().current);
    } else {
        // The strip must hold the largest header of all lanes; those whose text piles up the other
        // way count as 0. With a header width of 200 and needs of 180 and 260, the result is 260.
        for (CDepartment* lane : lanes.GetLanes())
            needed = std::max(needed, pilesDownward(*lane) == downward ? needOf(*lane) : 0);
        needed = std::max(needed, lanes.GetLayout().headerWidth);
    }

    const Size before = GetFrameSize(department);
    const Size after = downward ? Size{before.cx, needed} : Size{needed, before.cy};
    // Only this lane's frame is set, even when another lane's text decided the size.
    if (after != before)
        SetFrameSize(department, after);
    return after != before;
}

}  // namespace ledgrove
