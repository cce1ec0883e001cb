// Departments from Qor's lanes, and shapes from their items.
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/lines/geometry/segments.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/snap_sheet_names.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/shapes/shape.h"
#include "core/model/shapes/shape_notes.h"
#include "filters/qor/convert/activities.h"
#include "filters/qor/convert/formats.h"
#include "filters/qor/convert/labels.h"
#include "filters/qor/convert/objects/objects.h"
#include "platform/base/text/strings.h"

namespace ledgrove::qor {
namespace {

// Builds the departments and shapes of a chart lane by lane. For each lane number QorImportLanes
// first makes the department, then a shape for each item, which MakeShape fills with position,
// format, text, note, number and links. Departments, shapes and decision outcomes are recorded in
// maps of the import state, keyed by lane, serial and route, so that other steps can find them.
// Once all lanes are done, the departments work out again which shapes belong to them.
constexpr int kChartsFormat = -1;
constexpr int kNoLevel = -1;
// Probabilities are stored in hundredths of a percent: 2550 becomes 25.5. The constant is a double
// so that the division keeps the fraction.
constexpr double kHundredthsPerPercent = 100;

void MakeDepartment(ChartImport& chart, int number, const QorRecord& lane) {
    using namespace lane_entry;
    const auto readFormat = [&](IndexField own, IndexField charts) {
        // A lane without a format of its own takes the chart's. This is decided separately for the
        // area and the name, so a lane can have its own area format and still share the name
        // format.
        return chart.document.ReadFormat(lane.Get(own) == kChartsFormat ? chart.info.Get(charts) : lane.Get(own));
    };
    CDepartment& department = chart.target.GetDepartments().AppendDepartment(
        QorConvertLineBreaks(chart.heap.Text(lane.Get(kName)), LineBreaks::ToBlanks));
    department.SetSize({.current = lane.Get(kHeight), .minimum = lane.Get(kMinimumHeight)});

    // Starts from the department's present attributes, so whatever the formats do not set is kept.
    // The same set is used again for the name box, so the lane fill has to be handed over before
    // the name format is applied.
    CAttributeSet fill;
    department.GetAttributes(fill);
    QorApplyFillFormat(fill, readFormat(kAreaFormat, chart_info::kLaneAreaFormat), WithShadowAndBorder::No);
    department.SetLaneFill(fill);

    const QorFormatRecord nameFormat = readFormat(kNameFormat, chart_info::kLaneNameFormat);
    QorApplyFillFormat(fill, nameFormat, WithShadowAndBorder::No);
    department.SetAttributes(fill);
    ApplyFontToObject(department, chart.document.ReadFont(lane.Get(kFont)), nameFormat, WithOpaque::No);
    // A plain pointer, so the department must stay at its address for as long as the map is in
    // use.
    chart.departmentsByLane[number] = &department;
}

/// The item's route references are grouped by outcome, and the first route of each group gets the label.
void AddOutcomes(ChartImport& chart, CShape& shape, const QorRecord& item) {
    const QorArray outcomes = chart.heap.Entries(item, lane_item::kOutcomes);
    const QorArray groups = chart.heap.Entries(item, lane_item::kOutcomeRoutes);
    const QorArray references = chart.heap.Entries(item, lane_item::kRouteReferences);
    int firstOfGroup = 0;
    for (int index = 0; outcomes.Has(index); ++index) {
        const QorRecord outcome = outcomes[index];
        const int record = shape.GetRecordList().Add(chart.heap.Text(outcome.Get(outcome_entry::kName)),
                                                     outcome.Get(outcome_entry::kProbability) / kHundredthsPerPercent);
        // With route counts of 2, 0 and 1, the first outcome labels reference 0, the second labels
        // none and the third labels reference 2. An outcome without a group counts as 0 routes but
        // still gets its record in the shape.
        const int routeCount = groups.Has(index) ? groups[index].Get(outcome_routes::kRouteCount) : 0;
        if (routeCount > 0)
            chart.outcomesByRoute[GetRouteNumber(references[firstOfGroup])] = record;
        firstOfGroup += routeCount;
    }
}

void Place(CShape& shape, const QorRecord& item, Point topLeft) {
    const Size size{item.Get(lane_item::kWidth), item.Get(lane_item::kHeight)};
    shape.SetPosition(CPosition2D{ClampToWorld(Rect::FromSize(topLeft, size))}, PositionChange::Adjust);
}

void PlaceAcrossLanes(const ChartImport& chart, CShape& shape, const QorRecord& item, const QorRecord& span) {
    using namespace lane_span;
    // The horizontal position comes from the item, but the vertical one from the span, relative to
    // the first lane's origin.
    const Point topLeft =
        chart.GetLaneOrigin(span.Get(kFirstLane)) + Point{item.Get(lane_item::kTopLeft.x), span.Get(kTop)};
    if (CDepartment* const first = chart.FindLane(span.Get(kFirstLane))) {
        shape.SetDepartment(first);
        shape.SetUseSecondDepartment(true, false);
        shape.SetSecondDepartment(chart.FindLane(span.Get(kSecondLane)));
        // The horizontal offset is the right edge of the shape: a left edge of 500 and a width of
        // 200 give 700. The sum saturates, so large values stop at the limit and do not wrap
        // round.
        shape.SetSecondDepartmentOffset(
            ClampToWorld(Point{SaturatedSum(topLeft.x, item.Get(lane_item::kWidth)), span.Get(kSecondOffset)}));
    }
    Place(shape, item, topLeft);
    // Lanes beyond the first two are recorded in the shape by name only, and those that are not
    // found are left out.
    for (const QorRecord& entry : chart.heap.Entries(span, kFurtherLanes)) {
        if (const CDepartment* const passed = chart.FindLane(entry.Get(kFurtherLaneEntry)))
            shape.AddDepartmentName(passed->GetName());
    }
}

void PlaceItem(const ChartImport& chart, CShape& shape, const QorRecord& item, int lane) {
    // The extra lane gets no department of its own. Its items with a span record are placed
    // relative to the first lane of the span; those without one are placed like ordinary items.
    if (lane == kExtraLane && item.Get(lane_item::kSpan) != QorHandle::Null) {
        PlaceAcrossLanes(chart, shape, item, chart.heap.At(item.Get(lane_item::kSpan)));
        return;
    }
    shape.SetDepartment(chart.FindLane(lane));
    Place(shape, item, chart.GetLaneOrigin(lane) + GetPoint(item, lane_item::kTopLeft));
}

void QorApplyItemText(const ChartImport& chart, CShape& shape, const QorRecord& item) {
    ApplyFontToObject(shape, chart.document.ReadFont(item.Get(lane_item::kFont)),
                      chart.document.ReadFormat(item.Get(lane_item::kFormat)), WithOpaque::No);
    shape.SetFlag(ObjectFlag::LayoutPending);
    shape.SetText(0, QorConvertLineBreaks(chart.heap.Text(item.Get(lane_item::kText)), LineBreaks::Keep), false);
}

/// The address with which a note starts, bare or as "URL(address)"; empty for none.
std::string_view FindAddress(std::string_view note) {
    constexpr std::string_view kOpening = "URL(";
    // Without a blank after the address, find_first_of gives npos and the whole note is returned.
    if (StartsWithNoCase(note, "http://"))
        return note.substr(0, note.find_first_of(" \r\n\t"));
    const std::size_t closing = note.find(')');
    // "URL(abc) more" has its first closing bracket at 7, so 3 characters are taken from position
    // 4. As the note starts with the opening, the bracket cannot come before position 4 and the
    // length is never negative.
    if (StartsWithNoCase(note, kOpening) && closing != std::string_view::npos)
        return note.substr(kOpening.size(), closing - kOpening.size());
    return {};
}

void AddNote(const ChartImport& chart, CShape& shape, const QorRecord& item) {
    const std::string note = QorConvertLineBreaks(chart.heap.Text(item.Get(lane_item::kNote)), LineBreaks::Keep);
    if (note.empty())
        return;
    SetShapeNoteText(chart.target, shape, note);
    // FindAddress returns a view into `note`, so the address is copied here. "URL()" gives an
    // empty address and thus no link; the note text is set in full either way.
    if (const std::string address{FindAddress(note)}; !address.empty()) {
        auto link = std::make_unique<CLink>();
        link->SetPath(address);
        link->SetName(address);
        link->SetKeys(kLinkKeyCtrl);
        shape.GetLinks()->Add(std::move(link));
    }
}

void AddChartLink(const ChartImport& chart, CShape& shape, const QorRecord& item) {
    auto link = std::make_unique<CLink>();
    link->SetDocument(&chart.document.target);
    link->SetChartName(chart.heap.Text(item.Get(lane_item::kLinkChart)));
    link->SetSnapSheetName(chart.heap.Text(item.Get(lane_item::kLinkObject)));
    // The link in a note uses Ctrl and this one Shift, so a shape that has both can tell them
    // apart.
    link->SetKeys(kLinkKeyShift);
    shape.GetLinks()->Add(std::move(link));
}

void SetNumber(CShape& shape, const QorRecord& item) {
    NumberCounters levels;
    for (const auto level : lane_item::kNumberLevels) {
        // The first unused level ends the number: 2, 1, -1 gives {2, 1}. The test has to precede
        // the cast, which would turn -1 into 4294967295. If the first level is unused, the shape's
        // number is left alone.
        if (item.Get(level) == kNoLevel)
            break;
        levels.push_back(static_cast<std::uint32_t>(item.Get(level)));
    }
    if (!levels.empty())
        shape.SetNumberValue(std::move(levels));
}

void MakeShape(ChartImport& chart, ItemKey key, const QorRecord& item) {
    using namespace lane_item;
    const Ref<CShape> shape = MakeRef<CShape>();
    if (item.Get(kKind) == kDecisionKind)
        AddOutcomes(chart, *shape, item);
    chart.document.symbols.QorSetShapeSymbol(*shape, chart.target, item.Get(kSymbol));
    chart.target.AddNewShape(*shape);
    // If two items had the same serial, the map would keep the later shape.
    chart.shapesBySerial[item.Get(kSerial)] = shape;

    PlaceItem(chart, *shape, item, key.lane);
    shape->SetAttributes(MakeFillAttributes(chart.document.ReadFormat(item.Get(kFormat)), WithShadowAndBorder::Yes));
    QorApplyItemText(chart, *shape, item);
    AddNote(chart, *shape, item);
    SetNumber(*shape, item);
    if (item.Get(kHasLink))
        AddChartLink(chart, *shape, item);
    if (std::string name = chart.heap.Text(item.Get(kSnapSheetName)); !name.empty())
        chart.target.GetSnapSheetData().AssignSnapSheetName(*shape, std::move(name));
    if (const QorArray labels = chart.heap.Entries(item, kLabels); !labels.empty())
        QorImportLabelItems(chart.document, shape->GetNumberTextItems(), labels, item.Get(kWidth));
    if (chart.document.hasComponents)
        AttachItemActivity(chart, *shape, key);
}

void QorImportLaneItems(ChartImport& chart, int lane) {
    for (const auto& [key, item] : chart.GetItems(lane))
        MakeShape(chart, key, item);
}

}  // namespace

void QorImportLanes(ChartImport& chart) {
    for (const int number : chart.GetLaneNumbers()) {
        // The extra lane, or a lane whose record is missing, gets no department, but its items are
        // still imported below.
        if (const std::optional<QorRecord> lane = QorGetLane(chart.source, number); lane && number != kExtraLane)
            MakeDepartment(chart, number, *lane);
        QorImportLaneItems(chart, number);
    }
    // Left until the end because a shape may reach into a lane whose department did not yet exist
    // when the shape was made.
    if (CDepartments& lanes = chart.target.GetDepartments(); lanes.IsEnabled()) {
        for (const auto& [serial, shape] : chart.shapesBySerial)
            lanes.UpdateShapeDepartments(*shape);
    }
}

}  // namespace ledgrove::qor
