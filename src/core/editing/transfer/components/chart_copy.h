// A whole chart in a storage, with its diagram class and all else that another document needs of it.
#pragma once

#include "platform/base/system/win32.h"

#include <optional>
#include <string_view>

namespace ledgrove {

class CChart;
class CGrovDoc;

void WriteComponentContents(CChart& chart, IStorage& storage);

/// Adds the chart under `name`, with new object ids. Null when the storage holds none, or none that had the name
/// `onlyNamed`. Damaged data throws, and adds no chart.
CChart* ReadComponentContents(CGrovDoc& document, IStorage& storage, std::string_view name,
                              std::optional<std::string_view> onlyNamed = std::nullopt);

}  // namespace ledgrove
