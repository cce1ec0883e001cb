// The simulation path wrappers of the dual model.
#include "automation/objectmodel/om_path.h"

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_field_value.h"
#include "automation/objectmodel/om_selection.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_variants.h"
#include "core/data/simulation/run_path.h"
#include "core/data/simulation/run_path_set.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "platform/base/com/variant.h"

namespace ledgrove {
namespace {

/// The wrapper of the shape; one without an owner, whose members answer E_UNEXPECTED, for an object that is gone or
/// is no shape.
ComPtr<IOmShape> PathShape(CDiagramObject* object) {
    ComPtr<IOmShape> shape;
    ThrowIfFailed(GetOmShape(object ? object->AsShape() : nullptr, kOmModelVersion, shape.Put()));
    return shape;
}

// The index counts from 0 and is not checked here; both callers keep it below the set's count. The
// path is filled into a heap copy of its own, which the new wrapper takes over, so it does not
// depend on the set afterwards.
ComPtr<IOmSimPath> PathAt(const CRunPathSet& paths, int index) {
    ComPtr<IOmSimPath> path;
    ThrowIfFailed(GetOmSimPath(std::make_unique<CRunPath>(paths.FillPath(index)), kOmModelVersion, path.Put()));
    return path;
}

}  // namespace

// COmSimPaths

std::int32_t COmSimPaths::GetCount() const {
    return m_paths->GetCount();
}

ComPtr<IOmApplication> COmSimPaths::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmShape> COmSimPaths::GetOrigin() const {
    return PathShape(m_paths->GetOrigin());
}

ComPtr<IOmSimPath> COmSimPaths::GetItem(const VARIANT& index) const {
    // The starting 0 lies outside the accepted range, so an index that leaves it unchanged ends as
    // item not found.
    std::int32_t position = 0;
    VariantToLong(index, position);
    if (position < 1 || position > m_paths->GetCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    // Callers count from 1 and the set from 0: with three paths, 1 to 3 are accepted and 3 reads
    // the path at 2.
    return PathAt(*m_paths, position - 1);
}

ComPtr<IUnknown> COmSimPaths::GetNewEnum() const {
    // The bounds are the first and last positions: three paths give 0 to 2, and an empty set gives
    // 0 to -1, which holds no position.
    return MakeObjectEnumerator(0, m_paths->GetCount() - 1, [&](int index) { return PathAt(*m_paths, index); });
}

// COmSimPath

ComPtr<IOmShape> COmSimPath::GetOrigin() const {
    return PathShape(m_path->GetOrigin());
}

ComPtr<IOmShape> COmSimPath::GetDestination() const {
    return PathShape(m_path->GetDestination());
}

// Two lookups have to succeed: the origin must be a shape with a record list, and the path's first
// object must be a line. Whichever step fails leaves a null that the later steps pass on, so a
// single test covers them all.
std::int32_t COmSimPath::GetRecordNumber() const {
    const CDiagramObject* origin = m_path->GetOrigin();
    const CShape* shape = origin ? origin->AsShape() : nullptr;
    const CObjectRecordList* records = shape ? shape->FindRecordList() : nullptr;
    const CDiagramObject* first = m_path->GetFirstLine();
    const CLine* line = first ? first->AsLine() : nullptr;
    if (!records || !line)
        return 0;
    const std::optional<int> index = records->IndexForLine(*line);
    // The list counts from 0, so its first record is reported as 1, which leaves 0 free to mean
    // that no record matches.
    return index ? *index + 1 : 0;
}

// The values are read from the path's origin, not from a connector along it. The object is passed
// on as found, without the narrowing to a shape that the record number needs.
ComPtr<IOmFieldValues> COmSimPath::GetFieldValues() const {
    ComPtr<IOmFieldValues> values;
    ThrowIfFailed(GetOmFieldValues(m_path->GetOrigin(), kOmModelVersion, values.Put()));
    return values;
}

std::string COmSimPath::GetName() const {
    return m_path->GetName();
}

ComPtr<IOmApplication> COmSimPath::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmSimPaths> COmSimPath::GetPaths() const {
    // Built for the origin's id: a set without paths once the origin has gone.
    ComPtr<IOmSimPaths> paths;
    ThrowIfFailed(GetOmSimPaths(std::make_unique<CRunPathSet>(m_path->GetChart(), m_path->GetOriginId()),
                                kOmModelVersion, paths.Put()));
    return paths;
}

ComPtr<IOmSelection> COmSimPath::GetConnectors() const {
    // The path hands out its chart as const, while a selection is built on a chart that may
    // change.
    CChart* chart = const_cast<CChart*>(m_path->GetChart());
    // Must come before the selection is made, since that dereferences the chart.
    if (!chart)
        ThrowOmError(E_UNEXPECTED);
    ComPtr<IOmSelection> selection;
    ThrowIfFailed(
        MakeOmSelection(std::make_unique<CSelection>(*chart, m_path->GetLines()), kOmModelVersion, selection.Put()));
    return selection;
}

HRESULT GetOmSimPaths(std::unique_ptr<CRunPathSet> paths, int version, IOmSimPaths** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    // The raw pointer is taken before the set is moved into the wrapper. Moving the unique_ptr
    // leaves the set at the same address, so the link's owner still points to the object that the
    // wrapper then owns. On a failed version check the set is freed on return.
    CRunPathSet* owner = paths.get();
    return MakeOm<COmSimPaths>(result, {owner, nullptr}, {},
                               [&](COmSimPaths& wrapper) { wrapper.m_paths = std::move(paths); });
}

HRESULT GetOmSimPath(std::unique_ptr<CRunPath> path, int version, IOmSimPath** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    // Same order as for the set: the address is read first, because `path` is null once the
    // wrapper has taken it.
    CRunPath* owner = path.get();
    return MakeOm<COmSimPath>(result, {owner, nullptr}, {},
                              [&](COmSimPath& wrapper) { wrapper.m_path = std::move(path); });
}

}  // namespace ledgrove
