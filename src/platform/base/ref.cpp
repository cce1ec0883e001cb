// The one place where counted objects are destroyed.
#include "platform/base/ref.h"

namespace ledgrove {

int RefCounted::Release() const noexcept {
    const int remaining = --m_refCount;
    if (remaining == 0) {
        // A destructor may hand the object to code that holds it for a moment; that must not destroy it again.
        m_refCount = 1;
        delete this;
    }
    return remaining;
}

}  // namespace ledgrove
