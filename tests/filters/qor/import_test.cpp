// Whole Qor files, sound and damaged, and the objects that their records become.
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/model/labels/shape_label.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/objects/object_record_list.h"
#include "core/text/areas/text_areas.h"
#include "filters/qor/upgrade/version20/symbols.h"
#include "import_fixture.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/box_symbols.h"
#include "resources/app_ids.h"
#include "samples/charts/qor_process.h"

namespace ledgrove::qor {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

using QorImport = ImportFixture;

// Imports whole files and checks the objects, links, lines, symbols and shape classes that come
// out of their records. Most tests build one small file with the fixture's builder, import it and
// look objects up by their text; the first takes the finished sample and checks it again after
// saving. Others give the import damaged files, extreme lengths and labels that hang on each
// other, which must end in a message or in a usable chart. Where a chart sets kLanesTop, the
// expected heights are those of the file less that value.
void ExpectClaimProcess(const CChart& chart) {
    EXPECT_EQ(chart.GetName(), "Claim handling");
    ASSERT_EQ(chart.GetDepartments().GetLaneCount(), 3);
    EXPECT_THAT(ObjectsOf(chart, ObjectType::Shape), SizeIs(7));

    CShape& decision = *FindByText(chart, "Covered?").AsShape();
    EXPECT_EQ(decision.GetBounds(), Rect::FromSize({4000, 2280}, {1500, 840}));
    EXPECT_EQ(decision.GetDepartment()->GetName(), "Claims office");
    EXPECT_EQ(decision.GetRecordList().FindByName("Yes")->value, 80);
    // A step that reaches over two lanes must name both, from the top down.
    EXPECT_THAT(FindByText(chart, "Assess and agree the sum").AsShape()->GetActiveDepartmentNames(),
                ElementsAre("Claims office", "Finance"));
    EXPECT_TRUE(FindByText(chart, "Check the policy").GetNote());
    EXPECT_EQ(FindByText(chart, "Large claims go to an expert", ObjectType::TextBlock).AsTextBlock()->GetLabelHost(),
              &decision);

    const std::vector<CDiagramObject*> lines = ObjectsOf(chart, ObjectType::Line);
    ASSERT_THAT(lines, SizeIs(6));
    // The map sorts by label, so the check below does not depend on the order of the lines.
    std::map<std::string, std::string> destinations;
    for (const CDiagramObject* line : lines) {
        // Six lines are on the chart, and the two that leave the decision are the ones that carry
        // its outcomes.
        if (line->AsLine()->StartsAt(decision)) {
            destinations[line->AsLine()->GetLabelText().value_or("")] =
                line->AsLine()->GetConnectedObject(LineEnd::Destination)->GetText();
        }
    }
    EXPECT_THAT(destinations, ElementsAre(testing::Pair("No", "Receive a refusal"),
                                          testing::Pair("Yes", "Assess and agree the sum")));
}

TEST_F(QorImport, TheSampleBecomesAProcessMapThatSurvivesSaving) {
    document = Import(samples::BuildQorProcess());
    ASSERT_TRUE(document);
    ExpectClaimProcess(document->GetChart(0));
    // The reopened document is a temporary that lives until the end of this statement, so the
    // chart stays valid during the check.
    ExpectClaimProcess(SaveAndReopen(*document)->GetChart(0));
}

TEST_F(QorImport, ABadFileFailsWithOneMessageAndAGoodOneOpensAfterwards) {
    qor.AddChart("Process");
    const ItemKey item = qor.AddItem(qor.AddLane("Lane", 2000), "Step", {100, 100, 1100, 600});
    // Taken before the item is damaged below, as the builder has one state for all the files that
    // it gives.
    const Bytes good = qor.ToFile();
    // A version that is too old, one that is too new, and a file that lost its last 40 bytes.
    std::vector<Bytes> bad{qor.ToFile(13), qor.ToFile(24), Bytes{good.begin(), good.end() - 40}};
    // The handle points outside the heap, so the file looks whole until the text of the item is
    // read.
    qor.Item(item).Set(lane_item::kText, QorHandle{0x7FF00033});
    bad.push_back(qor.ToFile());

    for (const Bytes& file : bad) {
        EXPECT_FALSE(Import(file));
        // Emptying the list here means that each bad file must give exactly one message. A message
        // from the good file of one round would show up in the next.
        EXPECT_THAT(std::exchange(user.messages, {}),
                    ElementsAre(testing::Field(&UserMessage::id, IDS_CANNOT_READ_FILE)));
        EXPECT_TRUE(Import(good));
    }
}

TEST_F(QorImport, ExtremeLengthsAreSurvived) {
    // The largest and smallest numbers overflow as soon as anything is added to or taken from
    // them, and 0 gives lanes and items without any extent. Each value gets a chart of its own.
    for (const int extreme : {INT32_MAX, INT32_MIN, 0}) {
        qor.AddChart("Process " + std::to_string(extreme)).Set(chart_info::kLanesLeft, extreme);
        // With the largest number as left and top, the rectangle is also inside out, since its
        // right and bottom are 5.
        const ItemKey from = qor.AddItem(qor.AddLane("Lane", extreme), "From", {extreme, extreme, 5, 5});
        const ItemKey to = qor.AddItem(qor.AddLane("Other", extreme), "To", {0, 0, extreme, extreme});
        qor.AddOutcome(from, "Yes", 100, 0);
        qor.AddRoute(from, to, {extreme, extreme}, {100, 100, 100, 100});
        qor.AddGraphic({0, 0, extreme, extreme}, "Text");
    }
    ImportChart();
    EXPECT_EQ(document->GetChartCount(), 3);
}

TEST_F(QorImport, NotesThatStartWithAnAddressBecomeLinks) {
    // The address must open the note and keeps its capitals. It ends at the first space or at the
    // closing bracket, and a bracket that is never closed gives no link.
    const std::pair<const char*, const char*> cases[] = {{"HTTP://example.org/a and more", "HTTP://example.org/a"},
                                                         {"url(plan.txt) more", "plan.txt"},
                                                         {"URL(plan.txt", ""},
                                                         {"see http://example.org", ""}};
    qor.AddChart("Process");
    for (const auto& [note, address] : cases)
        qor.SetText(qor.Item(qor.AddItem(kExtraLane, note, {0, 0, 900, 900})), lane_item::kNote, note);
    const CChart& chart = ImportChart();
    // Items that all lie in the extra lane do not turn the lanes on.
    EXPECT_FALSE(chart.GetDepartments().IsEnabled());
    for (const auto& [note, address] : cases) {
        const CLink* link = FindByText(chart, note).GetFirstLink();
        EXPECT_EQ(link ? link->GetOwnName() : "", address);
    }
}

TEST_F(QorImport, AnItemKeepsItsNumberLabelAndLink) {
    const QorRecord format =
        AppendRecord(qor.document.heap, qor.document.GetInfo(), doc_info::kNumberFormats, number_format::kSize);
    format.Set(number_format::kLevelCount, 2);
    format.Set(number_format::kHasLevels, true);
    // The second level is written as a letter, so the levels 4 and 2 become "4" and "B". With the
    // separator and the suffix they read "4.B)".
    format.Set(number_format::kLevelFormats[1], true);
    format.Set(number_format::kSeparators[0], 1);
    format.Set(number_format::kHasSuffix, true);
    format.Set(number_format::kSuffix, qor.document.heap.StoreText(")"));

    qor.AddChart("Process");
    const QorRecord item = qor.Item(qor.AddItem(kExtraLane, "Step", {500, 500, 1500, 1000}));
    item.Set(lane_item::kNumberLevels[0], 4);
    item.Set(lane_item::kNumberLevels[1], 2);
    item.Set(lane_item::kHasLink, true);
    qor.SetText(item, lane_item::kLinkChart, "Details");
    // Kind -1 is the item's number. It is the one label that remains, as the next one is dropped.
    qor.Heap().Append(item, lane_item::kLabels).Set(label_item::kKind, -1);
    qor.Heap().Append(item, lane_item::kLabels).Set(label_item::kKind, 1);  // needs a component
    qor.AddChart("", ChartKind::Empty);
    qor.AddChart("Details");

    CShape& shape = *FindByText(ImportChart(), "Step").AsShape();
    EXPECT_EQ(shape.FormatNumber(), "4.B)");
    ASSERT_EQ(shape.GetNumberTextItems().GetCount(), 1);
    EXPECT_EQ(shape.GetNumberTextItem()->GetLabelPosition().FindPresetPosition(), LabelPreset::AboveCentre);
    // "Details" is the third chart of the file but the second of the document, because the empty
    // chart before it is left out.
    EXPECT_EQ(shape.GetFirstLink()->GetChartId(), document->GetChart(1).GetSequenceNumber());
}

TEST_F(QorImport, RoutesKeepTheirBendsAndOffPageBreaks) {
    qor.AddChart("Process").Set(chart_info::kLanesTop, 300);
    const int lane = qor.AddLane("Lane", 6000);
    const ItemKey from = qor.AddItem(lane, "From", {1000, 1000, 2000, 2000});
    const ItemKey to = qor.AddItem(lane, "To", {6000, 3000, 7000, 4000});
    // Starts at the right side of "From" and goes 700 across, 2000 down and 3300 across. Less the
    // 300 above the lanes, this gives (2000, 1500), (2700, 1500), (2700, 3500) and (6000, 3500),
    // the left side of "To".
    qor.AddRoute(from, to, {2000, 1800}, {700, 2000, 3300});
    const QorRecord broken = qor.AddRoute(from, to, {1500, 2300}, {0, 500});
    // The alternate route is the second half of a broken one. This one starts at 7500 and goes 500
    // back to 7000, the right side of "To", while the first half leaves "From" at the bottom.
    const QorRecord alternate = qor.Heap().NewRecord(broken, route_record::kAlternate, alternate_route::kSize);
    SetPoint(alternate, alternate_route::kStart, {7500, 3800});
    SetPoint(alternate, alternate_route::kEnd, {7000, 3800});
    qor.Heap().Append(alternate, alternate_route::kMoves).Set(route_record::kMoveEntry, -500);
    alternate.Set(alternate_route::kRouteOption, true);

    const std::vector<CDiagramObject*> lines = ObjectsOf(ImportChart(), ObjectType::Line);
    ASSERT_THAT(lines, SizeIs(2));
    // The lines are told apart by their mark, so their order does not matter.
    const auto marked = std::ranges::find_if(lines, [](const auto* line) { return line->AsLine()->IsOffPageMarked(); });
    ASSERT_NE(marked, lines.end());
    EXPECT_EQ((*marked)->AsLine()->GetEndSide(LineEnd::Source), Side::Bottom);
    EXPECT_EQ((*marked)->AsLine()->GetEndSide(LineEnd::Destination), Side::Right);
    // There are exactly two lines, so the one that is not marked is the other.
    const CLine& bent = *lines[marked == lines.begin() ? 1 : 0]->AsLine();
    EXPECT_EQ(bent.GetRoutingStyle(), RoutingStyle::RightAngleEdited);
    EXPECT_THAT(bent.GetPoints(),
                ElementsAre(Point{2000, 1500}, Point{2700, 1500}, Point{2700, 3500}, Point{6000, 3500}));
}

TEST_F(QorImport, BreaksInARouteAreNoPointsOfItsLine) {
    qor.AddChart("Process").Set(chart_info::kOffPageEnabled, 1);
    const int lane = qor.AddLane("Lane", 6000);
    const ItemKey from = qor.AddItem(lane, "From", {1000, 1000, 2000, 2000});
    const ItemKey to = qor.AddItem(lane, "To", {6000, 3000, 7000, 4000});
    // The pair 0x7FFF and -0x7FFF marks a break and is no length. It takes up one move down and
    // one across, so 2000 is still a move down and 3300 one across, as if the pair were not there.
    qor.AddRoute(from, to, {2000, 1500}, {700, 0x7FFF, -0x7FFF, 2000, 3300});
    // Here the break ends the list, and the route goes on in its alternate.
    const QorRecord broken = qor.AddRoute(from, to, {2000, 1200}, {300, 400, 500, 0x7FFF, -0x7FFF});
    const QorRecord alternate = qor.Heap().NewRecord(broken, route_record::kAlternate, alternate_route::kSize);
    SetPoint(alternate, alternate_route::kStart, {7500, 3500});
    SetPoint(alternate, alternate_route::kEnd, {7000, 3500});
    qor.Heap().Append(alternate, alternate_route::kMoves).Set(route_record::kMoveEntry, -500);
    alternate.Set(alternate_route::kRouteOption, true);
    alternate.Set(alternate_route::kHoldStart, true);

    const std::vector<CDiagramObject*> lines = ObjectsOf(ImportChart(), ObjectType::Line);
    ASSERT_THAT(lines, SizeIs(2));
    for (const CDiagramObject* line : lines) {
        for (const Point point : line->AsLine()->GetPoints())
            EXPECT_LT(std::max(point.x, point.y), 10000);
    }
}

TEST_F(QorImport, FiguresLieWhereTheyWereDrawnAndBehindInRecordOrder) {
    qor.AddChart("Process").Set(chart_info::kLanesTop, 100);
    qor.AddItem(kExtraLane, "Step", {0, 0, 900, 900});
    const auto addFigure = [&](int kind) {
        // The frame and the two points differ on purpose, to show which of them a figure uses.
        const QorRecord graphic = qor.AddGraphic({2000, 2100, 3000, 2600});
        graphic.Set(graphic_record::kKind, 3);
        graphic.Set(graphic_record::kInFront, false);
        const QorRecord figure = qor.Heap().NewRecord(graphic, graphic_record::kData, figure_record::kSize);
        figure.Set(figure_record::kKind, kind);
        SetPoint(figure, figure_record::kFirstPoint, {100, 300});
        SetPoint(figure, figure_record::kSecondPoint, {300, 600});
    };
    // One of these kinds gives no object: four figures and the item make four objects below.
    for (const int kind : {4, 9, 5, 2})
        addFigure(kind);

    const std::vector<CDiagramObject*> objects = ListOf(ImportChart().GetEditLayer());
    ASSERT_THAT(objects, SizeIs(4));
    EXPECT_EQ(objects[0]->GetSymbol()->GetType(), SymbolType::Ellipse);
    // The ellipse fills the frame of its graphic and ignores the points.
    EXPECT_EQ(objects[0]->GetBounds(), (Rect{2000, 2000, 3000, 2500}));
    // The arc is a quarter of an ellipse, so the box of the whole one is twice as large as the 200
    // by 300 between the points. It reaches left to -100 and down to 800, and the visible quarter
    // is the upper right one.
    EXPECT_EQ(dynamic_cast<const CSymArc&>(*objects[1]->GetSymbol()).GetBox(), (Rect{-100, 200, 300, 800}));
    EXPECT_EQ(objects[1]->GetBounds(), (Rect{100, 200, 300, 500}));
    EXPECT_EQ(objects[2]->GetText(), "Step");
    // The line runs between the points themselves, moved up by 100. It is last in the list, in
    // front of the step, although its record asks for the back.
    EXPECT_THAT(objects[3]->AsLine()->GetPoints(), ElementsAre(Point{100, 200}, Point{300, 500}));
}

TEST_F(QorImport, APolygonIsClosedWhenItIsFilledOrEndsWhereItStarts) {
    const std::int16_t transparent = qor.AddFormat();
    qor.Format(transparent).Set(format_entry::kTransparent, true);
    qor.AddChart("Process").Set(chart_info::kLanesTop, 100);
    const std::vector<Point> triangle{{1000, 1100}, {2000, 1100}, {1500, 2100}};
    const std::vector<Point> loop{{1000, 1100}, {2000, 1100}, {1500, 2100}, {1000, 1100}};
    // The open triangle stays open only with the transparent format. Format 0 fills it and so
    // closes it, and the loop is closed by its own last point.
    const std::tuple<std::vector<Point>, std::int16_t, bool> cases[] = {
        {triangle, transparent, false}, {triangle, 0, true}, {loop, transparent, true}};
    for (const auto& [points, format, closed] : cases) {
        // The frame is far too small on purpose: the bounds must come from the points.
        const QorRecord graphic = qor.AddGraphic({0, 0, 10, 10});
        graphic.Set(graphic_record::kKind, 3);
        graphic.Set(graphic_record::kFormat, format);
        const QorRecord figure = qor.Heap().NewRecord(graphic, graphic_record::kData, figure_record::kSize);
        figure.Set(figure_record::kKind, 6);
        for (const Point point : points)
            SetPoint(qor.Heap().Append(figure, figure_record::kPoints), figure_record::kPointEntry, point);
    }

    const std::vector<CDiagramObject*> blocks = ObjectsOf(ImportChart(), ObjectType::TextBlock);
    ASSERT_THAT(blocks, SizeIs(3));
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        EXPECT_EQ(blocks[index]->GetSymbol()->IsClosed(), std::get<bool>(cases[index])) << index;
        EXPECT_EQ(blocks[index]->GetBounds(), (Rect{1000, 1000, 2000, 2000})) << index;
    }
}

TEST_F(QorImport, StoredMetafilesBecomePicturesAndSymbols) {
    MetafileDC dc;
    ::SetWindowExtEx(dc, 100, 100, nullptr);
    ::Ellipse(dc, 0, 0, 100, 100);
    const GdiMetafile metafile = dc.Close();
    // The first call has no buffer and answers the size, the second copies the bits.
    Bytes bits(::GetMetaFileBitsEx(metafile, 0, nullptr));
    ::GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());

    qor.AddChart("Process");
    const QorRecord picture = qor.AddGraphic({2000, 500, 3000, 1500});
    picture.Set(graphic_record::kKind, 1);
    picture.Set(graphic_record::kAttachment, qor.AddAttachment(bits));
    qor.AddSymbol().Set(symbol_entry::kAttachment, qor.AddAttachment(bits));
    // 29 is the first symbol added to those that the builder brings along, and 30 the one after
    // it.
    qor.AddItem(kExtraLane, "Round", {0, 0, 1000, 1000}, 29);
    // This one lists its ellipse as a filled figure, which takes the item's format.
    const QorRecord listing = qor.AddSymbol();
    listing.Set(symbol_entry::kAttachment, qor.AddAttachment(bits));
    const std::vector<std::int32_t> filled = QorListFilledShapeRecords(bits);
    // The count written to the symbol below is 1, so the list must hold exactly one number.
    ASSERT_EQ(filled.size(), 1u);
    ByteWriter numbers;
    numbers.WriteElements<std::int32_t>(filled);
    listing.Set(symbol_entry::kFilledRecords.count, 1);
    listing.Set(symbol_entry::kFilledRecords.entries, qor.document.heap.Store(numbers.GetBytes()));
    qor.AddItem(kExtraLane, "Filled", {0, 0, 1000, 1000}, 30);

    const CChart& chart = ImportChart();
    EXPECT_EQ(ObjectsOf(chart, ObjectType::TextBlock).at(0)->GetSymbol()->GetType(), SymbolType::Metafile);
    const CDiagramObject& round = FindByText(chart, "Round");
    EXPECT_TRUE(round.GetSymbol()->HitTest({500, 500}, round.GetPosition(), 0));
    // The corner lies inside the item's frame but outside the ellipse, so a plain box would fail
    // here.
    EXPECT_FALSE(round.GetSymbol()->HitTest({50, 50}, round.GetPosition(), 0));
    // Without a list of filled figures the symbol keeps the colours of its metafile, and the
    // item's format must not change them.
    EXPECT_EQ(round.GetSymbol()->GetProtection(), (Flags{Protection::Fill, Protection::Line}));
    EXPECT_TRUE(FindByText(chart, "Filled").GetSymbol()->GetProtection().IsEmpty());
}

TEST_F(QorImport, ALabelOfARouteStaysWhereItIsAndPointsAtIt) {
    qor.AddChart("Process");
    const ItemKey from = qor.AddItem(kExtraLane, "From", {0, 1000, 1000, 2000});
    qor.AddRoute(from, qor.AddItem(kExtraLane, "To", {5000, 1000, 6000, 2000}), {1000, 1500}, {4000});
    const QorRecord label = qor.AddGraphic({2000, 200, 3000, 600}, "By post");
    // Host kind 3 is a route. No index is set, so it is the first one, which runs from 1000 to
    // 5000 at a height of 1500 and so passes through the attach position.
    label.Set(graphic_record::kHostKind, 3);
    SetPoint(label, graphic_record::kAttachPosition, {3000, 1500});

    const CTextBlock& text = *FindByText(ImportChart(), "By post", ObjectType::TextBlock).AsTextBlock();
    EXPECT_EQ(text.GetHostAttachPoint(), (Point{3000, 1500}));
    EXPECT_EQ(text.GetBounds(), (Rect{2000, 200, 3000, 600}));
}

TEST_F(QorImport, LabelsThatHangOnEachOtherAreAttachedOneWayOnly) {
    qor.AddChart("Process");
    // The first graphic, "A", hangs on index 1 and the second, "B", on index 0, which makes a
    // circle. The first record wins: "A" is attached without being moved, and "B" stays free, as
    // following both would never end.
    for (const std::int16_t host : {1, 0}) {
        const QorRecord graphic = qor.AddGraphic(Rect::FromSize({host * 3000, 500}, {1000, 500}), host ? "A" : "B");
        graphic.Set(graphic_record::kHostKind, 4);
        graphic.Set(graphic_record::kHostIndex, host);
    }
    const CChart& chart = ImportChart();
    const CDiagramObject& attached = FindByText(chart, "A", ObjectType::TextBlock);
    EXPECT_TRUE(attached.IsAttached());
    EXPECT_EQ(attached.GetBounds(), (Rect{3000, 500, 4000, 1000}));
    EXPECT_FALSE(FindByText(chart, "B", ObjectType::TextBlock).IsAttached());
}

TEST_F(QorImport, TemplatesAndSymbolsMakeTheShapeLibrary) {
    const QorRecord arrow = qor.document.heap.Entries(qor.document.GetInfo(), doc_info::kSymbols)[18];
    // Moves the upper connect point from the edge down to 250; the other three stay on the edges.
    arrow.Set(symbol_entry::kConnectTop, 250);
    arrow.Set(symbol_entry::kHorizontalInset, 100);
    // The shift is added on the left and taken off on the right, so an inset of 100 becomes 120
    // and 80.
    arrow.Set(symbol_entry::kHorizontalShift, 20);
    const QorRecord damaged = qor.AddSymbol();
    damaged.Set(symbol_entry::kPicture, qor.document.heap.StoreText("no metafile"));
    // The length of the text without its closing zero. The size is right, so the import has to
    // notice that the content is no metafile.
    damaged.Set(symbol_entry::kPictureSize, 11);
    qor.AddTemplate("Move", 18);
    qor.AddTemplate("Choose", 18).Set(template_entry::kItemKind, 1);
    qor.AddChart("Process");
    qor.AddItem(kExtraLane, "Arrow", {0, 0, 900, 900}, 18);
    qor.AddItem(kExtraLane, "Damaged", {0, 0, 900, 900}, 29);

    const CChart& chart = ImportChart();
    const auto entries = chart.GetShapeClassList().GetEntries();
    ASSERT_THAT(entries, SizeIs(3));
    const CShapeClass& move = entries[0]->GetShapeClass();
    // Both templates use symbol 18, and the item takes the class of the first.
    EXPECT_EQ(FindByText(chart, "Arrow").AsShape()->GetShapeClass(), &move);
    EXPECT_THAT(move.GetConnectPoints(),
                ElementsAre(Point{0, 500}, Point{1000, 500}, Point{500, 250}, Point{500, 1000}));
    EXPECT_EQ(move.GetTextAreas().GetInsets(), (TextInsets{120, 0, 80, 0}));
    // Item kind 1 makes the second template a decision, which brings the outcomes "No" and "Yes"
    // along.
    ASSERT_EQ(entries[1]->GetRecordCount(), 2);
    EXPECT_EQ(entries[1]->GetRecord(0)->name, "No");
    EXPECT_EQ(entries[1]->GetRecord(1)->name, "Yes");
    // A symbol whose picture cannot be read becomes a rectangle, and the item is kept.
    EXPECT_EQ(FindByText(chart, "Damaged").GetSymbol()->GetType(), SymbolType::Rectangle);
}

}  // namespace
}  // namespace ledgrove::qor
