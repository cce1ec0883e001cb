// What a drawing object is: its kind and the type tests, its ids and its validity.
#include "automation/dispatch/object.h"

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/object_facets.h"
#include "automation/dispatch/object_line.h"
#include "automation/dispatch/shape.h"
#include "core/model/events/event_ids.h"
#include "core/model/objects/diagram_object.h"
#include "platform/base/text/strings.h"

namespace ledgrove {

ComPtr<IDispatch> CAutoObject::GetApplication() const {
    return GetApplicationDispatch();
}

// Makes a fresh facet on each call, whatever kind the object is; CAutoLine tests the kind itself
// each time one of its members looks up the line.
ComPtr<IDispatch> CAutoObject::GetLine() {
    return MakeRef<CAutoLine>(this)->Share();
}

ComPtr<IDispatch> CAutoObject::GetShape() {
    return MakeRef<CAutoShape>(this)->Share();
}

ComPtr<IDispatch> CAutoObject::GetOLE() {
    return MakeRef<CAutoOLE>(this)->Share();
}

ComPtr<IDispatch> CAutoObject::GetTextBlock() {
    return MakeRef<CAutoTextBlock>(this)->Share();
}

// Asks in a fixed order: a handler's own view wins, then the built-in names decide. On a shape,
// "shape" gives the shape facet, "Object" gives this wrapper back and "Line" gives an empty
// wrapper. Once the object is gone the wrapper returns itself.
ComPtr<IDispatch> CAutoObject::AsType(const std::string& name) {
    if (!GetDiagramObject())
        return Share();
    // A handler of the as-type query may hand out a view of its own.
    Variant answer;
    FireEvent(static_cast<DISPID>(ObjectEvent::OnQueryAsType), {ToLower(name), &answer});
    if (IDispatch* given = AutoVariantToDispatch(answer))
        return ComPtr<IDispatch>{given};
    // The handler may have removed the object, so it is looked up afresh after the event.
    const CDiagramObject* object = GetDiagramObject();
    if (!object)
        return Share();
    if (!AnswersTo(name))
        return NewEmpty(GetOwnerChart());
    // AnswersTo has already passed, so in the cases below a name other than the kind's own can be
    // nothing but "Object", which stands for this wrapper.
    switch (object->GetType()) {
    case ObjectType::Shape:
        return EqualsNoCase(name, "Shape") ? GetShape() : Share();
    case ObjectType::Line:
        return EqualsNoCase(name, "Line") ? GetLine() : Share();
    case ObjectType::OleObject:
        return EqualsNoCase(name, "OLE") ? GetOLE() : Share();
    case ObjectType::Group:
        return EqualsNoCase(name, "Group") ? MakeRef<CAutoGroup>(this)->Share() : Share();
    case ObjectType::TextBlock:
        return EqualsNoCase(name, "TextBlock") ? GetTextBlock() : Share();
    default:
        return Share();
    }
}

ComPtr<IDispatch> CAutoObject::GetParent() const {
    CChart* chart = GetOwnerChart();
    return chart ? GetAutoChart(*chart) : nullptr;
}

// The numbers are spelled out instead of cast from ObjectType, so reordering that enum leaves
// scripts unaffected. A kind without a number reads as -1, just like an object that is gone.
std::int16_t CAutoObject::GetType() const {
    const CDiagramObject* object = GetDiagramObject();
    if (!object)
        return -1;
    switch (object->GetType()) {
    case ObjectType::Shape:
        return 0;
    case ObjectType::Line:
        return 1;
    case ObjectType::TextBlock:
        return 2;
    case ObjectType::OleObject:
        return 4;
    case ObjectType::SnapSheet:
        return 6;
    case ObjectType::Group:
        return 7;
    default:
        return -1;
    }
}

std::int32_t CAutoObject::GetUniqueID() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? static_cast<std::int32_t>(object->GetId()) : -1;
}

// The id is kept unsigned: setting -1 stores 4294967295, which reads back as -1, the same answer
// as for a missing object.
std::int32_t CAutoObject::GetExternalID() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? static_cast<std::int32_t>(object->GetExternalId()) : -1;
}

void CAutoObject::SetExternalID(std::int32_t value) {
    CDiagramObject* object = GetDiagramObject();
    // Writing the id it already has stops here, so it is not noted as a change.
    if (!object || object->GetExternalId() == static_cast<std::uint32_t>(value))
        return;
    object->SetExternalId(static_cast<std::uint32_t>(value));
    NoteChange(*object);
}

// Empty text means that no handler gave a name; GetTypeName and IsA both test for it before they
// use the result.
std::string CAutoObject::QueryTypeName() {
    // A handler writes the name into the text it is handed by reference.
    Variant name = Variant::FromText("");
    FireEvent(static_cast<DISPID>(ObjectEvent::OnQueryTypeName), {&name});
    return AutoVariantPeekString(name);
}

std::string CAutoObject::GetTypeName() {
    const CDiagramObject* object = GetDiagramObject();
    if (!object)
        return "Invalid";
    const std::string answered = QueryTypeName();
    if (!answered.empty())
        return answered;
    // QueryTypeName ran handlers, so the pointer taken before it may be stale.
    object = GetDiagramObject();
    if (!object)
        return "Invalid";
    // AnswersTo accepts this same name for a snap sheet, next to "SnapSheet".
    return object->IsKindOf(ObjectType::SnapSheet) ? "ZezaDador" : std::string{object->GetTypeName()};
}

// Knows the built-in names alone and fires no event. Kinds not listed answer to "Object" and
// nothing else.
bool CAutoObject::AnswersTo(const std::string& name) const {
    const CDiagramObject* object = GetDiagramObject();
    if (!object)
        return false;
    if (EqualsNoCase(name, "Object"))
        return true;
    switch (object->GetType()) {
    case ObjectType::Shape:
        return EqualsNoCase(name, "Shape");
    case ObjectType::Line:
        return EqualsNoCase(name, "Line");
    case ObjectType::OleObject:
        return EqualsNoCase(name, "OLE");
    case ObjectType::Group:
        return EqualsNoCase(name, "Group");
    case ObjectType::TextBlock:
        return EqualsNoCase(name, "TextBlock");
    case ObjectType::SnapSheet:
        return EqualsNoCase(name, "SnapSheet") || EqualsNoCase(name, "ZezaDador");
    default:
        return false;
    }
}

// Three sources can say yes, in this order: the is-a handler, the built-in names, and the type
// name a handler gives. If handlers name a shape "Server", both IsA("server") and IsA("Shape") can
// be true.
bool CAutoObject::IsA(const std::string& name) {
    if (!GetDiagramObject())
        return false;
    // A handler of the is-a query hears the name in small letters, and may answer.
    std::int32_t answer = 0;
    FireEvent(static_cast<DISPID>(ObjectEvent::OnQueryIsA), {ToLower(name), EventArgument::Flag{&answer}});
    // Read before QueryTypeName fires another event. An undelivered query rules out the built-in
    // names below, but a nonzero answer still counts and the type name is still asked for.
    const bool cancelled = !WasDelivered();
    if (answer)
        return true;
    if (!cancelled && AnswersTo(name))
        return true;
    const std::string answered = QueryTypeName();
    return !answered.empty() && EqualsNoCase(answered, name);
}

}  // namespace ledgrove
