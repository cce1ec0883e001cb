// Files of versions 2, 4 and 6, which nothing writes, built here byte by byte; and files that are cut short.
#include "core/data/fields/field_storage.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/document/protection.h"
#include "core/lines/connections/connection.h"
#include "core/lines/line.h"
#include "core/model/guides/guidelines.h"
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
#include "core/text/records/older_text_forms.h"
#include "older_fixture.h"
#include "platform/base/exceptions.h"
#include "platform/graphics/symbols/symbol.h"
#include "support/core/recording_ports.h"

namespace ledgrove {
namespace {

constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kRed = RGB(200, 0, 0);

struct Block {
    explicit Block(std::size_t size) : bytes(size) {}

    Block& Put(std::size_t offset, std::size_t width, std::initializer_list<std::int64_t> values) {
        for (const std::int64_t value : values) {
            for (std::size_t byte = 0; byte < width; ++byte)
                bytes.at(offset++) = static_cast<std::uint8_t>(value >> (8 * byte));
        }
        return *this;
    }
    Block& Byte(std::size_t offset, int value) { return Put(offset, 1, {value}); }
    Block& Words(std::size_t offset, std::initializer_list<std::int64_t> values) { return Put(offset, 2, values); }
    Block& Long(std::size_t offset, std::int64_t value) { return Put(offset, 4, {value}); }
    Block& Text(std::size_t offset, std::string_view text) {
        std::ranges::copy(text, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }

    Bytes bytes;
};

Bytes EllipseMetafile() {
    MetafileDC dc;
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, 1000, 1000, nullptr);
    Ellipse(dc, 0, 0, 1000, 1000);
    const GdiMetafile metafile = dc.Close();
    Bytes bits(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());
    return bits;
}

class Builder {
public:
    explicit Builder(int version, int kind = 1, bool isProtected = false) : m_version{version} {
        Item(0, Block{24}
                    .Text(0, version < 5 ? "KXV" : "TAM")
                    .Text(4, "abc")
                    .Byte(14, version)
                    .Byte(16, kind)
                    .Byte(19, isProtected));
    }

    void Item(int tag, const Block& block) { Item(tag, block.bytes); }
    void Item(int tag, ByteSpan bytes) {
        ar.Write<std::uint8_t>(static_cast<std::uint8_t>(tag));
        ar.Write<std::uint16_t>(static_cast<std::uint16_t>(bytes.size()));
        ar.WriteBytes(bytes);
    }

    void Fonts(int size) {
        Item(';', Block{70});
        Item('-', Block{2}.Words(0, {10}));
        Item('.', Block{10}.Words(0, {1, 1, 1}));
        Item('/', Block{2}.Words(0, {size}));
        Item('0', Block{static_cast<std::size_t>(size)}.Text(0, "Arial").Words(32, {1000}));
    }

    /// One ellipse, as class 1000, whose graphic takes the right half of an item's frame.
    void Definitions() {
        const Bytes bits = EllipseMetafile();
        Item('#', Block{15}.Words(0, {1}));
        Item('$', Block{139}
                      .Text(0, "Oval")
                      .Words(77, {500, 0, 1000, 1000})
                      .Words(89, {500, 0, 1000, 1000})
                      .Words(109, {320, 160})
                      .Words(115, {1000}));
        Item(38, Block{4}.Long(0, std::ssize(bits)));
        Item(39, bits);
        Item(')', Block{5}.Words(0, {500, 0}));
        Item(')', Block{5}.Words(0, {-1, -1}));
    }

    void Text(std::string_view characters) {
        CGrovDoc scratch;
        const CRichText& text = *AddShape(StartDocument(scratch), {0, 0, 1440, 720}, characters).GetTextArea(0);
        if (m_version < 6)
            WriteInterchangeRichText(&text, ar);
        else
            WriteOldRichText(text, ar);
    }

    /// An item of the third generation, with its text and no field values.
    void TextItem(const Block& item, std::string_view text) {
        Item(5, item);
        Text(text);
        ArchiveFieldValues(nullptr, ar);
    }

    CMemFile file;
    CArchiveEx ar{file, ArchiveMode::Store};

private:
    int m_version;
};

Bytes BuildVersion2() {
    Builder out{2};
    out.Item(1, Block{1841}.Byte(3, 2).Words(0x153, {160, 160, 160, 160, 2720, 3520}).Byte(0x153 + 13, 1));
    out.Item(2, Block{227}.Text(0, "C:\\OLD\\PLAN.TG1").Words(0xA0, {2}).Text(0xA2, "7").Long(0xB3, 20));
    out.Fonts(644);
    CGuidelines{}.WriteOld3(out.ar);
    out.Definitions();

    out.Item(5, Block{153}
                    .Long(0x15, 1)
                    .Words(0x2C, {0, 320, 640, 640})
                    .Long(0x35, 10)
                    .Long(0x4D, kGreen)
                    .Byte(0x51, 1)
                    .Words(0x76, {1000}));
    out.Text("Start");
    out.Item(5, Block{153}
                    .Byte(0, 1)
                    .Words(0x28, {640, 480})
                    .Long(0x35, 11)
                    .Long(0x3D, 10)
                    .Words(0x43, {1000, 500})
                    .Words(0x59, {3})
                    .Words(0x77, {1})
                    .Byte(0x7B, 9));
    out.Item(7, Block{4}.Words(0, {960, 480}));
    out.Item(7, Block{4}.Words(0, {960, 960}));
    out.Item(0x3A, Block{23}.Words(0, {700, 400, 800, 460}));
    out.Text("No");
    return out.file.TakeBytes();
}

Block ShapeItem() {
    return Block{202}
        .Words(0x31, {0, 320, 640, 640})
        .Long(0x3A, 10)
        .Long(0x56, kGreen)
        .Byte(0x5A, 1)
        .Words(0x61, {9})
        .Byte(0x67, 6)
        .Words(0x7F, {1000});
}

/// Each style table with one entry beside the first.
Block Version4ChartBlock(int crossover) {
    Block block{1882};
    block.Byte(3, 2).Byte(0x16 + 4 * 7, 1).Words(0x17B, {160, 160, 160, 160, 2720, 3520}).Byte(0x757, crossover);
    block.Words(0x1E2, {1}).Long(0x1E4 + 20, kGreen).Byte(0x1E4 + 20 + 4, 1).Long(0x1E4 + 20 + 12, kRed);
    block.Words(0x338, {1}).Long(0x33A + 22, kRed).Words(0x33A + 22 + 6, {40});
    block.Words(0x4B0, {1}).Text(0x4B2 + 39, "Courier New").Words(0x4B2 + 39 + 32, {1200}).Byte(0x4B2 + 39 + 34, 1);
    return block;
}

Bytes BuildVersion4(int kind = 1, int crossover = 1) {
    Builder out{4, kind, true};
    out.Item(1, Version4ChartBlock(crossover));
    out.Item(2, Block{251}.Words(0xA4, {6}).Long(0xB7, 20).Byte(0xEF, 1));
    out.Fonts(644);
    CGuidelines{}.WriteOld3(out.ar);
    WriteFieldTemplatesToArchive({}, out.ar);
    if (kind == 1)
        out.Definitions();

    out.TextItem(ShapeItem(), "Start");
    out.TextItem(Block{202}.Words(0x4E, {4}).Words(0x7F, {1}), "Shown");
    out.TextItem(Block{202}.Words(0x4E, {5}).Words(0x7F, {1}), "Hidden");
    out.Item(
        5, Block{202}.Byte(0, 1).Long(0x3A, 11).Long(0x42, 10).Words(0x48, {1000, 500}).Words(0x5A, {2}).Byte(0x80, 7));
    ArchiveFieldValues(nullptr, out.ar);
    out.Item(7, Block{4}.Words(0, {640, 480}));
    out.Item(7, Block{4}.Words(0, {960, 480}));
    out.TextItem(Block{202}.Words(0x31, {1600, 1600, 2240, 1920}).Long(0x3A, 12).Byte(0x7D, 1), "Key");
    // From the first connect point of the shape.
    out.Item(5, Block{202}.Byte(0, 1).Long(0x3A, 13).Long(0x42, 10).Byte(0x46, 1).Words(0x5A, {2}));
    ArchiveFieldValues(nullptr, out.ar);
    out.Item(7, Block{4}.Words(0, {480, 160}));
    out.Item(7, Block{4}.Words(0, {480, 0}));
    return out.file.TakeBytes();
}

/// One shape as an item, without an id, and one as records, whose class is turned.
Bytes BuildVersion6() {
    Builder out{6};
    CArchiveEx& ar = out.ar;
    const auto record = [&](int id, const Block& block) { ar.WriteRecord(id, [&] { ar.WriteBytes(block.bytes); }); };
    ar.WriteRecord(0x10003, [&] { out.Fonts(676); });
    record(0x10000, Block{1976}.Words(405, {160, 160, 160, 160, 2720, 3520}).Byte(1960, 7).Text(1962, "FLOW"));
    record(0x100123, Block{3});
    ar.WriteRecord(0x10007, [&] { out.TextItem(ShapeItem().Long(0x3A, 0), "Start"); });
    ar.WriteRecord(0x10007, [&] {
        ar.WriteRecord(2, [&] {
            ar.WriteRecord(0x2009, [&] {
                ar.Write<std::int32_t>(0);
                record(0x13005, Block{8}.Long(0, 640).Long(4, 320));
                ar.WriteRecord(0x1300C, [&] { ar.WriteArray<std::uint8_t>(EllipseMetafile()); });
                record(0x1300B, Block{2}.Words(0, {1}));
                ar.WriteRecord(0x13FFF);
            });
            record(0x1003, Block{16}.Put(0, 4, {960, 960, 1280, 1600}));
            record(0x1002, Block{4}.Long(0, 1));
            ar.WriteRecord(0x1FFF);
        });
    });
    // A class whose graphic is a bitmap, two by two green pixels.
    Block dib{40 + 2 * 8};
    dib.Long(0, 40).Long(4, 2).Long(8, 2).Words(12, {1, 24}).Long(20, 16);
    for (const std::size_t pixel : {40, 43, 48, 51})
        dib.Byte(pixel + 1, 200);
    ar.WriteRecord(0x10007, [&] {
        ar.WriteRecord(2, [&] {
            ar.WriteRecord(0x2009, [&] {
                ar.Write<std::int32_t>(1);
                record(0x13005, Block{8}.Long(0, 320).Long(4, 320));
                record(0x13007, dib);
                ar.WriteRecord(0x13FFF);
            });
            record(0x1003, Block{16}.Put(0, 4, {1600, 320, 1920, 640}));
            ar.WriteRecord(0x1FFF);
        });
    });
    ar.WriteRecord(0x10FFF);
    return out.file.TakeBytes();
}

/// A group whose members are nested in it, and swimlanes as the sheet of the older class held them: two lanes, and a
/// shape in the second. The shape has no place, which would take a symbol library's form of its own.
Bytes BuildVersion7() {
    Builder out{7};
    CArchiveEx& ar = out.ar;
    const auto record = [&](int id, const Block& block) { ar.WriteRecord(id, [&] { ar.WriteBytes(block.bytes); }); };
    const auto object = [&](int type, int id, std::initializer_list<std::int64_t> bounds) {
        ar.WriteRecord(type, [&] {
            if (type == 2) {
                ar.WriteRecord(0x2009, [&] {
                    ar.Write<std::int32_t>(0);
                    ar.WriteRecord(0x1300C, [&] { ar.WriteArray<std::uint8_t>(EllipseMetafile()); });
                    ar.WriteRecord(0x13FFF);
                });
            }
            record(0x1003, Block{16}.Put(0, 4, bounds));
            record(0x1001, Block{4}.Long(0, id));
            ar.WriteRecord(0x1005, [&] { out.Text("Member"); });
            ar.WriteRecord(0x1FFF);
        });
    };
    ar.WriteRecord(0x10003, [&] { out.Fonts(676); });
    record(0x1001A, Block{118}.Words(69, {160, 160, 160, 160, 2720, 3520}));
    ar.WriteRecord(0x10007, [&] {
        ar.WriteRecord(9, [&] {
            record(0x1001, Block{4}.Long(0, 30));
            ar.WriteRecord(0x1013, [&] { object(4, 31, {320, 320, 640, 480}); });
            ar.WriteRecord(0x1013, [&] { object(4, 32, {960, 320, 1280, 480}); });
            ar.WriteRecord(0x1FFF);
        });
    });
    ar.WriteRecord(0x10007, [&] {
        ar.WriteRecord(11, [&] {
            record(0x1201, Block{16}
                               .Long(0, 0x6B1F5C22)
                               .Words(4, {0x8D47, 0x4E3A})
                               .Put(8, 1, {0x9C, 0x52, 0x1E, 0x7A, 0x30, 0xD4, 0x88, 0x01}));
            ar.WriteRecord(0x1200, [&] {
                const std::int64_t settings[]{1, 32, 640, 320, 0};
                for (int index = 0; index < 5; ++index)
                    record(0x100001 + index, Block{4}.Long(0, settings[index]));
                ar.WriteRecord(0x10000E, [&] {
                    ar.Write<std::int32_t>(2);
                    for (const auto& [name, size] : {std::pair{"Sales", 960}, std::pair{"Ship", 640}}) {
                        ar.WriteString(name);
                        ar.WriteBytes(Block{16}.Long(8, size).bytes);
                    }
                    ar.Write<std::int32_t>(0);
                });
                ar.WriteRecord(0x100FFF);
            });
            ar.WriteRecord(0x1202, [&] {
                ar.Write<std::int32_t>(5);
                record(0x200000, Block{4});
                record(0x200002, Block{8}.Long(0, 2));
                ar.WriteRecord(0x200FFF);
            });
            record(0x1001, Block{4}.Long(0, 40));
            ar.WriteRecord(0x1FFF);
        });
    });
    ar.WriteRecord(0x10007, [&] { object(2, 50, {}); });
    ar.WriteRecord(0x10009, [&] {
        ar.WriteBytes(Block{8}.Long(0, 40).Long(4, 50).bytes);
        ar.WriteBytes(Block{32}.Long(0, 5).Long(4, 5).Long(16, 7).bytes);
    });
    ar.WriteRecord(0x10FFF);
    return out.file.TakeBytes();
}

TEST_F(OlderTest, OpensVersion2) {
    const auto opened = OpenDocument(Store(BuildVersion2()));
    ASSERT_TRUE(opened);
    CChart& read = opened->GetChart(0);
    EXPECT_EQ(read.GetName(), "PLAN");
    EXPECT_TRUE(read.GetPageLayout().IsLandscape());
    EXPECT_EQ(read.GetPageLayout().GetSetup().paper, (Size{15840, 12240}));

    const CShape& shape = *ObjectsOf(read, ObjectType::Shape).at(0)->AsShape();
    EXPECT_EQ(shape.GetShapeClass()->GetName(), "Oval");
    EXPECT_EQ(shape.GetBounds(), (Rect{1440, 1440, 2880, 2880}));
    EXPECT_EQ(DrawnColorAt(read, {2160, 1700}), kGreen);
    EXPECT_EQ(DrawnColorAt(read, {1500, 1500}), kWhite);

    const CLine& line = *ObjectsOf(read, ObjectType::Line).at(0)->AsLine();
    EXPECT_TRUE(line.StartsAt(shape));
    EXPECT_EQ(line.GetPoints().size(), 3u);
    EXPECT_EQ(ObjectsOf(read, ObjectType::TextBlock).at(0)->GetText(), "No");
}

TEST_F(OlderTest, OpensVersion4) {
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
    ASSERT_TRUE(shape.IsAttached());
    EXPECT_EQ(&shape.GetHostConnection()->GetHost(), &line);
    const CLine& fromPoint = *ObjectsOf(read, ObjectType::Line).at(1)->AsLine();
    ASSERT_TRUE(fromPoint.StartsAt(shape));
    EXPECT_EQ(fromPoint.GetEndConnection(LineEnd::Source)->GetHostPoint(), CAttachPoint::InFrame({500, 0}));

    const auto masterItems = ListOf(CObjectIterator{read, IteratorKind::MasterOnly});
    ASSERT_EQ(masterItems.size(), 1u);
    EXPECT_EQ(masterItems[0]->GetText(), "Shown");
}

TEST_F(OlderTest, Version4ReadsEveryStyleOfItsTablesAndALegend) {
    const auto opened = OpenDocument(Store(BuildVersion4()));
    ASSERT_TRUE(opened);
    const auto findStyle = [](const CStyleList& list, const std::function<bool(const CStyle&)>& test) {
        const auto styles = list.GetStyles();
        const auto found = std::ranges::find_if(styles, [&](const auto& style) { return test(*style); });
        return found == styles.end() ? nullptr : found->get();
    };
    const auto attributeIs = [](Attribute which, int value) {
        return [=](const CStyle& style) {
            const auto* const shapeOrLine = dynamic_cast<const CShapeOrLineStyle*>(&style);
            return shapeOrLine && shapeOrLine->GetAttributes().GetAttribute(which, -1) == value;
        };
    };
    const CStyle* const shapeStyle = findStyle(opened->GetShapeStyles(), attributeIs(Attribute::FillColor, kGreen));
    ASSERT_TRUE(shapeStyle);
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
    EXPECT_EQ(dynamic_cast<const CFontStyle&>(*textStyle).size, 1200);
    EXPECT_EQ(dynamic_cast<const CFontStyle&>(*textStyle).bold, OnOff::On);

    const auto legends = ObjectsOf(opened->GetChart(0), ObjectType::Legend);
    ASSERT_EQ(legends.size(), 1u);
    EXPECT_EQ(legends[0]->GetBounds(), (Rect{7200, 7200, 10080, 8640}));
}

TEST_F(OlderTest, Version4RecodesItsCrossovers) {
    for (const auto& [stored, style] : {std::pair{0, CrossoverStyle::Arc},
                                        {1, CrossoverStyle::Gap},
                                        {2, CrossoverStyle::None},
                                        {9, CrossoverStyle::Arc}}) {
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
    EXPECT_EQ(read.FindObjectById(shapes[0]->GetId()), shapes[0]);
    EXPECT_EQ(DrawnColorAt(read, {200, 1600}), kGreen);
    EXPECT_EQ(shapes[1]->AsShape()->GetShapeClass()->GetSize(), (Size{1440, 2880}));
    EXPECT_EQ(shapes[2]->AsShape()->GetShapeClass()->GetSymbol()->GetType(), SymbolType::Bitmap);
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
    EXPECT_EQ(shapes[0]->AsShape()->GetDepartment(), lanes.GetAt(1));
}

TEST_F(OlderTest, AChartBlockOfAnotherLengthFailsTheRead) {
    Bytes bytes = BuildVersion4();
    --bytes.at(28);
    EXPECT_FALSE(OpenDocument(Store(bytes)));
}

TEST_F(OlderTest, WritesEachBlockInItsSize) {
    const auto wordAt = [](const Bytes& bytes, std::size_t at) {
        return ByteReader{bytes}.SeekTo(at).Read<std::uint16_t>();
    };
    const auto holds = [](const Bytes& bytes, const Bytes& part) { return !std::ranges::search(bytes, part).empty(); };
    const Bytes third = ReadWholeFile(SaveAs(3));
    EXPECT_EQ(wordAt(third, 28), 1882);
    EXPECT_EQ(wordAt(third, 30 + 1882 + 1), 251);
    EXPECT_EQ(wordAt(third, 30 + 1882 + 3 + 0xA4), 7);
    EXPECT_EQ(wordAt(third, 30 + 0x197), 2);
    EXPECT_TRUE(holds(third, Bytes{5, 202, 0}));
    EXPECT_TRUE(holds(third, Bytes{'$', 139, 0}));
    EXPECT_TRUE(holds(third, Block{3}.Byte(0, '0').Words(1, {644}).bytes));
    EXPECT_TRUE(holds(ReadWholeFile(SaveAs(5)), Block{8}.Put(0, 4, {0x10000, 1976}).bytes));
    EXPECT_TRUE(holds(ReadWholeFile(SaveAs(7)), Block{8}.Put(0, 4, {0x1001A, 118}).bytes));
}

/// A body of each version: those that nothing writes built here, and those that are written from a small chart.
class CutShort : public OlderTest, public testing::WithParamInterface<int> {
protected:
    static constexpr std::size_t kHeaderSize = 27;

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
    Bytes WriteBody(int version) {
        CShape& from = AddShapeAt(0, 0, "A");
        SetShapeNoteText(chart, from, "Note");
        CLine& line = AddLine(from, AddShapeAt(1, 1, "B"));
        line.AttachText(AddTextBlock(chart, {3000, 1500}, "Yes"), 1);
        CMemFile file{Bytes(kHeaderSize)};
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
    header.version = version;
    std::size_t failures = 0;
    for (std::size_t length = bytes.size(); length >= kHeaderSize; --length) {
        CMemFile file{ByteSpan{bytes}.subspan(kHeaderSize, length - kHeaderSize)};
        CMemoryArchive ar{file, ArchiveMode::Load, &target, version};
        target.RemoveAllCharts();
        try {
            OlderFilter{}.ReadOlderChart(target.AddChart("Cut"), ar, header);
        } catch (const CArchiveException&) {
            ++failures;
            EXPECT_LT(length, bytes.size());
        }
    }
    EXPECT_GT(failures, bytes.size() / 2);
}

/// Version 70 is the built body of version 7.
INSTANTIATE_TEST_SUITE_P(Versions, CutShort, testing::Values(2, 3, 4, 5, 6, 7, 70), testing::PrintToStringParamName());

}  // namespace
}  // namespace ledgrove
