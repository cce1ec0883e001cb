// The 16-bit counts and numbers of the older and the portable text forms.
#pragma once

#include "platform/base/exceptions.h"

#include <cstdint>
#include <utility>

namespace ledgrove {

/// Fails the write rather than store a number that has wrapped.
inline std::uint16_t ToStoredWord(std::int64_t value) {
    if (!std::in_range<std::uint16_t>(value)) {
        ThrowArchiveException();
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace ledgrove
