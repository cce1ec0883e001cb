// A named list of values that a chart or a drawing object carries, as scripts read and change it.
#pragma once

#include <cstdint>
#include <string>

#include "automation/dispatch/event_source.h"
#include "core/ports/wrapper_link.h"

namespace ledgrove {

class CPropertyList;

/// A new wrapper for every request; two wrappers of one list act on the same data. The wrapper follows the list's
/// life: once the list is removed, or its chart or object is gone, it answers as one without a list.
class CAutoPropertyList : public CEventSource, public WrapperLink {
public:
    /// Null makes a wrapper without a list.
    explicit CAutoPropertyList(CPropertyList* list = nullptr);

    /// A new wrapper of the list with the caller's reference; null for a null list.
    static ComPtr<IDispatch> Make(CPropertyList* list);

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    CPropertyList* GetList() const { return static_cast<CPropertyList*>(GetOwner()); }

    /// True when a property of the name was removed.
    bool DeleteProperty(const std::string& name);
    /// A copy of the value; empty when there is none.
    Variant GetPropertyValue(const std::string& name) const;
    /// Stores the value that a reference points to; makes the property when it is missing.
    bool SetPropertyValue(const std::string& name, const VARIANT& value);
    std::int16_t GetPropertyCount() const;
    /// The name at the 1-based position of the list's order; empty outside it.
    std::string GetPropertyName(std::int16_t index) const;

private:
    /// The list is saved with its owner, so a change must not be lost at close.
    void MarkOwnerModified() const;
};

}  // namespace ledgrove
