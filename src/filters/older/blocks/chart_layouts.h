// The layouts of the blocks that hold a chart's settings, and the records that frame a chart, version by version.
#pragma once

#include "filters/older/blocks/fixed_block.h"

namespace ledgrove::older {

/// The body of versions 5 to 7.
enum class BodyRecord : std::uint32_t {
    Version5Block = 0x10000,
    FontList = 0x10003,
    FieldTemplates = 0x10004,
    NextNumber = 0x10005,
    NextObjectId = 0x10006,
    Object = 0x10007,
    Extent = 0x10008,
    Connection = 0x10009,
    DefaultFormats = 0x1000A,
    StyleLists = 0x1000B,
    Protection = 0x1000C,
    Guidelines = 0x1000D,
    ExternalId = 0x1000E,
    Layer = 0x1000F,
    CurrentLayer = 0x10010,
    Reserved = 0x10011,
    Simulation = 0x10016,
    Version7Block = 0x1001A,
    MasterItemOptions = 0x1001B,
    FontTable = 0x10103,
    ChartProperties = 0x10104,
    DocumentProperties = 0x10105,
    PrintOptions = 0x10107,
    HimetricExtent = 0x10F00,
    End = 0x10FFF,
};

/// What every chart block of versions 2 to 6 opens with.
namespace preamble {
inline constexpr ByteField kMark{2};
inline constexpr ByteField kMasterItemPlace{3};
inline constexpr std::uint8_t kOnMasterLayer = 2;
inline constexpr std::size_t kDateOffset = 4;
}  // namespace preamble

namespace master_entry {
inline constexpr std::size_t kSize = 7;
inline constexpr ByteField kShown{0};
inline constexpr LongField kObjectNumber{1};
}  // namespace master_entry

/// How shapes are marked and numbered. Version 2 has the fields up to the number's colour.
namespace marks {
inline constexpr std::size_t kSize = 37;
inline constexpr ByteField kShowNodes{0};
inline constexpr ByteField kShowNumber{1};
inline constexpr ByteField kLinkMarking{2};
inline constexpr TextField kLinkIndicator{3, 4};
inline constexpr ByteField kNoNoteShadow{7};
inline constexpr TextField kNoteIndicator{8, 4};
inline constexpr WordField kNumberFont{17};
inline constexpr LongField kNumberColor{19};
inline constexpr WordField kFieldDisplay{23};
inline constexpr WordField kFieldFont{25};
inline constexpr LongField kFieldColor{27};
inline constexpr ShortField kNumberPositions[]{{31}, {33}, {35}};
}  // namespace marks

namespace page {
inline constexpr std::size_t kSize = 14;
inline constexpr Field<Rect> kMargins{0};
inline constexpr Field<Point> kPaper{8};
/// Read by nothing. Versions 3 and 5 take it from a byte that our page setup does not have, so it is 0; version 7
/// stores the measurement unit there.
inline constexpr ByteField kSetupByte{12};
inline constexpr ByteField kLandscape{13};
}  // namespace page

/// The measurement unit of version 7. The views measure in inches until the user switches them, which this library
/// leaves to its host.
enum class StoredUnit : std::uint8_t { Inches = 0, Centimetres = 1 };

namespace page_grid {
inline constexpr std::size_t kSize = 8;
inline constexpr Field<Point> kPageCounts{0};
inline constexpr Field<Point> kExtent{4};
}  // namespace page_grid

/// The work time, and the program that is tied to the chart.
namespace work {
inline constexpr std::size_t kSize = 11;
inline constexpr ByteField kHoursPerDay{0};
inline constexpr ByteField kDaysPerWeek{1};
inline constexpr TextField kChartType{2, 9};
}  // namespace work

namespace shape_style {
inline constexpr std::size_t kSize = 20;
inline constexpr LongField kFillColor{0};
inline constexpr ByteField kFillCode{4};
inline constexpr ByteField kShadowKind{5};
inline constexpr ShortField kShadowOffset{6};
inline constexpr LongField kShadowColor{8};
inline constexpr PartField kPen{12, 8};
}  // namespace shape_style

namespace line_style {
inline constexpr std::size_t kSize = 22;
inline constexpr PartField kPen{0, 8};
inline constexpr PartField kArrows{8, 12};
}  // namespace line_style

namespace text_style {
inline constexpr std::size_t kSize = 39;
inline constexpr TextField kFace{0, 32};
inline constexpr WordField kFontSize{32};
inline constexpr ByteField kEffects{34};
inline constexpr LongField kColor{35};
}  // namespace text_style

namespace chart7 {
inline constexpr std::size_t kSize = 118;
inline constexpr PartField kMarks{0, marks::kSize};
inline constexpr LongField kGuidelinesOn{63};
inline constexpr PartField kPage{69, page::kSize};
inline constexpr PartField kPageGrid{97, page_grid::kSize};
inline constexpr PartField kWork{105, work::kSize};
}  // namespace chart7

namespace chart5 {
inline constexpr std::size_t kSize = 1976;
inline constexpr PartField kMasterItems{40, master_entry::kSize};
inline constexpr PartField kMarks{308, marks::kSize};
inline constexpr WordField kGuidelinesOn{401};
inline constexpr PartField kPage{405, page::kSize};
inline constexpr PartField kPageGrid{433, page_grid::kSize};
inline constexpr PartField kWork{1960, work::kSize};
}  // namespace chart5

/// A count of the entries after the first, then room for 17.
struct StyleTable {
    static constexpr std::size_t kRoom = 17;

    WordField furtherCount;
    PartField entries;
};

/// Versions 3 and 4.
namespace chart3 {
inline constexpr std::size_t kSize = 1882;
inline constexpr ByteField kAlwaysOn[]{{0x000}, {0x121}, {0x19F}, {0x1A0}};
inline constexpr PartField kMasterItems{0x016, master_entry::kSize};
inline constexpr PartField kDefaultText{0x0CF, text_style::kSize};
inline constexpr WordField kOpaqueText{0x0F6};
inline constexpr ByteField kTextAlignment{0x0F8};
inline constexpr PartField kDefaultShape{0x0F9, shape_style::kSize};
inline constexpr PartField kDefaultLine{0x10D, line_style::kSize};
inline constexpr PartField kMarks{0x122, marks::kSize};
inline constexpr WordField kGuidelinesOn{0x177};
inline constexpr PartField kPage{0x17B, page::kSize};
inline constexpr PartField kPageGrid{0x197, page_grid::kSize};
inline constexpr PartField kPalette{0x1A2, sizeof(COLORREF)};
inline constexpr StyleTable kShapeStyles{{0x1E2}, {0x1E4, shape_style::kSize}};
inline constexpr StyleTable kLineStyles{{0x338}, {0x33A, line_style::kSize}};
inline constexpr StyleTable kTextStyles{{0x4B0}, {0x4B2, text_style::kSize}};
inline constexpr PartField kWork{0x74A, work::kSize};
inline constexpr ByteField kCrossoverStyle{0x757};
inline constexpr ByteField kCrossoverSize{0x758};
}  // namespace chart3

/// The master items and the marks lie where version 3 has them.
namespace chart2 {
inline constexpr std::size_t kSize = 1841;
inline constexpr WordField kGuidelinesOn{0x14F};
inline constexpr PartField kPage{0x153, page::kSize};
}  // namespace chart2

/// The part of a document block that versions 2 to 4 share.
namespace counters {
inline constexpr std::size_t kSize = 23;
inline constexpr WordField kObjectCount{0};
inline constexpr TextField kNextNumber{2, 17};
inline constexpr LongField kNextObjectId{19};
}  // namespace counters

namespace document3 {
inline constexpr std::size_t kSize = 251;
inline constexpr TextField kPath{0, 129};
inline constexpr ByteField kAlwaysOn{0x9B};
inline constexpr PartField kCounters{0xA4, counters::kSize};
inline constexpr Field<Point> kUnitsPerInch{0xBB};
inline constexpr Field<Rect> kWindow{0xBF};
inline constexpr ByteField kSkipBlankPages{0xEF};
inline constexpr ByteField kFormatByte{0xF0};
}  // namespace document3

/// The path lies where version 3 has it.
namespace document2 {
inline constexpr std::size_t kSize = 227;
inline constexpr PartField kCounters{0xA0, counters::kSize};
}  // namespace document2

}  // namespace ledgrove::older
