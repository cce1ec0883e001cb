// The custom data of a set of objects accumulated field by field, as scripts read it along a simulation path: the
// collection by field position or name, and one field's total, read only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "automation/dispatch/event_source.h"
#include "core/data/fields/field_id.h"
#include "core/data/values/field_value.h"
#include "core/model/objects/object_types.h"
#include "core/ports/wrapper_link.h"

namespace ledgrove {

class CGrovDoc;
class CObjectSet;
struct FieldTemplate;

/// The objects are kept by id and looked up on every reading, so those deleted meanwhile drop out; once the
/// document is gone the wrapper answers as one of an empty set.
class CAutoAccFieldValue : public CEventSource, public WrapperLink {
public:
    CAutoAccFieldValue(std::vector<ObjectId> objects = {}, CGrovDoc* document = nullptr, FieldId id = kNoFieldId);

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    ComPtr<IDispatch> GetApplication() const;
    ComPtr<IDispatch> GetParent() const { return nullptr; }
    std::int16_t GetDay() const;
    ComPtr<IDispatch> GetFieldTemplate() const;
    std::string GetFormattedValue() const;
    bool GetIsEmpty() const { return !Accumulate().has_value(); }
    std::int16_t GetMonth() const;
    std::string GetName() const;
    std::int16_t GetType() const;
    /// A text or date as its text, a duration in the field's unit, other numbers as they are; with no value a zero
    /// or an empty text as the field's family has it.
    Variant GetValue() const;
    std::int16_t GetYear() const;
    /// As a field value's Compare, with the total's text.
    std::int16_t Compare(const VARIANT& value) const;

private:
    CGrovDoc* GetFieldDocument() const { return static_cast<CGrovDoc*>(GetOwner()); }
    const FieldTemplate* FindField() const;
    /// The total of the field over the objects that are still there: a text without a method is the last value of
    /// the set, any other field without one is summed. Nothing when no object gives a value.
    std::optional<FieldValue> Accumulate() const;

    std::vector<ObjectId> m_objects;
    FieldId m_id;
};

class CAutoAccFieldValues : public CEventSource, public WrapperLink {
public:
    /// The document is that of the set's first object; an empty set has none.
    explicit CAutoAccFieldValues(const CObjectSet& objects);
    CAutoAccFieldValues() = default;

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    ComPtr<IDispatch> GetApplication() const;
    /// The number of fields of the document, hidden ones too.
    std::int32_t GetCount() const;
    ComPtr<IDispatch> GetParent() const { return nullptr; }
    /// The total of the field of that name (and family), or at the position from 1.
    ComPtr<IDispatch> Item(const VARIANT& index, const VARIANT& type) const;

private:
    CGrovDoc* GetFieldDocument() const { return static_cast<CGrovDoc*>(GetOwner()); }

    std::vector<ObjectId> m_objects;
};

/// The objects of the ids that the document still has, in order.
CObjectSet FindObjectsById(const CGrovDoc& document, const std::vector<ObjectId>& ids);

}  // namespace ledgrove
