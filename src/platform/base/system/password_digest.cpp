// Password digests through the system's cryptography.
#include "platform/base/system/password_digest.h"

#include "platform/base/exceptions.h"
#include "platform/base/scope.h"
#include "platform/base/system/win32.h"

#include <bcrypt.h>

namespace ledgrove {
namespace {

constexpr std::uint32_t kIterations = 100'000;
constexpr std::uint32_t kMaxIterations = 2'000'000;

void Check(NTSTATUS status) {
    if (!BCRYPT_SUCCESS(status))
        throw CException{"the password digest is not available"};
}

/// The block of SHA-256, beyond which the HMAC takes the key's own digest as its key.
constexpr std::size_t kHashBlockSize = 64;

Bytes Sha256(ByteSpan data) {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    Check(::BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0));
    const ScopeExit close{[&] { ::BCryptCloseAlgorithmProvider(algorithm, 0); }};
    BCRYPT_HASH_HANDLE hash = nullptr;
    Check(::BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0));
    const ScopeExit destroy{[&] { ::BCryptDestroyHash(hash); }};
    Bytes copy = ToBytes(data);
    Check(::BCryptHashData(hash, copy.data(), static_cast<ULONG>(copy.size()), 0));
    Bytes digest(PasswordDigest::kDigestSize);
    Check(::BCryptFinishHash(hash, digest.data(), static_cast<ULONG>(digest.size()), 0));
    return digest;
}

Bytes Derive(std::string_view password, Bytes salt, std::uint32_t iterations) {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    Check(::BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG));
    const ScopeExit close{[&] { ::BCryptCloseAlgorithmProvider(algorithm, 0); }};

    // A key longer than a block stands for its digest in every HMAC: taken once here, which gives the same digest, a
    // long password no longer makes the system's derivation hash all of it again in each of the iterations.
    Bytes secret = ToBytes(AsBytes(password));
    if (secret.size() > kHashBlockSize)
        secret = Sha256(secret);
    Bytes digest(PasswordDigest::kDigestSize);
    Check(::BCryptDeriveKeyPBKDF2(algorithm, secret.data(), static_cast<ULONG>(secret.size()), salt.data(),
                                  static_cast<ULONG>(salt.size()), iterations, digest.data(),
                                  static_cast<ULONG>(digest.size()), 0));
    return digest;
}

}  // namespace

PasswordDigest PasswordDigest::Create(std::string_view password) {
    Bytes salt(kSaltSize);
    Check(::BCryptGenRandom(nullptr, salt.data(), kSaltSize, BCRYPT_USE_SYSTEM_PREFERRED_RNG));
    return {salt, kIterations, Derive(password, salt, kIterations)};
}

bool PasswordDigest::Matches(std::string_view password) const {
    return iterations > 0 && iterations <= kMaxIterations && Derive(password, salt, iterations) == digest;
}

}  // namespace ledgrove
