// Writes the whole document for the components, with its references turned to what they know.
#include <algorithm>

#include "core/diagramtypes/lanes/department_names.h"
#include "core/document/components/doc_components.h"
#include "core/document/grov_doc.h"
#include "filters/qor/file/writer.h"
#include "filters/qor/handover/handover.h"
#include "filters/qor/heap/relayout.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/strings.h"

namespace ledgrove::qor {
namespace {

// Turns the document's lane and activity references into forms that the components can follow,
// recodes fill patterns, and writes the result as one stream. A lane reference becomes a position
// in a list of department names, found through the department numbers of its chart; an activity
// reference becomes the handle filed in its chart's activity map. Both therefore rely on the
// charts having been worked through before the save. The rewriting changes the document itself.
constexpr std::string_view kDocumentStream = "Contents";
constexpr std::uint16_t kHandoverVersion = 30;

// The handed forms keep the first field or two, and replace the lane or the item.
constexpr std::size_t kHandedLaneReferenceSize = 6;
constexpr Field<std::int16_t> kReferredDepartment{4};
constexpr std::size_t kHandedActivityReferenceSize = 8;
constexpr HandleField kReferredActivity{4};

std::optional<std::string> DepartmentNameOf(const QorDocEntry& document, const QorRecord& reference) {
    const int chart = reference.Get(lane_reference::kChart);
    // The low byte alone counts, so a stored -1 and a stored 255 both mean no lane.
    const auto lane = static_cast<std::uint8_t>(reference.Get(lane_reference::kLane));
    if (chart < 0 || chart >= std::ssize(document.charts) || lane == UINT8_MAX)
        return std::nullopt;
    // With department numbers {4, 0, 3}, lane 2 leads to entry 3 of the document's department
    // table, and the name there is the answer.
    const std::vector<std::uint16_t>& numbers = document.charts[chart].departmentNumbers;
    const QorArray departments = document.heap.Entries(document.GetInfo(), doc_info::kDepartments);
    if (lane >= numbers.size() || !departments.Has(numbers[lane]))
        return std::nullopt;
    return document.heap.Text(departments[numbers[lane]].Get(department_entry::kName));
}

void RewriteLaneReferences(QorDocEntry& document, std::span<const std::string> names) {
    const auto convert = [&](const QorRecord& old, const QorRecord& reference) {
        CopyStart(old, reference, kReferredDepartment.offset);
        const std::optional<std::string> name = DepartmentNameOf(document, old);
        const auto found = name ? std::ranges::find(names, *name) : names.end();
        // The position counts from 0; a reference that leads to no department, or to a name that
        // is not in the list, gets -1.
        reference.Set(kReferredDepartment,
                      static_cast<std::int16_t>(found == names.end() ? -1 : found - names.begin()));
    };
    for (const QorRecord list : document.heap.Entries(document.GetInfo(), doc_info::kLaneReferenceLists))
        RebuildTable(document.heap, list, reference_list::kLanes, kHandedLaneReferenceSize, convert);
}

QorHandle ActivityOf(const QorDocEntry& document, const QorRecord& reference) {
    using namespace activity_reference;
    if (reference.Get(kChartName) == QorHandle::Null)
        return QorHandle::Null;
    const std::string name = document.heap.Text(reference.Get(kChartName));
    // The first process chart whose name matches without regard to case decides; a chart of
    // another kind with the same name is passed over.
    const auto chart = std::ranges::find_if(document.charts, [&](const QorChartEntry& each) {
        return each.GetKind() == ChartKind::Process && EqualsNoCase(each.name, name);
    });
    if (chart == document.charts.end())
        return QorHandle::Null;
    // The lane and the item together form the key, which must match the one that the activity
    // record was filed under.
    const auto found = chart->activities.find(GetKey(reference, {kLane, kItem}));
    return found == chart->activities.end() ? QorHandle::Null : found->second;
}

void RewriteActivityReferences(QorDocEntry& document) {
    const auto convert = [&](const QorRecord& old, const QorRecord& reference) {
        CopyStart(old, reference, kReferredActivity.offset);
        reference.Set(kReferredActivity, ActivityOf(document, old));
    };
    for (const QorRecord list : document.heap.Entries(document.GetInfo(), doc_info::kActivityReferenceLists))
        RebuildTable(document.heap, list, reference_list::kActivities, kHandedActivityReferenceSize, convert);
}

void RecodePatterns(QorDocEntry& document) {
    constexpr int kHandedPatterns[] = {1, 10};
    for (const QorRecord& format : document.heap.Records(document.GetInfo(), doc_info::kFormats)) {
        // Pattern 0 becomes 1 and pattern 1 becomes 10; from 2 on a pattern stays as it is.
        if (const int pattern = format.Get(format_entry::kFillPattern); pattern < std::ssize(kHandedPatterns))
            format.Set(format_entry::kFillPattern, kHandedPatterns[pattern]);
    }
}

}  // namespace

// A second run would take the rewritten references for stored ones, and would turn a pattern that
// went from 0 to 1 into 10.
void QorPrepareForSave(QorDocEntry& document, std::span<const std::string> departmentNames) {
    RewriteLaneReferences(document, departmentNames);
    RewriteActivityReferences(document);
    RecodePatterns(document);
}

bool QorSaveToStorage(QorDocEntry& document, CGrovDoc& target, IStorage* storage) {
    // The references are rewritten before the storage is looked at, so the document is changed
    // even when the answer is false.
    QorPrepareForSave(document, CollectDepartmentNames(target));
    if (!storage)
        return false;
    // The bytes are complete before the stream is made, so an exception while building them leaves
    // no stream behind.
    const Bytes contents = QorWriteDocument(document, kHandoverVersion);
    {
        // The stream object ends with this block, ahead of the loading below. A failure to create
        // it passes to the caller, because the try covers the writing alone.
        CStreamFile stream{CreateStream(*storage, kDocumentStream)};
        try {
            stream.Write(contents);
        } catch (const CException&) {
            return false;
        }
    }
    // Without a root storage nothing is loaded, yet the save counts as done.
    if (IStorage* root = target.GetRootStorage())
        target.GetComponents().Load(*root);
    return true;
}

}  // namespace ledgrove::qor
