// The fields of the records in a process chart's heap, as version 23 lays them out.
#pragma once

#include "filters/qor/file/document_records.h"
#include "filters/qor/heap/heap.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove::qor {

/// The lane of the items that lie across lanes.
constexpr int kExtraLane = -2;

/// Names an item of a lane.
struct ItemKey {
    int lane = 0;
    int item = 0;

    friend constexpr auto operator<=>(ItemKey, ItemKey) = default;
};

struct KeyField {
    Field<std::int8_t> lane;
    Field<std::int16_t> item;
};
struct PointField {
    LengthField x;
    LengthField y;
};

inline ItemKey GetKey(const QorRecord& record, KeyField field) {
    return {record.Get(field.lane), record.Get(field.item)};
}
inline void SetKey(const QorRecord& record, KeyField field, ItemKey key) {
    record.Set(field.lane, static_cast<std::int8_t>(key.lane));
    record.Set(field.item, static_cast<std::int16_t>(key.item));
}
inline Point GetPoint(const QorRecord& record, PointField field) {
    return {record.Get(field.x), record.Get(field.y)};
}
inline void SetPoint(const QorRecord& record, PointField field, Point point) {
    record.Set(field.x, point.x);
    record.Set(field.y, point.y);
}

namespace lane_entry {
constexpr std::size_t kSize = 35;
constexpr HandleField kName{0};
constexpr IndexField kFont{4};
constexpr IndexField kAreaFormat{6};
constexpr IndexField kNameFormat{8};
constexpr LengthField kMinimumHeight{10};
constexpr LengthField kHeight{15};
constexpr Field<std::uint32_t> kRowCount{23};
constexpr auto kItems = TableAt(27, kHandleSize);
constexpr Field<std::uint16_t> kDepartment{33};
}  // namespace lane_entry

namespace chart_info {
constexpr std::size_t kSize = 170;
constexpr LengthField kLanesLeft{0};
constexpr HandleField kPageSetup{4};
constexpr Field<std::int8_t> kCrossover{12};
constexpr Field<std::uint8_t> kMode{13};
constexpr ColorField kColor{14};
constexpr IndexField kOffPageLabelFont{18};
constexpr IndexField kOffPageMarkerFont{20};
constexpr IndexField kOffPageFormat{22};
constexpr Field<std::int8_t> kOffPageEnabled{24};
constexpr Field<std::uint8_t> kOffPageSharedNumbers{25};
constexpr Field<std::uint8_t> kOffPagePageLabels{26};
constexpr Field<std::uint8_t> kOffPageLabelStyle{27};
constexpr Field<std::uint8_t> kOffPageMarkerShape{28};
constexpr Field<std::uint8_t> kHeaderPlacement{29};
constexpr IndexField kLaneAreaFormat{30};
constexpr IndexField kLaneNameFormat{32};
constexpr auto kNumberLabels = TableAt<std::int16_t>(34, label_item::kSize);
constexpr auto kData = TableAt<std::uint32_t>(0x35, sizeof(std::int32_t));
/// A set bit means that the option is off.
constexpr Field<std::uint8_t> kInvertedOptions{0x3D};
constexpr LengthField kLanesTop{0x59};
/// The chains that hold the drawing.
constexpr Field<Chain> kDrawingChains[] = {{0x69}, {0x6B}, {0x6D}, {0x6F}, {0x71}, {0x73}, {0x75}, {0x77}};
constexpr auto kLanes = TableAt(0x79, lane_entry::kSize);
constexpr auto kRoutes = TableAt(0x7F, kHandleSize);
constexpr auto kStrings = TableAt(0x89, string_entry::kSize);
constexpr auto kGraphics = TableAt(0x8F, kHandleSize);
constexpr LengthField kCrossOffset{0x9D};
constexpr HandleField kExtraLaneEntry{0xA2};
}  // namespace chart_info

namespace page_setup {
constexpr std::size_t kSize = 40;
constexpr Field<std::int16_t> kOrientation{0};
constexpr Field<std::int16_t> kScalePercent{6};
constexpr Field<std::int16_t> kPagesAcross{8};
constexpr Field<std::int16_t> kPagesDown{10};
constexpr Field<std::int16_t> kScaleMode{14};
constexpr Field<std::int16_t> kMarkerOption{16};
constexpr Field<std::int16_t> kHasMargins{18};
constexpr Field<std::int16_t> kPageOrder{20};
// In hundredths of an inch.
constexpr Field<std::int16_t> kLeftMargin{22};
constexpr Field<std::int16_t> kTopMargin{24};
constexpr Field<std::int16_t> kRightMargin{26};
constexpr Field<std::int16_t> kBottomMargin{28};
constexpr HandleField kHeader{30};
constexpr HandleField kFooter{34};
constexpr Flag kLayoutOption{38, 0};
constexpr Flag kNoDepartmentPageOption{38, 1};
}  // namespace page_setup

/// A header or a footer.
namespace page_text {
constexpr std::size_t kSize = 20;
/// Left, centre and right: the handles of each part's elements.
constexpr Table<std::int16_t> kParts[] = {TableAt<std::int16_t>(2, kHandleSize), TableAt<std::int16_t>(8, kHandleSize),
                                          TableAt<std::int16_t>(14, kHandleSize)};
constexpr HandleField kElementText{0};
}  // namespace page_text

/// The routes that leave a decision by one outcome.
namespace outcome_routes {
constexpr std::size_t kSize = 7;
constexpr Field<std::uint8_t> kRouteCount{0};
/// The index of the graphic that is its label; negative for none.
constexpr Field<std::int16_t> kLabel{1};
}  // namespace outcome_routes

namespace outcome_entry {
constexpr std::size_t kSize = 43;
constexpr HandleField kName{0};
/// In hundredths of a percent.
constexpr Field<std::int16_t> kProbability{36};
}  // namespace outcome_entry

/// The route's number times two, plus one when the item is the route's end.
namespace route_reference {
constexpr std::size_t kSize = 2;
constexpr Field<std::uint16_t> kValue{0};
constexpr Flag kIsEnd{0, 0};
}  // namespace route_reference

namespace lane_item {
constexpr std::size_t kSize = 261;
constexpr Field<std::uint32_t> kIdentifier{0x33};
constexpr Field<std::uint32_t> kSerial{0x37};
constexpr auto kOutcomeRoutes = TableAt<std::uint8_t>(0x3B, outcome_routes::kSize);
constexpr auto kRouteReferences = TableAt<std::uint8_t>(0x40, route_reference::kSize);
constexpr HandleField kText{0x4A};
constexpr IndexField kFont{0x4E};
constexpr IndexField kFormat{0x50};
constexpr Field<std::int16_t> kSymbol{0x52};
/// Within its lane.
constexpr PointField kTopLeft{{0x54}, {0x58}};
constexpr LengthField kWidth{0x5C};
constexpr LengthField kHeight{0x64};
constexpr Bits kKind{0x84, 3, 5};
constexpr int kDecisionKind = 1;
constexpr Flag kHasLink{0x85, 7};
constexpr HandleField kSpan{0x8B};
constexpr auto kOutcomes = TableAt<std::uint8_t>(0xA8, outcome_entry::kSize);
constexpr HandleField kNote{0xD2};
constexpr auto kLabels = TableAt(0xD6, label_item::kSize);
/// -1 for none.
constexpr Field<std::int32_t> kNumberLevels[] = {{0xDC}, {0xE0}, {0xE4}};
constexpr HandleField kSnapSheetName{0xE8};
constexpr HandleField kLinkChart{0xED};
constexpr HandleField kLinkObject{0xF1};
}  // namespace lane_item

/// Where an item of the extra lane lies.
namespace lane_span {
constexpr std::size_t kSize = 16;
constexpr Field<std::int8_t> kFirstLane{0};
constexpr LengthField kTop{1};
constexpr Field<std::int8_t> kSecondLane{5};
constexpr LengthField kSecondOffset{6};
constexpr auto kFurtherLanes = TableAt(10, 1);
constexpr Field<std::int8_t> kFurtherLaneEntry{0};
}  // namespace lane_span

namespace route_record {
constexpr std::size_t kSize = 58;
constexpr KeyField kStartItem{{0}, {1}};
constexpr KeyField kEndItem{{3}, {4}};
constexpr PointField kStart{{6}, {10}};
constexpr auto kMoves = TableAt<std::uint8_t>(14, sizeof(std::int16_t));
constexpr Field<std::int16_t> kMoveEntry{0};
constexpr IndexField kFormat{19};
constexpr Flag kFreeStart{21, 0};
constexpr Flag kFreeEnd{21, 1};
constexpr PointField kEnd{{22}, {26}};
constexpr HandleField kAlternate{30};
constexpr PointField kMinimum{{42}, {46}};
constexpr PointField kMaximum{{50}, {54}};
}  // namespace route_record

/// The second piece of a route that leaves the page.
namespace alternate_route {
constexpr std::size_t kSize = 112;
constexpr Flag kHoldStart{42, 0};
constexpr Flag kHoldEnd{85, 0};
constexpr PointField kStart{{90}, {94}};
constexpr PointField kEnd{{98}, {102}};
constexpr auto kMoves = TableAt<std::uint8_t>(106, sizeof(std::int16_t));
constexpr Flag kRouteOption{111, 0};
}  // namespace alternate_route

/// A free text, picture, embedded item or drawn figure.
namespace graphic_record {
constexpr std::size_t kSize = 80;
constexpr PointField kTopLeft{{0}, {4}};
constexpr LengthField kWidth{16};
constexpr LengthField kHeight{24};
constexpr IndexField kFont{28};
constexpr IndexField kFormat{30};
constexpr Field<std::int16_t> kSymbol{32};
constexpr Flag kInFront{34, 0};
constexpr Flag kHasText{34, 1};
/// 2 an item, named by `kHostItem`; 3 a route and 4 another graphic, named by `kHostIndex`.
constexpr Bits kHostKind{34, 2, 4};
constexpr KeyField kHostItem{{35}, {37}};
constexpr Field<std::int16_t> kHostIndex{35};
constexpr PointField kAttachPosition{{41}, {45}};
/// The text or the figure; for a picture or an embedded item, read it as `kAttachment`.
constexpr HandleField kData{49};
constexpr Field<std::int16_t> kAttachment{49};
/// 0 text, 1 picture, 2 embedded item, 3 figure.
constexpr Bits kKind{53, 0, 2};
/// 2 shows an embedded item as an icon.
constexpr Bits kDisplay{53, 3, 5};
}  // namespace graphic_record

namespace figure_record {
constexpr std::size_t kSize = 44;
/// 2 line, 3 rectangle, 4 ellipse, 5 arc, 6 polygon.
constexpr Field<std::int32_t> kKind{16};
constexpr PointField kFirstPoint{{20}, {24}};
constexpr PointField kSecondPoint{{28}, {32}};
constexpr auto kPoints = TableAt<std::int32_t>(36, 2 * sizeof(std::int32_t));
constexpr PointField kPointEntry{{0}, {4}};
}  // namespace figure_record

}  // namespace ledgrove::qor
