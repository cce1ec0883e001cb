// Salted digests, which are what is kept of a password.
#pragma once

#include "platform/base/io/bytes.h"

#include <cstdint>
#include <string_view>

namespace ledgrove {

/// PBKDF2 with HMAC-SHA-256.
struct PasswordDigest {
    static constexpr std::size_t kSaltSize = 16;
    static constexpr std::size_t kDigestSize = 32;

    /// With a new random salt. Throws CException when the system has no such digest.
    [[nodiscard]] static PasswordDigest Create(std::string_view password);

    /// Nothing matches a digest whose iteration count is 0, or so high that checking would hang the program.
    [[nodiscard]] bool Matches(std::string_view password) const;

    Bytes salt;
    std::uint32_t iterations = 0;
    Bytes digest;
};

}  // namespace ledgrove
