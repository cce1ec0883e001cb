// The new text: its frame while dragging, and the block or label at the release.
#include "ui/tools/trackers/text_create_tracker.h"

#include "core/lines/commands/text_attachment.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/styles/font_style.h"
#include "core/model/undo/transactions.h"
#include "core/text/editing/text_blocks.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "resources/objects_ids.h"

namespace ledgrove {
namespace {

/// A clicked text starts at its top-left corner and grows with its lines; a dragged one sits in the middle of its box.
constexpr TextFlags kClickedTextFlags =
    TextFlags{TextFlag::Left} | TextFlag::Top | TextFlag::GrowWidth | TextFlag::GrowHeight | TextFlag::ObjectText;
// Without the two grow flags the text keeps to its box. A line's label takes these flags too,
// though it comes from a click.
constexpr TextFlags kDraggedTextFlags = TextFlags{TextFlag::Center} | TextFlag::Middle | TextFlag::ObjectText;

}  // namespace

CTextCreateTracker::CTextCreateTracker(CDiagramObject* host)
    : CTracker({TrackerOption::EscapeCancels, TrackerOption::AutoScroll}, ClickMode::DistanceAndTime), m_host(host) {}

Rect CTextCreateTracker::GetRect() const {
    return Rect{m_start.x, m_start.y, m_end.x, m_end.y}.Normalized();
}

bool CTextCreateTracker::OnLButtonDown(CTrackerHost&, UINT, Point logical) {
    const CChart* chart = GetChart();
    // Both ends of the frame are snapped to the chart's grid when there is a chart. Until the
    // first move the end lies one unit from the start, so the rectangle is not empty.
    m_start = chart ? SnapToGrid(chart->GetGrid(), logical) : logical;
    m_end = m_start + Point{1, 1};
    return true;
}

bool CTextCreateTracker::OnTrack(CTrackerHost&, UINT, Point logical) {
    // The old frame is drawn again from the old `m_end`, so this comes before the new end is
    // stored.
    StopTracking();
    const CChart* chart = GetChart();
    m_end = chart ? SnapToGrid(chart->GetGrid(), logical) : logical;
    DrawFeedback();
    ToggleFeedbackShown();
    return true;
}

void CTextCreateTracker::DrawFeedback() {
    CDrawInfo& info = GetDrawInfo();
    if (const HDC dc = info.GetDC()) {
        const Rect device = info.LPtoDP(GetRect());
        ::Rectangle(dc, device.left, device.top, device.right, device.bottom);
    }
}

bool CTextCreateTracker::OnSetCursor(CTrackerHost&) {
    ::SetCursor(::LoadCursor(nullptr, IsDragging() ? IDC_CROSS : IDC_IBEAM));
    return true;
}

void CTextCreateTracker::Finish() {
    // Typing is an edit of its own, begun once the block is made.
    if (CTextBlock* block = MakeTextBlock())
        BeginTextEdit(*block->GetChart());
}

CTextBlock* CTextCreateTracker::MakeTextBlock() {
    CChart* chart = GetChart();
    if (!chart)
        return nullptr;
    // The base class leaves the dragging state standing after the release, so it still tells a
    // drag from a click here.
    const bool dragged = IsDragging();
    Rect rect = GetRect();
    const Size least = GetDefaultTextBlockSize(chart);
    // The default size is a lower limit for a drag as well as the size for a click. With a least
    // width of 700, a click at x = 100 gives 100 to 800, while a drag from 100 to 1100 keeps its
    // 1000.
    rect.right = std::max(rect.right, rect.left + least.cx);
    rect.bottom = std::max(rect.bottom, rect.top + least.cy);
    // The object under the press counts only for a click: a drag that starts on a line makes a
    // free text.
    CLine* line = !dragged && m_host ? m_host->AsLine() : nullptr;

    CObjectTransaction edit{*chart, IDS_UNDO_TEXT};
    if (!edit.Begin())
        return nullptr;
    const CFontStyle& style = chart->GetDefaultFontStyle(line ? DefaultFont::LineLabel : DefaultFont::TextBlock);
    CTextBlock* block = CreateTextBlockAt(*chart, rect.TopLeft(), rect.GetSize(), &style);
    // The transaction is already open at this point, so it is ended before leaving.
    if (!block) {
        edit.End();
        return nullptr;
    }
    edit.GetObjects().AddUnique(*block);
    chart->UpdateAllViews(ViewHint::BeforeChange);
    chart->GetSelection().DeselectAll();
    block->SetTextSizing(dragged ? TextSizing::Fixed : TextSizing::GrowToFit);
    const DefaultAttributes attributes = line ? DefaultAttributes::LineLabel : DefaultAttributes::TextBlock;
    // Three cases share two sets of flags: a drag and a line's label are centred, and a click on
    // anything but a line starts at the top left.
    TextFlags flags = dragged || line ? kDraggedTextFlags : kClickedTextFlags;
    flags.Set(TextFlag::MayScroll);
    // A free text is opaque, turned and of least height as the default text style says; its alignment stays the box's.
    if (!line)
        flags |= style.GetAlignmentFlags(true);
    const CAttributeSet& defaults = chart->GetDefaultAttributes(attributes);
    // A label whose default fill is none gets opaque text instead.
    if (line && defaults.GetAttribute(Attribute::FillKind, FillKind::Solid) == FillKind::None)
        flags.Set(TextFlag::Opaque);
    block->SetTextArea(
        CRichText::Create(flags, chart->GetFontTable(), rect.GetSize(), style.GetTextFormat(), style.color), 0);
    block->SetAttributes(defaults);
    // The place along the line is worked out from the block's bounds, so the block has its size
    // and text before it is attached.
    if (line)
        AttachTextAtPlace(*chart, *block, *line, CalcTextAttachPlace(*line, block->GetBounds()));
    chart->GetSelection().Add(*block);
    FireObjectEvent(*block, ObjectEvent::OnCreate);
    edit.End();
    // The create event or the end of the transaction may have taken the block off its chart. Null
    // then keeps Finish from starting to type in it.
    return block->GetChart() ? block : nullptr;
}

}  // namespace ledgrove
