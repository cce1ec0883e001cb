// The one-VARIANT holder that events pass as their result or cancel argument: the handler sets its "Value", the
// firing code reads it afterwards.
#pragma once

#include <string>

#include "automation/dispatch/event_source.h"

namespace ledgrove {

class CAuto7Value : public CEventSource {
public:
    CAuto7Value();

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    /// The value as a flag, FALSE when it is none.
    bool GetBool() const;
    void SetBool(bool value);
    /// The text held; empty when the value is no text (nothing is converted).
    std::string GetString() const;
    void SetString(const std::string& text);
    VARIANT* GetVariant() { return &m_value; }

    // "Value": a copy of what is held; a set replaces it by a copy.
    Variant GetValue() const { return m_value; }
    void SetValue(const VARIANT& value);

private:
    Variant m_value;
};

}  // namespace ledgrove
