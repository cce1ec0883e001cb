// The editor driven through the system's own pointer: the button presses and moves go through the input queue, so the
// capture, the live key state, the cursor and drag and drop between windows are the system's. These tests stay on the
// default desktop, where the pointer is real, and run one at a time.
#include <vector>

#include <gtest/gtest.h>

#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/ports/user_port.h"
#include "core/text/fonts/font_desc.h"
#include "core/text/model/rich_text.h"
#include "person.h"
#include "platform/framework/application.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/core/chart_test.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/shell/editor.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

const test::StayOnDefaultDesktop kRealPointer;

constexpr int kInch = kUnitsPerInch;

/// Moves the system's pointer and presses its left button, from a thread of its own, a step at a time, while the
/// test's thread runs the message loop; a drag between windows runs a loop of its own in the middle of it.
class RealPointer {
public:
    void MoveTo(Point screen) { Add(screen, MOUSEEVENTF_MOVE); }
    void Press() { Add(m_last, MOUSEEVENTF_LEFTDOWN); }
    void Release() { Add(m_last, MOUSEEVENTF_LEFTUP); }
    /// Moves in steps, with the button held when it is.
    void Glide(Point to, int steps = 8) {
        const Point from = m_last;
        for (int step = 1; step <= steps; ++step)
            MoveTo(from + Point{(to.x - from.x) * step / steps, (to.y - from.y) * step / steps});
    }
    void Click(Point screen) {
        MoveTo(screen);
        Press();
        Release();
    }
    void Drag(Point from, Point to) {
        MoveTo(from);
        Press();
        Glide(to);
        Release();
    }

    /// Lets the double-click time pass, so that the next press is a press of its own.
    static void Pause() {
        const DWORD end = ::GetTickCount() + ::GetDoubleClickTime() + 100;
        while (static_cast<int>(end - ::GetTickCount()) > 0) {
            test::PumpMessages();
            ::Sleep(10);
        }
    }

    /// Sends what was added, pumping the messages until it has all been handled.
    void Play() {
        test::ActWhilePumping(
            [&] {
                test::SendInputs(m_inputs);
                ::Sleep(100);
            },
            [] { return true; });
        m_inputs.clear();
    }

private:
    void Add(Point screen, DWORD flags) {
        m_inputs.push_back(test::PointerInput(screen, flags));
        m_last = screen;
    }

    std::vector<INPUT> m_inputs;
    Point m_last;
};

/// Answers every message with its default.
class QuietUser : public UserPort {};

class EndToEnd : public testing::Test {
protected:
    ~EndToEnd() override { test::CloseDiscardingChanges(editor.GetMainFrame().GetSafeHwnd()); }

    /// A document of two steps joined by a connector, saved under the name.
    static std::string WriteSteps(const std::string& name, const char* first, const char* second) {
        CGrovDoc document;
        CChart& chart = StartDocument(document);
        CShape& left = AddShape(chart, Rect::FromSize({kInch, kInch}, {kInch, kInch / 2}), first);
        CShape& right = AddShape(chart, Rect::FromSize({3 * kInch, kInch}, {kInch, kInch / 2}), second);
        AddLine(left, right);
        const std::string path = test::TempPath(name);
        EXPECT_TRUE(document.OnSaveDocument(path));
        return path;
    }

    void Open(const std::vector<std::string>& paths) {
        ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, paths));
        test::PumpMessages();
    }
    std::vector<CGrovView*> Views() {
        std::vector<CGrovView*> views;
        for (CDocument* document : CWinApp::GetDocuments()) {
            for (CView* view : document->GetViews()) {
                if (auto* diagram = dynamic_cast<CGrovView*>(view))
                    views.push_back(diagram);
            }
        }
        return views;
    }
    static CShape* ShapeWithText(const CChart& chart, std::string_view text) {
        for (CDiagramObject& object : chart.GetAllObjects().GetObjects()) {
            CShape* const shape = object.AsShape();
            const CRichText* const area = shape ? shape->GetTextArea(0) : nullptr;
            if (area && area->GetText() == text)
                return shape;
        }
        return nullptr;
    }

    QuietUser user;
    ScopedPort<UserPort> installedUser{user};
    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    RealPointer pointer;
};

TEST_F(EndToEnd, AClickSelectsADragMovesAndARubberBandSelectsWithTheRealPointer) {
    Open({WriteSteps("steps.gro", "Order", "Ship")});
    ASSERT_EQ(Views().size(), 1U);
    CGrovView& view = *Views().front();
    CChart& chart = *view.GetChart();
    CShape& order = *ShapeWithText(chart, "Order");
    CShape& ship = *ShapeWithText(chart, "Ship");

    const Point centre = order.GetBounds().Center();
    pointer.Click(test::OnScreen(view, centre));
    pointer.Play();
    ASSERT_EQ(chart.GetSelection().GetCount(), 1);
    EXPECT_EQ(chart.GetSelection().GetFirstObject(), &order);
    view.UpdateWindow();
    test::TakeScreenshot(editor.GetMainFrame().GetSafeHwnd(), "endtoend_selected");

    // A press on a shape that is not selected selects it and drags it.
    const Rect before = ship.GetBounds();
    const Point shipCentre = before.Center();
    pointer.Pause();
    pointer.Drag(test::OnScreen(view, shipCentre), test::OnScreen(view, shipCentre + Point{0, kInch}));
    pointer.Play();
    // As far as the pointer went, give or take what snapping adds.
    EXPECT_NEAR(ship.GetBounds().top, before.top + kInch, kInch / 8);
    EXPECT_NEAR(ship.GetBounds().left, before.left, kInch / 8);
    EXPECT_EQ(chart.GetSelection().GetFirstObject(), &ship);

    // A band from an empty corner across both shapes.
    pointer.Pause();
    pointer.Drag(test::OnScreen(view, {kInch / 4, kInch / 4}), test::OnScreen(view, {5 * kInch, 3 * kInch}));
    pointer.Play();
    EXPECT_EQ(chart.GetSelection().GetCount(), 3) << "both shapes and their connector";
    EXPECT_TRUE(ship.IsSelected());
    view.UpdateWindow();
    test::TakeScreenshot(editor.GetMainFrame().GetSafeHwnd(), "endtoend_band");

    ASSERT_TRUE(UndoLastEdit(*view.GetGrovDocument()));
    EXPECT_EQ(ship.GetBounds(), before);
}

TEST_F(EndToEnd, AShapeDraggedOutOfItsWindowIntoAnotherDocumentsMovesThere) {
    Open({WriteSteps("from.gro", "Order", "Ship"), WriteSteps("to.gro", "Invoice", "Pay")});
    editor.GetMainFrame().SendMessage(WM_COMMAND, MAKEWPARAM(cmd::kTileVertically, 0));
    test::PumpMessages();
    std::vector<CGrovView*> views = Views();
    ASSERT_EQ(views.size(), 2U);
    CGrovView& from = *views[0];
    CGrovView& to = *views[1];
    CShape* order = ShapeWithText(*from.GetChart(), "Order");
    ASSERT_NE(order, nullptr);
    const Point grab = order->GetBounds().Center();
    const Point target = test::OnScreen(to, {kInch + kInch / 2, 3 * kInch});

    // The press selects the shape and drags it at once.
    pointer.MoveTo(test::OnScreen(from, grab));
    pointer.Press();
    pointer.Glide(test::OnScreen(from, grab + Point{kInch / 2, kInch}), 4);
    pointer.Glide(target, 12);
    pointer.Glide(target + Point{4, 4}, 2);
    pointer.Release();
    pointer.Play();

    EXPECT_EQ(ShapeWithText(*from.GetChart(), "Order"), nullptr) << "moved away from its own page";
    CShape* dropped = ShapeWithText(*to.GetChart(), "Order");
    ASSERT_NE(dropped, nullptr) << "and dropped on the other";
    EXPECT_TRUE(dropped->GetBounds().Inflated(kInch / 4).Contains(to.ClientToLogical([&] {
        POINT client = ToWin32(target);
        ::ScreenToClient(to.GetSafeHwnd(), &client);
        return FromWin32(client);
    }())))
        << "where it was let go";
    to.UpdateWindow();
    test::TakeScreenshot(editor.GetMainFrame().GetSafeHwnd(), "endtoend_drop");
}

/// What the view shows now, pixel by pixel: only what it was asked to paint again is painted, so that a change that
/// it was not told of stays unseen.
std::vector<std::uint32_t> ViewPixels(CGrovView& view) {
    ::UpdateWindow(view.GetSafeHwnd());
    return test::ClientPixels(view.GetSafeHwnd());
}

TEST_F(EndToEnd, BoldGivenToAShapeAfterItsTextWasTypedIsDrawnBold) {
    Open({WriteSteps("bold.gro", "Order", "Ship")});
    ASSERT_EQ(Views().size(), 1U);
    CGrovView& view = *Views().front();
    CChart& chart = *view.GetChart();
    CShape& order = *ShapeWithText(chart, "Order");
    pointer.Click(test::OnScreen(view, order.GetBounds().Center()));
    pointer.Play();
    ASSERT_EQ(chart.GetSelection().GetFirstObject(), &order);
    test::PressKeys({VK_F2});
    test::PressKeys({VK_END});
    test::PressKeys({'S'});
    test::PressKeys({VK_ESCAPE});
    ASSERT_EQ(order.GetTextArea(0)->GetText(), "Orders");
    const std::vector<std::uint32_t> regular = ViewPixels(view);
    test::PressKeys({VK_CONTROL, 'B'});
    const CRichText& text = *order.GetTextArea(0);
    ASSERT_TRUE(text.GetFormatFontDesc(text.GetChars()[0].format).style.Has(FontEffect::Bold));
    EXPECT_NE(ViewPixels(view), regular);
    test::TakeScreenshot(editor.GetMainFrame().GetSafeHwnd(), "endtoend_bold");
}

}  // namespace
}  // namespace ledgrove
