// Middle-button scrolling: the directions and pace that the pointer chooses, and the steps that reach the view.
#include "view_fixture.h"

#include "platform/base/text/resource_strings.h"
#include "resources/view_ids.h"
#include "ui/view/scroll_grip.h"

namespace ledgrove {
namespace {

using ScrollGrip = ViewTest;

TEST(ScrollGripChoice, TheAngleFromTheAnchorChoosesOneOfEightDirections) {
    using enum ScrollDirection;
    struct Case {
        Size offset;
        ScrollDirection direction;
    };
    // The dead zone is uneven: 4 pixels to the right already scroll, while 4 to the left or up do
    // not and 5 up do. Neighbouring directions meet at 22.5 degrees, whose tangent is about 0.414,
    // so 100 pixels across the border between Right and DownRight falls between 41 and 42 down.
    const Case cases[] = {
        {{-4, 0}, None},       {{3, 3}, None},        {{4, 0}, Right},      {{0, -4}, None},
        {{0, -5}, Up},         {{0, 50}, Down},       {{-50, 0}, Left},     {{50, 50}, DownRight},
        {{-50, 50}, DownLeft}, {{50, -50}, UpRight},  {{-50, -50}, UpLeft}, {{100, 42}, DownRight},
        {{100, 41}, Right},    {{100, -42}, UpRight},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CScrollGrip::DirectionOf(c.offset), c.direction) << c.offset.cx << "," << c.offset.cy;
}

TEST(ScrollGripChoice, TheFartherThePointerTheShorterTheInterval) {
    // Each band includes its far edge: 40 pixels still give 1000 and 41 give 800, 120 still give
    // 200 and 121 give 100. Offsets along either axis follow the same bands.
    const std::pair<Size, int> cases[] = {{{40, 0}, 1000}, {{41, 0}, 800},  {{0, 61}, 600},  {{80, 0}, 600},
                                          {{81, 0}, 400},  {{0, 101}, 200}, {{120, 0}, 200}, {{121, 0}, 100}};
    for (const auto& [offset, interval] : cases)
        EXPECT_EQ(CScrollGrip::IntervalOf(offset), interval) << offset.cx << "," << offset.cy;
}

TEST_F(ScrollGrip, LeavingTheDeadZoneScrollsAtOnceAndThenOnEveryTick) {
    test::FakeInput input;
    input.SetCursor({300, 300});
    view->SetOrigin({10 * kUnitsPerInch, 10 * kUnitsPerInch});
    const Point start = view->GetOrigin();
    // One real line scroll measures the step, so that the expectations below hold for any window
    // height and screen resolution.
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    const int line = view->GetOrigin().y - start.y;
    view->SetOrigin(start);
    {
        // The grip takes its anchor from the cursor, which therefore has to be at 300, 300 before
        // this line. The inner block ends the grip's life early enough to look at the capture
        // afterwards.
        CScrollGrip grip{view->GetSafeHwnd(), true};
        EXPECT_EQ(::GetCapture(), view->GetSafeHwnd());
        input.SetCursor({303, 296});
        grip.Update();
        EXPECT_EQ(view->GetOrigin(), start) << "inside the dead zone";
        EXPECT_FALSE(grip.IsScrolling());

        // The same distance on both axes is 45 degrees, and 130 lies past the last band edge of
        // 120, hence DownRight and 100.
        input.SetCursor({300 + 130, 300 + 130});
        grip.Update();
        EXPECT_EQ(grip.GetDirection(), ScrollDirection::DownRight);
        EXPECT_EQ(grip.GetInterval(), 100);
        EXPECT_EQ(view->GetOrigin().y, start.y + line) << "one step at once";
        EXPECT_GT(view->GetOrigin().x, start.x) << "a diagonal scrolls both ways";
        EXPECT_TRUE(grip.IsScrolling());

        // Two more steps come some 200 ms later; a busy machine may hold the process back for longer, and a timer
        // that came due twice meanwhile steps once.
        constexpr DWORD kPatienceMs = 10'000;
        // Timer messages arrive only while messages are pumped. The unsigned subtraction of tick
        // counts stays right even when the counter wraps to zero during the wait.
        for (const DWORD begun = ::GetTickCount();
             view->GetOrigin().y < start.y + 3 * line && ::GetTickCount() - begun < kPatienceMs; ::Sleep(10))
            test::PumpMessages();
        EXPECT_GE(view->GetOrigin().y, start.y + 3 * line) << "the timer goes on stepping";

        input.SetCursor({300, 300});
        grip.Update();
        EXPECT_FALSE(grip.IsScrolling()) << "back in the dead zone";
    }
    EXPECT_NE(::GetCapture(), view->GetSafeHwnd()) << "the capture ends with the scroller";
}

TEST(ScrollGripCursors, EachDirectionHasItsCursor) {
    // Walks the ids as numbers, so the cursors must be numbered without a gap from the anchor to
    // the last direction.
    for (int id = IDC_SCROLL_ANCHOR; id <= IDC_SCROLL_DOWN_LEFT; ++id)
        EXPECT_NE(::LoadCursorA(GetResourceModule(), MAKEINTRESOURCEA(id)), nullptr) << id;
}

}  // namespace
}  // namespace ledgrove
