// The arguments of one event on their way to a dispatch sink (the core's `EventArguments` are what a port hears).
#pragma once

#include <array>
#include <span>

#include "platform/base/system/win32.h"

namespace ledgrove {

/// The argument array of an event, in the reverse order that Invoke takes. It holds the caller's own strings,
/// objects and pointers, and so frees nothing.
template <std::size_t Count>
class SinkArguments {
public:
    SinkArguments() { Clear(); }

    void Clear() { m_arguments.fill(VARIANTARG{}); }
    VARIANTARG& operator[](std::size_t index) { return m_arguments[index]; }
    std::span<VARIANTARG> Get() { return m_arguments; }

private:
    std::array<VARIANTARG, Count> m_arguments;
};

template <>
class SinkArguments<0> {
public:
    std::span<VARIANTARG> Get() { return {}; }
};

/// A sender whose class says `static constexpr bool kDispatchSinksOnly = true` hands its events to the sinks of its
/// dispatch form alone; the sinks of the interface itself may connect, and are never called.
template <class Sender>
concept SendsToDispatchSinksOnly = requires {
    requires Sender::kDispatchSinksOnly;
};

/// Calls one sink as a method with the arguments, without named arguments, result or exception information; its
/// answer is ignored.
inline void InvokeEventSink(IDispatch& sink, DISPID event, std::span<VARIANTARG> arguments) {
    DISPPARAMS parameters{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    sink.Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
}

}  // namespace ledgrove
