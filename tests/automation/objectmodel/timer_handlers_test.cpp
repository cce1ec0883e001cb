// The registry of the Application's timer handlers: a handler that stops timers while it is called, its own or
// others', leaves the rest of the tick as it was.
#include <gmock/gmock.h>

#include <functional>
#include <utility>

#include "automation/objectmodel/model_idl.h"
#include "automation/objectmodel/om_timer_handlers.h"
#include "platform/base/ref.h"
#include "support/automation/memberless_dispatch.h"

namespace ledgrove::test {
namespace {

/// Counts its calls and runs what the test gives it at each.
class TimerHandler final : public MemberlessDispatch<IOmTimerHandler> {
public:
    int calls = 0;
    std::function<void()> onCall;

    STDMETHODIMP OnTimer() override {
        ++calls;
        if (onCall)
            onCall();
        return S_OK;
    }
};

TEST(TimerHandlers, AHandlerThatStopsTimersDuringItsCallSkipsNoOtherHandler) {
    CTimerHandlerRegistry& registry = GetTimerHandlerRegistry();
    const std::size_t before = registry.GetCount();
    const Ref<TimerHandler> first = MakeRef<TimerHandler>();
    const Ref<TimerHandler> second = MakeRef<TimerHandler>();
    const Ref<TimerHandler> third = MakeRef<TimerHandler>();
    const std::int32_t firstCookie = registry.Add(first.Get(), 1);
    const std::int32_t secondCookie = registry.Add(second.Get(), 1);
    const std::int32_t thirdCookie = registry.Add(third.Get(), 1);
    // The first stops itself, the second stops the third, which this tick therefore does not call.
    first->onCall = [&] { registry.Remove(firstCookie); };
    second->onCall = [&] { registry.Remove(thirdCookie); };
    registry.Tick();
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(second->calls, 1) << "the handler after one that stopped itself is called in the same tick";
    EXPECT_EQ(third->calls, 0) << "a handler stopped during the tick is not called in it";
    EXPECT_EQ(registry.GetCount(), before + 1);

    // One added during a tick counts from the next.
    const Ref<TimerHandler> added = MakeRef<TimerHandler>();
    std::int32_t addedCookie = 0;
    second->onCall = [&] {
        if (!addedCookie)
            addedCookie = registry.Add(added.Get(), 1);
    };
    registry.Tick();
    EXPECT_EQ(second->calls, 2);
    EXPECT_EQ(added->calls, 0);
    registry.Tick();
    EXPECT_EQ(added->calls, 1);
    registry.Remove(secondCookie);
    registry.Remove(addedCookie);
    EXPECT_EQ(registry.GetCount(), before);
}

}  // namespace
}  // namespace ledgrove::test
