// Deferred calls run after the operation that posted them: from the loop's idle time, or from a posted message when
// no loop of the application runs.
#include <gtest/gtest.h>

#include "platform/base/exceptions.h"
#include "platform/framework/application.h"

namespace ledgrove {
namespace {

TEST(DeferredCalls, WithoutALoopTheyRunFromAPostedMessageInTheirOrder) {
    CWinApp app{"", "test.ini"};
    std::vector<std::string> ran;
    app.PostDeferredCall([&] {
        ran.push_back("first");
        // One posted while the calls run waits for the next time.
        app.PostDeferredCall([&] { ran.push_back("later"); });
        throw CUserException{};
    });
    app.PostDeferredCall([&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty()) << "nothing runs inside the operation that posted it";

    MSG message{};
    ASSERT_TRUE(::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    ::DispatchMessageA(&message);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"})) << "a call that throws stops none after it";
    EXPECT_TRUE(app.PumpPendingMessages());
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "later"}));
    EXPECT_FALSE(::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) << "one message for the calls that waited";
}

TEST(DeferredCalls, InTheLoopTheyRunWhenItFallsIdleAndThoseLeftAtItsEndWaitForAMessage) {
    CWinApp app{"", "test.ini"};
    std::vector<std::string> ran;
    app.RunWhenIdle([&] {
        app.PostDeferredCall([&] {
            ran.push_back("idle");
            // Left when the loop ends: it runs from the message that the loop's end posts.
            app.PostDeferredCall([&] { ran.push_back("after the loop"); });
            ::PostQuitMessage(4);
        });
        MSG waiting{};
        EXPECT_FALSE(::PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE)) << "the loop's own calls post nothing";
    });
    EXPECT_EQ(app.Run(), 4);
    EXPECT_EQ(ran, (std::vector<std::string>{"idle"}));
    EXPECT_TRUE(app.PumpPendingMessages());
    EXPECT_EQ(ran, (std::vector<std::string>{"idle", "after the loop"}));
}

TEST(DeferredCalls, CallsThatWaitWhenTheApplicationEndsAreDropped) {
    bool ran = false;
    {
        CWinApp app{"", "test.ini"};
        app.PostDeferredCall([&] { ran = true; });
    }
    MSG message{};
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&message);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace ledgrove
