// The path collection and path objects of the dispatch model.
#include "automation/dispatch/paths.h"

#include <cmath>
#include <cstdlib>

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "automation/dispatch/field_accumulation.h"
#include "automation/dispatch/field_templates.h"
#include "automation/dispatch/object.h"
#include "core/data/fields/field_access.h"
#include "core/data/fields/field_templates.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/objects/object_set.h"

namespace ledgrove {
namespace {

/// The weights of a distributed draw add up to about this, the largest value of the runtime's generator.
constexpr double kWeightTotal = 32767;

// Keeps the order in which the set is walked, since Line uses a position in this list as its place
// in the walk.
std::vector<ObjectId> IdsOf(const CObjectSet& objects) {
    std::vector<ObjectId> ids;
    for (const CDiagramObject& object : objects)
        ids.push_back(object.GetId());
    return ids;
}

}  // namespace

// CAuto7Path

const DispatchTable& CAuto7Path::ClassDispatchTable() {
    // The template fills the table for this class, and GetDispatchTable hands the same table to
    // the base.
    return dispatch_tables::IAuto7Path<CAuto7Path>();
}

// Reads the chart from `m_path`, not from the parameter, which is already moved from at this
// point.
CAuto7Path::CAuto7Path(std::optional<CRunPath> path) : m_path{std::move(path)} {
    SetInterfaceIDs(&__uuidof(IAuto7Path), &__uuidof(IAuto7PathEvents));
    // The path only reads its chart, but the chart must tell the copy when it goes.
    auto* chart = m_path ? const_cast<CChart*>(m_path->GetChart()) : nullptr;
    // Without a path or a chart both arguments are null. With a chart, the link is what brings
    // OnOwnerGone, which drops the path before its chart pointer could dangle.
    Link(chart, chart ? &chart->GetWrapperCache() : nullptr);
}

ComPtr<IDispatch> CAuto7Path::Make(std::optional<CRunPath> path) {
    return MakeRef<CAuto7Path>(std::move(path))->Share();
}

ComPtr<IDispatch> CAuto7Path::GetApplication() const {
    return GetApplicationDispatch();
}

// Goes by way of the origin shape and not the path's own chart pointer, so a path whose origin is
// gone answers the detached chart wrapper even while it still counts as valid.
ComPtr<IDispatch> CAuto7Path::GetChart() const {
    CDiagramObject* origin = m_path ? m_path->GetOrigin() : nullptr;
    CChart* chart = origin ? origin->GetChart() : nullptr;
    return chart ? GetAutoChart(*chart) : MakeDetachedChartDispatch();
}

ComPtr<IDispatch> CAuto7Path::GetOrigin() const {
    CDiagramObject* origin = m_path ? m_path->GetOrigin() : nullptr;
    return origin ? CAutoObject::GetObjectDispatch(origin) : CAutoObject::NewEmpty();
}

ComPtr<IDispatch> CAuto7Path::GetDestination() const {
    CDiagramObject* destination = m_path ? m_path->GetDestination() : nullptr;
    return destination ? CAutoObject::GetObjectDispatch(destination) : CAutoObject::NewEmpty();
}

// Asks the path for its lines on each call and keeps no count of its own; the result is narrowed
// to 16 bits for the scripts.
std::int16_t CAuto7Path::GetCount() const {
    return static_cast<std::int16_t>(m_path ? m_path->GetLines().GetCount() : 0);
}

std::string CAuto7Path::GetName() const {
    return m_path ? m_path->GetName() : std::string{};
}

ComPtr<IDispatch> CAuto7Path::GetFieldValues() const {
    if (!m_path)
        return nullptr;
    return MakeRef<CAutoAccFieldValues>(m_path->GetLines())->Share();
}

// The argument is ignored and the place is kept in `m_line`. The ids are collected anew on each
// call. With three lines, calls one to three answer them, the fourth answers an empty wrapper and
// sets the place back to 0, and the fifth answers the first line again. An id that leads to no
// line object ends the walk in the same way.
ComPtr<IDispatch> CAuto7Path::Line(const VARIANT& /*unused*/) {
    if (m_path) {
        const std::vector<ObjectId> lines = IdsOf(m_path->GetLines());
        if (m_line < lines.size()) {
            CDiagramObject* line =
                m_path->GetChart() ? m_path->GetChart()->GetDocument().FindObjectById(lines[m_line]) : nullptr;
            ++m_line;
            if (line && line->IsKindOf(ObjectType::Line))
                return CAutoObject::GetObjectDispatch(line);
        }
    }
    ResetSearch();
    return CAutoObject::NewEmpty();
}

// CAuto7PathCollection

const DispatchTable& CAuto7PathCollection::ClassDispatchTable() {
    return dispatch_tables::IAuto7PathCollection<CAuto7PathCollection>();
}

// Links to the shape's chart, not to the shape. No paths are looked for here: GetPathSet does that
// when a member first needs them.
CAuto7PathCollection::CAuto7PathCollection(CDiagramObject* origin) : m_origin{origin} {
    SetInterfaceIDs(&__uuidof(IAuto7PathCollection), &__uuidof(IAuto7PathCollectionEvents));
    CChart* chart = origin ? origin->GetChart() : nullptr;
    Link(chart, chart ? &chart->GetWrapperCache() : nullptr);
}

// Clearing the origin is what keeps GetPathSet from building a second set, so later calls take
// their branches for no set. Path objects already handed out are not touched here, as each has its
// own link to the chart.
void CAuto7PathCollection::OnOwnerGone() noexcept {
    // The set reads the chart: it goes with it, and is not made again.
    m_set.reset();
    m_cursor = 0;
    m_origin.Reset();
}

// Detach only empties the path objects; a script's reference keeps the object itself alive, and it
// then answers as one made without a path.
CAuto7PathCollection::~CAuto7PathCollection() {
    // The path objects belong to the collection: those that scripts still hold become invalid.
    for (const Ref<CAuto7Path>& path : m_handedOut)
        path->Detach();
}

// Builds the set on first use and afterwards returns the same one, so marks last between calls.
// The conditions are tested only while there is no set. The pointer leads into `m_set` and is null
// without a chart or origin, so callers test it first.
CRunPathSet* CAuto7PathCollection::GetPathSet() {
    if (!m_set && m_origin && m_origin->GetChart() && GetOwner()) {
        m_set.emplace(*m_origin);
        // The cursor holds a path number from 1; 0 means that there is nothing to answer.
        m_cursor = m_set->HasPaths() ? 1 : 0;
    }
    return m_set ? &*m_set : nullptr;
}

std::int16_t CAuto7PathCollection::GetCount() {
    const CRunPathSet* set = GetPathSet();
    return static_cast<std::int16_t>(set ? set->GetCount() : 0);
}

// Walks from the lowest index, so with paths 2 and 5 marked the answer is 2.
std::int16_t CAuto7PathCollection::GetSelection() {
    const CRunPathSet* set = GetPathSet();
    for (int index = 0; set && index < set->GetCount(); ++index) {
        if (set->IsMarked(index))
            return static_cast<std::int16_t>(index + 1);
    }
    return 0;
}

// An object is tried first, then a number. The result counts from 0 while scripts count from 1, so
// 3 becomes 2. Numbers are not checked against the set: 0 becomes -1 and is passed on as it is.
std::optional<int> CAuto7PathCollection::PathIndexOf(const VARIANT& path) {
    const CRunPathSet* set = GetPathSet();
    if (!set)
        return std::nullopt;
    if (IDispatch* object = AutoVariantToDispatch(path)) {
        auto* given = CDispatchTarget::FromDispatch<CAuto7Path>(object);
        // Compares object identity, so an equal path from another collection is refused.
        const bool ours = given && std::ranges::any_of(m_handedOut, [&](const Ref<CAuto7Path>& handed) {
                              return handed.Get() == given;
                          });
        if (!ours || !given->GetPath())
            return std::nullopt;
        // A path object does not know its number, so its place is found by comparing it with each
        // path of the set.
        for (int index = 0; index < set->GetCount(); ++index) {
            if (set->FillPath(index).Equals(*given->GetPath()))
                return index;
        }
        return std::nullopt;
    }
    const std::int16_t number = AutoVariantPeekShort(path);
    if (number == kMissingShort)
        return std::nullopt;
    return number - 1;
}

// GetPathSet cannot be null after the test, because PathIndexOf gives an index only when there is
// a set.
bool CAuto7PathCollection::MarkPath(const VARIANT& path, bool selected) {
    const std::optional<int> index = PathIndexOf(path);
    if (!index)
        return false;
    // A number outside the set is ignored by the set.
    if (selected)
        GetPathSet()->Mark(*index);
    else
        GetPathSet()->Unmark(*index);
    return true;
}

bool CAuto7PathCollection::SelectPath(const VARIANT& path) {
    return MarkPath(path, true);
}

bool CAuto7PathCollection::DeselectPath(const VARIANT& path) {
    return MarkPath(path, false);
}

// False means that there is no set; a set without paths still answers true.
bool CAuto7PathCollection::SelectAll() {
    CRunPathSet* set = GetPathSet();
    if (set)
        set->MarkAll();
    return set != nullptr;
}

bool CAuto7PathCollection::DeselectAll() {
    CRunPathSet* set = GetPathSet();
    if (set)
        set->UnmarkAll();
    return set != nullptr;
}

// Callers must have a set and an index inside it, as neither is tested here. The marks are cleared
// first, or the new one would go with them.
std::int16_t CAuto7PathCollection::SelectAlone(int index) {
    CRunPathSet* set = GetPathSet();
    set->UnmarkAll();
    set->Mark(index);
    return static_cast<std::int16_t>(index + 1);
}

// Draws a position from 1 to `count` and counts down over the paths that take part. With indices
// 1, 3 and 4 marked and 7 from the generator, 7 % 3 + 1 is 2, the second marked path is index 3,
// and the answer is 4.
std::int16_t CAuto7PathCollection::SelectRandomPath(const VARIANT& selectedOnly) {
    CRunPathSet* set = GetPathSet();
    if (!set)
        return 0;
    const bool onlySelected = AutoVariantToBool(selectedOnly, 0) != 0;
    const int count = onlySelected ? set->CountMarked() : set->GetCount();
    // Also keeps the remainder below from dividing by 0.
    if (count == 0)
        return 0;
    int remaining = std::rand() % count + 1;
    for (int index = 0; index < set->GetCount(); ++index) {
        if (onlySelected && !set->IsMarked(index))
            continue;
        if (--remaining == 0)
            return SelectAlone(index);
    }
    return 0;
}

// The result has one entry for each path, at the path's index. An empty entry is a path left out
// by `selectedOnly` or one without a total; an empty vector means no set, no chart, no such field
// or no paths. A type of -1 looks for the name in any family.
std::vector<std::optional<double>> CAuto7PathCollection::PathValues(const std::string& name, std::int16_t type,
                                                                    bool selectedOnly) {
    std::vector<std::optional<double>> values;
    CRunPathSet* set = GetPathSet();
    // The fields are those of the origin's document while the origin is on its chart.
    const CChart* chart = m_origin ? m_origin->GetChart() : nullptr;
    if (!set || !chart)
        return values;
    const CFieldAccess access{*chart};
    const FieldTemplate* field =
        access.FindTemplateByName(name, type == -1 ? std::nullopt : std::optional{FamilyOfAutomationType(type)});
    if (!field)
        return values;
    const std::optional<std::size_t> position = FindFieldTemplateIndex(chart->GetFieldTemplates(), field->id);
    values.resize(static_cast<std::size_t>(set->GetCount()));
    for (int index = 0; index < set->GetCount(); ++index) {
        if (selectedOnly && !set->IsMarked(index))
            continue;
        values[static_cast<std::size_t>(index)] = access.AccumulateNumber(
            set->FillPath(index).GetLines(), static_cast<int>(*position), FieldNumber::Unit, NonAccumulating::Total);
    }
    return values;
}

// The chance of a path follows the absolute value of its total. Totals of 2 and 6 get the weights
// 2000 and 6000, which are scaled to 8192 and 24575; a draw from 1 to 8192 takes the first path, a
// higher one the second.
std::int16_t CAuto7PathCollection::SelectDistributedPath(const std::string& field, std::int16_t type,
                                                         const VARIANT& selectedOnly) {
    const std::vector<std::optional<double>> values = PathValues(field, type, AutoVariantToBool(selectedOnly, 0) != 0);
    // No such field: no draw at all, by chance neither.
    if (values.empty())
        return 0;
    // Here 0 stands for none found yet. Totals of 0 are passed over, as their logarithm would not
    // be finite.
    double smallest = 0;
    for (const std::optional<double>& value : values) {
        if (value && std::abs(*value) != 0 && (smallest == 0 || std::abs(*value) < smallest))
            smallest = std::abs(*value);
    }
    if (smallest == 0)
        return SelectRandomPath(selectedOnly);
    // Whole-number weights in which the smallest value weighs at least 100.
    const double exponent = std::min(std::floor(std::log10(smallest)), -1.0);
    // A smallest total of 0.005 gives the exponent -3 and the scale 100000, so a weight of 500.
    // With the exponent held to -1 or less, the scale is at least 1000.
    const double scale = std::pow(10.0, 2 - exponent);
    std::vector<double> weights(values.size(), 0);
    double sum = 0;
    for (std::size_t index = 0; index < values.size(); ++index) {
        if (values[index] && *values[index] != 0)
            weights[index] = std::floor(std::abs(*values[index]) * scale);
        sum += weights[index];
    }
    if (sum == 0)
        return SelectRandomPath(selectedOnly);
    const double factor = kWeightTotal / sum;
    // Rounding can bring a tiny share down to 0: next to a total of 100000, a total of 1 is never
    // drawn.
    for (double& weight : weights)
        weight = std::floor(weight * factor + 0.5);
    // Starting at 1 gives the first path exactly as many draws as its weight; from 0 it would get
    // one more.
    double draw = std::rand() + 1;
    int lastWeighted = -1;
    for (std::size_t index = 0; index < weights.size(); ++index) {
        if (weights[index] == 0)
            continue;
        lastWeighted = static_cast<int>(index);
        draw -= weights[index];
        if (draw <= 0)
            return SelectAlone(static_cast<int>(index));
    }
    // The rounding of the weights left the draw above them all.
    return static_cast<std::int16_t>(lastWeighted + 1);
}

// Takes two passes, since paths that share the extreme are all marked. Totals of 4, 2 and 2 with
// `smallest` mark paths 2 and 3 and answer 2. Values are compared with their sign, unlike in the
// distributed draw.
std::int16_t CAuto7PathCollection::SelectExtremePath(const std::string& field, std::int16_t type,
                                                     const VARIANT& selectedOnly, bool smallest) {
    const std::vector<std::optional<double>> values = PathValues(field, type, AutoVariantToBool(selectedOnly, 0) != 0);
    std::optional<double> extreme;
    for (const std::optional<double>& value : values) {
        if (value && (!extreme || (smallest ? *value < *extreme : *value > *extreme)))
            extreme = value;
    }
    // Leaves before any mark is changed, so the selection stays as it was when no path has a
    // total.
    if (!extreme)
        return 0;
    CRunPathSet* set = GetPathSet();
    std::int16_t first = 0;
    for (std::size_t index = 0; index < values.size(); ++index) {
        // Exact comparison works because the extreme is a copy of one of these values.
        if (values[index] && *values[index] == *extreme) {
            set->Mark(static_cast<int>(index));
            if (first == 0)
                first = static_cast<std::int16_t>(index + 1);
        } else {
            set->Unmark(static_cast<int>(index));
        }
    }
    return first;
}

std::int16_t CAuto7PathCollection::SelectSmallestPath(const std::string& field, std::int16_t type,
                                                      const VARIANT& selectedOnly) {
    return SelectExtremePath(field, type, selectedOnly, true);
}

std::int16_t CAuto7PathCollection::SelectLargestPath(const std::string& field, std::int16_t type,
                                                     const VARIANT& selectedOnly) {
    return SelectExtremePath(field, type, selectedOnly, false);
}

// May itself build the set, when called before any other member.
void CAuto7PathCollection::ResetSearch() {
    const CRunPathSet* set = GetPathSet();
    m_cursor = set && set->HasPaths() ? 1 : 0;
}

// Looks for an equal path among the objects handed out before making a new one, which is how a
// number keeps its object. The list holds a reference to each until the collection goes. The
// invalid object for a number outside the set is new each time and not kept.
ComPtr<IDispatch> CAuto7PathCollection::Item(std::int16_t number) {
    const CRunPathSet* set = GetPathSet();
    if (!set || number < 1 || number > set->GetCount())
        return CAuto7Path::Make(std::nullopt);
    CRunPath path = set->FillPath(number - 1);
    for (const Ref<CAuto7Path>& handed : m_handedOut) {
        if (handed->GetPath() && handed->GetPath()->Equals(path))
            return handed->Share();
    }
    m_handedOut.push_back(MakeRef<CAuto7Path>(std::move(path)));
    return m_handedOut.back()->Share();
}

// The cursor starts on path 1 whether or not that path is marked. Once it is 0, each call answers
// an invalid path until ResetSearch.
ComPtr<IDispatch> CAuto7PathCollection::ItemFromSelected() {
    const CRunPathSet* set = GetPathSet();
    if (!set || m_cursor == 0)
        return CAuto7Path::Make(std::nullopt);
    // The number is taken before NextMarkedPath moves the cursor on.
    const std::int16_t number = static_cast<std::int16_t>(m_cursor);
    set->NextMarkedPath(m_cursor);
    return Item(number);
}

}  // namespace ledgrove
