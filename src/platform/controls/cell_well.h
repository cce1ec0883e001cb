// What the colour and picker wells share: a grid of cells, the one under the pointer drawn hot, the size that the
// well asks for, and the keys that it wants of a dialog.
#pragma once

#include <optional>

#include "platform/base/system/win32.h"
#include "platform/controls/control_class.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// Answers the size the well needs, MAKELRESULT(width, height).
constexpr UINT kWellGetSize = 0x596;

class CCellWell : public CPaintedControl {
public:
    /// The size that shows every cell.
    virtual Size GetIdealSize() const = 0;
    /// The cell at a client point, if any.
    virtual std::optional<int> HitTest(Point client) const = 0;

    bool OnWndMsg(Message& message) override;

protected:
    UINT GetDialogCodes() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

    /// The cell under the pointer, or -1.
    int m_hot = -1;

private:
    LRESULT OnGetSize(WPARAM, LPARAM);
    void OnMouseMove(const MouseEvent& mouse);
};

}  // namespace ledgrove
