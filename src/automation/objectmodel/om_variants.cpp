// The collections read an index as a position or a name through these.
#include "automation/objectmodel/om_variants.h"

#include <cstring>

#include "platform/base/com/variant.h"

namespace ledgrove {

// Both readers go by the exact type tag, so a caller can tell a position from a name by which
// reader accepts the value.
bool VariantToCString(const VARIANT& value, std::string& text) {
    if (value.vt != VT_BSTR)
        return false;
    text = BstrToAnsi(value.bstrVal);
    return true;
}

bool VariantToLong(const VARIANT& value, std::int32_t& number) {
    switch (value.vt) {
    case VT_I4:
        number = value.lVal;
        return true;
    case VT_I2:
        number = value.iVal;
        return true;
    default:
        return false;
    }
}

void WriteNumber(VARIANT* target, std::int32_t value) {
    VARIANT written;
    // Copying bytes makes no demand on the target's alignment, as reading its members in place
    // would.
    std::memcpy(&written, target, sizeof(VARIANT));
    if (written.vt == (VT_VARIANT | VT_BYREF) && written.pvarVal) {
        target = written.pvarVal;
        std::memcpy(&written, target, sizeof(VARIANT));
    }
    ::VariantClear(&written);
    // The old content is cleared by now; changing the tag earlier would leak a string or object.
    written.vt = VT_I4;
    written.lVal = value;
    std::memcpy(target, &written, sizeof(VARIANT));
}

}  // namespace ledgrove
