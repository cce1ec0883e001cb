// The fields of the records in a document's heap, as version 23 lays them out.
#pragma once

#include "filters/qor/heap/record.h"

namespace ledgrove::qor {

/// An index into the fonts or the formats; -1 for none.
using IndexField = Field<std::int16_t>;
using LengthField = Field<std::int32_t>;
using ColorField = Field<std::uint32_t>;

namespace font_entry {
constexpr std::size_t kSize = 15;
constexpr Field<std::int16_t> kPoints{0};
constexpr Flag kBold{2, 0};
constexpr Flag kItalic{2, 1};
constexpr Flag kUnderline{2, 2};
constexpr Flag kStrikeout{2, 3};
constexpr Bits kAlignment{2, 4, 5};
constexpr ColorField kColor{3};
constexpr HandleField kFaceName{7};
constexpr Field<std::uint32_t> kUses{11};
}  // namespace font_entry

namespace format_entry {
constexpr std::size_t kSize = 29;
constexpr Bits kFillPattern{0, 0, 4};
constexpr Bits kBorderStyle{1, 0, 2};
constexpr Flag kShadow{1, 3};
constexpr Bits kLineWidth{2, 0, 2};
/// As a border style or a line width.
constexpr int kNoLine = 4;
constexpr Bits kEndArrowhead{2, 3, 7};
constexpr Bits kVerticalPlacement{3, 4, 5};
constexpr Bits kHorizontalPlacement{3, 6, 7};
constexpr Bits kStartArrowhead{4, 0, 4};
constexpr Bits kArrowheadOption{4, 5, 6};
constexpr Flag kTransparent{4, 7};
constexpr ColorField kFillColor{5};
constexpr ColorField kFillBackgroundColor{9};
constexpr ColorField kBorderColor{13};
constexpr ColorField kShadowColor{17};
constexpr ColorField kLineColor{21};
constexpr Field<std::uint32_t> kUses{25};
}  // namespace format_entry

namespace symbol_entry {
constexpr std::size_t kSize = 49;
constexpr Flag kUsed{0, 0};
/// The attachment that holds the picture when `kPicture` is null; 0 for none.
constexpr Bits kAttachment{0, 1, 7};
constexpr Field<std::uint16_t> kUses{1};
constexpr Field<std::uint16_t> kWidth{3};
constexpr Field<std::uint16_t> kHeight{5};
// In thousandths of the frame.
constexpr Field<std::int16_t> kHorizontalInset{7};
constexpr Field<std::int16_t> kVerticalInset{9};
constexpr Field<std::int16_t> kHorizontalShift{11};
constexpr Field<std::int16_t> kVerticalShift{13};
constexpr Field<std::int16_t> kConnectLeft{15};
constexpr Field<std::int16_t> kConnectTop{17};
constexpr Field<std::int16_t> kConnectRight{19};
constexpr Field<std::int16_t> kConnectBottom{21};
/// The bits of a Windows metafile.
constexpr HandleField kPicture{23};
constexpr Field<std::uint32_t> kPictureSize{27};
/// The numbers of the picture's records that draw filled figures; the count is -1 for none.
constexpr auto kFilledRecords = TableAt<std::int32_t>(31, sizeof(std::int32_t));
constexpr Field<std::int32_t> kFilledRecordEntry{0};
constexpr Field<std::int16_t> kCode{39};
}  // namespace symbol_entry

/// It lies in the heap of its owner: a template, a chart or a lane item.
namespace label_item {
constexpr std::size_t kSize = 42;
constexpr Field<std::int16_t> kKind{0};
constexpr Bits kPosition{2, 0, 4};
constexpr Flag kOption2{2, 5};
constexpr Flag kOption1{2, 6};
constexpr Flag kHidden{3, 0};
constexpr IndexField kFont{4};
constexpr IndexField kFormat{6};
constexpr LengthField kWidth{18};
/// By kind: a number format's index, a data field's index or a standard field's id.
constexpr Field<std::int16_t> kSubject{40};
}  // namespace label_item

namespace template_entry {
constexpr std::size_t kSize = 46;
constexpr Field<std::int16_t> kSymbol{0};
constexpr IndexField kFont{2};
constexpr IndexField kFormat{4};
constexpr Field<std::uint8_t> kOptionA{6};
constexpr Field<std::uint8_t> kOptionB{7};
/// 1 for a decision.
constexpr Field<std::uint8_t> kItemKind{8};
constexpr auto kLabels = TableAt<std::int16_t>(9, label_item::kSize);
/// The offset of the name, which lies in the entry.
constexpr std::size_t kName = 15;
constexpr Field<std::int8_t> kOptionC{35};
}  // namespace template_entry

namespace number_format {
constexpr std::size_t kSize = 11;
constexpr Bits kLevelCount{0, 0, 2};
constexpr Flag kLevelFormats[] = {{0, 3}, {0, 4}, {0, 5}};
constexpr Bits kDisplayStyle{0, 6, 7};
constexpr Flag kHasLevels{1, 0};
constexpr Flag kHasPrefix{1, 1};
constexpr Flag kHasSuffix{1, 2};
/// After the first and the second level.
constexpr Bits kSeparators[] = {{1, 3, 4}, {1, 5, 6}};
constexpr HandleField kPrefix{3};
constexpr HandleField kSuffix{7};
}  // namespace number_format

namespace data_field {
constexpr std::size_t kSize = 20;
constexpr HandleField kFirstText{0};
constexpr HandleField kSecondText{4};
constexpr Field<std::int32_t> kValue{8};
constexpr Field<std::int16_t> kFirstOption{12};
constexpr Field<std::int16_t> kSecondOption{14};
}  // namespace data_field

namespace department_entry {
constexpr std::size_t kSize = 11;
constexpr HandleField kName{0};
}  // namespace department_entry

/// An entry of the document's string table, or of a process chart's.
namespace string_entry {
constexpr std::size_t kSize = 6;
constexpr Field<std::uint16_t> kUses{0};
constexpr HandleField kText{2};
}  // namespace string_entry

/// The name of a setup, which charts share.
namespace named_entry {
constexpr std::size_t kSize = 13;
constexpr Field<std::uint32_t> kFirstUses{0};
constexpr Field<std::uint32_t> kSecondUses{4};
constexpr HandleField kName{8};
}  // namespace named_entry

namespace lane_reference {
constexpr std::size_t kSize = 5;
constexpr Field<std::uint16_t> kUses{0};
/// Negative for none, as is the lane -1.
constexpr Field<std::int16_t> kChart{2};
constexpr Field<std::int8_t> kLane{4};
}  // namespace lane_reference

namespace activity_reference {
constexpr std::size_t kSize = 7;
constexpr HandleField kChartName{0};
constexpr Field<std::int8_t> kLane{4};
constexpr Field<std::int16_t> kItem{5};
}  // namespace activity_reference

namespace reference_list {
constexpr std::size_t kSize = 11;
constexpr auto kLanes = TableAt(0, lane_reference::kSize);
constexpr auto kActivities = TableAt(0, activity_reference::kSize);
}  // namespace reference_list

/// The font and the format that new objects of some kind get.
struct DefaultStyle {
    IndexField font;
    IndexField format;
};

namespace doc_info {
constexpr std::size_t kSize = 216;
constexpr DefaultStyle kBaseStyle{{0x06}, {0x08}};
constexpr DefaultStyle kShapeStyle{{0x20}, {0x22}};
constexpr DefaultStyle kTextStyle{{0x24}, {0x26}};
constexpr DefaultStyle kLineTextStyle{{0x28}, {0x2A}};
constexpr DefaultStyle kLabelStyle{{0x2C}, {0x2E}};
constexpr IndexField kGraphicFormat{0x30};
constexpr IndexField kConnectorFormat{0x32};
/// The index of the setup chart that is in use.
constexpr Field<std::int16_t> kActiveSetup{0x3E};
constexpr auto kDepartments = TableAt(0x40, department_entry::kSize);
/// Each text has the name of a set of answers and the answers, a line each.
constexpr auto kAnswerSets = TableAt(0x46, string_entry::kSize);
constexpr auto kLaneReferenceLists = TableAt(0x52, reference_list::kSize);
constexpr auto kActivityReferenceLists = TableAt(0x5E, reference_list::kSize);
constexpr auto kSymbols = TableAt(0x64, symbol_entry::kSize);
constexpr auto kTemplates = TableAt(0x6A, template_entry::kSize);
constexpr auto kFonts = TableAt(0x80, kHandleSize);
constexpr auto kFormats = TableAt(0x86, kHandleSize);
constexpr auto kNamedEntries = TableAt(0x90, named_entry::kSize);
constexpr auto kStrings = TableAt(0xA2, string_entry::kSize);
constexpr auto kNumberFormats = TableAt(0xAE, kHandleSize);
constexpr auto kDataFields = TableAt(0xB4, data_field::kSize);
constexpr Field<std::uint32_t> kIdentifierSeed{0xCC};
constexpr Field<std::uint32_t> kNextSerial{0xD0};
/// A pointer of the process that wrote the file. It is cleared and never followed.
constexpr Field<std::uint32_t> kStalePointer{0xD4};
}  // namespace doc_info

namespace window_record {
constexpr std::size_t kSize = 54;
constexpr Flag kActive{0, 0};
constexpr Flag kMaximized{0, 1};
constexpr Flag kMinimized{0, 2};
constexpr Field<std::uint8_t> kType{1};
constexpr std::uint8_t kActivityViewType = 1;
constexpr Field<std::uint16_t> kZoomDenominator{2};
constexpr Field<std::uint16_t> kZoomNumerator{4};
/// Both terms as one value.
constexpr Field<std::uint32_t> kZoom{2};
constexpr LengthField kLeft{6};
constexpr LengthField kTop{10};
constexpr LengthField kWidth{14};
constexpr LengthField kHeight{18};
constexpr LengthField kRowSplit{22};
constexpr LengthField kColumnSplit{26};
// In pixels at the window's zoom. A window that is not split has the right column and the bottom row.
constexpr Field<std::int32_t> kScrollRightColumn{30};
constexpr Field<std::int32_t> kScrollBottomRow{34};
constexpr Field<std::int32_t> kScrollTopRow{38};
constexpr Field<std::int32_t> kScrollLeftColumn{42};
constexpr HandleField kColumnBlock{46};
constexpr HandleField kViewBlock{50};
}  // namespace window_record

namespace view_block {
constexpr std::size_t kSize = 28;
constexpr Field<std::uint32_t> kZoom{0};
constexpr LengthField kLengthY{4};
constexpr LengthField kLengthX{8};
constexpr Field<std::int32_t> kValues[] = {{12}, {16}, {20}, {24}};
}  // namespace view_block

namespace column_block {
constexpr Field<std::uint16_t> kValue{0};
constexpr Field<std::int16_t> kCount{2};
/// The offset of the entries, which lie in the block.
constexpr std::size_t kEntries = 4;
constexpr std::size_t kEntrySize = 36;
}  // namespace column_block

}  // namespace ledgrove::qor
