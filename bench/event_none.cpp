// An object event through the library's event pass and macro host, with nobody listening.
#include "bench/event_none.h"

#include "automation/macros/macro_host.h"
#include "automation/macros/macro_pass.h"
#include "automation/scripting/event_pass.h"
#include "bench/measure.h"
#include "core/model/events/events.h"
#include "core/ports/port.h"
#include "platform/base/exceptions.h"

namespace ledgrove::bench {

// Times whole batches rather than single events: a round fires 20,000 events, and the median round
// is divided by that number, so a median of 4 ms comes out as 0.0002 ms an event.
double MeasureUnheardEvent(CDiagramObject& object) {
    constexpr int kRounds = 51;
    constexpr int kEventsPerRound = 20000;
    CEventPass pass;
    // Declared after `pass`, so it is destroyed before the object it refers to.
    const ScopedPort<EventPort> events{pass};
    CMacroHost host;
    const ScopedPort<MacroPort> macros{host};
    CMacroPass macroPass{host};
    pass.SetMacroReceiver(&macroPass);
    const auto fire = [&] {
        for (int event = 0; event < kEventsPerRound; ++event) {
            if (!QueryObjectEvent(object, ObjectEvent::OnMove))
                throw CException{"an event that nobody hears was refused"};
        }
    };
    // One batch goes untimed, which keeps any work done only for the first events out of the
    // rounds.
    fire();
    return MedianMilliseconds(kRounds, fire) / kEventsPerRound;
}

}  // namespace ledgrove::bench
