// The custom data fields of a document as scripts see them: the collection that a chart hands out, one wrapper a
// field, and the numbering of types and methods that the field value classes share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "automation/dispatch/collection.h"
#include "automation/dispatch/event_source.h"
#include "core/data/fields/field_id.h"
#include "core/data/values/field_type.h"
#include "core/ports/wrapper_link.h"

namespace ledgrove {

class CGrovDoc;
struct FieldTemplate;

/// Scripts number the families 0 (text) to 5 (number); 5 also for a family that has no number.
std::int16_t AutomationTypeOfFamily(FieldFamily family);
/// The family of a script's type number; none for a number outside 0 to 5.
FieldFamily FamilyOfAutomationType(std::int32_t type);
/// The family that a script's optional type argument asks for when it finds a field by name: a 32-bit number, else a
/// 16-bit one; nothing (any family) when neither is given or the number is -1.
std::optional<FieldFamily> FamilyOfTypeArgument(const VARIANT& type, bool alsoShort);

/// Finds its field afresh by id on every call, so a wrapper of a deleted field, or of a document that closed, answers
/// as one of a missing field and changes nothing. A new wrapper is made for every request.
class CAutoFieldTemplate : public CDispatchTarget, public WrapperLink {
public:
    /// Null or id 0 make a wrapper of no field.
    CAutoFieldTemplate(CGrovDoc* document = nullptr, FieldId id = kNoFieldId);

    static ComPtr<IDispatch> Make(CGrovDoc* document, FieldId id);

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    CGrovDoc* GetFieldDocument() const { return static_cast<CGrovDoc*>(GetOwner()); }
    FieldId GetFieldId() const { return m_id; }
    /// The field was deleted through the collection.
    void Forget() { m_id = kNoFieldId; }
    /// Null when there is no such field.
    const FieldTemplate* FindField() const;

    /// The field totalled by its method over the objects of the document's current chart, in base units.
    double GetAccumulation() const;
    /// 0 none, 1 sum ... 8 the count of values.
    std::int16_t GetAccumulationMethod() const;
    /// 0 to 8 store the method; any other number stores none.
    void SetAccumulationMethod(std::int16_t value);
    ComPtr<IDispatch> GetApplication() const;
    /// The wrapper of the document's current chart, which need not be the one the field was reached from.
    ComPtr<IDispatch> GetParent() const;
    /// The type's code, 0 for text; 500 when it has none of the known codes.
    std::int16_t GetFormat() const;
    /// The method is kept when the field had the new code already or its family's first code, else reset to the new
    /// family's first; a change that gives two fields of a family one name is undone.
    void SetFormat(std::int16_t value);
    bool GetHidden() const;
    void SetHidden(bool value);
    std::string GetName() const;
    /// Longer names are cut to the length a field's name has room for; a name that another field of the family has
    /// is refused.
    void SetName(const std::string& value);
    std::int16_t GetType() const;
    /// The family's first format; the method is reset unless the field had that format already.
    void SetType(std::int16_t value);

private:
    FieldId m_id;
};

/// The fields of a chart's document as the collection was made, in table order, hidden ones too; only its own Add
/// and DeleteField change it afterwards.
class CAutoFieldTemplates : public CAutoCollection {
public:
    explicit CAutoFieldTemplates(IDispatch* chart);

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    ComPtr<IDispatch> GetParent() const { return m_chart; }
    /// A wrapper of the field of that name: without a type any field of the name, else one of the type's family,
    /// made when the document has none (a number field summed, or of the type's family).
    ComPtr<IDispatch> Add(const std::string& name, const VARIANT& type);
    /// Removes the field and every object's value of it.
    void DeleteField(IDispatch* field);
    /// By name (and family) among this collection's wrappers, or by position.
    ComPtr<IDispatch> Item(const VARIANT& index, const VARIANT& type) const;

private:
    CGrovDoc* GetFieldDocument() const;

    ComPtr<IDispatch> m_chart;
};

}  // namespace ledgrove
