// Hands a loaded document to the sibling application's components: each activity, each chart's data, then the whole.
#pragma once

#include <functional>

#include "filters/qor/file/document.h"

namespace ledgrove {
class CGrovDoc;
class CPropertyList;
}  // namespace ledgrove

namespace ledgrove::qor {

/// Where the department with that Qor number stands among the department names of our document; -1 for nowhere.
using DepartmentPosition = std::function<int(int departmentNumber)>;

/// Makes the self-contained record that the activity component expects, in the chart's heap, and files it under the
/// key. Throws CArchiveException when there is no such item.
QorHandle QorMakeActivityRecord(QorDocEntry& document, QorChartEntry& chart, ItemKey key,
                                const DepartmentPosition& departmentPosition);

/// Ends the work on a process chart, whose drawing and info block are gone afterwards. The chart-data component, when
/// there is one, becomes a property in `list`.
void QorAttachChartData(QorChartEntry& chart, CPropertyList& list);

/// Rewrites the document's references to lanes and activities for the components. Once only, after the last chart.
void QorPrepareForSave(QorDocEntry& document, std::span<const std::string> departmentNames);

/// Prepares the document, writes it into the document component's storage, and has `target` load its components.
/// False without a storage, or when the writing fails; throws when the stream cannot be made.
bool QorSaveToStorage(QorDocEntry& document, CGrovDoc& target, IStorage* storage);

}  // namespace ledgrove::qor
