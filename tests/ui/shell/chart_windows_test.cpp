// Showing a page of a document in a window: the one that shows it already comes to the front, or a new one opens.
#include <gtest/gtest.h>

#include "core/app/grov_app.h"
#include "core/document/grov_doc.h"
#include "core/editing/transfer/components/chart_management.h"
#include "core/model/chart/chart.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/shell/editor.h"
#include "ui/shell/main_frame.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

/// A document of two pages, closed again.
std::string WriteTwoPages() {
    // The document is local to this function, so it is gone when the path is returned and the
    // editor reads the pages from the file.
    CGrovDoc saved;
    EXPECT_TRUE(saved.OnNewDocument());
    saved.AddChart("Orders");
    saved.AddChart("Stock");
    const std::string path = test::TempPath("pages.gro");
    EXPECT_TRUE(saved.OnSaveDocument(path));
    return path;
}

class ChartWindows : public testing::Test {
protected:
    ChartWindows() {
        // The file is opened as a start argument; pumping lets messages still queued by the start
        // run before the active document is asked for.
        EXPECT_TRUE(editor.Start(SW_SHOWNORMAL, {WriteTwoPages()}));
        test::PumpMessages();
        // The cast leaves null when no document opened or it is of another class, so a test must
        // assert the pointer before using it.
        document = dynamic_cast<CGrovDoc*>(editor.GetMainFrame().GetActiveDocument());
    }
    ~ChartWindows() override {
        // With the modified flags cleared, closing the frame has no changes to ask about, and no
        // prompt can hold up the run.
        for (CDocument* open : CWinApp::GetDocuments())
            open->SetModifiedFlag(false);
        editor.GetMainFrame().SendMessage(WM_CLOSE);
        test::PumpMessages();
    }

    // Pages are compared by address, and views of other classes are passed over.
    std::vector<CGrovView*> ViewsOf(const CChart& chart) const {
        std::vector<CGrovView*> views;
        for (CView* view : document->GetViews()) {
            if (auto* shown = dynamic_cast<CGrovView*>(view); shown && shown->GetChart() == &chart)
                views.push_back(shown);
        }
        return views;
    }

    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    CGrovDoc* document = nullptr;
};

TEST_F(ChartWindows, APageWithoutAWindowGetsOneAndThenComesToTheFront) {
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->GetChartCount(), 2);
    CChart& second = document->GetChart(1);
    // Opening the file gave the second page no window, so the next call has to create one.
    ASSERT_TRUE(ViewsOf(second).empty());

    EXPECT_TRUE(second.ShowInView(true));
    test::PumpMessages();
    ASSERT_EQ(ViewsOf(second).size(), 1u);
    EXPECT_EQ(editor.GetMainFrame().MDIGetActive(), ViewsOf(second).front()->GetParentFrame());

    // The first page's window now lies behind the second's; showing it must bring that window
    // forward and leave the count at one.
    CChart& first = document->GetChart(0);
    EXPECT_TRUE(first.ShowInView(true));
    test::PumpMessages();
    EXPECT_EQ(ViewsOf(first).size(), 1u) << "no second window";
    EXPECT_EQ(editor.GetMainFrame().MDIGetActive(), ViewsOf(first).front()->GetParentFrame());

    // Unlike ShowInView, this call opens a window even for a page that has one: the count goes
    // from 1 to 2.
    EXPECT_TRUE(OpenChartWindow(second));
    test::PumpMessages();
    EXPECT_EQ(ViewsOf(second).size(), 2u);
}

}  // namespace
}  // namespace ledgrove
