// The data field values of one object in the dual model: one field's value, and the collection of all the fields of
// the object's document.
#pragma once

#include <cstdint>
#include <string>

#include "automation/objectmodel/model_dual.h"
#include "core/data/fields/field_id.h"

namespace ledgrove {

class CDiagramObject;
class CGrovDoc;
struct FieldTemplate;
struct FieldValue;

/// `COmFieldValue`, linked to the object; it keeps the field's id and finds value and template afresh on every call,
/// so a value of a field whose template was deleted reads as empty. New on every request.
class COmFieldValue final : public OmClass<COmFieldValue, IOmFieldValueGlue<COmFieldValue>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmFieldValue); }

    /// Removes the value without undo and without the field's events.
    void DoEmpty();
    std::int16_t GetDay() const;
    /// A part of 0 keeps the date's own; a value that is not a date, or none, changes nothing.
    void SetDay(std::int16_t day);
    ComPtr<IOmFieldTemplate> GetFieldTemplate() const;
    std::string GetFormattedValue() const;
    bool GetIsEmpty() const;
    std::int16_t GetMonth() const;
    void SetMonth(std::int16_t month);
    std::string GetName() const;
    /// 0 text, 1 duration, 2 date, 3 currency, 4 percent, 5 number, and 5 for a field that is gone.
    std::int32_t GetType() const;
    /// A text or a date as its text, a duration in the field's unit, other numbers as they are.
    Variant GetValue() const;
    /// Parses the value's text in the field's type as one undoable edit with the field's events, as the Shape
    /// Properties sheet does; an empty text removes the value. E_FAIL for a value that gives no text or none that
    /// parses, a field that is gone and an object on no diagram; a handler's refusal changes nothing and succeeds.
    void SetValue(const VARIANT& value);
    std::int16_t GetYear() const;
    void SetYear(std::int16_t year);
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmFieldValues> GetParent() const;

    // A duration in one unit: 0 for a field of another family, whose writers fail with E_FAIL. Within a millisecond
    // of a whole number of units a reading is that number. Weeks are the diagram's working ones.
    double GetHours() const;
    void SetHours(double hours);
    double GetMinutes() const;
    void SetMinutes(double minutes);
    double GetSeconds() const;
    void SetSeconds(double seconds);
    double GetTMUs() const;
    void SetTMUs(double units);
    double GetWeeks() const;
    void SetWeeks(double weeks);

    /// 1, 0 or -1 as the object's value is greater than, equal to or less than the given one, by the field's family.
    std::int16_t Compare(const VARIANT& value) const;

    FieldId GetFieldId() const { return m_id; }

private:
    CDiagramObject& Native() const { return *static_cast<CDiagramObject*>(GetOwnerObject()); }
    const FieldTemplate* FindField() const;
    const FieldValue* FindValue() const;
    bool IsDuration() const;
    double ReadDuration(double millisecondsPerUnit) const;
    void WriteDuration(double amount, double millisecondsPerUnit);
    void ChangeDate(int day, int month, int year);
    /// The object repaints and an open Shape Properties sheet shows its values again.
    void AfterChange() const;

    friend HRESULT GetOmFieldValue(CDiagramObject*, FieldId, int, IOmFieldValue**);

    FieldId m_id = kNoFieldId;
};

/// `COmFieldValues`, linked to the object, one wrapper an object: a value object for each field of the document, in
/// the order of its table, hidden fields among them, whether or not the object holds a value.
class COmFieldValues final : public OmClass<COmFieldValues, IOmFieldValuesGlue<COmFieldValues>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmFieldValues); }

    /// The objects of the object's diagram whose first link gathers data take their values from the linked diagram.
    void DoUpdateFields();
    std::int32_t GetCount() const;
    /// A name (without regard to case) in the family of the type filter (0-5; -1 or none for any), or a position
    /// from 1; IDE_OM_ITEM_NOT_FOUND otherwise.
    ComPtr<IOmFieldValue> GetItem(const VARIANT& index, const VARIANT& typeFilter) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    /// The shape whose values these are; E_FAIL for the values of a connector or an entity, which are no shapes.
    ComPtr<IOmShape> GetParent() const;

private:
    CDiagramObject& Native() const { return *static_cast<CDiagramObject*>(GetOwnerObject()); }
};

/// A new value object of the object's field on every call.
HRESULT GetOmFieldValue(CDiagramObject* object, FieldId id, int version, IOmFieldValue** result);
/// The object's one collection of values.
HRESULT GetOmFieldValues(CDiagramObject* object, int version, IOmFieldValues** result);

}  // namespace ledgrove
