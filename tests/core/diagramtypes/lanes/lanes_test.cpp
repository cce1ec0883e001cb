// Swimlanes: how they follow their shapes, carry them along, and are edited, undone, stored and drawn.
#include "core/data/simulation/runplan_data.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/diagramtypes/lanes/older_swimlanes.h"
#include "core/lines/connections/connection_list.h"
#include "core/model/page/page_layout.h"
#include "core/model/properties/property_lists.h"
#include "core/model/scripts/event_script.h"
#include "core/model/styles/font_style.h"
#include "core/text/editing/formatter.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/core/chart_edit_test.h"
#include "support/core/event_log.h"
#include "support/core/recording_ports.h"

#include <random>

namespace ledgrove {
namespace {

using testing::ElementsAre;

constexpr int kLane = LaneSize{}.minimum;
constexpr int kHeader = LaneLayout{}.headerWidth;
constexpr int kMargin = LaneLayout{}.laneMargin;
constexpr int kSide = 600;

/// Three lanes with a shape in the first and one in the last, and a line between them.
class LanesTest : public ChartEditTest, public testing::WithParamInterface<LaneOrientation> {
protected:
    // Stock goes in at index 1 after the other two exist, so the lanes run Sales, Stock, Shipping.
    LanesTest() {
        Edit([&] {
            lanes.SetLayout({.orientation = GetParam()});
            sales = &lanes.AppendDepartment("Sales");
            shipping = &lanes.AppendDepartment("Shipping");
            stock = &lanes.InsertDepartment(1, "Stock");
        });
        order = &AddShape(Box(2000, 400));
        parcel = &AddShape(Box(5000, 2 * kLane + 400));
        line = &AddLine(*order, *parcel);
    }

    // Along runs with the lanes and across runs from lane to lane; MakeRect turns the pair into x
    // and y for the orientation under test, so one set of numbers serves both. Box(2000, 400)
    // reaches from 2000 to 2600 along and from 400 to 1000 across.
    Rect Box(int along, int across, int extentAcross = kSide) const {
        return lanes.MakeRect(along, along + kSide, across, across + extentAcross);
    }

    /// From the first lane into the last, without taking part in the middle one.
    CShape& AddSpanningShape() {
        CShape& shape = AddShape(Box(8000, 400));
        Edit(
            [&] {
                shape.SetUseSecondDepartment(true, false);
                // The frame ends at 400 + 2 * kLane + 300, which is 700 into the third lane.
                shape.SetPosition(CPosition2D{Box(8000, 400, 2 * kLane + 300)}, PositionChange::Placement);
            },
            CObjectSet{shape});
        // Despite the function's name, a name added here is that of a lane to leave out: the shape
        // then counts only Sales and Shipping as its lanes.
        shape.AddDepartmentName("Stock");
        return shape;
    }

    std::vector<std::string> GetNames(const CChart& of) const {
        std::vector<std::string> names;
        for (const CDepartment* lane : of.GetDepartments().GetLanes()) {
            names.push_back(lane->GetName());
        }
        return names;
    }

    // Checks the parcel in three ways: its bounds, the end of the line that must have followed it,
    // and a hit test, which would miss it if it were still looked up at its old place.
    void ExpectParcelAt(int across) {
        EXPECT_EQ(parcel->GetBounds(), Box(5000, across));
        EXPECT_EQ(line->GetLastPoint(), parcel->GetPosition().MiddleOfSide(Side::Left));
        EXPECT_EQ(chart.HitTest(parcel->GetBounds().Center()), parcel);
    }

    /// Makes the edit, and checks that it is one step that undo, redo and the records all get right.
    void ExpectOneStoredStep(const std::function<void()>& edit) {
        // The records are compared as bytes, so a single Undo must restore everything the edit
        // touched; an edit split into two steps would show as a difference. Redo leaves the chart
        // edited, and callers go on from there.
        const Bytes before = GetRecords(chart);
        edit();
        const Bytes after = GetRecords(chart);
        EXPECT_NE(after, before);
        Undo();
        EXPECT_EQ(GetRecords(chart), before);
        Redo();
        EXPECT_EQ(GetRecords(chart), after);

        // ReadChart adds a second chart to the document; its objects keep their ids, so each one
        // can be matched with its twin.
        CChart& copy = ReadChart(after);
        EXPECT_EQ(GetNames(copy), GetNames(chart));
        for (const CDiagramObject& object : chart.GetEditLayer()) {
            const CDiagramObject& twin = *copy.FindObjectById(object.GetId());
            EXPECT_EQ(twin.GetBounds(), object.GetBounds());
            if (object.AsShape()) {
                EXPECT_EQ(twin.AsShape()->GetActiveDepartmentNames(), object.AsShape()->GetActiveDepartmentNames());
            }
        }
        // Otherwise the copies would pile up, and their lane names would count among those of the
        // document.
        document.RemoveChart(*document.GetChartIndex(copy));
    }

    CDepartments& lanes = chart.GetDepartments();
    CDepartment* sales = nullptr;
    CDepartment* stock = nullptr;
    CDepartment* shipping = nullptr;
    CShape* order = nullptr;
    CShape* parcel = nullptr;
    CLine* line = nullptr;
};

INSTANTIATE_TEST_SUITE_P(, LanesTest, testing::Values(LaneOrientation::Horizontal, LaneOrientation::Vertical));

TEST_P(LanesTest, LanesGrowAndShrinkWithTheirShapesAndCarryTheLaterOnes) {
    ExpectOneStoredStep([&] { Place(*order, Box(2000, 400, 3000)); });
    // The shape ends at 400 + 3000, and the margin is added to that. The minimum stays as it was,
    // so the lane can shrink back later. The parcel moves by the same growth.
    EXPECT_EQ(sales->GetSize(), (LaneSize{3400 + kMargin, kLane}));
    ExpectParcelAt(3400 + kMargin + kLane + 400);
    Place(*order, Box(2000, 400));
    EXPECT_EQ(sales->GetSize().current, kLane);
    ExpectParcelAt(2 * kLane + 400);

    Place(*order, Box(20000, 400));
    const int length = lanes.GetLayout().length;
    EXPECT_GT(length, 20000 + kSide);
    MoveObject(*parcel, 0, 0);
    EXPECT_EQ(lanes.GetLayout().length, length);
    Place(*order, Box(2000, 400));
    EXPECT_EQ(lanes.GetLayout().length, LaneLayout::kMinimumLength);
}

TEST_P(LanesTest, AShapeThatGoesBackToItsLineEndLeavesTheLanesAsTheyWere) {
    // The shape hangs at the end of a free line: moved away from it, it goes back as the edit ends, and its lane fits
    // it where it stays, not where the move had taken it, as Redo fits it too.
    CLine& lead = AddPath({lanes.MakePoint(9000, 100), lanes.MakePoint(9000, 700)});
    CShape& tip = AddShape(Box(8700, 700));
    Edit(
        [&] {
            chart.GetConnections().Connect(
                lead, tip, {CAttachPoint::AtLineEnd(LineEnd::Destination), CAttachPoint::InFrame({500, 0})});
        },
        CObjectSet{tip});
    // Read after connecting, since the connection may itself shift the tip onto the line end.
    const Rect held = tip.GetBounds();
    const Bytes before = GetRecords(chart);
    // In horizontal lanes the tip would go from 700 to kLane - 100. Its corner would still be in
    // Sales but its far side at kLane + 500, so a lane fitted to that place would grow.
    const Point away = lanes.MakePoint(0, kLane - 800);
    MoveObject(tip, away.x, away.y);
    EXPECT_EQ(tip.GetBounds(), held);
    EXPECT_EQ(sales->GetSize().current, kLane);
    ExpectParcelAt(2 * kLane + 400);
    EXPECT_EQ(GetRecords(chart), before);
    // The move still makes a step, although it changes nothing: without one, this Undo would take
    // back the connection and the records would differ.
    Undo();
    EXPECT_EQ(GetRecords(chart), before);
    Redo();
    EXPECT_EQ(GetRecords(chart), before);
}

TEST_P(LanesTest, AShapeAtTheEndOfTheCoordinatesDoesNotWrapTheirLength) {
    const int before = lanes.GetLayout().length;
    // The far end of the shape is exactly INT32_MAX, so adding the end margin in 32 bits would
    // wrap to a negative length.
    AddShape(Box(INT32_MAX - kSide, 400));
    EXPECT_GT(lanes.GetLayout().length, before);
}

// The line across the lanes is drawn last, so it hops over the other where they cross; the hop lies farthest along.
TEST_P(LanesTest, TheirLengthTakesInTheHopOfALineThatCrossesInTheSameEdit) {
    const CLine& bar = AddPath({lanes.MakePoint(12000, 300), lanes.MakePoint(14000, 300)});
    // The post crosses the bar 50 short of the bar's end, close enough for the hop to reach beyond
    // that end.
    const CLine& post = AddPath({lanes.MakePoint(13950, 100), lanes.MakePoint(13950, 500)});
    ASSERT_EQ(post.GetCrossings().size(), 1u);
    const auto farEnd = [&](const CDiagramObject& object) { return lanes.Along(object.GetDrawBounds().BottomRight()); };
    ASSERT_GT(farEnd(post), farEnd(bar));

    const int length = lanes.GetLayout().length;
    EXPECT_EQ(length, farEnd(post) + LaneLayout{}.endMargin);
    // A move by nothing still runs an edit that fits the length anew; a different result would
    // mean that the first edit had measured before the hop was there.
    MoveObject(*parcel, 0, 0);
    EXPECT_EQ(lanes.GetLayout().length, length);
}

TEST_P(LanesTest, AShapeBelongsToTheLaneOfItsCornerAndStaysOutOfTheHeaders) {
    // Along, 100 lies inside the header, so the shape is pushed to just past it. Across, kLane is
    // the first coordinate of the second lane, so the shape belongs to Stock.
    ExpectOneStoredStep([&] { Place(*order, Box(100, kLane)); });
    EXPECT_EQ(order->GetDepartment(), stock);
    EXPECT_EQ(order->GetBounds(), Box(kHeader + 1, kLane));
    Place(*order, Box(2000, 4 * kLane));
    EXPECT_EQ(order->GetDepartment(), shipping);

    CPosition2D outside{Box(-2000, 400)};
    EXPECT_FALSE(lanes.ClampIntoLanes(outside));
    EXPECT_FALSE(chart.IsPlacementAllowed(Box(kHeader - 1, 400)));
    EXPECT_TRUE(chart.IsPlacementAllowed(Box(kHeader, 400)));
    EXPECT_EQ(chart.HitTest(lanes.MakePoint(100, kLane + 500)), stock);
}

TEST_P(LanesTest, AnInteractiveMoveIntoAnotherLaneAsks) {
    // No comes first because it leaves the shape in Sales, from where the second round must start
    // again.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        const ScriptedUser user{answer};
        Edit(
            [&] {
                // With 600 across from 2 * kLane - 300, the shape straddles the border between
                // Stock and Shipping, 300 on either side.
                order->SetPosition(CPosition2D{Box(2000, 2 * kLane - 300)}, PositionChange::Adjust);
                lanes.UpdateShapeDepartments(*order, true);
            },
            CObjectSet{*order});
        EXPECT_EQ(user.messages.size(), 1u);
        if (answer == Answer::No) {
            // A refused shape goes back to its own lane, a tenth of an inch from the lane's start.
            EXPECT_EQ(order->GetBounds(), Box(2000, kUnitsPerInch / 10));
        } else {
            EXPECT_THAT(order->GetActiveDepartmentNames(), ElementsAre("Stock", "Shipping"));
        }
    }
}

TEST_P(LanesTest, AShapeIsPutBackUnaskedOnceTheQuestionIsSuppressed) {
    ScriptedUser user{Answer::Yes};
    // The suppressed question counts as No, although the scripted answer would be Yes.
    user.suppressesMessages = true;
    Edit(
        [&] {
            order->SetPosition(CPosition2D{Box(2000, 2 * kLane - 300)}, PositionChange::Adjust);
            lanes.UpdateShapeDepartments(*order, true);
        },
        CObjectSet{*order});
    EXPECT_TRUE(user.messages.empty());
    EXPECT_EQ(order->GetBounds(), Box(2000, kUnitsPerInch / 10));
}

TEST_P(LanesTest, AddingResizingAndMovingALaneCarryShapesAndLines) {
    // A new first lane pushes the others on by kLane, so the parcel goes from 2 * kLane + 400 to 3
    // * kLane + 400.
    ExpectOneStoredStep([&] { Edit([&] { lanes.InsertDepartment(0, "Customer"); }); });
    ExpectParcelAt(3 * kLane + 400);
    // Nine places back is more than there are; the lane stops at the front.
    ExpectOneStoredStep([&] { Edit([&] { EXPECT_TRUE(lanes.MoveById(shipping->GetId(), -9)); }); });
    EXPECT_THAT(GetNames(chart), ElementsAre("Shipping", "Customer", "Sales", "Stock"));
    ExpectParcelAt(400);
    ExpectOneStoredStep([&] { Edit([&] { lanes.MoveAfter(*shipping, *sales); }); });
    ExpectParcelAt(2 * kLane + 400);
    // Sales starts at kLane and now ends at 3 * kLane: it is one kLane wider, and Shipping after
    // it moves by as much.
    ExpectOneStoredStep([&] { Place(*sales, lanes.MakeRect(0, kHeader, kLane, 3 * kLane)); });
    ExpectParcelAt(3 * kLane + 400);
    ExpectOneStoredStep([&] { lanes.SetHeaderWidth(kHeader + 500, true); });
    EXPECT_EQ(parcel->GetBounds(), Box(5500, 3 * kLane + 400));
}

TEST_P(LanesTest, DeletingALaneTakesWhatLiesInItAlone) {
    CShape& doomed = AddShape(Box(3000, kLane + 400));
    AddLine(*order, doomed);
    AddTextBlock(chart, lanes.MakePoint(7000, kLane + 400), "remark");
    // Gone with Stock are the shape, the line that hung on it and the remark; the line from order
    // to parcel only passes through and stays.
    ExpectOneStoredStep([&] { EXPECT_TRUE(lanes.DeleteByName("Stock")); });
    EXPECT_THAT(ListOf(chart.GetEditLayer()), ElementsAre(order, parcel, line));
    ExpectParcelAt(kLane + 400);

    ExpectOneStoredStep([&] { Delete({sales, shipping}); });
    EXPECT_FALSE(lanes.IsEnabled());
    EXPECT_EQ(chart.GetObjectCount(), 0);
}

TEST_P(LanesTest, AShapeThatRefusesToGoWithItsLaneStaysInPlace) {
    EventLog events;
    // The event refuses the deletion of the parcel, not that of its lane, which goes regardless.
    events.Veto({ObjectEvent::OnQueryDelete, parcel});
    ExpectOneStoredStep([&] { lanes.DeleteDepartment(*shipping); });
    // Two lanes of the smallest size would end before the parcel, so it falls to Stock, now the
    // last one.
    EXPECT_EQ(parcel->GetDepartment(), stock);
    ExpectParcelAt(2 * kLane + 400);
}

TEST_P(LanesTest, AShapeSpansLanesAndGoesOnSkippingOneThroughEveryEdit) {
    CShape& meeting = AddSpanningShape();
    EXPECT_THAT(meeting.GetActiveDepartmentNames(), ElementsAre("Sales", "Shipping"));
    EXPECT_EQ(lanes.GetTotalSize(), 3 * kLane);

    // The lane to skip was given to the shape by name, so the rename must carry over to it.
    ExpectOneStoredStep([&] { stock->Rename("Warehouse", true, false); });
    // The new lane inside the span is skipped as well; the shape widens by kLane and keeps its far
    // end 700 into Shipping.
    ExpectOneStoredStep([&] { Edit([&] { lanes.InsertDepartment(1, "Billing"); }); });
    EXPECT_THAT(meeting.GetActiveDepartmentNames(), ElementsAre("Sales", "Shipping"));
    EXPECT_EQ(meeting.GetBounds(), Box(8000, 400, 3 * kLane + 300));

    // Shipping now comes directly before Sales: the span shrinks to these two lanes, and its far
    // end lies 700 into Sales.
    ExpectOneStoredStep([&] { Edit([&] { lanes.MoveBefore(*shipping, sales); }); });
    EXPECT_THAT(meeting.GetActiveDepartmentNames(), ElementsAre("Shipping", "Sales"));
    EXPECT_EQ(meeting.GetBounds(), Box(8000, 400, kLane + 300));

    ExpectOneStoredStep([&] { lanes.DeleteDepartment(*shipping); });
    EXPECT_THAT(meeting.GetActiveDepartmentNames(), ElementsAre("Sales"));
}

// The lanes store the corner that the shape's frame reaches, not that of its turned bounds: a turned shape that spans
// keeps its frame when it moves into other lanes, and redo gives it back exactly.
TEST_P(LanesTest, ATurnedShapeThatSpansKeepsItsFrameWhenItsLanesChange) {
    CShape& meeting = AddSpanningShape();
    CPosition2D placed = meeting.GetPosition();
    // A turn of 30 degrees, so the bounds of the turned shape start in a different place from its
    // frame.
    placed.Rotate(placed.GetCenterPt(), kQuarterTurn / 3);
    PlaceObject(meeting, placed);
    EXPECT_EQ(meeting.GetPosition(), placed);
    placed.Translate(lanes.IsHorizontal() ? 0 : kLane, lanes.IsHorizontal() ? kLane : 0);
    ExpectOneStoredStep([&] { PlaceObject(meeting, placed); });
    EXPECT_EQ(meeting.GetPosition(), placed);
}

TEST_P(LanesTest, DuplicatesKeepTheirLanes) {
    CObjectSet copies{AddSpanningShape()};
    ExpectOneStoredStep([&] { chart.DuplicateObjects(copies, {100, 100}, true); });
    EXPECT_THAT(copies.GetAt(0)->AsShape()->GetActiveDepartmentNames(), ElementsAre("Sales", "Shipping"));
    EXPECT_EQ(copies.GetAt(0)->GetBounds(), Box(8100, 500, 2 * kLane + 300));
}

TEST_P(LanesTest, RandomEditsAreUndoneAndRedoneExactly) {
    for (int i = 0; i < 6; ++i) {
        AddLine(AddShape(Box(7000 + 1500 * i, 900 * i)), i % 2 ? *order : *parcel);
    }
    AddSpanningShape();
    std::mt19937 random{11};
    const auto upTo = [&](int limit) { return static_cast<int>(random() % limit); };
    std::vector<Bytes> states{GetRecords(chart)};
    for (int step = 0; step < 80; ++step) {
        const CObjectSet shapes = chart.GetAllObjects().GetObjectsOfType(ObjectType::Shape);
        // There is always a lane to pick: deletion below needs more than three, so the count never
        // drops under three, and upTo doesn't divide by 0.
        CDepartment& lane = *lanes.GetAt(upTo(lanes.GetLaneCount()));
        const int kind = upTo(10);
        if (kind < 5 && !shapes.IsEmpty()) {
            Place(*shapes.GetAt(upTo(shapes.GetCount())),
                  Box(upTo(15000), upTo(lanes.GetTotalSize()), 400 + upTo(2500)));
        } else if (kind == 6 && lanes.GetLaneCount() > 3) {
            lanes.DeleteDepartment(lane);
        } else if (kind == 7) {
            // The first lane goes forward by two and any other back by one, so that each move
            // changes the order and makes a step.
            Edit([&] { lanes.MoveById(lane.GetId(), *lanes.IndexOf(lane) == 0 ? 2 : -1); });
        } else if (kind == 8) {
            Place(lane, lanes.MakeRect(0, 700 + upTo(900), 0, 1000 + upTo(3000)));
        } else {
            Edit([&] { lanes.InsertDepartment(upTo(5), std::to_string(step)); });
        }
        // One state for each step: states[n] is the chart after n edits, which the loops below
        // rely on when they count undos and redos.
        states.push_back(GetRecords(chart));
    }
    // The test comes before the decrement: with 81 states the body first sees 79, the state that
    // one Undo from the last one restores, and ends with 0.
    for (std::size_t step = states.size() - 1; step-- > 0;) {
        Undo();
        ASSERT_TRUE(GetRecords(chart) == states[step]) << "undo to " << step;
    }
    for (std::size_t step = 1; step < states.size(); ++step) {
        Redo();
        ASSERT_TRUE(GetRecords(chart) == states[step]) << "redo to " << step;
    }
}

TEST_P(LanesTest, HeadersBodiesAndEveryInnerDividerAreDrawn) {
    constexpr COLORREF kHeaderFill = RGB(200, 0, 0), kBodyFill = RGB(0, 200, 0), kDivider = RGB(0, 0, 200);
    Edit([&] {
        stock->SetAttributes({{Attribute::FillKind, FillKind::Solid}, {Attribute::FillColor, kHeaderFill}});
        stock->SetLaneFill({{Attribute::FillKind, FillKind::Solid}, {Attribute::FillColor, kBodyFill}});
        lanes.SetLaneDividerFormat({{Attribute::LineColor, kDivider}, {Attribute::LineWidth, 100}});
        lanes.SetHeaderFlags({LaneHeader::AtStart, LaneHeader::AtEnd});
    });
    // The last divider lies as far across as the lanes are long.
    const int length = lanes.GetLayout().length;
    Place(*stock, lanes.MakeRect(0, kHeader, kLane, length));

    const BitmapCanvas canvas{{700, 700}};
    CDrawInfo info{canvas, std::nullopt, 5};
    chart.Draw(info);
    const auto colorAt = [&](int along, int across) {
        return canvas.GetPixel(info.LPtoDP(lanes.MakePoint(along, across)));
    };
    EXPECT_EQ(colorAt(100, kLane + 200), kHeaderFill);
    EXPECT_EQ(colorAt(length - 100, kLane + 200), kHeaderFill);
    EXPECT_EQ(colorAt(8000, kLane + 200), kBodyFill);
    EXPECT_EQ(colorAt(8000, kLane), kDivider);
    EXPECT_EQ(colorAt(8000, length), kDivider);
}

TEST_P(LanesTest, TheNameStandsInTheMiddleOfItsHeader) {
    sales->Rename("H", false, true);
    const BitmapCanvas canvas{{300, 300}};
    CDrawInfo info{canvas, std::nullopt, 10};
    sales->Draw(info);

    const Rect header = info.LPtoDP(sales->GetHeaderBox());
    // Two pixels in from the edge, so that the header's border doesn't count as ink; the corner
    // pixel then gives the background.
    const Rect inside = header.Inflated(-2);
    const COLORREF background = canvas.GetPixel(inside.TopLeft());
    Rect ink;
    for (int y = inside.top; y < inside.bottom; ++y) {
        for (int x = inside.left; x < inside.right; ++x) {
            if (canvas.GetPixel({x, y}) != background)
                ink = ink.Union(Rect::FromSize({x, y}, {1, 1}));
        }
    }
    EXPECT_NEAR(ink.Center().x, header.Center().x, 1);
    EXPECT_NEAR(ink.Center().y, header.Center().y, 1);
}

TEST_P(LanesTest, RepeatedHeadersReserveABandOnPagesThatDoNotOverlap) {
    const Margins strip = lanes.IsHorizontal() ? Margins{.left = kHeader} : Margins{.top = kHeader};
    EXPECT_EQ(chart.GetDrawingMargins(), strip);
    lanes.SetPageOption(true);
    // The band moves from the drawing margins to the page margins only when both hold: the page
    // option is on and the pages don't overlap. In the cases checked here it is reserved in one
    // place, not in both.
    EXPECT_EQ(chart.GetPageMargins(), Margins{});
    chart.GetPageLayout().SetSetup({.overlapPages = false});
    EXPECT_EQ(chart.GetPageMargins(), strip);
    EXPECT_EQ(chart.GetDrawingMargins(), Margins{});
}

TEST_P(LanesTest, ASharedNameIsRenamedAsTheUserAnswers) {
    CChart& other = document.AddChart("Other");
    CChart& locked = document.AddChart("Locked");
    other.GetDepartments().AppendDepartment("Stock");
    locked.GetDepartments().AppendDepartment("Stock");
    locked.SetProtected(true);
    EXPECT_THAT(CollectDepartmentNames(document), ElementsAre("Sales", "Shipping", "Stock"));

    ScriptedUser user{Answer::Cancel};
    // The same name again asks nothing; the one message counted below comes from the next call,
    // which Cancel stops.
    stock->Rename("Stock", true, false);
    stock->Rename("Store", true, false);
    EXPECT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(stock->GetName(), "Stock");
    // A header typed over and then not renamed shows the name again.
    stock->GetTextArea(0)->SetText("Store");
    stock->Rename("Store", true, false);
    EXPECT_EQ(stock->GetTextArea(0)->GetText(), "Stock");
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        EventLog events;
        std::vector<std::string> previousNames;
        // Fires on the rename and again on its undo, each time with the name being given up:
        // "Stock", then "Store".
        events.On({ObjectMacroEvent::DepartmentOnRename, stock}, [&](const EventArguments& arguments, EventReply&) {
            previousNames.emplace_back(std::get<TextArgument>(arguments).text);
        });
        user.answer = answer;
        stock->Rename("Store", true, false);
        EXPECT_EQ(stock->GetText(), "Store");
        // Yes carries the rename to the other chart, No keeps it here; the protected chart is
        // passed over either way.
        EXPECT_THAT(GetNames(other), ElementsAre(answer == Answer::Yes ? "Store" : "Stock"));
        EXPECT_THAT(GetNames(locked), ElementsAre("Stock"));
        Undo();
        EXPECT_THAT(previousNames, ElementsAre("Stock", "Store"));
        EXPECT_THAT(GetNames(other), ElementsAre("Stock"));
        // Once the rename is undone, the header shows the name again.
        EXPECT_EQ(stock->GetTextArea(0)->GetText(), "Stock");
    }
}

TEST_P(LanesTest, ARenamedHeaderKeepsTheFormatsOfItsCharactersByPosition) {
    CRichText& header = *sales->GetTextArea(0);
    CFontStyle bold;
    // Everything is unset first, so that the formatter applies bold alone and leaves the other
    // font settings as they are.
    bold.MakeUnset();
    bold.bold = OnOff::On;
    CRTFormatter{header}.ApplyFontStyle(bold, {0, 2});
    const auto boldAt = [&](int position) {
        return header.GetFormatFontDesc(header.GetChars()[position].format).style.Has(FontEffect::Bold);
    };
    sales->Rename("Sales East", true, true);
    ASSERT_EQ(header.GetText(), "Sales East");
    // "Sa" stays bold; the other characters keep the plain format that stood at their place, or at the end.
    for (int position = 0; position < header.GetCharCount(); ++position) {
        EXPECT_EQ(boldAt(position), position < 2) << position;
    }
    Undo();
    EXPECT_EQ(header.GetText(), "Sales");
    EXPECT_TRUE(boldAt(0) && boldAt(1) && !boldAt(2));
}

using FirstLaneTest = ChartEditTest;

TEST_F(FirstLaneTest, ItTakesInWhatTheChartAlreadyHolds) {
    CShape &first = AddShape(Point{0, 0}), &second = AddShape(Point{3000, 4000});
    CLine& line = AddLine(first, second);
    const Bytes before = GetRecords(chart);
    CDepartments& lanes = chart.GetDepartments();
    Edit([&] { lanes.AppendDepartment("All"); });
    // The new header takes up the start of the lane, so the shapes already there shift by kHeader;
    // the lane then fits round the lower one with its margin.
    EXPECT_EQ(second.GetBounds().TopLeft(), (Point{kHeader + 3000, 4000}));
    EXPECT_EQ(lanes.GetTotalSize(), second.GetBounds().bottom + kMargin);
    EXPECT_EQ(line.GetFirstPoint(), first.GetPosition().MiddleOfSide(Side::Right));
    const Bytes after = GetRecords(chart);
    Undo();
    EXPECT_EQ(GetRecords(chart), before);
    Redo();
    EXPECT_EQ(GetRecords(chart), after);
}

using OlderSwimlanesTest = ChartEditTest;

TEST_F(OlderSwimlanesTest, TheSheetBecomesLanesAndItsHeaderShapesTheirHeaders) {
    CShape &step = AddShape(Point{3000, 1600}), &header = AddShape(Point{0, 1440});
    header.SetAttributes({{Attribute::FillColor, RGB(1, 2, 3)}});
    VARIANT yes{}, one{};
    yes.vt = VT_BOOL;
    yes.boolVal = VARIANT_TRUE;
    one.vt = VT_I2;
    one.iVal = 1;
    header.GetPropertyLists().GetList("VRNGrov.Swimlane")->SetValue("IsHeader", yes);
    header.GetPropertyLists().GetList("VRNGrov.Swimlane")->SetValue("DepartmentHeader", one);
    // Fetching the list by name creates it, so step has one that the conversion must remove.
    step.GetPropertyLists().GetList("VRNGrov.Swimlane");

    // The connections below refer to membership 7 through Carried(7). Its firstLane counts from 1,
    // so 2 means "B".
    const OlderSwimlanes older{
        .headerWidth = 320, .lanes = {{"A", 320}, {"B", 640}}, .memberships = {{7, {.firstLane = 2}}}};
    constexpr ObjectId kSheet = 999;
    const CAttachPair carried{CAttachPoint::Carried(7), {}};
    const StoredConnection connections[] = {{kSheet, step.GetId(), carried}, {kSheet, header.GetId(), carried}};
    CDepartments& lanes = chart.GetDepartments();
    ASSERT_TRUE(lanes.ReadOlderFormat(older));
    AssignShapesToOldLanes(chart, connections, chart.GetIdMap(), older);
    ConvertSwimlaneHeaderShapes(chart);

    // Old sizes grow by 4.5: 320 becomes 1440, both the header width and the end of A; 640 becomes
    // 2880, so B ends at 1440 + 2880 = 4320.
    EXPECT_EQ(lanes.GetAt(1)->GetHeaderBox(), (Rect{0, 1440, 1440, 4320}));
    EXPECT_EQ(lanes.GetAt(1)->GetAttributeValue(Attribute::FillColor), static_cast<int>(RGB(1, 2, 3)));
    EXPECT_THAT(ListOf(chart.GetEditLayer()), ElementsAre(&step));
    EXPECT_THAT(step.GetActiveDepartmentNames(), ElementsAre("B"));
    EXPECT_EQ(step.GetBounds().TopLeft(), (Point{3000, 1600}));
    EXPECT_TRUE(step.GetPropertyLists().IsEmpty());
}

TEST_F(OlderSwimlanesTest, TheWizardLinesLeaveTheScriptOnce) {
    const std::string wizard =
        "\t\tset events = Application.CreateObject(\"VRNGrov.SwimlaneWizard\")\r\n"
        "\t\tevents.LoadEventHandler(me)\r\n";
    const CEventScriptRef script = NewDocumentEventScript(document);
    document.GetSimulationData().SetEventScripts(script);
    script->GetItem().Set({}, "a" + wizard + "b" + wizard, {});
    RemoveSwimlaneWizardScript(document);
    // Only the first of the two copies is cut out, with its line breaks, so "a" and "b" close up.
    EXPECT_EQ(script->GetItem().GetScriptText(), "ab" + wizard);
}

}  // namespace
}  // namespace ledgrove
