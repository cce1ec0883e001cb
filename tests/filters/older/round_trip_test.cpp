// A chart that is saved in version 7, 5 or 3 and opened again.
#include "core/data/fields/field_templates.h"
#include "core/data/links/link_array.h"
#include "core/data/simulation/runplan_data.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/document/file_ref.h"
#include "core/document/storage/compound_image.h"
#include "core/document/storage/stream_names.h"
#include "core/lines/line.h"
#include "core/model/guides/guidelines.h"
#include "core/model/layers/layer.h"
#include "core/model/objects/text_block.h"
#include "core/model/page/page_layout.h"
#include "core/model/properties/property_lists.h"
#include "core/model/records/memory_archive.h"
#include "core/model/scripts/event_script.h"
#include "core/model/shapes/shape_notes.h"
#include "core/model/styles/font_style.h"
#include "core/text/fonts/font_table.h"
#include "core/text/model/rich_text.h"
#include "older_fixture.h"
#include "platform/base/io/file.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/images/dib.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/document_ids.h"
#include "support/core/recording_ports.h"
#include "support/core/test_server.h"

#include <sys/stat.h>

#include <ctime>

namespace ledgrove {
namespace {

// The three channels differ, so a mix-up of the red and blue bytes in a stored colour would fail
// the comparison.
constexpr COLORREF kOrange = RGB(255, 128, 0);
// A shape one inch wide and half an inch high, at 1440 units to the inch. The edges of both
// rectangles are whole multiples of 4.5 units, a 320th of an inch: 2160 becomes 480 and comes back
// as 2160. That is why the tests can compare bounds exactly.
constexpr Rect kFirstBounds{1440, 1440, 2880, 2160};
constexpr Rect kSecondBounds{5760, 4320, 7200, 5040};
/// The tag and the length of an object item of the third generation.
const Bytes kItemStart{5, 202, 0};

// Gives the face of the last font number in the set that the object's first text area uses. The
// text must use at least one font, because the set is dereferenced without a check for emptiness.
std::string FaceOf(const CDiagramObject& object) {
    FontNumberSet used;
    object.GetTextArea(0)->CollectUsedFonts(used);
    return object.GetTextArea(0)->GetFontTable().GetEntry(*used.rbegin()).GetDesc().face;
}

// Builds two shapes and the line between them for each test, which then runs once for each version
// in the list of the suite. The shapes differ in fill and font, so a test can tell whether each
// came back with its own.
class RoundTrip : public OlderTest, public testing::WithParamInterface<int> {
protected:
    RoundTrip() {
        first.SetAttributes({{Attribute::FillKind, FillKind::Solid}, {Attribute::FillColor, kOrange}});
        // A gap in the numbers of the fonts in use.
        document.GetFontTable().FindOrAdd({.face = "Unused", .size = 900});
        // Set after the unused font was added, so the number of this font lies beyond the gap. A
        // writer that leaves out unused fonts has to renumber it, and FaceOf shows whether the
        // text still finds its face.
        CFontStyle style;
        style.faceName = "Courier New";
        second.SetCharFormat(style, 0);
    }

    // These three are initialised in the order of their declaration and before the body of the
    // constructor runs. The line must stay last, since it takes both shapes, and the constructor
    // can already set their attributes.
    CShape& first = AddShape(chart, kFirstBounds, "Order");
    CShape& second = AddShape(chart, kSecondBounds, "Ship");
    CLine& line = AddLine(first, second);
};

TEST_P(RoundTrip, KeepsShapesTextsAndConnections) {
    SetShapeNoteText(chart, first, "Check the stock");
    AddTextBlock(chart, {1440, 7200}, "Legend");
    AddShapeAt(4, 4);

    const auto opened = Through(GetParam());
    CChart& read = opened->GetChart(0);
    const auto shapes = ObjectsOf(read, ObjectType::Shape);
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0]->GetText(), "Order");
    EXPECT_EQ(shapes[0]->GetBounds(), kFirstBounds);
    EXPECT_NE(shapes[0]->GetNote(), nullptr);
    EXPECT_EQ(shapes[1]->GetBounds(), kSecondBounds);
    EXPECT_EQ(FaceOf(*shapes[1]), "Courier New");
    // Compares the addresses of the definitions: two shapes that shared one definition must share
    // one again after reading, not hold equal copies.
    EXPECT_EQ(shapes[1]->AsShape()->GetShapeClass(), shapes[2]->AsShape()->GetShapeClass());
    // The point lies 160 units inside the top left corner of the first shape. DrawnColorAt maps
    // 14400 units to 720 pixels, so it reads pixel (80, 80).
    EXPECT_EQ(DrawnColorAt(read, {1600, 1600}), kOrange);

    const auto lines = ObjectsOf(read, ObjectType::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0]->AsLine()->StartsAt(*shapes[0]));
    EXPECT_TRUE(lines[0]->AsLine()->EndsAt(*shapes[1]));
    const CPtsArray& points = lines[0]->AsLine()->GetPoints();
    ASSERT_EQ(points.size(), line.GetPoints().size());
    // Points of a line need not fall on whole 320ths of an inch. Rounding to the nearest such step
    // of 4.5 units moves a coordinate by up to 2.25, hence a tolerance of 3 instead of equality.
    for (std::size_t index = 0; index < points.size(); ++index)
        EXPECT_LE(CPosition2D::CalcDistance(points[index], line.GetPoints()[index]), 3);

    const auto texts = ObjectsOf(read, ObjectType::TextBlock);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetText(), "Legend");
    EXPECT_TRUE(ListOf(CObjectIterator{read, IteratorKind::MasterOnly}).empty());
    // The next free number must lie above every number read, or an object added later could
    // receive one that is already taken.
    for (const CDiagramObject* object : ObjectsOf(read, ObjectType::Any))
        EXPECT_LT(object->GetId(), opened->GetNextObjectId());
}

TEST_P(RoundTrip, KeepsTheSettings) {
    chart.GetPageLayout().SwapOrientation();
    chart.GetSettings().linkIndicator = IndicatorText{"->"};
    chart.GetSettings().hoursPerDay = 6;
    // 2880 units are exactly 640 steps of a 320th of an inch, so the guidelines can be compared
    // for equality, while the paper width below needs a tolerance.
    chart.GetGuidelines().Add(GuidelineKind::Vertical, 2880);
    AddFieldTemplate(document.GetFieldTemplates(), {.name = "Cost"});

    const auto opened = Through(GetParam());
    const CChart& read = opened->GetChart(0);
    EXPECT_TRUE(read.GetPageLayout().IsLandscape());
    EXPECT_NEAR(read.GetPageLayout().GetSetup().paper.cx, chart.GetPageLayout().GetSetup().paper.cx, 3);
    EXPECT_EQ(read.GetSettings().linkIndicator.GetText(), "->");
    EXPECT_EQ(read.GetSettings().hoursPerDay, 6);
    EXPECT_EQ(read.GetGuidelines(), chart.GetGuidelines());
    EXPECT_NE(FindFieldTemplateByName(opened->GetFieldTemplates(), "Cost"), nullptr);
}

TEST_P(RoundTrip, WritesOnlyTheFontsInUseAndLeavesTheDocumentsAlone) {
    const std::size_t fontCount = document.GetFontTable().GetEntries().size();
    const auto opened = Through(GetParam());
    EXPECT_FALSE(opened->GetFontTable().Find({.face = "Unused"}));
    // Saving may add entries to the document's own table but must not shrink it, even though the
    // file receives fewer fonts.
    EXPECT_GE(document.GetFontTable().GetEntries().size(), fontCount);
    // An address comparison: after the save the text must still refer to the document's table
    // itself, not to another table with the same entries.
    EXPECT_EQ(&second.GetTextArea(0)->GetFontTable(), &document.GetFontTable());
    EXPECT_EQ(FaceOf(second), "Courier New");
}

TEST_P(RoundTrip, KeepsALabelOnItsLineAndAMirroredShape) {
    line.AttachText(AddTextBlock(chart, {3000, 1500}, "Yes"), 1);
    AddShapeAt(3, 3).Transform(ShapeTransform::FlipHorizontal);

    const auto opened = Through(GetParam());
    EXPECT_EQ(ObjectsOf(opened->GetChart(0), ObjectType::Line).at(0)->AsLine()->GetAttachedTextString(0), "Yes");
    // Counts the two shapes of the fixture and the mirrored one.
    EXPECT_EQ(ObjectsOf(opened->GetChart(0), ObjectType::Shape).size(), 3u);
}

TEST_P(RoundTrip, KeepsTheMembersOfAGroup) {
    CObjectSet members;
    members.Append(first);
    members.Append(second);
    AddGroup(chart, members);

    const auto opened = Through(GetParam());
    const auto shapes = ObjectsOf(opened->GetChart(0), ObjectType::Shape);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[1]->GetBounds(), kSecondBounds);
    // The line must find its end shape again although that shape was stored as a member of a
    // group.
    EXPECT_TRUE(ObjectsOf(opened->GetChart(0), ObjectType::Line).at(0)->AsLine()->EndsAt(*shapes[1]));
    // No writer stores a group: its members come back alone.
    EXPECT_FALSE(shapes[0]->GetGroup());
}

// The parameter is the version of the linked file; the document that holds the links is written in
// version 5 each time. Of three links, two name the same older file and one names a file in the
// current format. With the answer Yes just one chart is added, and only the first link is turned
// to it; the other two keep their paths.
TEST_P(RoundTrip, ImportsALinkedFileOnce) {
    // Both targets are saved before the links and the second font are set, so they contain no
    // links themselves and still have Courier New in the second shape.
    const std::string linked = SaveAs(GetParam(), "linked.tg3");
    const std::string current = SaveAs(kCurrentFormatVersion, "current.gro");
    for (const std::string& target : {linked, linked, current}) {
        auto link = std::make_unique<CLink>();
        link->SetChartName(target);
        first.GetLinks()->Add(std::move(link));
    }
    // Gives the document another font than the linked file has for the same shape. If the font
    // numbers of the two files were mixed up during the import, one of the faces checked below
    // would be wrong.
    CFontStyle style;
    style.faceName = "Times New Roman";
    second.SetCharFormat(style, 0);

    // The answer has to be set before the file is opened, because the question about the import is
    // asked on the way. With No, the chart of the file itself remains the only one.
    user.answer = Answer::No;
    EXPECT_EQ(Through(5)->GetChartCount(), 1);
    user.answer = Answer::Yes;
    const auto opened = Through(5);
    ASSERT_EQ(opened->GetChartCount(), 2);

    const auto own = ObjectsOf(opened->GetChart(0), ObjectType::Shape);
    const auto imported = ObjectsOf(opened->GetChart(1), ObjectType::Shape);
    ASSERT_EQ(imported.size(), 2u);
    EXPECT_EQ(FaceOf(*own[1]), "Times New Roman");
    EXPECT_EQ(FaceOf(*imported[1]), "Courier New");
    EXPECT_TRUE(ObjectsOf(opened->GetChart(1), ObjectType::Line).at(0)->AsLine()->StartsAt(*imported[0]));
    // Both files were saved from the same objects, so their numbers can coincide. Looking up an
    // imported number must lead to the imported shape, not to its twin in the first chart.
    EXPECT_EQ(opened->FindObjectById(imported[0]->GetId()), imported[0]);
    EXPECT_GE(opened->GetChart(0).GetShapeClassList().IndexOfClass(*own[0]->AsShape()->GetShapeClass()), 0);

    const CLinkArray& links = *own[0]->GetLinks();
    EXPECT_EQ(links.GetAt(0)->GetPath(), opened->GetChart(1).GetName());
    EXPECT_EQ(links.GetAt(1)->GetPath(), linked);
    EXPECT_EQ(links.GetAt(2)->GetPath(), current);
}

TEST_P(RoundTrip, KeepsAFileLink) {
    auto link = std::make_unique<CLink>();
    link->SetPath("C:\\plans\\next.tg2");
    // The array takes over the link, so its path is set before the move; afterwards the local
    // pointer is empty.
    first.GetLinks()->Add(std::move(link));

    const auto opened = Through(GetParam());
    const auto shapes = ObjectsOf(opened->GetChart(0), ObjectType::Shape);
    ASSERT_EQ(shapes.size(), 2u);
    ASSERT_TRUE(shapes[0]->HasLinks());
    EXPECT_EQ(shapes[0]->GetFirstLink()->GetPath(), "C:\\plans\\next.tg2");
}

TEST_F(OlderTest, StoresTheTimeOfALinkedFileOnlyWhenItIsOnADiskOfThisMachine) {
    const std::string linked = SaveAs(3, "linked.tg3");
    struct _stat64 status {};
    ASSERT_EQ(_stat64(linked.c_str(), &status), 0);
    // The text of _ctime64 ends in a line feed after 24 characters, and the cut removes it. The
    // copy is needed because the function returns a buffer that later calls overwrite.
    const std::string time = std::string{_ctime64(&status.st_mtime)}.substr(0, 24);
    // The same file, by a path that is not of a disk of this machine, as one on a server would be.
    for (const std::string& path : {linked, R"(\\.\)" + linked}) {
        auto link = std::make_unique<CLink>();
        link->SetPath(path);
        AddShape(chart, {0, 0, 1440, 1440}, "Linked").GetLinks()->Add(std::move(link));
    }
    const std::string saved{AsText(ReadWholeFile(SaveAs(3, "linking.tg3")))};
    EXPECT_NE(saved.find(time), std::string::npos) << time;
    // The first and the last match are the same place, so of the two links only one has the time.
    EXPECT_EQ(saved.find(time), saved.rfind(time)) << "stored once";
}

TEST_P(RoundTrip, KeepsAnOleObject) {
    // Declared before the reopened document and therefore destroyed after it, so the class stays
    // registered as long as the objects read from the file exist.
    const ScopedComClass server = Swatch::Register();
    constexpr Rect kPlace{4320, 1440, 5760, 2160};
    Swatch::Of(AddSwatch(chart, kPlace)).color = kOrange;
    const auto opened = Through(GetParam());
    const auto objects = ObjectsOf(opened->GetChart(0), ObjectType::OleObject);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->GetBounds(), kPlace);
    EXPECT_EQ(Swatch::Of(*objects[0]->AsOleObject()).color, kOrange);
    // The check on the server's colour shows that the object's data came back; this one shows that
    // the chart also draws it at its place.
    EXPECT_EQ(DrawnColorAt(opened->GetChart(0), kPlace.Center()), kOrange);
}

// Names each run by its version, such as KeepsTheSettings/7, instead of by its index in the list.
INSTANTIATE_TEST_SUITE_P(Versions, RoundTrip, testing::Values(7, 5, 3), testing::PrintToStringParamName());

TEST_F(OlderTest, OnlyVersion7KeepsLayers) {
    AddShapeAt(0);
    chart.AddLayer({.name = "Upper"});
    AddShapeAt(1);
    const auto opened = Through(7);
    ASSERT_EQ(opened->GetChart(0).GetLayerCount(), 2);
    EXPECT_EQ(opened->GetChart(0).GetLayer(1)->GetName(), "Upper");
    EXPECT_EQ(opened->GetChart(0).GetCurrentLayerIndex(), 1);
    EXPECT_EQ(ObjectsOf(opened->GetChart(0), ObjectType::Shape).at(1)->GetLayerIndex(), 1);
    // Version 5 loses the division into layers but not the objects: the shape of the upper layer
    // is still read.
    EXPECT_EQ(ObjectsOf(Through(5)->GetChart(0), ObjectType::Shape).size(), 2u);
}

TEST_F(OlderTest, Version7KeepsPropertiesAndDropsWhatLiesFarOutside) {
    VARIANT value{};
    value.vt = VT_I4;
    value.lVal = 42;
    AddShapeAt(0).GetPropertyLists().GetList("Audit")->SetValue("Rank", value);
    // Starts seven inches to the left of the origin. This shape is missing after reading, so the
    // only one left is the shape with the property.
    AddShapeAt(1).SetPosition({-7 * kUnitsPerInch, 0, 1440, 720}, PositionChange::Initial);

    const auto opened = Through(7);
    const auto shapes = ObjectsOf(opened->GetChart(0), ObjectType::Shape);
    ASSERT_EQ(shapes.size(), 1u);
    const CPropertyList* const list = shapes[0]->GetPropertyLists().FindList("Audit");
    ASSERT_TRUE(list && list->FindProperty("Rank"));
    EXPECT_EQ(list->FindProperty("Rank")->GetValue().lVal, 42);
}

TEST_F(OlderTest, Version7KeepsWhetherNotesArePrinted) {
    // Both values are tried, since one alone could match the default and pass without having been
    // stored.
    for (const bool printNotes : {true, false}) {
        PageSetup setup = chart.GetPageLayout().GetSetup();
        setup.printNotes = printNotes;
        chart.GetPageLayout().SetSetup(setup);
        EXPECT_EQ(Through(7)->GetChart(0).GetPageLayout().GetSetup().printNotes, printNotes);
    }
}

TEST_F(OlderTest, TheSettingsBlockOfVersion7HasItsSizeAndOffsets) {
    chart.GetSettings().hoursPerDay = 6;
    // Pushes the drawing area past 100 inches once the layout is updated, which the assertion
    // confirms before the save. Only then does the block hold the limit of 32000 that is checked
    // below.
    AddShapeAt(0).SetPosition({95 * kUnitsPerInch, 0, 1440, 720}, PositionChange::Initial);
    chart.UpdateLayout(true);
    ASSERT_GT(chart.GetPageLayout().GetDrawingArea().right, 100 * kUnitsPerInch);
    CMemFile file{ReadStream(*OpenCompoundImage(ReadWholeFile(SaveAs(7))), kContentsStream).value()};
    CArchiveEx ar{file, ArchiveMode::Load};
    ar.Skip(27);
    // Stays empty when no record has the wanted number, and the assertion on the size then ends
    // the test before any offset is read.
    Bytes block;
    ar.ReadRecords(0x10FFF, [&](int id) {
        if (id == 0x1001A)
            block = ar.ReadRest();
        return true;
    });
    ASSERT_EQ(block.size(), 118u);
    EXPECT_EQ(ByteReader{block}.SeekTo(77).Read<std::int16_t>(),
              MulDiv(chart.GetPageLayout().GetSetup().paper.cx, 320, kUnitsPerInch));
    EXPECT_EQ(block[105], 6);
    const auto wordAt = [&](std::size_t at) { return ByteReader{block}.SeekTo(at).Read<std::int16_t>(); };
    // 100 inches at 320 steps each make 32000, which still fits a signed 16-bit word. The larger
    // drawing area is cut to this.
    EXPECT_EQ(wordAt(101), 32000);
    // The number of pages across: with paper 8.5 inches wide the word at 77 is 2720, and 32000 /
    // 2720 + 1 gives 12.
    EXPECT_EQ(wordAt(97), 32000 / wordAt(77) + 1);
    EXPECT_EQ(block[81], 0);  // inches
}

TEST_F(OlderTest, ADefinitionKeepsItsFirstHundredConnectPoints) {
    AddShapeAt(0).GetShapeClass()->SetConnectPoints(std::vector<Point>(150, {500, 0}));
    for (const int version : {3, 5}) {
        const auto opened = Through(version);
        const CShape& shape = *ObjectsOf(opened->GetChart(0), ObjectType::Shape).at(0)->AsShape();
        EXPECT_EQ(shape.GetShapeClass()->GetConnectPoints().size(), 100u);
    }
}

TEST_F(OlderTest, AVersion5TemplateHoldsNoObjects) {
    AddShapeAt(0);
    document.SetTemplate(true);
    EXPECT_TRUE(ObjectsOf(Through(5)->GetChart(0), ObjectType::Any).empty());
}

TEST_F(OlderTest, Version3KeepsAPicture) {
    // Created without bits, so its pixels are undefined. The test therefore compares the type of
    // the symbol and not the image.
    const GdiBitmap bitmap{CreateBitmap(4, 4, 1, 1, nullptr)};
    CTextBlock& picture = AddTextBlock(chart, {1440, 1440}, "x");
    picture.SetSymbol(CreateBitmapSymbol(Dib::FromBitmap(bitmap)->GetPacked()));
    // Comes after the picture in the chart, so it also shows that reading goes on correctly once
    // the picture has been read.
    AddShapeAt(2, 2);
    const auto opened = Through(3);
    EXPECT_EQ(ObjectsOf(opened->GetChart(0), ObjectType::TextBlock).at(0)->GetSymbol()->GetType(), SymbolType::Bitmap);
    EXPECT_EQ(ObjectsOf(opened->GetChart(0), ObjectType::Shape).size(), 1u);
}

TEST_F(OlderTest, Version3NamesThePageAfterTheFileWrittenNotTheDocumentsFileBefore) {
    AddShapeAt(0);
    // Gives the document a file name of its own, "first", which must not turn up as the name of
    // the page in the copies saved below.
    ASSERT_TRUE(document.OnSaveDocument(test::TempPath("first.gro"), SaveName::Replace));
    // A new file and one that is replaced, whose short form the system knows.
    WriteFileAtomically(test::TempPath("third.tg2"), Bytes{});
    for (const std::string_view name : {"second", "third"}) {
        const auto opened = OpenDocument(SaveAs(3, std::string{name} + ".tg2"));
        ASSERT_TRUE(opened) << name;
        EXPECT_TRUE(EqualsNoCase(opened->GetChart(0).GetName(), name)) << opened->GetChart(0).GetName();
    }
}

TEST_F(OlderTest, Version3EncodesPenWidthsAndPatternsAsItsItemsAndStylesHaveThem) {
    // Line width in points, then the word expected at 0x61 of the shape's item. The widths at both
    // ends of the table, 1 and 7, are stored as 0.
    constexpr std::pair<int, int> kStems[]{{1, 0}, {2, 5}, {3, 9}, {4, 13}, {5, 18}, {7, 0}};
    for (const auto& [points, stem] : kStems)
        AddShapeAt(points, 0).SetAttributes({{Attribute::LineWidth, CDrawInfo::PointSizetoLP(points)}});
    CShape& patterned = AddShapeAt(0, 2);
    patterned.SetAttributes({{Attribute::FillKind, FillKind::Pattern}, {Attribute::Pattern, 5}});
    document.GetDefaultAttributes(DefaultAttributes::Shape).SetAttribute(Attribute::FillKind, FillKind::Pattern);
    document.GetDefaultAttributes(DefaultAttributes::Shape).SetAttribute(Attribute::Pattern, 5);

    const Bytes file = ReadWholeFile(SaveAs(3));
    // Finds the item of an object by scanning the file for the tag and length. These three bytes
    // can also occur by chance inside other data, so a match counts only if the number at 0x3A is
    // the object's number plus 7; otherwise the scan resumes one byte further on. Callers seek
    // from the start of the item, so the position left by this check does not matter.
    const auto itemOf = [&](const CDiagramObject& object) {
        for (auto at = file.begin();
             (at = std::search(at, file.end(), kItemStart.begin(), kItemStart.end())) != file.end(); ++at) {
            ByteReader item{ByteSpan{file}.subspan(at - file.begin() + 3, 202)};
            if (item.SeekTo(0x3A).Read<std::uint32_t>() == object.GetId() + 7)
                return item;
        }
        throw std::runtime_error{"no item"};
    };
    for (std::size_t index = 0; index < std::size(kStems); ++index) {
        const CDiagramObject& shape = *ObjectsOf(chart, ObjectType::Shape).at(index);
        EXPECT_EQ(itemOf(shape).SeekTo(0x61).Read<std::int16_t>(), kStems[index].second) << kStems[index].first;
    }
    // The same pattern 5 is stored as 6 in an item but as 7 in the two style bytes below, so the
    // encodings must not be merged.
    EXPECT_EQ(itemOf(patterned).SeekTo(0x5A).Read<std::uint8_t>(), 6);
    constexpr std::size_t kChartBlock = 30;
    EXPECT_EQ(file.at(kChartBlock + 0x0F9 + 4), 7);
    EXPECT_EQ(file.at(kChartBlock + 0x1E4 + 4), 7);
}

TEST_F(OlderTest, Version3AsksBeforeItMovesWhatLiesTooFarOut) {
    // The farthest coordinate that a signed 16-bit count of 320ths of an inch can hold: 32767 *
    // 1440 / 320 = 147451 units, about 102.4 inches. The shape at 110 inches lies beyond it.
    constexpr int kFarthest = INT16_MAX * kUnitsPerInch / 320;
    AddShapeAt(0).SetPosition({110 * kUnitsPerInch, 0, 1440, 720}, PositionChange::Initial);
    document.SetFormatVersion(3);
    const std::string path = test::TempPath("far.tg2");
    {
        // Replaces the fixture's user within this block only. After a No the save must report
        // failure, and no file may be left at the path.
        const ScriptedUser user{Answer::No};
        EXPECT_FALSE(document.OnSaveDocument(path, SaveName::Keep));
        ASSERT_EQ(user.messages.size(), 1u);
        EXPECT_EQ(user.messages[0].id, IDS_OLDER_COORDINATES_CUT);
        EXPECT_EQ(user.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_NE(user.messages[0].text.find(path), std::string::npos);
        EXPECT_FALSE(CFileRef::FileExists(path));
    }
    ScriptedUser user{Answer::Yes};
    ASSERT_TRUE(document.OnSaveDocument(path, SaveName::Keep));
    const auto opened = OpenDocument(path);
    ASSERT_TRUE(opened);
    const Rect bounds = ObjectsOf(opened->GetChart(0), ObjectType::Shape).at(0)->GetBounds();
    EXPECT_NEAR(bounds.left, kFarthest, 5);
    // Both edges lay beyond the limit and were moved to it, so the shape comes back with almost no
    // width. The tolerance of 5 covers one step of 4.5 units.
    EXPECT_NEAR(bounds.right, kFarthest, 5);

    // Drops the question from the save before, so the list shows only what the next save asks.
    // With the far shape back at the origin, that must be nothing.
    user.messages.clear();
    AddShapeAt(1);
    ObjectsOf(chart, ObjectType::Shape).at(0)->SetPosition({0, 0, 1440, 720}, PositionChange::Initial);
    EXPECT_TRUE(document.OnSaveDocument(test::TempPath("near.tg2"), SaveName::Keep));
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(OlderTest, AScriptReadFromVersion7KeepsNoCopyOfTheDocumentsPassword) {
    CShape& shape = AddShapeAt(0);
    shape.SetEventScript(NewObjectEventScript(shape));
    shape.GetEventScript()->GetItem().Set(CLSID{}, "Sub Object1_OnMove\nEnd Sub", std::nullopt);
    const CEventScriptRef documentScript = NewDocumentEventScript(document);
    // Only the script of the document gets a password; the script of the shape has none of its
    // own.
    documentScript->SetPassword(ScriptPassword::FromText("secret"));
    document.GetSimulationData().SetEventScripts(documentScript);

    const auto opened = Through(7);
    const CDiagramObject& read = *ObjectsOf(opened->GetChart(0), ObjectType::Shape).at(0);
    ASSERT_TRUE(read.GetEventScript());
    EXPECT_EQ(read.GetEventScript()->GetItem().GetScriptText(), "Sub Object1_OnMove\nEnd Sub");
    // The object's script itself must have no password, while the lookup that starts at the object
    // must still arrive at the document's. Checking only the lookup would not notice a copy in the
    // object.
    EXPECT_TRUE(read.GetEventScript()->GetPassword().IsEmpty());
    ASSERT_TRUE(FindScriptPassword(read));
    EXPECT_TRUE(FindScriptPassword(read)->Matches("secret"));
}

}  // namespace
}  // namespace ledgrove
