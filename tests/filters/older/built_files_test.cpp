// Files of versions 2, 4 and 6, which nothing writes, and one of version 7, as they are read; and files that are cut
// short.
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/document/protection.h"
#include "core/lines/connections/connection.h"
#include "core/lines/line.h"
#include "core/model/objects/group.h"
#include "core/model/objects/text_block.h"
#include "core/model/page/page_layout.h"
#include "core/model/records/memory_archive.h"
#include "core/model/shapes/shape_notes.h"
#include "core/model/styles/font_style.h"
#include "core/model/styles/shape_or_line_style.h"
#include "core/model/styles/style_list.h"
#include "core/text/fonts/font_table.h"
#include "core/text/model/rich_text.h"
#include "older_fixture.h"
#include "platform/base/exceptions.h"
#include "platform/graphics/symbols/symbol.h"
#include "samples/charts/older_files.h"
#include "support/core/recording_ports.h"

namespace ledgrove {
namespace {

using samples::Block;
using samples::BuildVersion2;
using samples::BuildVersion4;
using samples::BuildVersion6;
using samples::BuildVersion7;
// Stores built bodies of older versions as files, opens them as documents and checks the resulting
// model, with drawn pixels where a value alone would not prove that a shape or bitmap was
// converted. Writing is checked the other way round, on the raw bytes of saved files. The last
// test passes by the file and hands OlderFilter ever shorter pieces of a body, which comes from a
// builder or from a small chart written on the spot.
constexpr COLORREF kGreen = samples::kOlderGreen;
constexpr COLORREF kRed = samples::kOlderRed;

TEST_F(OlderTest, OpensVersion2) {
    const auto opened = OpenDocument(Store(BuildVersion2()));
    ASSERT_TRUE(opened);
    CChart& read = opened->GetChart(0);
    EXPECT_EQ(read.GetName(), "PLAN");
    EXPECT_TRUE(read.GetPageLayout().IsLandscape());
    EXPECT_EQ(read.GetPageLayout().GetSetup().paper, (Size{15840, 12240}));

    // at(0) throws when the list is empty, so a shape that was not read fails the test instead of
    // being read out of range.
    const CShape& shape = *ObjectsOf(read, ObjectType::Shape).at(0)->AsShape();
    EXPECT_EQ(shape.GetShapeClass()->GetName(), "Oval");
    EXPECT_EQ(shape.GetBounds(), (Rect{1440, 1440, 2880, 2880}));
    EXPECT_EQ(DrawnColorAt(read, {2160, 1700}), kGreen);
    // The bounds run from 1440 to 2880, so the centre is (2160, 2160) and the radius 720. This
    // point lies inside the bounds but about 933 from the centre, so white proves an oval and not
    // a rectangle; (2160, 1700) is 460 away and filled.
    EXPECT_EQ(DrawnColorAt(read, {1500, 1500}), kWhite);

    const CLine& line = *ObjectsOf(read, ObjectType::Line).at(0)->AsLine();
    EXPECT_TRUE(line.StartsAt(shape));
    EXPECT_EQ(line.GetPoints().size(), 3u);
    EXPECT_EQ(ObjectsOf(read, ObjectType::TextBlock).at(0)->GetText(), "No");
}

TEST_F(OlderTest, OpensVersion4) {
    // Must exist before the document is opened, so that it sees the update of the class images.
    // One update is expected for the whole read.
    const RecordedViews views;
    const auto opened = OpenDocument(Store(BuildVersion4()));
    ASSERT_TRUE(opened);
    EXPECT_EQ(views.shapeClassImageUpdates, 1);
    CChart& read = opened->GetChart(0);
    EXPECT_EQ(opened->GetProtection().GetOlderForm(), "abc");
    EXPECT_TRUE(opened->GetOptions().skipBlankPages);
    EXPECT_EQ(DrawnColorAt(read, {2160, 1700}), kGreen);

    const CDiagramObject& shape = *ObjectsOf(read, ObjectType::Shape).at(0);
    EXPECT_EQ(shape.GetAttributeValue(Attribute::LineWidth), 40);
    EXPECT_EQ(shape.GetAttributeValue(Attribute::ShadowKind), kNoShadow);
    const CDiagramObject& line = *ObjectsOf(read, ObjectType::Line).at(0);
    EXPECT_EQ(line.GetAttributeValue(Attribute::CrossoverStyle), ToUnderlying(CrossoverStyle::Gap));
    // Asserted first, because the host connection is dereferenced next. The shape sits on the
    // first line and the second line starts at the shape, so links between objects are checked in
    // both roles.
    ASSERT_TRUE(shape.IsAttached());
    EXPECT_EQ(&shape.GetHostConnection()->GetHost(), &line);
    const CLine& fromPoint = *ObjectsOf(read, ObjectType::Line).at(1)->AsLine();
    ASSERT_TRUE(fromPoint.StartsAt(shape));
    // Not just the object but also the place on it has to survive the read.
    EXPECT_EQ(fromPoint.GetEndConnection(LineEnd::Source)->GetHostPoint(), CAttachPoint::InFrame({500, 0}));

    const auto masterItems = ListOf(CObjectIterator{read, IteratorKind::MasterOnly});
    ASSERT_EQ(masterItems.size(), 1u);
    EXPECT_EQ(masterItems[0]->GetText(), "Shown");
}

TEST_F(OlderTest, Version4ReadsEveryStyleOfItsTablesAndALegend) {
    const auto opened = OpenDocument(Store(BuildVersion4()));
    ASSERT_TRUE(opened);
    // Looks a style up by its content, so the test does not depend on its position in the list. A
    // missing style gives null, which the ASSERT after each call reports.
    const auto findStyle = [](const CStyleList& list, const std::function<bool(const CStyle&)>& test) {
        const auto styles = list.GetStyles();
        const auto found = std::ranges::find_if(styles, [&](const auto& style) { return test(*style); });
        return found == styles.end() ? nullptr : found->get();
    };
    const auto attributeIs = [](Attribute which, int value) {
        // Captures by value, since the returned test outlives the parameters. Styles of another
        // kind fail the cast and are passed over.
        return [=](const CStyle& style) {
            const auto* const shapeOrLine = dynamic_cast<const CShapeOrLineStyle*>(&style);
            // The second argument is the answer for an attribute that is not set. With -1, a style
            // without the attribute cannot match either colour.
            return shapeOrLine && shapeOrLine->GetAttributes().GetAttribute(which, -1) == value;
        };
    };
    const CStyle* const shapeStyle = findStyle(opened->GetShapeStyles(), attributeIs(Attribute::FillColor, kGreen));
    ASSERT_TRUE(shapeStyle);
    // The fill colour found the style; the line colour is a second value that must have come with
    // it. The fallback of 0 differs from red, so an unset attribute fails.
    EXPECT_EQ(dynamic_cast<const CShapeOrLineStyle&>(*shapeStyle).GetAttributes().GetAttribute(Attribute::LineColor, 0),
              kRed);
    const CStyle* const lineStyle = findStyle(opened->GetLineStyles(), attributeIs(Attribute::LineColor, kRed));
    ASSERT_TRUE(lineStyle);
    EXPECT_EQ(dynamic_cast<const CShapeOrLineStyle&>(*lineStyle).GetAttributes().GetAttribute(Attribute::LineWidth, 0),
              40);
    const CStyle* const textStyle = findStyle(opened->GetTextStyles(), [](const CStyle& style) {
        const auto* const font = dynamic_cast<const CFontStyle*>(&style);
        return font && font->faceName == "Courier New";
    });
    ASSERT_TRUE(textStyle);
    // Font sizes are in hundredths of a point, so this is 12 points.
    EXPECT_EQ(dynamic_cast<const CFontStyle&>(*textStyle).size, 1200);
    EXPECT_EQ(dynamic_cast<const CFontStyle&>(*textStyle).bold, OnOff::On);

    const auto legends = ObjectsOf(opened->GetChart(0), ObjectType::Legend);
    ASSERT_EQ(legends.size(), 1u);
    EXPECT_EQ(legends[0]->GetBounds().TopLeft(), (Point{7200, 7200})) << "its size is that of its text";
}

TEST_F(OlderTest, Version4RecodesItsCrossovers) {
    // The stored numbers have their own order, so each is translated: 1 becomes Gap and 2 becomes
    // None. A number outside the known ones, here 9, is read as Arc, the same as 0.
    for (const auto& [stored, style] : {std::pair{0, CrossoverStyle::Arc},
                                        {1, CrossoverStyle::Gap},
                                        {2, CrossoverStyle::None},
                                        {9, CrossoverStyle::Arc}}) {
        // The stored number goes into the name, as in "crossing9.tg2", which gives each pass a
        // file of its own.
        const auto opened = OpenDocument(Store(BuildVersion4(1, stored), "crossing" + std::to_string(stored) + ".tg2"));
        ASSERT_TRUE(opened);
        EXPECT_EQ(ObjectsOf(opened->GetChart(0), ObjectType::Line).at(0)->GetAttributeValue(Attribute::CrossoverStyle),
                  ToUnderlying(style))
            << stored;
    }
}

TEST_F(OlderTest, TheShapesOfAVersion4TemplateAreRectangles) {
    const auto opened = OpenDocument(Store(BuildVersion4(2)));
    ASSERT_TRUE(opened);
    EXPECT_EQ(DrawnColorAt(opened->GetChart(0), {200, 1600}), kGreen);
}

TEST_F(OlderTest, OpensVersion6) {
    const auto opened = OpenDocument(Store(BuildVersion6()));
    ASSERT_TRUE(opened);
    CChart& read = opened->GetChart(0);
    EXPECT_EQ(read.GetSettings().hoursPerDay, 7);
    EXPECT_EQ(opened->GetOptions().chartTypeProgram, "FLOW");
    const auto shapes = ObjectsOf(read, ObjectType::Shape);
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0]->GetText(), "Start");
    // The lookup by id has to lead to the same object as the walk through the chart, so ids must
    // be registered while reading.
    EXPECT_EQ(read.FindObjectById(shapes[0]->GetId()), shapes[0]);
    EXPECT_EQ(DrawnColorAt(read, {200, 1600}), kGreen);
    EXPECT_EQ(shapes[1]->AsShape()->GetShapeClass()->GetSize(), (Size{1440, 2880}));
    EXPECT_EQ(shapes[2]->AsShape()->GetShapeClass()->GetSymbol()->GetType(), SymbolType::Bitmap);
    // The type of the symbol says only that a bitmap was made; the colour shows that its pixels
    // came through.
    EXPECT_EQ(DrawnColorAt(read, {7920, 2160}), kGreen);
}

TEST_F(OlderTest, OpensVersion7WithANestedGroupAndOlderSwimlanes) {
    const auto opened = OpenDocument(Store(BuildVersion7(), "built.tam"));
    ASSERT_TRUE(opened);
    CChart& read = opened->GetChart(0);
    EXPECT_TRUE(ObjectsOf(read, ObjectType::SnapSheet).empty());

    const auto members = ObjectsOf(read, ObjectType::TextBlock);
    ASSERT_EQ(members.size(), 2u);
    const CGroup* const group = members[0]->GetGroup();
    ASSERT_TRUE(group);
    // Both text blocks must point to one and the same group, which in turn must know the chart it
    // was read into.
    EXPECT_EQ(members[1]->GetGroup(), group);
    EXPECT_EQ(members[1]->GetBounds(), (Rect{4320, 1440, 5760, 2160}));
    EXPECT_EQ(group->GetChart(), &read);

    const CDepartments& lanes = read.GetDepartments();
    ASSERT_EQ(lanes.GetLaneCount(), 2);
    EXPECT_EQ(lanes.GetAt(0)->GetName(), "Sales");
    EXPECT_EQ(lanes.GetAt(1)->GetName(), "Ship");
    EXPECT_EQ(lanes.GetLayout().orientation, LaneOrientation::Horizontal);
    const auto shapes = ObjectsOf(read, ObjectType::Shape);
    ASSERT_EQ(shapes.size(), 1u);
    // Compared by address: the shape has to refer to the lane object of this chart, here the
    // second lane, "Ship".
    EXPECT_EQ(shapes[0]->AsShape()->GetDepartment(), lanes.GetAt(1));
}

TEST_F(OlderTest, AChartBlockOfAnotherLengthFailsTheRead) {
    Bytes bytes = BuildVersion4();
    // The 27 bytes of the header and one tag byte come first, so 28 is the low byte of the chart
    // block's length. One less no longer matches the size that the reader expects.
    --bytes.at(28);
    EXPECT_FALSE(OpenDocument(Store(bytes)));
}

TEST_F(OlderTest, WritesEachBlockInItsSize) {
    const auto wordAt = [](const Bytes& bytes, std::size_t at) {
        return ByteReader{bytes}.SeekTo(at).Read<std::uint16_t>();
    };
    const auto holds = [](const Bytes& bytes, const Bytes& part) { return !std::ranges::search(bytes, part).empty(); };
    const Bytes third = ReadWholeFile(SaveAs(3));
    // A block is a tag byte, a length word and its contents. With the tag at 27 and the length at
    // 28, the contents of the first block start at 30.
    EXPECT_EQ(wordAt(third, 28), 1882);
    // The next block begins at 30 + 1882 = 1912 with its tag, so its length is at 1913 and its
    // contents start at 1915, which is the + 3 of the next check.
    EXPECT_EQ(wordAt(third, 30 + 1882 + 1), 251);
    EXPECT_EQ(wordAt(third, 30 + 1882 + 3 + 0xA4), 7);
    EXPECT_EQ(wordAt(third, 30 + 0x197), 2);
    // A tag of 5 and the length 202, low byte first. The two checks after this one look for the
    // same form with other tags.
    EXPECT_TRUE(holds(third, Bytes{5, 202, 0}));
    EXPECT_TRUE(holds(third, Bytes{'$', 139, 0}));
    EXPECT_TRUE(holds(third, Block{3}.Byte(0, '0').Words(1, {644}).bytes));
    // In versions 5 and 7 the head of a record is eight bytes: a number of four bytes, then a
    // length of four.
    EXPECT_TRUE(holds(ReadWholeFile(SaveAs(5)), Block{8}.Put(0, 4, {0x10000, 1976}).bytes));
    EXPECT_TRUE(holds(ReadWholeFile(SaveAs(7)), Block{8}.Put(0, 4, {0x1001A, 118}).bytes));
}

/// A body of each version: those that nothing writes built here, and those that are written from a small chart.
class CutShort : public OlderTest, public testing::WithParamInterface<int> {
protected:
    // The bodies keep this many bytes in front, which the test skips before it reads.
    static constexpr std::size_t kHeaderSize = 27;

    // Returns the version apart from the parameter, because 70 is not a version: it selects the
    // built body and is read as version 7.
    std::pair<int, Bytes> GetBody() {
        switch (GetParam()) {
        case 2:
            return {2, BuildVersion2()};
        case 4:
            return {4, BuildVersion4()};
        case 6:
            return {6, BuildVersion6()};
        case 70:
            return {7, BuildVersion7()};
        default:
            return {GetParam(), WriteBody(GetParam())};
        }
    }

private:
    // Fills the fixture's chart with two shapes, a note, a line and a text on the line, so that
    // the body holds records of several kinds, and writes it without a document around it.
    Bytes WriteBody(int version) {
        CShape& from = AddShapeAt(0, 0, "A");
        SetShapeNoteText(chart, from, "Note");
        CLine& line = AddLine(from, AddShapeAt(1, 1, "B"));
        line.AttachText(AddTextBlock(chart, {3000, 1500}, "Yes"), 1);
        CMemFile file{Bytes(kHeaderSize)};
        // Zero bytes stand where the header would be. Without this step the body would overwrite
        // them and start at 0, unlike the built ones.
        file.SeekTo(kHeaderSize);
        CMemoryArchive ar{file, ArchiveMode::Store, &document, version};
        OlderFilter{}.WriteOlderChart(chart, ar);
        return file.TakeBytes();
    }
};

TEST_P(CutShort, AtAnyByteTheBodyFailsOrIsRead) {
    const auto [version, bytes] = GetBody();
    CGrovDoc target;
    target.OnNewDocument();
    DocSettingsBlock header;
    // The filter gets its header separately from the body; the version is the one field that is
    // filled in here.
    header.version = version;
    std::size_t failures = 0;
    // Runs from the whole body down to length 27, where nothing is left behind the header. The
    // last decrement gives 26, so the unsigned counter does not wrap.
    for (std::size_t length = bytes.size(); length >= kHeaderSize; --length) {
        CMemFile file{ByteSpan{bytes}.subspan(kHeaderSize, length - kHeaderSize)};
        CMemoryArchive ar{file, ArchiveMode::Load, &target, version};
        // Drops what the previous pass had read, whole or partial, before a new chart is added.
        target.RemoveAllCharts();
        try {
            OlderFilter{}.ReadOlderChart(target.AddChart("Cut"), ar, header);
        } catch (const CArchiveException&) {
            ++failures;
            // The uncut body has to be read without an error.
            EXPECT_LT(length, bytes.size());
        }
    }
    // Some cuts may still leave a body that can be read, so not every pass must fail. The bound
    // rules out a reader that takes missing data for zeros and goes on.
    EXPECT_GT(failures, bytes.size() / 2);
}

/// Version 70 is the built body of version 7.
INSTANTIATE_TEST_SUITE_P(Versions, CutShort, testing::Values(2, 3, 4, 5, 6, 7, 70), testing::PrintToStringParamName());

}  // namespace
}  // namespace ledgrove
