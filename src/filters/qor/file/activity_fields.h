// The fields of a lane item that describe its activity. What they mean is known to the activity component alone.
#pragma once

#include "filters/qor/heap/record.h"

namespace ledgrove::qor {

namespace activity_list_entry {
constexpr std::size_t kSize = 5;
constexpr Bits kFlags{0, 0, 1};
constexpr HandleField kText{1};
}  // namespace activity_list_entry

namespace activity_detail {
constexpr std::size_t kSize = 20;
constexpr Bits kFlags{0, 0, 6};
constexpr Bits kMoreFlags{1, 0, 4};
constexpr HandleField kText{3};
/// An index into the document's lane reference lists.
constexpr Field<std::uint16_t> kLaneList{0x0B};
/// -1 for none.
constexpr Field<std::int8_t> kDepartment{0x0D};
}  // namespace activity_detail

namespace item_activity {
constexpr Field<std::uint8_t> kInputFlags{0x72};
constexpr HandleField kInputText{0x74};
/// Indices into the chart's string table, as is `kDetailString`.
constexpr Field<std::uint8_t> kInputStrings[] = {{0x7C}, {0x7D}};
constexpr HandleField kInputCondition{0x7E};
constexpr Field<std::int16_t> kValue{0x82};
constexpr Bits kFlags{0x84, 0, 6};
constexpr Flag kDetailsNameDepartments{0x84, 7};
constexpr Bits kMoreFlags{0x85, 0, 6};
constexpr Bits kDetailFlags{0x86, 0, 2};
constexpr Flag kExtraFlag{0x86, 4};
constexpr HandleField kTaskText{0x87};
constexpr HandleField kSpanText{0x8F};
constexpr HandleField kOutputText{0x9C};
constexpr HandleField kAnswerSet{0xA4};
constexpr auto kListA = TableAt(0xAD, activity_list_entry::kSize);
constexpr auto kListB = TableAt(0xB7, activity_list_entry::kSize);
constexpr HandleField kListText{0xC1};
constexpr Field<std::uint16_t> kListValue{0xC9};
constexpr Field<std::uint8_t> kDetailString{0xCB};
constexpr auto kDetails = TableAt(0xCC, activity_detail::kSize);
/// The code serves an item with a link, the bits and the text any other.
constexpr Bits kCompletionCode{0xEC, 0, 1};
constexpr Bits kCompletionBits{0xEC, 0, 4};
constexpr HandleField kCompletionText{0xED};
constexpr HandleField kAttachedBlock{0x101};
}  // namespace item_activity

}  // namespace ledgrove::qor
