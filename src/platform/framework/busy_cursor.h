// The hourglass shown during long work.
#pragma once

#include "platform/base/scope.h"
#include "platform/base/system/win32.h"

namespace ledgrove {

/// Shows the hourglass while it lives, then the cursor that it replaced. These nest.
class [[nodiscard]] BusyCursor : NonCopyable {
public:
    BusyCursor() : m_previous(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
    ~BusyCursor() { ::SetCursor(m_previous); }

private:
    HCURSOR m_previous;
};

}  // namespace ledgrove
