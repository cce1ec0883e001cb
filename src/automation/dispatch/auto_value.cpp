// The value holder of events.
#include "automation/dispatch/auto_value.h"

#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "platform/base/exceptions.h"

namespace ledgrove {

const DispatchTable& CAuto7Value::ClassDispatchTable() {
    return dispatch_tables::IAuto7Value<CAuto7Value>();
}

CAuto7Value::CAuto7Value() {
    SetInterfaceIDs(&__uuidof(IAuto7Value), &__uuidof(IAuto7ValueEvents));
}

bool CAuto7Value::GetBool() const {
    return AutoVariantToBool(m_value, 0) != 0;
}

void CAuto7Value::SetBool(bool value) {
    m_value = Variant::FromBool(value);
}

std::string CAuto7Value::GetString() const {
    return m_value.vt == VT_BSTR ? BstrToAnsi(m_value.bstrVal) : std::string{};
}

void CAuto7Value::SetString(const std::string& text) {
    m_value = Variant::FromText(text);
}

void CAuto7Value::SetValue(const VARIANT& value) {
    // A value by reference is the caller's, and would not outlive the call; a reference to nothing changes nothing.
    if ((value.vt & VT_BYREF) && !value.byref)
        return;
    Variant copy;
    ThrowIfFailed(::VariantCopyInd(&copy, const_cast<VARIANT*>(&value)));
    m_value = std::move(copy);
}

}  // namespace ledgrove
