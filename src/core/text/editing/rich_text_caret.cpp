// The selection, the caret and the scrolling of a rich text.
#include "core/text/model/rich_text.h"

namespace ledgrove {
namespace {

/// The last place for the caret in a line: before its paragraph end, if it has one.
int GetLastCaretPosition(const CRichText& text, const CRTLine& line) {
    // A line over 0 to 6 that ends its paragraph gives 5, and one that was wrapped gives 6, which
    // is also the start of the next line; CaretSide tells these two places apart. The check for an
    // empty line guards the look at the character before its end.
    const bool endsParagraph = !line.range.IsEmpty() && text.GetCharAt(line.range.end - 1) == kParagraphEnd;
    return line.range.end - (endsParagraph ? 1 : 0);
}

/// Whether a line was broken at the position for lack of room.
bool WrapsAt(const CRichText& text, int position) {
    const CRTLineTable& lines = text.GetLines();
    // The test for zero comes first because the character before the position is read. A line that
    // starts after a paragraph end is not a wrap.
    return position > 0 && lines[lines.FindLine(position)].range.first == position &&
           text.GetCharAt(position - 1) != kParagraphEnd;
}

/// The field that has characters on both sides of the position.
const CTextFieldRef* FindFieldAround(const CTextFieldArray& fields, int position) {
    const CTextFieldRef* field = fields.FindFieldAt(position);
    // A field that begins right at the position does not surround it: for a field over 3 to 7,
    // position 3 is outside and 5 is inside.
    return field && field->range.first < position ? field : nullptr;
}

// Moves a position inside a field to the field's end or start, depending on the direction; others
// are returned as they are. For a field over 3 to 7, position 5 becomes 7 forward and 3 backward.
int StepOutOfField(const CTextFieldArray& fields, int position, TextStep step) {
    const CTextFieldRef* field = FindFieldAround(fields, position);
    if (!field) {
        return position;
    }
    return step == TextStep::Forward ? field->range.end : field->range.first;
}

}  // namespace

// Takes the ends in either order and does not store which one was first; MoveCaret works that out
// from the caret. The selection can come out larger than asked for, since fields are taken in
// whole.
void CRichText::SetSelection(int from, int to) {
    if (from == to || IsEmpty()) {
        ClearSelection();
        return;
    }
    // The text is not empty here, so the upper limit is at least 0. With 10 characters, 12 and 4
    // select 4 to 10.
    const int first = std::clamp(std::min(from, to), 0, GetCharCount() - 1);
    m_selection = m_fields.GrowToWholeFields(TextRange{first, std::max(from, to)}.ClampedTo(GetCharCount()));
}

void CRichText::SetBeingEdited(bool editing) {
    m_caret.editing = editing;
    // The spill belongs to the edit frame and must not outlast the editing.
    if (!editing) {
        m_caret.spill = {};
    }
    ResetScrolling();
    InvalidateLines();
}

void CRichText::SetEditFrameSpill(EditFrameSpill spill) {
    // Setting the same spill again must not throw the line layout away.
    if (spill != m_caret.spill) {
        m_caret.spill = spill;
        InvalidateLines();
    }
}

// The caret moves end here, which keeps the rules in one place: the position lies within the text
// and not inside a field, and LineEnd is stored only at a wrap.
void CRichText::MoveCaret(int position, CaretMove move, CaretSide side) {
    position = std::clamp(position, 0, GetCharCount());
    if (const CTextFieldRef* field = FindFieldAround(m_fields, position)) {
        // Goes to the nearer end of the field, and to its start on a tie. For a field over 3 to 7,
        // where the sum is 10, position 5 gives 3 and position 6 gives 7.
        position = 2 * position > field->range.first + field->range.end ? field->range.end : field->range.first;
    }
    if (move == CaretMove::ExtendSelection) {
        // The end where the caret is not is the one that stays. This needs the old caret position,
        // so the caret is updated only further down.
        const int farEnd = m_caret.position == m_selection.first ? m_selection.end : m_selection.first;
        SetSelection(HasSelection() ? farEnd : m_caret.position, position);
    } else {
        ClearSelection();
    }
    // A format chosen for the insertion survives a call that leaves the caret in place.
    if (position != m_caret.position) {
        SyncInsertionFormat(position);
    }
    m_caret.position = position;
    m_caret.side = side == CaretSide::LineEnd && WrapsAt(*this, position) ? side : CaretSide::LineStart;
    // Any move forgets the goal column; MoveCaretToGoalColumn puts it back after its own call.
    m_caret.goalX.reset();
}

// Line and column may lie outside the text and are brought to the nearest place, so a huge column
// means the end of the line.
void CRichText::MoveCaretToLine(int line, int column, CaretMove move) {
    const CRTLine target = GetLines()[std::clamp(line, 0, GetLines().GetCount() - 1)];
    column = std::clamp(column, 0, GetLastCaretPosition(*this, target) - target.range.first);
    // LineEnd keeps the caret on this line when the column falls on a wrap; elsewhere MoveCaret
    // drops it.
    MoveCaret(target.range.first + column, move, column > 0 ? CaretSide::LineEnd : CaretSide::LineStart);
}

void CRichText::MoveCaretToPoint(Point point, CaretMove move) {
    // Undoes the shift that GetCaretPos applies, from the box to the coordinates of the lines.
    const int line = GetLines().FindLineAtY(LimitTextExtent(point.y) + GetScrollOffset() - GetLines().origin);
    MoveCaretToLine(line, GetColumnAtX(line, point.x), move);
}

// Forward skips the rest of the word and then the separators; backward it is the other way round,
// so both directions stop at the start of a word. In "ab  cd", with spaces as separators, 0 leads
// forward to 4, and 6 leads back to 4 and then to 0.
int CRichText::FindWordBoundary(TextStep step) const {
    int position = m_caret.position;
    if (step == TextStep::Forward) {
        for (const bool separator : {false, true}) {
            while (position < GetCharCount() && IsWordSeparator(m_chars[position].code) == separator) {
                ++position;
            }
        }
    } else {
        for (const bool separator : {true, false}) {
            while (position > 0 && IsWordSeparator(m_chars[position - 1].code) == separator) {
                --position;
            }
        }
    }
    return position;
}

// Returns whether the caret changed its position or just its side of a wrap.
bool CRichText::MoveCaretHoriz(TextStep step, TextUnit unit, CaretMove move) {
    const TextCaret before = m_caret;
    const bool forward = step == TextStep::Forward;
    // A wrap takes two steps to cross. With one at 6, stepping forward from 5 gives 6 at the line
    // end, then 6 at the line start, then 7; backward the sides come in reverse.
    const CaretSide arrival = forward ? CaretSide::LineEnd : CaretSide::LineStart;
    if (unit == TextUnit::Word) {
        MoveCaret(StepOutOfField(m_fields, FindWordBoundary(step), step), move);
    } else if (unit != TextUnit::Character) {
        MoveCaretToLine(GetCaretLine(), forward ? kMaxTextLength : 0, move);
    } else if (WrapsAt(*this, before.position) && before.side == arrival) {
        // The step from one side of a wrap to the other passes no character.
        MoveCaret(before.position, move, forward ? CaretSide::LineStart : CaretSide::LineEnd);
    } else {
        // A field counts as one step: before a field over 3 to 7, the step from 3 reaches 4, which
        // is inside, and so ends at 7.
        MoveCaret(StepOutOfField(m_fields, before.position + (forward ? 1 : -1), step), move, arrival);
    }
    return m_caret.position != before.position || m_caret.side != before.side;
}

bool CRichText::MoveCaretVert(TextStep step, TextUnit unit, CaretMove move) {
    const int before = m_caret.position;
    const bool forward = step == TextStep::Forward;
    if (unit == TextUnit::Text) {
        MoveCaret(forward ? GetCharCount() : 0, move);
        return m_caret.position != before;
    }
    const int line = GetCaretLine() + (forward ? 1 : -1);
    // On the first or last line the caret and the selection stay untouched, and the caller learns
    // that nothing happened.
    if (line < 0 || line >= GetLines().GetCount()) {
        return false;
    }
    MoveCaretToGoalColumn(line, move);
    return true;
}

// Keeps the horizontal place over several vertical moves, so that a caret which passes a short
// line returns to its old column on the next long one.
void CRichText::MoveCaretToGoalColumn(int line, CaretMove move) {
    // Read before MoveCaret clears it. Without a goal the present place of the caret becomes one.
    const int x = m_caret.goalX.value_or(GetCaretPos().x);
    const int first = GetLines()[line].range.first;
    const int position = StepOutOfField(m_fields, first + GetColumnAtX(line, x), TextStep::Backward);
    MoveCaret(position, move, position > first ? CaretSide::LineEnd : CaretSide::LineStart);
    m_caret.goalX = x;
}

int CRichText::GetCaretLine() const {
    const bool onLineBefore = m_caret.side == CaretSide::LineEnd && WrapsAt(*this, m_caret.position);
    return GetLines().FindLine(m_caret.position) - (onLineBefore ? 1 : 0);
}

Point CRichText::GetCaretPos() const {
    const int index = GetCaretLine();
    const CRTLine& line = GetLines()[index];
    return {GetXInLine(index, m_caret.position - line.range.first), line.top + GetLines().origin - GetScrollOffset()};
}

int CRichText::GetXInLine(int line, int column) const {
    const CRTLineTable& lines = GetLines();
    const CRTLine& found = lines[std::clamp(line, 0, lines.GetCount() - 1)];
    return found.left +
           lines.GetWidth({found.range.first, found.range.first + std::clamp(column, 0, found.range.Count())});
}

int CRichText::GetColumnAtX(int line, int x) const {
    const CRTLineTable& lines = GetLines();
    const CRTLine& found = lines[std::clamp(line, 0, lines.GetCount() - 1)];
    const int last = GetLastCaretPosition(*this, found);
    int position = found.range.first;
    for (int left = found.left; position < last; ++position) {
        const int advance = lines.advances[static_cast<std::size_t>(position)];
        // The middle of a character divides its two sides: with left 0 and an advance of 10, x = 4
        // stays before it and x = 5 goes behind it.
        if (x < left + advance / 2) {
            break;
        }
        left += advance;
    }
    return position - found.range.first;
}

// The stored line is limited when it is read, since the text may have become shorter or the box
// higher after the last scrolling.
int CRichText::GetFirstVisibleLine() const {
    const bool allFit = GetTextHeight() <= GetHeight();
    return allFit ? 0 : std::min(m_caret.firstVisibleLine, GetLines().GetCount() - 1);
}

int CRichText::GetScrollOffset() const {
    return GetLines()[GetFirstVisibleLine()].top;
}

int CRichText::GetLastVisibleLine() const {
    const CRTLineTable& lines = GetLines();
    int line = GetFirstVisibleLine();
    const int limit = lines[line].Bottom() + GetHeight();
    while (line < lines.GetCount() - 1 && lines[line].Bottom() < limit) {
        ++line;
    }
    return line;
}

int CRichText::FindFirstLineToShow(int lastLine) const {
    const CRTLineTable& lines = GetLines();
    const int top = lines[lastLine].Bottom() - GetHeight();
    const int line = lines.FindLineAtY(top);
    return std::min(lines[line].top < top ? line + 1 : line, lastLine);
}

int CRichText::FindLastWholeLine(int first) const {
    const CRTLineTable& lines = GetLines();
    const int bottom = SaturatedSum(lines[first].top, GetHeight());
    const int cut = lines.FindLineAtY(bottom);
    return lines[cut].Bottom() <= bottom || cut == 0 ? cut : cut - 1;
}

void CRichText::Scroll(TextStep step, TextUnit unit) {
    const CRTLineTable& lines = GetLines();
    const int sign = step == TextStep::Forward ? 1 : -1;
    const int first = GetFirstVisibleLine();
    const int last = lines.GetCount() - 1;
    int target = first + sign;
    if (unit == TextUnit::Text) {
        target = step == TextStep::Forward ? FindFirstLineToShow(last) : 0;
    } else if (unit == TextUnit::Page) {
        // Down, the last line that the box shows whole comes to the top, so that it stays in view.
        const int page =
            step == TextStep::Forward ? FindLastWholeLine(first) : lines.FindLineAtY(lines[first].top - GetHeight());
        // A page that ends where it began is replaced by a step of one line.
        target = page != first ? page : target;
    }
    m_caret.firstVisibleLine = GetTextHeight() > GetHeight() ? std::clamp(target, 0, last) : 0;
}

CaretVisibility CRichText::GetCaretVisibility() const {
    const int index = GetCaretLine();
    const int top = GetCaretPos().y;
    const int height = GetLines()[index].height;
    // A line that is cut by the lower edge counts as below: at y = 20 with a height of 10 it
    // reaches 30 in a box of 25.
    const bool reachesBelow = top + height > GetHeight();
    if (index < GetFirstVisibleLine()) {
        return reachesBelow ? CaretVisibility::AboveAndBelow : CaretVisibility::Above;
    }
    // No scrolling could show more of a first line that is higher than the box.
    return reachesBelow && index > GetFirstVisibleLine() ? CaretVisibility::Below : CaretVisibility::Visible;
}

// The counterpart of scrolling: the view stays and the caret comes to its nearest whole line, or
// to the first visible one if none is whole.
void CRichText::MoveCaretIntoBox(CaretMove move) {
    const CaretVisibility visibility = GetCaretVisibility();
    if (visibility == CaretVisibility::Below) {
        MoveCaretToGoalColumn(std::max(FindLastWholeLine(GetFirstVisibleLine()), GetFirstVisibleLine()), move);
    } else if (visibility != CaretVisibility::Visible) {
        MoveCaretToGoalColumn(GetFirstVisibleLine(), move);
    }
}

// Returns false only when scrolling is asked for and the text may not scroll; the caller then has
// a caret outside the box.
bool CRichText::KeepCaretVisible(bool scroll) {
    const CaretVisibility visibility = GetCaretVisibility();
    if (visibility == CaretVisibility::Visible || GetFlags().Has(TextFlag::GrowHeight)) {
        return true;
    }
    if (!scroll) {
        MoveCaretIntoBox(CaretMove::Plain);
        return true;
    }
    if (!GetFlags().Has(TextFlag::MayScroll)) {
        return false;
    }
    // Scrolls no further than needed: a caret below comes to the last line shown, and one above to
    // the first.
    m_caret.firstVisibleLine =
        visibility == CaretVisibility::Below ? FindFirstLineToShow(GetCaretLine()) : GetCaretLine();
    return true;
}

}  // namespace ledgrove
