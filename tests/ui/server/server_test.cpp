// A diagram served to the container of the samples: embedded, activated in place, edited, opened in its own window,
// saved in the container's file and shown again from it.
#include <gtest/gtest.h>

#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/ports/port.h"
#include "platform/graphics/drawing/gdi.h"
#include "samples/container/container_window.h"
#include "support/core/chart_test.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/bars/command_bars.h"
#include "ui/server/grov_server_doc.h"
#include "ui/server/in_place_frame.h"
#include "ui/server/server_registration.h"
#include "ui/view/diagram_view_port.h"
#include "ui/view/grov_view.h"

#include <algorithm>

namespace ledgrove {
namespace {

using samples::CContainerItem;
using samples::CContainerWindow;

/// The tests' own class of diagrams, so that they leave the program's class alone.
constexpr CLSID kTestDiagramClass{0x2F7C1A90, 0x55E1, 0x4B6D, {0xA4, 0x03, 0x19, 0x8E, 0x6C, 0x2B, 0x70, 0x11}};
constexpr Rect kItemPlace{20, 20, 404, 308};

/// How many of the picture's pixels are not white.
int CountInk(const BitmapCanvas& canvas) {
    const auto pixels = canvas.GetPixels();
    return static_cast<int>(
        std::ranges::count_if(pixels, [](std::uint32_t pixel) { return (pixel & 0xFFFFFF) != 0xFFFFFF; }));
}

int CountItemInk(const CContainerItem& item) {
    const BitmapCanvas canvas{item.GetRect().GetSize()};
    EXPECT_TRUE(item.Draw(canvas, Rect::FromSize({}, item.GetRect().GetSize())));
    return CountInk(canvas);
}

class Server : public testing::Test {
protected:
    Server() {
        test::UseOwnDesktop();
        factory->Register(CLSCTX_INPROC_SERVER);
        // The class's entries, under ids of the tests' own, in the test's own registry.
        EXPECT_TRUE(RegisterServer(DescribeDocumentServer(kTestDiagramClass, "", "")));
        EXPECT_TRUE(container.Create("Container", {60, 60, 760, 600}));
        container.ShowWindow(SW_SHOW);
        test::PumpMessages();
    }
    ~Server() override {
        container.DeactivateItems();
        container.DestroyWindow();
        test::PumpMessages();
    }

    /// The served document of the item that is active in place.
    CGrovServerDoc& ActiveServer(const CContainerItem& item) {
        CGrovServerDoc* server = FindServerDocument(item.GetInPlaceWindow());
        EXPECT_NE(server, nullptr);
        return *server;
    }

    DiagramViewPort views;
    ScopedPort<ViewPort> installed{views};
    ComPtr<COleObjectFactory> factory = MakeDocumentFactory(kTestDiagramClass);
    CContainerWindow container;
};

TEST_F(Server, ANewDiagramIsEmbeddedAndShownByItsPicture) {
    CContainerItem& item = container.InsertNew(kTestDiagramClass, kItemPlace);
    EXPECT_EQ(item.GetKind(), COleClientItem::Kind::Embedded);
    EXPECT_EQ(item.GetClassID(), kTestDiagramClass);
    EXPECT_EQ(factory->GetObjectCount(), 1);
    // A new document shows four inches by three.
    EXPECT_EQ(item.GetExtent(), (Size{10160, 7620}));
    EXPECT_EQ(item.GetMiscStatus().value_or(0) & OLEMISC_CANTLINKINSIDE, DWORD{OLEMISC_CANTLINKINSIDE});
    EXPECT_EQ(CountItemInk(item), 0);
}

TEST_F(Server, InPlaceTheDiagramBringsItsFrameAndBarsAndItsEditReachesTheContainerFileAndBack) {
    CContainerItem& item = container.InsertNew(kTestDiagramClass, kItemPlace);
    ASSERT_TRUE(container.DoVerb(item, OLEIVERB_PRIMARY));
    test::PumpMessages();
    ASSERT_TRUE(item.IsInPlaceActive());
    const HWND frame = item.GetInPlaceWindow();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(::GetParent(frame), container.GetSafeHwnd());
    // The frame lies over the item's rectangle with the resize bar's border around it.
    RECT placed{};
    ::GetWindowRect(frame, &placed);
    ::MapWindowPoints(nullptr, container.GetSafeHwnd(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(FromWin32(placed), container.ToClient(item.GetRect()).Inflated(COleResizeBar::kBorder));
    EXPECT_NE(::GetDlgItem(frame, COleResizeBar::kId), nullptr);
    // The command bars dock on the container's frame, which gives them room at its top, and send their commands to the
    // in-place frame.
    CFrameCommandBars* bars = CFrameCommandBars::FindForFrame(container.GetSafeHwnd());
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->GetManager().GetCommandWindow(), frame);
    EXPECT_GT(container.GetFrameSite().GetBorderSpace().top, 0);
    EXPECT_NE(container.GetFrameSite().GetActiveObject(), nullptr);
    test::PumpMessages();
    test::TakeScreenshot(container.GetSafeHwnd(), "server_in_place_empty");

    // The user draws in the diagram.
    CGrovServerDoc& server = ActiveServer(item);
    CChart& chart = server.GetDocument().GetChart(0);
    AddShape(chart, {720, 720, 3600, 2880}, "Edited in place");
    test::PumpMessages();
    test::TakeScreenshot(container.GetSafeHwnd(), "server_in_place_edited");

    const int changesBefore = item.GetChangeCount();
    item.Deactivate();
    test::PumpMessages();
    EXPECT_FALSE(item.IsInPlaceActive());
    EXPECT_FALSE(::IsWindow(frame));
    EXPECT_EQ(CFrameCommandBars::FindForFrame(container.GetSafeHwnd()), nullptr);
    EXPECT_EQ(container.GetFrameSite().GetBorderSpace().top, 0);
    EXPECT_GT(item.GetChangeCount(), changesBefore);
    const int ink = CountItemInk(item);
    EXPECT_GT(ink, 0);
    test::TakeScreenshot(container.GetSafeHwnd(), "server_deactivated");

    const std::string path = test::TempPath("diagram.box");
    ASSERT_TRUE(container.Save(path));
    CContainerWindow reopened;
    ASSERT_TRUE(reopened.Create("Reopened", {80, 80, 780, 620}));
    ASSERT_TRUE(reopened.Open(path));
    ASSERT_EQ(reopened.GetItems().size(), 1U);
    const CContainerItem& shown = *reopened.GetItems().front();
    EXPECT_TRUE(shown.IsDrawnFromCache());
    EXPECT_EQ(CountItemInk(shown), ink);
    reopened.DestroyWindow();
}

TEST_F(Server, OpenedInItsOwnWindowTheDiagramHandsItsEditBackWhenTheWindowCloses) {
    CContainerItem& item = container.InsertNew(kTestDiagramClass, kItemPlace);
    ASSERT_TRUE(container.DoVerb(item, OLEIVERB_OPEN));
    test::PumpMessages();
    EXPECT_EQ(item.GetItemState(), COleClientItem::State::Open);
    EXPECT_FALSE(item.IsInPlaceActive());
    // The window of its own is a top-level frame with the document's view.
    const HWND open = ::GetForegroundWindow();
    CGrovServerDoc* server = FindServerDocument(open);
    ASSERT_NE(server, nullptr);
    ASSERT_NE(server->GetFirstView(), nullptr);
    EXPECT_EQ(::GetAncestor(server->GetFirstView()->GetSafeHwnd(), GA_ROOT), open);
    test::TakeScreenshot(container.GetSafeHwnd(), "server_open_hatched");

    AddShape(server->GetDocument().GetChart(0), {720, 720, 3600, 2880}, "Edited in its window");
    ::SendMessageA(open, WM_CLOSE, 0, 0);
    test::PumpMessages();
    EXPECT_FALSE(::IsWindow(open));
    EXPECT_EQ(item.GetItemState(), COleClientItem::State::Loaded);
    EXPECT_GT(CountItemInk(item), 0);
}

}  // namespace
}  // namespace ledgrove
