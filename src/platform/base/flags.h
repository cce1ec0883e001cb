// A typed set of bits, named by an enumeration whose values are masks.
#pragma once

#include <initializer_list>
#include <type_traits>

namespace ledgrove {

template <class E>
requires std::is_enum_v<E>
constexpr std::underlying_type_t<E> ToUnderlying(E value) noexcept {
    return static_cast<std::underlying_type_t<E>>(value);
}

/// Bits without a name are kept, so that a stored word is written back as it was read.
template <class E>
class Flags {
public:
    using Bits = std::underlying_type_t<E>;

    constexpr Flags() = default;
    constexpr Flags(E flag) : m_bits(ToUnderlying(flag)) {}
    constexpr Flags(std::initializer_list<E> flags) {
        for (const E flag : flags)
            m_bits |= ToUnderlying(flag);
    }

    static constexpr Flags FromBits(Bits bits) { return Flags(static_cast<E>(bits)); }
    constexpr Bits ToBits() const { return m_bits; }

    /// Whether all of `flags` are set.
    constexpr bool Has(Flags flags) const { return (m_bits & flags.m_bits) == flags.m_bits; }
    constexpr bool HasAny(Flags flags) const { return (m_bits & flags.m_bits) != 0; }
    constexpr bool IsEmpty() const { return m_bits == 0; }

    constexpr Flags& Set(Flags flags, bool on = true) {
        m_bits = static_cast<Bits>(on ? m_bits | flags.m_bits : m_bits & ~flags.m_bits);
        return *this;
    }
    constexpr Flags& Clear(Flags flags) { return Set(flags, false); }
    constexpr Flags& operator|=(Flags flags) { return Set(flags); }

    friend constexpr Flags operator|(Flags a, Flags b) { return a.Set(b); }
    friend constexpr Flags operator&(Flags a, Flags b) { return FromBits(static_cast<Bits>(a.m_bits & b.m_bits)); }
    friend constexpr bool operator==(Flags, Flags) = default;

private:
    Bits m_bits = 0;
};

}  // namespace ledgrove
