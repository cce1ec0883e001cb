// The object collection: its snapshot of a chart, its resumable searches, and the group and shape made of it.
#include "automation/dispatch/objects.h"

#include <cstdio>

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "automation/dispatch/field_templates.h"
#include "automation/dispatch/field_values.h"
#include "automation/dispatch/object.h"
#include "core/data/fields/field_templates.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/lines/connections/connection.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/objects/object_set.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/text/search/text_search.h"
#include "platform/base/exceptions.h"
#include "platform/base/ref.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

/// The names of the kinds that `ItemFromType` and `CountOfType` take by number.
constexpr const char* kTypeNames[] = {"Shape", "Line", "TextBlock", "Bitmap", "OLE", "MasterItem"};

// Numbers 0 to 5 index kTypeNames, so 0 is "Shape" and 5 is "MasterItem"; other numbers give an
// empty name. Text passes through unchecked and may name a type that the table lacks.
std::string TypeNameOf(const VARIANT& type) {
    const std::int32_t number = AutoVariantPeekLong(type);
    if (number != kMissingLong)
        return number >= 0 && number < static_cast<std::int32_t>(std::size(kTypeNames)) ? kTypeNames[number] : "";
    return AutoVariantPeekString(type);
}

// Asks the object's automation wrapper, so a type name means the same here as in the wrapper's own
// IsA. `wrapper` has to stay in scope while `target` is used, since it holds the reference.
bool ObjectIsA(CDiagramObject& object, const std::string& name) {
    const ComPtr<IDispatch> wrapper = CAutoObject::GetObjectDispatch(&object);
    auto* target = CDispatchTarget::FromDispatch<CAutoObject>(wrapper.Get());
    return target && target->IsA(name);
}

bool IsLineEndOn(const CDiagramObject* line, const CDiagramObject& object) {
    const CLine* asLine = line ? line->AsLine() : nullptr;
    return asLine && (asLine->GetConnectedObject(LineEnd::Source) == &object ||
                      asLine->GetConnectedObject(LineEnd::Destination) == &object);
}

/// Whether the candidate hangs on one of the two objects: a line by an end or by a text block on it, a shape by a
/// line that ends on it, a text block by its host.
bool IsAttachedTo(CDiagramObject& candidate, const CDiagramObject* first, const CDiagramObject* second) {
    // The null test matters: an unconnected line end and an omitted second object are both null
    // and would otherwise match each other.
    const auto either = [&](const CDiagramObject* object) { return object && (object == first || object == second); };
    if (const CLine* line = candidate.AsLine()) {
        if (either(line->GetConnectedObject(LineEnd::Source)) || either(line->GetConnectedObject(LineEnd::Destination)))
            return true;
        // A line can also qualify through a text block on it, so those are looked at once neither
        // end matches.
        CObjectSet attached;
        candidate.GetAttachedObjects(attached);
        for (CDiagramObject& object : attached) {
            if (object.IsKindOf(ObjectType::TextBlock) && either(&object))
                return true;
        }
        return false;
    }
    // Here the roles turn round: the given objects are tried as lines, and the candidate is what
    // they may end on.
    if (candidate.IsKindOf(ObjectType::Shape))
        return IsLineEndOn(first, candidate) || IsLineEndOn(second, candidate);
    if (candidate.IsKindOf(ObjectType::TextBlock)) {
        const CConnection* host = candidate.GetHostConnection();
        return host && either(&host->GetHost());
    }
    return false;
}

}  // namespace

const DispatchTable& CAutoObjects::ClassDispatchTable() {
    return dispatch_tables::IAutoObjects<CAutoObjects>();
}

// Takes a snapshot: objects added to the chart later don't appear in the collection by themselves.
// The search position is set last, because it depends on the filled array.
CAutoObjects::CAutoObjects(IDispatch* parent, CChart* chart, Fill fill) : m_parent{parent} {
    Link(chart, chart ? &chart->GetWrapperCache() : nullptr);
    if (fill == Fill::AllObjects && chart) {
        // Every object of the chart, the master layer's and the departments among them.
        std::vector<ComPtr<IDispatch>> wrappers;
        // The wrappers are gathered first because the array needs its size when it is created.
        for (CDiagramObject& object : CObjectIterator{*chart, IteratorKind::MasterAndLayers})
            wrappers.push_back(CAutoObject::GetObjectDispatch(&object));
        m_pArray = AutoCreateDispatchArray(static_cast<std::int32_t>(wrappers.size()));
        for (std::size_t i = 0; i < wrappers.size(); ++i) {
            // The array counts from 1, so wrapper i goes to place i + 1. The array takes its own
            // reference to each element, and the vector's are released on return.
            LONG place = static_cast<LONG>(i) + 1;
            ThrowIfFailed(::SafeArrayPutElement(m_pArray.get(), &place, wrappers[i].Get()));
        }
    }
    ResetSearch();
}

ComPtr<IDispatch> CAutoObjects::Make(IDispatch* parent, CChart* chart, Fill fill) {
    return MakeRef<CAutoObjects>(parent, chart, fill)->Share();
}

CChart* CAutoObjects::GetChart() const {
    // The cast rests on the constructor, which links this collection to a CChart and nothing else.
    return static_cast<CChart*>(GetOwner());
}

ComPtr<IDispatch> CAutoObjects::Empty() const {
    return CAutoObject::NewEmpty(GetChart());
}

ComPtr<IDispatch> CAutoObjects::Item(const VARIANT& index) const {
    ComPtr<IDispatch> element = CAutoCollection::Item(index);
    // A place without an element gives an empty wrapper, so a script's next call on the result
    // still has an object to work with.
    return element ? element : Empty();
}

// Keeps one entry for each element, null where the element has no object behind it. Callers have
// to test for that before they use an entry.
std::vector<CDiagramObject*> CAutoObjects::GetObjects() const {
    std::vector<CDiagramObject*> objects;
    const std::int32_t upper = AutoSafeArrayUBound(m_pArray.get());
    for (std::int32_t i = AutoSafeArrayLBound(m_pArray.get()); i <= upper; ++i)
        objects.push_back(AutoObjectFromDispatch(GetAt(i).Get()));
    return objects;
}

void CAutoObjects::ResetSearch() {
    // -1 lies outside the array's bounds and marks a search with nothing left to visit.
    m_position = GetCount() > 0 ? AutoSafeArrayLBound(m_pArray.get()) : -1;
}

// The engine of all ItemFrom searches: each call goes on after the last match. In a collection of
// shape, line, shape, ItemFromShapes gives the first, then the third, then an empty wrapper. The
// predicate is called only before this returns, so it may capture the caller's locals by
// reference.
ComPtr<IDispatch> CAutoObjects::Next(Search search, const Predicate& accepts) {
    // Only a change in the kind of search starts over. The same kind with a different argument
    // goes on from the present position; the FirstItemFrom methods are there to begin again.
    if (search != m_lastSearch)
        ResetSearch();
    m_lastSearch = search;
    const std::int32_t lower = AutoSafeArrayLBound(m_pArray.get());
    const std::int32_t upper = AutoSafeArrayUBound(m_pArray.get());
    while (m_position >= lower && m_position <= upper) {
        ComPtr<IDispatch> element = GetAt(m_position);
        // Moved on before the test, so a match isn't found twice; after the last element the
        // position becomes -1.
        m_position = m_position < upper ? m_position + 1 : -1;
        CDiagramObject* object = AutoObjectFromDispatch(element.Get());
        if (object && accepts(*object))
            return element;
    }
    // The position stays at -1, so further calls of the same kind keep answering with an empty
    // wrapper until a reset.
    m_position = -1;
    return Empty();
}

ComPtr<IDispatch> CAutoObjects::ItemFromAll() {
    return Next(Search::All, [](CDiagramObject&) { return true; });
}

ComPtr<IDispatch> CAutoObjects::ItemFromAttachments(IDispatch* object, const VARIANT& second) {
    const CDiagramObject* first = AutoObjectFromDispatch(object);
    const CDiagramObject* other = AutoObjectFromDispatch(AutoVariantToDispatch(second));
    return Next(Search::Attachments,
                [first, other](CDiagramObject& candidate) { return IsAttachedTo(candidate, first, other); });
}

ComPtr<IDispatch> CAutoObjects::ItemFromLines() {
    return Next(Search::Lines, [](CDiagramObject& object) { return object.IsKindOf(ObjectType::Line); });
}

ComPtr<IDispatch> CAutoObjects::ItemFromShapes() {
    return Next(Search::Shapes, [](CDiagramObject& object) { return object.IsKindOf(ObjectType::Shape); });
}

ComPtr<IDispatch> CAutoObjects::ItemFromSelection() {
    return Next(Search::Selection, [](CDiagramObject& object) { return object.IsSelected(); });
}

ComPtr<IDispatch> CAutoObjects::ItemFromFieldValue(IDispatch* field, const VARIANT& value) {
    const auto* wrapper = CDispatchTarget::FromDispatch<CAutoFieldTemplate>(field);
    CChart* chart = GetChart();
    // The field's id is looked up in this collection's chart only, to learn the name and family
    // used for matching below.
    const FieldTemplate* wanted =
        wrapper && chart ? FindFieldTemplate(chart->GetFieldTemplates(), wrapper->GetFieldId()) : nullptr;
    if (!wanted)
        return Empty();
    const std::string name = wanted->name;
    const FieldFamily family = wanted->GetFamily();
    const Variant given{AutoUnwrapVariant(value)};
    return Next(Search::FieldValue, [&](CDiagramObject& object) {
        CChart* own = object.GetChart();
        // Each object's own chart is searched by name and family, because the collection may hold
        // objects from another chart, whose field ids need not agree.
        const FieldTemplate* match = own ? FindFieldTemplateByName(own->GetFieldTemplates(), name, family) : nullptr;
        if (!match)
            return false;
        const Variant held = CAutoFieldValue{CAutoObject::GetObjectDispatch(&object).Get(), match->id}.GetValue();
        // The given value is converted to the type that the field holds, afresh for each object.
        // The text "12" thus matches a field holding the number 12.0.
        Variant compared = given;
        // An empty value is not converted, since that could turn it into 0 or an empty text and
        // match by accident.
        if (compared.vt != VT_EMPTY &&
            FAILED(ChangeVariantType(compared.Put(), const_cast<Variant*>(&given), 0, held.vt)))
            return false;
        if (compared.vt != held.vt)
            return false;
        if (held.vt == VT_BSTR)
            return EqualsNoCase(compared.ToText(), held.ToText());
        // Numbers must be exactly equal, with no tolerance. Held types other than text and double
        // never match.
        return held.vt == VT_R8 && compared.dblVal == held.dblVal;
    });
}

ComPtr<IDispatch> CAutoObjects::FirstItemFromFieldValue(IDispatch* field, const VARIANT& value) {
    ResetSearch();
    return ItemFromFieldValue(field, value);
}

ComPtr<IDispatch> CAutoObjects::ItemFromNumber(const VARIANT& number) {
    // Text is taken as it stands and a number is written out, so 7 and "7" look for the same
    // shape. The comparison is with the formatted number, case included.
    std::string wanted = AutoVariantPeekString(number);
    if (wanted.empty()) {
        const std::int32_t value = AutoVariantPeekLong(number);
        if (value != kMissingLong)
            wanted = std::to_string(value);
    }
    return Next(Search::Number, [&wanted](CDiagramObject& object) {
        const CShape* shape = object.AsShape();
        return shape && shape->FormatNumber() == wanted;
    });
}

ComPtr<IDispatch> CAutoObjects::ItemFromText(const std::string& text) {
    return Next(Search::Text, [&text](CDiagramObject& object) {
        if (!object.HasTextArea(0))
            return false;
        // A fresh cursor for each object makes the text search start at that object's beginning.
        SearchCursor cursor;
        const Ref<CTextSearch> search = CreateTextSearch(object, SearchScopes{SearchScope::Text}, cursor);
        return search && search->Find(text);
    });
}

// Resets before and after, so the whole collection is searched each time and no position is left
// behind. It also ends a search of another kind that was under way, which then begins anew.
ComPtr<IDispatch> CAutoObjects::ItemFromUniqueID(std::int32_t id) {
    ResetSearch();
    ComPtr<IDispatch> found = Next(
        Search::UniqueID, [id](CDiagramObject& object) { return static_cast<std::int32_t>(object.GetId()) == id; });
    ResetSearch();
    return found;
}

ComPtr<IDispatch> CAutoObjects::ItemFromExternalID(std::int32_t id) {
    // Unlike ItemFromUniqueID this resumes, so repeated calls reach further objects that share the
    // external id.
    return Next(Search::ExternalID,
                [id](CDiagramObject& object) { return static_cast<std::int32_t>(object.GetExternalId()) == id; });
}

ComPtr<IDispatch> CAutoObjects::ItemFromType(const VARIANT& type) {
    const std::string name = TypeNameOf(type);
    // An unknown type number returns before Next is called, so the current search keeps its kind
    // and position.
    if (name.empty())
        return Empty();
    return Next(Search::Type, [&name](CDiagramObject& object) { return ObjectIsA(object, name); });
}

ComPtr<IDispatch> CAutoObjects::FirstItemFromAll() {
    // The reset is needed because Next continues a search of the same kind by itself. The other
    // FirstItemFrom methods follow the same pattern.
    ResetSearch();
    return ItemFromAll();
}

ComPtr<IDispatch> CAutoObjects::FirstItemFromAttachments(IDispatch* object, const VARIANT& second) {
    ResetSearch();
    return ItemFromAttachments(object, second);
}

ComPtr<IDispatch> CAutoObjects::FirstItemFromLines() {
    ResetSearch();
    return ItemFromLines();
}

ComPtr<IDispatch> CAutoObjects::FirstItemFromShapes() {
    ResetSearch();
    return ItemFromShapes();
}

ComPtr<IDispatch> CAutoObjects::FirstItemFromSelection() {
    ResetSearch();
    return ItemFromSelection();
}

ComPtr<IDispatch> CAutoObjects::FirstItemFromNumber(const VARIANT& number) {
    ResetSearch();
    return ItemFromNumber(number);
}

ComPtr<IDispatch> CAutoObjects::FirstItemFromText(const std::string& text) {
    ResetSearch();
    return ItemFromText(text);
}

ComPtr<IDispatch> CAutoObjects::FirstItemFromExternalID(std::int32_t id) {
    ResetSearch();
    return ItemFromExternalID(id);
}

ComPtr<IDispatch> CAutoObjects::FirstItemFromType(const VARIANT& type) {
    ResetSearch();
    return ItemFromType(type);
}

bool CAutoObjects::HasObject(IDispatch* object) const {
    const CDiagramObject* wanted = AutoObjectFromDispatch(object);
    if (!wanted)
        return false;
    for (const CDiagramObject* present : GetObjects()) {
        // Compares the model objects, not the wrappers, so a different wrapper of the same object
        // counts as present.
        if (present == wanted)
            return true;
    }
    return false;
}

bool CAutoObjects::Add(IDispatch* object) {
    // Refusing an object already present keeps counts right and searches from returning it twice.
    if (!object || HasObject(object))
        return false;
    return CAutoCollection::Add(object) == S_OK;
}

bool CAutoObjects::Remove(IDispatch* object) {
    if (GetCount() == 0 || !HasObject(object))
        return false;
    // The base class answers -1 when it removed nothing.
    return CAutoCollection::Remove(object) != -1;
}

ComPtr<IDispatch> CAutoObjects::Group() {
    CChart* chart = GetChart();
    if (GetCount() == 0 || !chart)
        return nullptr;
    CObjectSet members;
    for (CDiagramObject* object : GetObjects()) {
        // Objects from another chart, and elements without an object, are left out of the group.
        if (object && object->GetChart() == chart)
            members.Append(*object);
    }
    // The command works on a selection made from the members, so the chart's current selection
    // plays no part in which objects are grouped.
    CSelection selection{*chart, members};
    selection.ExecuteCommand(cmd::kGroup);
    // The new group is the one group that the selection then holds.
    const CObjectSet& groups = selection.GetSelectedGroups();
    return groups.IsEmpty() ? nullptr : CAutoObject::GetObjectDispatch(groups.GetAt(0));
}

ComPtr<IDispatch> CAutoObjects::MakeNewShape() {
    CChart* chart = GetChart();
    if (!chart)
        return Empty();
    CSelection selection{*chart};
    CDiagramObject* first = nullptr;
    for (CDiagramObject* object : GetObjects()) {
        if (!object || object->GetChart() != chart)
            continue;
        selection.Add(*object);
        // The first usable object is remembered as the answer for when the conversion yields no
        // shape.
        if (!first)
            first = object;
    }
    if (selection.IsEmpty())
        return Empty();
    // The result is the new shape if there is one, otherwise the first object; an empty wrapper
    // comes back only when the chart is gone or no element belongs to it.
    if (CShape* shape = selection.ConvertToShape())
        return CAutoObject::GetObjectDispatch(shape);
    return CAutoObject::GetObjectDispatch(first);
}

std::int32_t CAutoObjects::GetShapeCount() const {
    std::int32_t count = 0;
    for (const CDiagramObject* object : GetObjects())
        count += object && object->IsKindOf(ObjectType::Shape) ? 1 : 0;
    return count;
}

std::int32_t CAutoObjects::GetLineCount() const {
    std::int32_t count = 0;
    for (const CDiagramObject* object : GetObjects())
        count += object && object->IsKindOf(ObjectType::Line) ? 1 : 0;
    return count;
}

std::int32_t CAutoObjects::CountOfType(const VARIANT& type) const {
    // The name is worked out once, before the loop, and each object is then asked through its
    // wrapper. An object whose wrapper accepts several type names is counted under each of them.
    const std::string name = TypeNameOf(type);
    std::int32_t count = 0;
    for (CDiagramObject* object : GetObjects())
        count += object && ObjectIsA(*object, name) ? 1 : 0;
    return count;
}

}  // namespace ledgrove
