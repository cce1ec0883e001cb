// The wells' size message and the hot cell under the pointer.
#include "platform/controls/cell_well.h"

namespace ledgrove {

bool CCellWell::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CCellWell> kMessages[] = {
        On<kWellGetSize, &CCellWell::OnGetSize>(),
        On<WM_MOUSEMOVE, &CCellWell::OnMouseMove>(),
    };
    // The table is tried first; the base class gets what it does not use up.
    return Dispatch(*this, kMessages, message) || CPaintedControl::OnWndMsg(message);
}

LRESULT CCellWell::OnGetSize(WPARAM, LPARAM) {
    const Size size = GetIdealSize();
    return MAKELRESULT(size.cx, size.cy);
}

void CCellWell::OnMouseMove(const MouseEvent& mouse) {
    // A point off the cells becomes -1, so leaving cell 3 for a gap repaints once, and further
    // moves within the gap do not.
    const int hot = HitTest(mouse.point).value_or(-1);
    if (hot != m_hot) {
        m_hot = hot;
        Invalidate();
    }
}

}  // namespace ledgrove
