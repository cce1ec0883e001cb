// What a diagram window's splitter gives the document's window layout: the split sizes and each pane's page and zoom.
#include "splitter_fixture.h"

#include "core/model/chart/chart.h"
#include "ui/shell/child_frames.h"

namespace ledgrove {
namespace {

using WindowLayout = SplitterTest;

// Splits a live diagram window step by step and compares what CaptureDiagramPanes returns with the
// splitter's own sizes and the panes' zoom states. A capture is a snapshot, so it is taken again
// after each change. A direction without a split has the size 0.
TEST_F(WindowLayout, APaneARowOrAColumnAndFourPanesAreKeptRowByRow) {
    std::optional<DiagramFrame> kept = CaptureDiagramPanes(frame);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->panes.size(), 1u);
    EXPECT_EQ(kept->firstRowHeight, 0);
    EXPECT_EQ(kept->firstColumnWidth, 0);
    EXPECT_EQ(kept->chartId, Pane(0, 0)->GetChart()->GetSequenceNumber());

    ASSERT_TRUE(splitter->SplitRow(200));
    kept = CaptureDiagramPanes(frame);
    EXPECT_EQ(kept->panes.size(), 2u);
    EXPECT_EQ(kept->firstRowHeight, splitter->GetRowInfo(0).currentSize);
    EXPECT_GT(kept->firstRowHeight, 0);
    EXPECT_EQ(kept->firstColumnWidth, 0);

    ASSERT_TRUE(splitter->SplitColumn(300));
    // Zooms only the lower right pane. Its factor of 2.0 must turn up at index 3 = 1 * 2 + 1,
    // which shows that the panes are kept row by row.
    Pane(1, 1)->SetZoomPercent(200);
    kept = CaptureDiagramPanes(frame);
    ASSERT_EQ(kept->panes.size(), 4u);
    EXPECT_EQ(kept->GetPaneCount(), 4u);
    EXPECT_EQ(kept->firstColumnWidth, splitter->GetColumnInfo(0).currentSize);
    EXPECT_DOUBLE_EQ(kept->panes[3].zoom, 2.0);
    const ZoomState last = Pane(1, 1)->GetZoomState();
    EXPECT_EQ(kept->panes[3].origin, (Point{last.x, last.y}));
    EXPECT_DOUBLE_EQ(kept->panes[0].zoom, Pane(0, 0)->GetZoomState().zoom);
}

TEST_F(WindowLayout, AWindowWithoutASplitterHasNoPanes) {
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, "Static", "", WS_POPUP, {0, 0, 10, 10}, nullptr, 0));
    // No splitter gives no value at all, not a frame with an empty list of panes.
    EXPECT_FALSE(CaptureDiagramPanes(plain).has_value());
    plain.DestroyWindow();
}

}  // namespace
}  // namespace ledgrove
