// A property get of the event argument object through Invoke, by the DISPID that GetIDsOfNames answered once.
#include "bench/dispatch.h"

#include "automation/objectmodel/event_info.h"
#include "bench/measure.h"
#include "platform/base/com/variant.h"
#include "platform/base/exceptions.h"

namespace ledgrove::bench {

double MeasureDualPropertyGet() {
    constexpr int kRounds = 51;
    constexpr int kCallsPerRound = 2000;
    ComPtr<IOmEventInfo> info;
    ThrowIfFailed(CreateOmEventInfo(info.Put()));
    OLECHAR name[] = L"Cancel";
    LPOLESTR names[] = {name};
    DISPID member = DISPID_UNKNOWN;
    ThrowIfFailed(info->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member));
    DISPPARAMS none{};
    Variant result;
    const auto get = [&] {
        for (int call = 0; call < kCallsPerRound; ++call)
            ThrowIfFailed(info->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, result.Put(),
                                       nullptr, nullptr));
    };
    get();  // the type library is loaded before the timing
    return MedianMilliseconds(kRounds, get) / kCallsPerRound;
}

}  // namespace ledgrove::bench
