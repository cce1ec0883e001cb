// The custom data values of one drawing object as scripts see them: the collection by field position or name, and
// one field's value read and written as a whole, as date parts and as duration parts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "automation/dispatch/collection.h"
#include "core/data/fields/field_id.h"
#include "core/data/values/field_type.h"
#include "platform/base/com/variant.h"

namespace ledgrove {

class CAutoObject;
class CDiagramObject;
class CGrovDoc;
struct FieldTemplate;
struct FieldValue;

/// One field of the owner's object: found afresh on every call, so once the object is deleted (or the field) every
/// member answers as for a missing value and changes nothing. A new wrapper is made for every request.
class CAutoFieldValue : public CDispatchTarget {
public:
    /// The owner is a drawing object's wrapper; null makes a wrapper of no value.
    CAutoFieldValue(IDispatch* owner = nullptr, FieldId id = kNoFieldId);

    static ComPtr<IDispatch> Make(IDispatch* owner, FieldId id);

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    ComPtr<IDispatch> GetApplication() const;
    ComPtr<IDispatch> GetParent() const { return m_owner; }
    /// A new wrapper of the field.
    ComPtr<IDispatch> GetFieldTemplate() const;
    std::string GetFormattedValue() const;
    bool GetIsEmpty() const;
    std::string GetName() const;
    std::int16_t GetType() const;
    /// A text or date as its text, a duration in the field's unit, other numbers as they are; with no value a zero
    /// or an empty text as the field's family has it.
    Variant GetValue() const;
    /// Parsed in the field's format, as one undoable edit; an empty text removes the value, nothing changes nothing.
    void SetValue(const VARIANT& value);
    /// Removes the value.
    void Empty();
    /// 1 when the value is greater than the argument, -1 when it is less, 0 when they are equal.
    std::int16_t Compare(const VARIANT& value) const;

    // The parts of a date; a set changes a date value that is there, and 0 keeps the part.
    std::int16_t GetDay() const;
    void SetDay(std::int16_t value);
    std::int16_t GetMonth() const;
    void SetMonth(std::int16_t value);
    std::int16_t GetYear() const;
    void SetYear(std::int16_t value);

    // A duration in one unit; 0 for a field of another family, whose set changes nothing. Days and weeks are the
    // chart's working ones.
    double GetHours() const;
    void SetHours(double value);
    double GetMinutes() const;
    void SetMinutes(double value);
    double GetSeconds() const;
    void SetSeconds(double value);
    double GetTMUs() const;
    void SetTMUs(double value);
    double GetDays() const;
    void SetDays(double value);
    double GetWeeks() const;
    void SetWeeks(double value);

private:
    CDiagramObject* GetObject() const;
    CGrovDoc* GetFieldDocument() const;
    const FieldTemplate* FindField() const;
    bool IsDurationField() const;
    /// The milliseconds of one unit of a part: a fixed unit, or the chart's working day or week.
    double MillisecondsPer(double fixed, bool day, bool week) const;
    double GetDuration(double milliseconds, bool snap) const;
    void SetDuration(double value, double milliseconds) const;
    void SetDateParts(int day, int month, int year);
    /// What each direct change of the value ends with: the object repaints and the Shape Properties sheet shows it.
    void AfterValueChange(CDiagramObject& object) const;

    ComPtr<IDispatch> m_owner;
    FieldId m_id;
};

/// The values of every field of the owner's document, hidden ones too, whether or not the object holds them.
class CAutoFieldValues : public CAutoCollection {
public:
    explicit CAutoFieldValues(IDispatch* owner = nullptr) : m_owner{owner} {}

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    std::int32_t GetCount() const;
    ComPtr<IDispatch> GetParent() const { return m_owner; }
    /// The value of the field of that name (and family), or at the position from 1.
    ComPtr<IDispatch> Item(const VARIANT& index, const VARIANT& type) const;
    /// Over the values from 1 to Count as they are now.
    ComPtr<IUnknown> Get_NewEnum() const;

private:
    ComPtr<IDispatch> m_owner;
};

/// What a field value's Compare answers for the stored (or accumulated) text of a value: 1 when it is greater than
/// the argument, -1 when less, 0 when equal, by the field's family; `stored` is nothing when there is no value.
std::int16_t CompareFieldValueText(CGrovDoc& document, const FieldTemplate& field,
                                   const std::optional<std::string>& stored, const VARIANT& argument);

/// A new value wrapper of the object's field, whose owner is the object's own wrapper; null for a null object. The
/// events of a field's value hand it out.
ComPtr<IDispatch> CreateFieldValueDispatch(CDiagramObject* object, FieldId id);

}  // namespace ledgrove
