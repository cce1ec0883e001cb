// How the core reaches the layers above it without knowing them.
#pragma once

#include "platform/base/scope.h"

namespace ledgrove {

template <class Interface>
class ScopedPort;

/// The one implementation of a port that is in use. Until another is installed it is the interface itself, whose
/// methods do what is true when nobody listens.
template <class Interface>
class Port {
public:
    static Interface& Get() {
        static Interface nobody;
        return s_installed ? *s_installed : nobody;
    }

    /// Lets a caller skip preparing arguments that nobody would see.
    static bool IsInstalled() { return s_installed != nullptr; }

private:
    friend class ScopedPort<Interface>;
    static inline Interface* s_installed = nullptr;
};

/// Installs an implementation for as long as this lives.
template <class Interface>
class [[nodiscard]] ScopedPort {
public:
    explicit ScopedPort(Interface& implementation) : m_installed(Port<Interface>::s_installed, &implementation) {}

private:
    ScopedValue<Interface*> m_installed;
};

}  // namespace ledgrove
