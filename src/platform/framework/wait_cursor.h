// Shows the hourglass for as long as it lives.
#pragma once

#include "platform/base/scope.h"
#include "platform/base/win32.h"

namespace ledgrove {

class CWaitCursor : NonCopyable {
public:
    CWaitCursor() : m_previous(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
    ~CWaitCursor() { SetCursor(m_previous); }

private:
    HCURSOR m_previous;
};

}  // namespace ledgrove
