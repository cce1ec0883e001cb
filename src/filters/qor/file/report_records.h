// The fields of a report chart that are needed whatever its version.
#pragma once

#include "filters/qor/heap/record.h"

namespace ledgrove::qor {

/// The info block of a report chart has ten of them.
namespace report_section {
constexpr std::size_t kSize = 14;
constexpr Flag kFilled{3, 7};
constexpr auto kElements = TableAt(8, 113);
}  // namespace report_section

inline QorArray GetReportSections(const QorRecord& info) {
    constexpr std::size_t kFirstSection = 0xBC;
    constexpr std::size_t kSectionCount = 10;
    return {info.From(kFirstSection), kSectionCount, report_section::kSize};
}

}  // namespace ledgrove::qor
