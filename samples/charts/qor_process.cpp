// How an insurance claim is handled, record by record as Qor would store it.
#include "samples/charts/qor_process.h"

#include "samples/charts/qor_builder.h"

namespace ledgrove::samples {
namespace {

using namespace qor;

/// Where the first lane's body starts on the page.
constexpr Point kLanesCorner{1200, 360};
// Read by AddSharedStep as well as by AddLanes: it is the distance between equal points of
// neighbouring lanes, so a change also moves the shared step, while the written-out route starts
// and moves have to be worked out again.
constexpr int kClaimLaneHeight = 1800;
constexpr Size kClaimStep{1500, 840};
// (1800 - 840) / 2 = 480, so a step fills 480 to 1320 of its lane and its middle is at 900, the
// height at which routes meet its sides.
constexpr int kClaimStepTop = (kClaimLaneHeight - kClaimStep.cy) / 2;

// The values are stored as symbol numbers, so each has to be one of the symbols 0 to 28 that
// QorBuilder adds when it is made.
enum class ClaimFigure : std::int16_t { Box = 0, Diamond = 1, Rounded = 2, Display = 8, Delay = 19 };

// Builds the whole document in its constructor: fonts and formats through the member initialisers,
// then templates, lanes, steps and routes. Lanes come before steps because AddChart has to make
// the chart that steps go into.
class ClaimProcess {
public:
    ClaimProcess() {
        m_qor.Format(m_arrow).Set(format_entry::kEndArrowhead, 1);
        m_qor.Format(m_arrow).Set(format_entry::kArrowheadOption, 1);
        m_qor.Format(m_remark).Set(format_entry::kBorderStyle, 3);
        m_qor.Font(m_heading).Set(font_entry::kBold, true);
        m_qor.AddTemplate("Activity", static_cast<std::int16_t>(ClaimFigure::Box));
        // The item kind is set on the returned entry at once, since the entry would move if
        // another template were added first.
        m_qor.AddTemplate("Decision", static_cast<std::int16_t>(ClaimFigure::Diamond))
            .Set(template_entry::kItemKind, lane_item::kDecisionKind);
        AddLanes();
        AddSteps();
    }

    Bytes ToFile() const { return m_qor.ToFile(); }

private:
    void AddLanes() {
        const QorRecord info = m_qor.AddChart("Claim handling");
        info.Set(chart_info::kLanesLeft, kLanesCorner.x);
        info.Set(chart_info::kCrossOffset, kLanesCorner.x);
        info.Set(chart_info::kLanesTop, kLanesCorner.y);
        info.Set(chart_info::kLaneNameFormat, m_qor.AddFormat(RGB(222, 230, 240)));
        m_qor.PageSetup().Set(page_setup::kOrientation, 2);
        for (const char* name : {"Customer", "Claims office", "Finance"})
            m_qor.Lane(m_qor.AddLane(name, kClaimLaneHeight)).Set(lane_entry::kFont, m_heading);
    }

    void AddSteps() {
        // Keys hold a lane and an index in it, so they stay good while more steps are added.
        const ItemKey report = AddStep(0, 400, "Report the damage", ClaimFigure::Rounded, m_terminal);
        const ItemKey check = AddStep(1, 400, "Check the policy", ClaimFigure::Display, m_step);
        const ItemKey covered = AddStep(1, 2800, "Covered?", ClaimFigure::Diamond, m_question);
        const ItemKey refusal = AddStep(0, 5200, "Receive a refusal", ClaimFigure::Rounded, m_terminal);
        const ItemKey settle = AddSharedStep(1, 5200, "Assess and agree the sum");
        const ItemKey wait = AddStep(2, 7600, "Await the payment run", ClaimFigure::Delay, m_step);
        const ItemKey paid = AddStep(0, 10000, "Receive the payment", ClaimFigure::Rounded, m_terminal);
        m_qor.SetText(m_qor.Item(check), lane_item::kNote, "The policy must have been in force on the day.");
        m_qor.SetText(m_qor.Item(wait), lane_item::kNote, "Payments go out on Tuesdays and Fridays.");

        // Outcomes pair with the routes leaving the item in order: "No" takes the route to the
        // refusal, "Yes" the one to the settlement. Both routes are therefore added before the one
        // from `check`, whose arrival would otherwise come first among the references of
        // `covered`.
        m_qor.AddOutcome(covered, "No", 2000);
        m_qor.AddOutcome(covered, "Yes", 8000);
        // Moves go across and down in turn, from a point measured from the lanes' corner: (3550,
        // 2280) is the top of the diamond, 1380 up gives y = 900, and 1650 across gives x = 5200,
        // the left side of the refusal.
        AddRoute(covered, refusal, {3550, 2280}, {0, -1380, 1650});
        AddRoute(covered, settle, {4300, 2700}, {900});
        AddRoute(report, check, {1150, 1320}, {0, 960});
        AddRoute(check, covered, {1900, 2700}, {900});
        AddRoute(settle, wait, {6700, 4500}, {900});
        AddRoute(wait, paid, {9100, 4500}, {450, -3600, 450});

        const QorRecord remark = m_qor.AddGraphic(Rect::FromSize(kLanesCorner + Point{2500, 4150}, {2100, 700}),
                                                  "Large claims go to an expert");
        remark.Set(graphic_record::kFormat, m_remark);
        remark.Set(graphic_record::kHostKind, 2);
        SetKey(remark, graphic_record::kHostItem, covered);
    }

    ItemKey AddStep(int lane, int left, std::string_view text, ClaimFigure figure, std::int16_t format) {
        const ItemKey key = m_qor.AddItem(lane, text, Rect::FromSize({left, kClaimStepTop}, kClaimStep),
                                          static_cast<std::int16_t>(figure));
        m_qor.Item(key).Set(lane_item::kFormat, format);
        return key;
    }

    /// It reaches into the next lane.
    ItemKey AddSharedStep(std::int8_t lane, int left, std::string_view text) {
        const ItemKey key = AddStep(kExtraLane, left, text, ClaimFigure::Box, m_step);
        const QorRecord item = m_qor.Item(key);
        // Here the top counts from the first lane: for lane 1 it is 1800 + 480 = 2280. The height
        // of 2640 ends the step at 4920, which is 1320 within lane 2, the same place that the span
        // gives as its second offset.
        item.Set(lane_item::kTopLeft.y, lane * kClaimLaneHeight + kClaimStepTop);
        item.Set(lane_item::kHeight, kClaimLaneHeight + kClaimStep.cy);
        const QorRecord span = m_qor.Heap().NewRecord(item, lane_item::kSpan, lane_span::kSize);
        span.Set(lane_span::kFirstLane, lane);
        span.Set(lane_span::kTop, kClaimStepTop);
        span.Set(lane_span::kSecondLane, static_cast<std::int8_t>(lane + 1));
        span.Set(lane_span::kSecondOffset, kClaimStepTop + kClaimStep.cy);
        return key;
    }

    void AddRoute(ItemKey from, ItemKey to, Point start, const std::vector<std::int16_t>& moves) {
        m_qor.AddRoute(from, to, kLanesCorner + start, moves).Set(route_record::kFormat, m_arrow);
    }

    // Has to stay the first member: members are initialised in the order of their declaration, and
    // the ones below call it to get their indices.
    QorBuilder m_qor;
    std::int16_t m_heading = m_qor.AddFont("Arial", 10);
    std::int16_t m_step = m_qor.AddFormat(RGB(214, 232, 250));
    std::int16_t m_terminal = m_qor.AddFormat(RGB(216, 240, 214));
    std::int16_t m_question = m_qor.AddFormat(RGB(255, 238, 186));
    std::int16_t m_remark = m_qor.AddFormat(RGB(255, 252, 224));
    std::int16_t m_arrow = m_qor.AddFormat();
};

}  // namespace

Bytes BuildQorProcess() {
    return ClaimProcess{}.ToFile();
}

}  // namespace ledgrove::samples
