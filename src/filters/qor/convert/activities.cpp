// Creates activity components and files them with shapes.
#include "filters/qor/convert/activities.h"

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/department_names.h"
#include "core/document/grov_doc.h"
#include "core/model/properties/property_lists.h"
#include "core/model/shapes/shape.h"
#include "filters/qor/handover/components.h"
#include "filters/qor/handover/handover.h"
#include "platform/base/text/strings.h"

namespace ledgrove::qor {
namespace {

// Gives shapes an activity, a COM object kept as a property in the sibling application's list.
// Both attach functions create the object and fill it before filing it, from an item's record or
// from a template entry's four options. The probe creates one that is filed nowhere, to learn
// whether the component works.
ComPtr<IQorActivity> CreateActivity() {
    return CreateSiblingComponent(kActivityClass).As<IQorActivity>();
}

void FileActivity(CShape& shape, const ComPtr<IQorActivity>& activity) {
    // A VT_UNKNOWN value holds a plain IUnknown pointer. The reference stays with identity until
    // SetValue has returned, so the VARIANT is not cleared here.
    const ComPtr<IUnknown> identity = activity.As<IUnknown>();
    VARIANT value{};
    value.vt = VT_UNKNOWN;
    value.punkVal = identity.Get();
    GetSiblingProperties(shape.GetPropertyLists()).SetValue(kActivityProperty, value);
}

// Answers the zero-based position of the lane's department among the collected names, or -1 when
// the lane has none or its name is not listed. With the names Sales and Stock, a lane of Stock
// gives 1; of equal names the first counts.
int FindDepartmentPosition(const ChartImport& chart, int lane) {
    const CDepartment* const department = chart.FindLane(lane);
    const std::vector<std::string> names = CollectDepartmentNames(chart.document.target);
    const auto found = department ? std::ranges::find(names, department->GetName()) : names.end();
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

}  // namespace

bool ProbeActivityComponent() {
    const ComPtr<IQorActivity> activity = CreateActivity();
    return activity && SUCCEEDED(activity->SetRecord(QorHandle::Null));
}

CPropertyList& GetSiblingProperties(CPropertyLists& lists) {
    return *lists.GetList(GuidToText(kProcessChartType));
}

void AttachItemActivity(const ChartImport& chart, CShape& shape, ItemKey key) {
    const QorHandle record = QorMakeActivityRecord(chart.document.source, chart.source, key,
                                                   [&](int lane) { return FindDepartmentPosition(chart, lane); });
    if (const ComPtr<IQorActivity> activity = CreateActivity()) {
        activity->SetRecord(record);
        FileActivity(shape, activity);
    }
}

bool AttachTemplateActivity(CShape& shape, const QorRecord& entry) {
    using namespace template_entry;
    // Four zeros mean that there is nothing to keep, so no component is created.
    if (entry.Get(kOptionA) == 0 && entry.Get(kOptionB) == 0 && entry.Get(kItemKind) == 0 && entry.Get(kOptionC) == 0)
        return false;
    const ComPtr<IQorActivity> activity = CreateActivity();
    if (!activity || FAILED(activity->SetOptions(entry.Get(kOptionB), entry.Get(kOptionA), entry.Get(kItemKind),
                                                 entry.Get(kOptionC))))
        return false;
    FileActivity(shape, activity);
    return true;
}

}  // namespace ledgrove::qor
