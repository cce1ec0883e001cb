// Imports files that were built by hand.
#include <gmock/gmock.h>

#include "core/model/page/page_layout.h"
#include "core/text/model/rich_text.h"
#include "drawing_builder.h"
#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/symbols/group_symbol.h"
#include "platform/graphics/symbols/picture_symbols.h"
#include "support/core/chart_test.h"

namespace ledgrove::qdw {
namespace {

using testing::ElementsAre;

// The builder is a protected base, so a test calls Add and its helpers directly to pile up
// records. Coordinates in the records come out three times as large in the document: a box at 100,
// 100, 300, 200 has the bounds 300, 300, 900, 600.
class QdwImport : public testing::Test, protected DrawingBuilder {
protected:
    std::vector<CDiagramObject*> Import() {
        // The fixture keeps the document alive while a test uses the pointers returned here. A
        // second call replaces it, so pointers from an earlier call must not be used afterwards.
        document = ImportBytes(GetBytes());
        return ObjectsOf(*document);
    }

    void AddBitmap(Size size, Word bitsPerPixel, Word planes, Word bytesPerRow) {
        // This adds just the object that places the bitmap, in a frame that is the same for all of
        // them. The pixels, and a color table where there is one, are records that the test has to
        // add right after it.
        ObjectRecord record = Object(ObjectKind::Bitmap, {100, 100, 300, 200});
        record.Set(R::kPixelsAcross, size.cx);
        record.Set(R::kPixelsDown, size.cy);
        record.Set(R::kBitsPerPixel, bitsPerPixel);
        record.Set(R::kPlanes, planes);
        record.Set(R::kBytesPerRow, bytesPerRow);
        Add(record);
    }

    std::unique_ptr<CGrovDoc> document;
};

TEST_F(QdwImport, PagesAndLayers) {
    Add(RecordId::Units, Pack<Word>(0));
    Add(RecordId::PageSize, Pack<Word, Word, Word, Word, Word, Word>(4000, 3000, 100, 200, 300, 400));
    Add(RecordId::PageArrangement, Pack<Long, Word, Word>(0, 9, 0));
    Add(RecordId::Page, Pack<Long>(0));
    // A box lands on the layer whose records precede it, so the second box of this loop is on
    // layer 1.
    for (const Word layer : {0, 1}) {
        Add(RecordId::Layer, Pack<Word, Word>(layer, 1));
        Add(RecordId::LayerName, AsBytes(layer == 0 ? "Base" : "Notes"));
        // A name of 201 bytes is ignored, and the layer keeps the name it was given just before.
        Add(RecordId::LayerName, Bytes(201, 'x'));
        // The two flags are opposite on each layer: layer 0 is visible and unlocked, layer 1
        // hidden and locked. Reading one flag as the other would therefore show on both.
        Add(RecordId::LayerVisible, Pack<Word>(1 - layer));
        Add(RecordId::LayerLocked, Pack<Word>(layer));
        Add(Box({0, 0, 100, 100}));
    }
    // Page 0xFFFFFFFF makes no chart, so together with page 0 there are three. A name comes from
    // the page number plus one and not from the chart's index: page 3 is chart 2 but is called
    // "Page 4".
    for (const Long page : {1u, 0xFFFFFFFFu, 3u})
        Add(RecordId::Page, Pack(page));
    EXPECT_EQ(Import()[1]->GetLayerIndex(), 1);

    ASSERT_EQ(document->GetChartCount(), 3);
    const CChart& first = document->GetChart(0);
    EXPECT_EQ(first.GetName() + document->GetChart(2).GetName(), "Page 1Page 4");
    EXPECT_EQ(first.GetLayer(0)->GetProperties(), (LayerProperties{"Base"}));
    EXPECT_EQ(first.GetLayer(1)->GetProperties(), (LayerProperties{"Notes", true, false}));
    // The current layer is the first one, although the records of the second were read last.
    EXPECT_EQ(first.GetCurrentLayerIndex(), 0);
    EXPECT_EQ(first.GetPageLayout().GetSetup().paper, (Size{6600, 5400}));
    EXPECT_EQ(first.GetPageLayout().GetSetup().margins.bottom, 1200);
    EXPECT_EQ(document->GetChart(1).GetPageLayout().GetSetup().paper, (Size{6600, 10800}));
    EXPECT_FALSE(document->GetUndoManager().CanUndo());
}

// Rotation is in tenths of a degree. A quarter turn (900) leaves an ellipse an ellipse, while a
// slanted one (450) becomes a shape with its own curved geometry.
TEST_F(QdwImport, BoxesKeepTheirKindUnlessTheyAreSlanted) {
    Add(Box({100, 100, 300, 200}));
    Add(Box({500, 700, 700, 800}));
    Add(Box({100, 100, 300, 200}, ObjectKind::Ellipse, 900));
    ObjectRecord rounded = Box({0, 0, 200, 200}, ObjectKind::RoundedRectangle);
    rounded.Set(R::kCornerSize, 40);
    Add(rounded);
    Add(Box({1000, 1000, 1100, 1100}, ObjectKind::Rectangle, 450));
    Add(Box({1000, 1000, 1100, 1100}, ObjectKind::Ellipse, 450));
    // Neither this unplaced object nor the kind 12 below makes an object, so eight records give
    // six objects.
    Add(RecordId::UnplacedObject, Box({0, 0, 9, 9}).GetBytes());
    Add(Box({0, 0, 9, 9}, ObjectKind{12}));

    const auto objects = Import();
    ASSERT_EQ(objects.size(), 6u);
    EXPECT_EQ(objects[1]->GetBounds(), (Rect{1500, 2100, 2100, 2400}));
    // Two upright boxes of the same kind share one shape class wherever they stand.
    EXPECT_EQ(objects[0]->AsShape()->GetShapeClass(), objects[1]->AsShape()->GetShapeClass());
    EXPECT_EQ(objects[2]->GetPosition(), (CPosition2D{300, 300, 600, 300}));
    EXPECT_EQ(objects[2]->GetSymbol()->GetType(), SymbolType::Ellipse);
    // The corner size of 40 scales to 120, and the rounding is half of that.
    EXPECT_EQ(objects[3]->GetSymbol()->GetRounding(objects[3]->GetPosition()), 60);
    // The turn is counterclockwise about the top left corner, not the centre. The square has sides
    // of 300 from 3000, 3000, so its diagonal of about 424 runs to the right of that corner, and
    // the other two corners lie about 212 above and below it. That gives 3000 to 3423 across and
    // 2787 to 3213 down.
    EXPECT_EQ(objects[4]->GetBounds(), (Rect{3000, 2787, 3423, 3213}));
    EXPECT_TRUE(objects[5]->GetSymbol()->GetNativeGeometry()[0].IsCurve());
}

TEST_F(QdwImport, FillsPensAndEffects) {
    const auto addFilled = [&](std::uint8_t style, std::int16_t rotation = 0) {
        ObjectRecord record = Box({0, 0, 100, 100}, ObjectKind::Rectangle, rotation);
        record.Set(R::kFillStyle, style);
        record.Set(R::kFillColor, RGB(1, 2, 3));
        // The upper four bits of the pen style are set to show that they are ignored: the line
        // style read back is plain PS_DOT.
        record.Set(R::kPenStyle, 0xF0 | PS_DOT);
        // A diagonal pen is as wide as the diagonal of its width and height: 12 and 16 give 20,
        // which scales to 60.
        record.Set(R::kPenWidth, 12);
        record.Set(R::kPenHeight, 16);
        record.Set(R::kPenIsDiagonal, 1);
        Add(record);
    };
    addFilled(0x41);
    // This record follows the first box, which still comes out solid. Its values turn up on the
    // last box, the one followed by the effect record: 30 and 40 unchanged, and 100 as 1000.
    Add(RecordId::Gradient, Bytes{1, 2, 30, 40, 100, 0});
    // The top two bits of a style choose the sort of fill: 00 none, 01 solid, 10 a pattern, 11 a
    // hatch. In 0x85 the low bits give pattern 5. 0x47 has the bits of a solid fill, but its low
    // bits of 7 make it a gradient.
    for (const std::uint8_t style : {0x00, 0x85, 0xC6, 0x47})
        addFilled(style);
    addFilled(0x41, 900);
    Add(RecordId::Effect, Pack<std::uint8_t, std::uint8_t, Word, Long, Long>(1, 2, 0, 19, RGB(9, 9, 9)));

    const auto objects = Import();
    std::vector<CSymFill> fills;
    for (const CDiagramObject* object : objects)
        fills.push_back(FillBundleFromAttrSet(object->GetSymbol()->GetAttributes()));
    EXPECT_THAT(fills, ElementsAre(CSymFill{FillKind::Solid}, CSymFill{FillKind::None}, CSymFill{FillKind::Pattern, 5},
                                   CSymFill{FillKind::Hatch, 0}, CSymFill{FillKind::Gradient},
                                   CSymFill{FillKind::Gradient, 0, {GradientKind::Square, 30, 40, 1000}}));
    const auto attribute = [&](Attribute id) { return objects.back()->GetAttributeValue(id); };
    EXPECT_EQ(attribute(Attribute::FillColor), RGB(1, 2, 3));
    EXPECT_EQ(attribute(Attribute::LineStyle), PS_DOT);
    EXPECT_EQ(attribute(Attribute::LineWidth), 60);
    EXPECT_EQ(attribute(Attribute::ShadowKind), 2);
    EXPECT_EQ(attribute(Attribute::ShadowOffset), 3);
}

TEST_F(QdwImport, OpenFiguresBecomeLinesAndTablesConnectThem) {
    AddPath(ObjectKind::Polyline, {{500, 150}, {350, 150}, {350, 190}, {200, 190}}, 0x32);
    // Object numbers count from 0 in file order and include lines, so 1 and 2 are the two boxes
    // added below. The ends can be joined only once the objects after the line are known.
    AddEnds(1, 2);
    Add(Box({100, 100, 200, 200}));
    Add(Box({500, 100, 600, 200}));
    AddPath(ObjectKind::Polyline, {{200, 150}, {500, 190}});
    // A pair of ends with one that names no object attaches neither. The same goes for 99 below, a
    // number that no object has, although 1 is a box in both pairs.
    AddEnds(1, kNoObjectNumber);
    AddPath(ObjectKind::OpenSmoothCurve, {{0, 0}, {50, 90}, {100, 0}});
    AddEnds(1, 99);
    ObjectRecord arc = Object(ObjectKind::Arc, {100, 100, 300, 300});
    arc.Set(R::kArcBox, {0, 0, 200, 200});
    arc.Set(R::kArcStart, {200, 100});
    arc.Set(R::kArcEnd, {100, 0});
    Add(arc);

    const auto objects = Import();
    const CLine& reversed = *objects[0]->AsLine();
    EXPECT_EQ(reversed.GetRoutingStyle(), RoutingStyle::RightAngle);
    // The table lists objects 1 and 2, but the path starts at the left edge of box 2 and finishes
    // at the right edge of box 1. The line follows its points, so its source is box 2.
    EXPECT_TRUE(reversed.StartsAt(*objects[2]) && reversed.EndsAt(*objects[1]));
    EXPECT_EQ(reversed.GetEndSide(LineEnd::Source), Side::Left);
    EXPECT_EQ(reversed.GetLastPoint(), (Point{600, 570}));
    EXPECT_EQ(reversed.GetAttributeValue(Attribute::SourceArrowStyle), 1);
    EXPECT_EQ(reversed.GetAttributeValue(Attribute::DestArrowStyle), 3);
    EXPECT_EQ(objects[3]->AsLine()->GetRoutingStyle(), RoutingStyle::Direct);
    EXPECT_EQ(objects[4]->AsLine()->GetRoutingStyle(), RoutingStyle::Curved);
    EXPECT_FALSE(objects[3]->IsAttached() || objects[4]->IsAttached());
    // Arc points are relative to the object's corner, and the bounds are those of the drawn
    // quarter, not of the whole circle. From 200, 100 to 100, 0 the arc covers 100 to 200 across
    // and 0 to 100 down; adding 100 and scaling by three gives 600, 300, 900, 600.
    EXPECT_EQ(objects[5]->GetBounds(), (Rect{600, 300, 900, 600}));
}

TEST_F(QdwImport, TextsGoToShapesLinesOrBlocksAndLabelsTakeNoNumber) {
    // The number of the font is in the first byte and its face name begins at byte 19.
    Bytes font(51);
    font[0] = 1;
    std::ranges::copy(AsBytes("Courier New"), font.begin() + 19);
    Add(RecordId::Font, font);
    Add(Box({100, 100, 400, 300}));
    AnnounceLabel();
    Bytes mixed = Characters("c");
    // The bytes from here up to the 'd' change the format in the middle of a paragraph and add no
    // characters to the text.
    mixed.insert(mixed.end(), {1, 6, 0, 1, kStyleBold | kStyleUnderline, 80, 0, 160, 0, 4, 99, 0});
    mixed.insert(mixed.end(), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 0, 'd'});
    AddText({100, 100, 400, 300}, {Characters("ab"), mixed});
    // This text was not announced as a label, so it becomes an object of its own. It stays on one
    // line although its frame is only 10 wide.
    AddText({100, 500, 110, 600}, {Characters("Wider than its frame")});
    Add(Box({900, 100, 1000, 300}));
    AddPath(ObjectKind::Polyline, {{400, 200}, {900, 200}});
    // Number 2 is the box at 900: the label inside the first box was not counted, while the text
    // block was, as number 1. Had the label taken a number, 2 would be the text block.
    AddEnds(0, 2);
    AnnounceLabel();
    AddText({}, {Characters("Yes")});

    const auto objects = Import();
    ASSERT_EQ(objects.size(), 5u);
    const CRichText& text = *objects[0]->GetTextArea(0);
    EXPECT_EQ(text.GetText(), "ab\rcd");
    // Paragraphs are joined by a carriage return at index 2, so index 3 is the 'c' before the
    // format change and index 4 the 'd' after it.
    const CFontDesc first = text.GetFormatFontDesc(text.GetFormatAt(3));
    const CFontDesc last = text.GetFormatFontDesc(text.GetFormatAt(4));
    EXPECT_EQ(std::tuple(first.face, first.size, first.style.ToBits()), std::tuple("Courier New", 1200, 0u));
    EXPECT_EQ(std::tuple(last.size, last.style.ToBits()), std::tuple(2400, 5u));
    EXPECT_EQ(objects[1]->GetTextArea(0)->GetLines().GetCount(), 1);
    EXPECT_TRUE(objects[3]->AsLine()->EndsAt(*objects[2]));
    EXPECT_EQ(objects[3]->AsLine()->GetAttachedTextString(0), "Yes");
    // The label of a line is both the line's attached text and the last object of the list. Its
    // empty frame does not make it wrap.
    EXPECT_EQ(objects[4]->GetTextArea(0)->GetLines().GetCount(), 1);
}

TEST_F(QdwImport, ALabelIsPlacedByItsLinesBoxUnlessThatIsAwayFromTheLine) {
    Add(Box({100, 100, 400, 300}));
    Add(Box({1400, 100, 1700, 300}));
    Add(Box({1400, 1200, 1700, 1400}));
    AddPath(ObjectKind::Polyline, {{400, 200}, {1400, 200}});
    AddEnds(0, 1);
    AnnounceLabel();
    // The line's box has its centre at 900, 200, which is on the line. The label goes there, to
    // 2700, 600, and not to the centre of its own frame at 480, 130.
    AddText({420, 80, 540, 180}, {Characters("Yes")});
    AddPath(ObjectKind::Polyline, {{250, 300}, {250, 1300}, {1400, 1300}});
    AddEnds(0, 2);
    AnnounceLabel();
    // The box around this bent line has its centre at 825, 800, far from both segments. The label
    // therefore keeps its own frame, whose centre of 330, 370 scales to 990, 1110.
    AddText({270, 320, 390, 420}, {Characters("No")});
    // The top of this line's box is the edge of the shape that it ends at.
    AddPath(ObjectKind::Polyline, {{1550, 1200}, {1550, 300}});
    AddEnds(2, 1);
    AnnounceLabel();
    AddText({1570, 1080, 1690, 1180}, {Characters("Up")}, kAlignCenter, kAlignBottom);

    const auto objects = Import();
    ASSERT_EQ(objects.size(), 9u);
    for (const auto& [index, expected] : {std::pair{4, Point{2700, 600}}, {6, {990, 1110}}, {8, {4890, 3390}}}) {
        const Point centre = objects[index]->GetBounds().Center();
        // The tolerance of 30 is 10 units of the file.
        EXPECT_NEAR(centre.x, expected.x, 30) << index;
        EXPECT_NEAR(centre.y, expected.y, 30) << index;
    }
}

// A label hangs where it was read, beside its line or by the side that touches an end, so that the line laid out again
// as a shape at its other end moves, or as it moves itself, leaves it there.
TEST_F(QdwImport, ALabelStaysWhereItWasReadAsItsLineIsLaidOutAgain) {
    Add(Box({100, 100, 400, 300}));
    Add(Box({1400, 100, 1700, 300}));
    Add(Box({100, 600, 400, 800}));
    Add(Box({1400, 1600, 1700, 1800}));
    AddPath(ObjectKind::Polyline, {{400, 200}, {1400, 200}});
    AddEnds(0, 1);
    AnnounceLabel();
    // By the line's box: on the line at its destination, touching it from above.
    AddText({1200, 80, 1380, 180}, {Characters("Yes")}, kAlignRight, kAlignBottom);
    AddPath(ObjectKind::Polyline, {{250, 800}, {250, 1700}, {1400, 1700}});
    AddEnds(2, 3);
    AnnounceLabel();
    // Beside the upright segment, near the source.
    AddText({270, 950, 390, 1050}, {Characters("No")});
    // Beyond the end, touching it, as the cause at a bone's tail.
    AddPath(ObjectKind::Polyline, {{400, 2100}, {900, 2100}});
    AnnounceLabel();
    AddText({900, 2050, 1030, 2150}, {Characters("Tail")}, 0);

    const auto objects = Import();
    ASSERT_EQ(objects.size(), 10u);
    const CDiagramObject& yes = *objects[5];
    const CDiagramObject& no = *objects[7];
    ASSERT_EQ(yes.GetText(), "Yes");
    ASSERT_EQ(no.GetText(), "No");
    // The bounds are copied before anything moves, because yes and no refer to the live objects.
    const Rect yesWasRead = yes.GetBounds();
    const Rect noWasRead = no.GetBounds();
    // Each move shifts the shape at the end of the line that is farther from the label: "Yes" sits
    // near the destination of its line, "No" near the source.
    MoveObject(*objects[0], -600, 0);
    MoveObject(*objects[3], 600, 300);
    EXPECT_EQ(yes.GetBounds(), yesWasRead);
    EXPECT_EQ(no.GetBounds(), noWasRead);
    // Shows that the line really was laid out again; without this, labels that stayed put would
    // prove nothing.
    EXPECT_EQ(objects[4]->AsLine()->GetFirstPoint().x, objects[0]->GetBounds().right);

    const CDiagramObject& tail = *objects[9];
    ASSERT_EQ(tail.GetText(), "Tail");
    const Rect tailWasRead = tail.GetBounds();
    EXPECT_EQ(tailWasRead.left, objects[8]->AsLine()->GetLastPoint().x);
    // This line has no shapes at its ends, so it moves as a whole, and the label touching its end
    // goes with it.
    MoveObject(*objects[8], 300, 0);
    EXPECT_EQ(tail.GetBounds(), tailWasRead.Translated({300, 0}));
}

TEST_F(QdwImport, AGroupIsOneShapeUnlessItHoldsConnections) {
    // The members span 400 by 200 in coordinates of their own and are fitted into the group's
    // frame of 200 by 100, so they shrink to half.
    AddGroup(2, {1000, 1000, 1200, 1100}, {200, 100});
    Add(Box({0, 0, 100, 200}));
    Add(Box({300, 0, 400, 200}));

    AddGroup(3);
    Add(Box({0, 0, 100, 100}));
    // A group nested in a group that holds a connection leaves no group behind: its box joins the
    // outer group's members directly.
    AddGroup(1);
    Add(Box({300, 0, 400, 100}));
    AddPath(ObjectKind::Polyline, {{100, 50}, {300, 50}});
    // Inside a group the numbers start again from 0 and a nested group counts as one, so 0 is the
    // first box and 1 the nested group.
    AddEnds(0, 1);

    AddPath(ObjectKind::Polyline, {{400, 50}, {1000, 1050}});
    // At the top level, 1 is the whole second group and 0 the first. An end that names a group
    // split into objects attaches to the member at its point: 400, 50 is on the right edge of the
    // nested box.
    AddEnds(1, 0);

    const auto objects = Import();
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(objects[0]->GetBounds(), (Rect{3000, 3000, 3600, 3300}));
    EXPECT_EQ(dynamic_cast<CSymGroup&>(*objects[0]->GetSymbol()).GetMembers().size(), 2u);
    EXPECT_THAT(ListOf(objects[1]->GetGroup()->GetMemberSet()), ElementsAre(objects[1], objects[2], objects[3]));
    EXPECT_TRUE(objects[3]->AsLine()->StartsAt(*objects[1]) && objects[3]->AsLine()->EndsAt(*objects[2]));
    EXPECT_TRUE(objects[4]->AsLine()->StartsAt(*objects[2]) && objects[4]->AsLine()->EndsAt(*objects[0]));
}

TEST_F(QdwImport, AComponentIsItsPictureAndADefinitionTakesNoNumber) {
    Bytes definition(36);
    // This group is a definition. The box after it still becomes objects[0] but takes no number,
    // so 0 and 1 below are the component and the box at 600.
    definition[0] = 1;
    Add(RecordId::Group, definition);
    Add(Box({0, 500, 100, 600}));

    ByteWriter picture;
    for (const int left : {0, 200})
        WriteRecord(picture, RecordId::Object, Box({left, 0, left + 100, 100}).GetBytes());
    Add(RecordId::Component, Bytes(52));
    Add(RecordId::ComponentChunk, Bytes(9));
    // The picture's size in bytes must precede its records, so they are first written to a
    // separate writer to measure them. Those bytes tell which of the following records belong to
    // the component: two boxes here, joined into one object from 0 to 300.
    Add(RecordId::ComponentPicture, Pack<Long>(picture.GetSize()));
    for (const int left : {0, 200})
        Add(Box({left, 0, left + 100, 100}));
    Add(Box({600, 0, 700, 100}));
    AddPath(ObjectKind::Polyline, {{300, 50}, {600, 50}});
    AddEnds(0, 1);

    const auto objects = Import();
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[1]->GetBounds(), (Rect{0, 0, 900, 300}));
    EXPECT_TRUE(objects[3]->AsLine()->StartsAt(*objects[1]) && objects[3]->AsLine()->EndsAt(*objects[2]));
}

TEST_F(QdwImport, ACompositeJoinsOpenPartsAndStartsAgainAfterAClosedOne) {
    ObjectRecord composite = Object(ObjectKind::ClosedComposite, {100, 100, 400, 400});
    composite.Set(R::kPartCount, 3);
    Add(composite);
    AddPath(ObjectKind::Polygon, {{100, 100}, {200, 100}, {200, 200}});
    // This part and the next share the point 300, 0, so they join into one outline that holds it
    // once. The closed polygon before them remains an outline by itself.
    AddPath(ObjectKind::Polyline, {{0, 0}, {300, 0}});
    AddPath(ObjectKind::Polyline, {{300, 0}, {300, 300}, {0, 300}});

    const auto objects = Import();
    ASSERT_EQ(objects.size(), 1u);
    const CPolyGeometry outline = *objects[0]->GetGeometry();
    ASSERT_EQ(outline.size(), 2u);
    EXPECT_TRUE(outline.IsClosed());
    // Part coordinates are relative to the composite's corner at 100, 100: the point 300, 0
    // becomes 400, 100 and then 1200, 300.
    EXPECT_EQ(outline[1].GetPoints(), (CPtsArray{{300, 300}, {1200, 300}, {1200, 1200}, {300, 1200}}));
}

TEST_F(QdwImport, Bitmaps) {
    AddBitmap({10, 2}, 1, 1, 2);
    Add(RecordId::MonoBitmap, Bytes{0x80, 0, 0, 0x40});
    AddBitmap({2, 2}, 1, 2, 1);
    // Each band holds one row, a byte for each plane after 8 leading bytes. In the first row 0x80
    // gives the low bits 1, 0 and 0xC0 the high bits 1, 1, so the pixels are 3, 2. The second row
    // gives 0, 1.
    Add(RecordId::BitmapBand, Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xC0});
    Add(RecordId::BitmapBand, Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0x00});
    Add(RecordId::ColorTable, Pack<Long, Long, Long, Long>(0, RGB(1, 2, 3), 0, 0));
    // A table of the wrong size, too few rows, and rows too short for the width.
    AddBitmap({2, 1}, 4, 1, 1);
    Add(RecordId::BitmapBand, Bytes(9));
    Add(RecordId::ColorTable, Bytes(15 * 4));
    // One row alone would need 30000 bytes, and there are only 9.
    AddBitmap({8, 30000}, 1, 1, 30000);
    Add(RecordId::MonoBitmap, Bytes(9));
    AddBitmap({9, 1}, 1, 1, 1);
    Add(RecordId::MonoBitmap, Bytes(9));

    const auto objects = Import();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->GetBounds(), (Rect{300, 300, 900, 600}));
    const Dib& mono = *dynamic_cast<CSymBitmap&>(*objects[0]->GetSymbol()).GetImage();
    // After the 40 bytes of the header come two colors, white for 0 and black for 1. The rows keep
    // their order, and each is padded from 2 to 4 bytes.
    EXPECT_THAT(ToBytes(mono.GetPacked().subspan(40)),
                ElementsAre(255, 255, 255, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0x40, 0, 0));
    const Dib& planar = *dynamic_cast<CSymBitmap&>(*objects[1]->GetSymbol()).GetImage();
    // The second row comes first here, because the rows of a DIB run from the bottom up; each is
    // padded to 4 bytes.
    EXPECT_THAT(ToBytes(planar.GetBits()), ElementsAre(0, 1, 0, 0, 3, 2, 0, 0));
    // Color 1 starts 4 bytes after the header. RGB() has red in its lowest byte while a DIB
    // palette starts with blue, so 1, 2, 3 becomes 3, 2, 1.
    EXPECT_THAT(ToBytes(planar.GetPacked().subspan(44, 3)), ElementsAre(3, 2, 1));
}

TEST_F(QdwImport, NestingIsBounded) {
    for (int depth = 0; depth < 10; ++depth)
        AddGroup(1);
    // The copy is taken before the box is added, so it holds the ten groups alone. One more makes
    // eleven, one beyond the depth that is accepted.
    DrawingBuilder deeper = *this;
    Add(Box({0, 0, 100, 100}));
    EXPECT_EQ(Import().size(), 1u);
    deeper.AddGroup(1);
    EXPECT_THROW(ImportBytes(deeper.GetBytes()), CArchiveException);
}

}  // namespace
}  // namespace ledgrove::qdw
