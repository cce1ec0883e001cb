// The cursor object: the system's cursors by number, and the pointer's place.
#include "automation/objectmodel/om_cursor.h"

#include <array>

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"

namespace ledgrove {
namespace {

/// The cursors by their numbers.
const std::array<LPCSTR, 3> kShapes{IDC_ARROW, IDC_WAIT, IDC_IBEAM};

POINT CursorPlace() {
    POINT place{};
    // A failed call throws, since the zeroed place would otherwise read as a real position, the
    // origin of the screen.
    if (!::GetCursorPos(&place))
        ThrowOmError(E_FAIL);
    return place;
}

}  // namespace

std::int32_t COmCursor::GetShape() const {
    HCURSOR current = ::GetCursor();
    for (std::size_t shape = 0; shape < kShapes.size(); ++shape) {
        // A null instance names the system's shared cursors, whose handle is the same on every
        // load, so comparing handles is enough and nothing has to be destroyed.
        if (current == ::LoadCursorA(nullptr, kShapes[shape]))
            return static_cast<std::int32_t>(shape);
    }
    return -1;
}

void COmCursor::SetShape(std::int32_t shape) {
    // Tested while still signed, before the cast below turns the number into an array index.
    if (shape < 0 || shape >= static_cast<std::int32_t>(kShapes.size()))
        ThrowOmError(IDE_OM_BAD_CURSOR);
    ::SetCursor(::LoadCursorA(nullptr, kShapes[static_cast<std::size_t>(shape)]));
}

std::int32_t COmCursor::GetX() const {
    // Each getter reads the pointer afresh, so X and Y may belong to two different moments.
    return CursorPlace().x;
}

std::int32_t COmCursor::GetY() const {
    return CursorPlace().y;
}

ComPtr<IOmApplication> COmCursor::GetApplication() const {
    return GetOmApplicationInterface();
}

HRESULT GetOmCursor(IOmCursor** result, int version) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return CreateOmObject<COmCursor>(result);
}

}  // namespace ledgrove
