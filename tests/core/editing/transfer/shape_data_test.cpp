// The formats of a single shape, and their readers.
#include "transfer_test.h"

#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/formats/clip_info.h"
#include "core/editing/transfer/formats/shape_data.h"
#include "core/editing/transfer/readers/paste_data_reader.h"
#include "core/model/objects/text_block.h"
#include "core/model/records/memory_archive.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Checks what a copied shape offers as clipboard data and what the paste readers make of it. Data
// comes from the fixture's Copy, or is written by hand through DataOf and PictureWith for the
// older formats. It then goes through CreatePasteDataReader or EntryFromDataObject, and the tests
// look at the drawn shape, the size or the shape class that results. Cut or damaged input must
// give no entry rather than a partial one.
class ShapeData : public TransferTest {
protected:
    /// Data with the picture of a shape, and nothing else of it.
    ComPtr<DataSource> PictureWith(CLIPFORMAT format, ByteSpan bytes) {
        const auto data = DataOf(format, bytes);
        // The lambda holds its own reference to the copied data, so the picture can still be
        // rendered after this function has returned; the copy's other formats stay out of the
        // result.
        data->Offer(CF_METAFILEPICT, TYMED_MFPICT, [copy = Copy(CObjectSet{AddShapeAt(0)})](STGMEDIUM& medium) {
            FORMATETC wanted{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
            copy->GetData(&wanted, &medium);
        });
        return data;
    }

    const CShapeClipFormats& formats = CShapeClipFormats::Get();
};

TEST_F(ShapeData, ClipInfoHasItsLayoutAndRefusesOffsetsOutsideTheBlock) {
    const Bytes record = CShapeClipInfo{{"Box", "", "x"}, {7}}.Build();
    // Three 16-bit text offsets lie at 36 and the texts begin at 44, each with its closing zero:
    // "Box" takes 44 to 47, the empty text 48, and "x" 49 and 50, which makes 51 bytes.
    ASSERT_EQ(record.size(), 51U);
    EXPECT_EQ(ByteReader{record}.SeekTo(36).ReadArray<std::uint16_t>(3), (std::vector<std::uint16_t>{44, 48, 49}));
    EXPECT_EQ(CShapeClipInfo::Parse(record)->texts[2], "x");
    // Each shorter prefix must be refused, from the empty block to the one that lacks just the
    // last closing zero.
    for (std::size_t size = 0; size < record.size(); ++size)
        EXPECT_FALSE(CShapeClipInfo::Parse(ByteSpan{record}.first(size))) << size;

    CShapeClipInfo info{.guidText = "{G}", .scriptTime = 9};
    Bytes guidRecord = info.BuildGuidInfo();
    EXPECT_EQ(guidRecord.size(), 16U);
    EXPECT_TRUE(info.ParseGuidInfo(guidRecord));
    // 200 lies beyond the 16 bytes of the record, so the reader must refuse it instead of
    // following the offset.
    guidRecord[0] = 200;
    EXPECT_FALSE(info.ParseGuidInfo(guidRecord));
}

TEST_F(ShapeData, TheFirstObjectWithATextOffersItAsPlainText) {
    CShape& empty = AddShapeAt(0, 0, "");
    CShape& words = AddShapeAt(3, 0, "Two words");
    const auto plainText = [](IDataObject& data) {
        const std::optional<Bytes> bytes = GetGlobalData(data, CF_TEXT);
        return bytes ? std::string{AsText(*bytes).substr(0, AsText(*bytes).find('\0'))} : std::string{"(none)"};
    };
    EXPECT_EQ(plainText(*Copy(CObjectSet{words})), "Two words");
    // The empty shape is passed over and the later block is not reached, so the words of the
    // second object are offered.
    EXPECT_EQ(plainText(*Copy(SetOf({&empty, &words, &AddTextBlock(chart, {}, "Block")}))), "Two words");
    EXPECT_EQ(plainText(*Copy(CObjectSet{empty})), "(none)");
}

TEST_F(ShapeData, OnlyASingleShapeOffersItAndMakesOneLikeItself) {
    CShape& shape = AddShape(chart, {0, 0, 2000, 900}, "Words");
    shape.SetName("Gate");
    SetFace(shape, "Courier New");
    EXPECT_FALSE(HasGlobalData(*Copy(SetOf({&shape, &AddShapeAt(3)})), formats.shape8));
    const auto block = Copy(CObjectSet{AddTextBlock(chart, {}, "Text")});
    EXPECT_FALSE(HasGlobalData(*block, formats.clipInfo));
    EXPECT_TRUE(HasGlobalData(*block, CF_TEXT));

    const auto data = Copy(CObjectSet{shape});
    const auto reader = CreatePasteDataReader(data.Get());
    EXPECT_EQ(reader->GetName(), "Gate");
    // One reader draws twice, which shows that drawing does not use up its data.
    for (const int x : {3000, 6000}) {
        const CShape& made = *target.DrawShape({x, 3000}, reader.get());
        EXPECT_EQ(made.GetBounds().GetSize(), (Size{2000, 900}));
        EXPECT_EQ(made.GetText(), "Words");
        EXPECT_EQ(GetFace(made), "Courier New");
    }
    EXPECT_TRUE(EntryFromDataSource(*data)->IsShown());

    const Bytes stream = *GetGlobalData(*data, formats.shape8);
    // Cuts at 1, 12, 23 and so on stay below the full length, so none of these streams is
    // complete, and no entry may come of them.
    for (std::size_t size = 1; size < stream.size(); size += 11)
        EXPECT_FALSE(EntryFromDataObject(*DataOf(formats.shape8, ByteSpan{stream}.first(size)))) << size;
}

TEST_F(ShapeData, AWholeShapeInTheEarlierFormatGivesGraphicAndSize) {
    CShape& shape = AddShape(chart, {0, 0, 2000, 900});
    shape.SetSymbol(CreateEllipse({0, 0, 100, 100}));
    CMemFile file;
    CMemoryArchive ar{file, ArchiveMode::Store, &document};
    ar.Write<std::uint32_t>(kShapeDataSignature);
    ar.Write<std::uint32_t>(0x60000);
    ar.WriteRecord(ShapeDataRecord::Shape, [&] { shape.Write(ar); });
    ar.WriteRecord(ShapeDataRecord::End);
    const CShape& made =
        *target.DrawShape({3000, 3000}, CreatePasteDataReader(DataOf(formats.shape7, file.GetBytes()).Get()).get());
    EXPECT_EQ(made.GetBounds().GetSize(), (Size{2000, 900}));
    EXPECT_EQ(made.GetSymbol()->GetType(), SymbolType::Ellipse);
}

TEST_F(ShapeData, AShapeOfTheReleaseBeforeKeepsItsText) {
    CShape& shape = AddShape(chart, {0, 0, 2000, 900}, "Approve the order");
    CMemFile file;
    CMemoryArchive ar{file, ArchiveMode::Store, &document, kFirstCompoundVersion};
    ar.Write<std::uint32_t>(kShapeDataSignature);
    ar.Write<std::uint32_t>(ToUnderlying(ShapeDataVersion::Version7));
    // WriteOld goes with the archive opened at kFirstCompoundVersion; the text must survive a
    // second drawing from the same reader too.
    ar.WriteRecord(ShapeDataRecord::Shape, [&] { shape.WriteOld(ar); });
    ar.WriteRecord(ShapeDataRecord::End);
    const auto reader = CreatePasteDataReader(DataOf(formats.shape7, file.GetBytes()).Get());
    for (const int x : {3000, 6000})
        EXPECT_EQ(target.DrawShape({x, 3000}, reader.get())->GetText(), "Approve the order");
}

TEST_F(ShapeData, OlderDataSizesAndTurnsThePicture) {
    ByteWriter narrow;
    for (const int word : {0, 0, 1000, 1000, 0, 0, 0, 500, 1000, 0x22, 640, 160, 0, 500, -1, -1})
        narrow.Write<std::int16_t>(static_cast<std::int16_t>(word));
    const auto entry = EntryFromDataObject(*PictureWith(formats.oldShape16, narrow.GetBytes()));
    // The size is 4.5 times the stored one, scaled by frame over whole: 640 * 4.5 * 500 / 1000 =
    // 1440 wide and 160 * 4.5 * 1000 / 1000 = 720 high.
    EXPECT_EQ(entry->GetShapeClass().GetSize(), (Size{1440, 720}));
    // The pair 0, 500 after the size is the one point; the closing -1, -1 must not become another.
    EXPECT_EQ(entry->GetShapeClass().GetConnectPoints(), (std::vector<Point>{{0, 500}}));

    CMemFile file;
    CArchiveEx ar{file, ArchiveMode::Store};
    ar.WriteRecord(0x13005, [&] { ar.Write<std::int32_t>(320), ar.Write<std::int32_t>(160); });
    ar.WriteValueRecord<std::uint16_t>(0x1300B, 1);
    ar.WriteRecord(0x13FFF);
    // 320 * 4.5 = 1440 and 160 * 4.5 = 720 change places because the picture is turned, so the
    // shape is higher than wide.
    EXPECT_EQ(CreatePasteDataReader(PictureWith(formats.oldShape32, file.GetBytes()).Get())->GetSize(),
              (Size{720, 1440}));
    EXPECT_EQ(CreatePasteDataReader(nullptr)->GetSize(), (Size{1440, 1080}));

    // A frame thirty times the whole makes a shape larger than the drawing, which only damage can.
    ByteWriter huge;
    for (const int word : {0, 0, 1000, 1000, 0, 0, 0, 30000, 30000, 0x22, 32000, 32000, -1, -1})
        huge.Write<std::int16_t>(static_cast<std::int16_t>(word));
    EXPECT_FALSE(EntryFromDataObject(*PictureWith(formats.oldShape16, huge.GetBytes())));
}

TEST_F(ShapeData, OnlyAShapeThatFollowsTheFormatBreaksItsPictureIntoFigures) {
    ByteWriter keepsItsLook;
    for (const int word : {0, 0, 1000, 1000, 0, 0, 0, 1000, 1000, 0x20, 320, 320, -1, -1})
        keepsItsLook.Write<std::int16_t>(static_cast<std::int16_t>(word));
    CMemFile file;
    CArchiveEx ar{file, ArchiveMode::Store};
    ar.WriteRecord(0x13FFF);
    // The 32-bit data holds nothing but its end record and still yields figures, while the 16-bit
    // data with 0x20 keeps the metafile. The same bytes offered as CF_TEXT are not shape data, so
    // the bare picture stays a metafile too.
    const struct {
        ComPtr<DataSource> data;
        bool figures;
    } cases[] = {
        {PictureWith(formats.oldShape32, file.GetBytes()), true},
        {PictureWith(formats.oldShape16, keepsItsLook.GetBytes()), false},
        {PictureWith(CF_TEXT, keepsItsLook.GetBytes()), false},
    };
    for (const auto& [data, figures] : cases) {
        const auto entry = EntryFromDataObject(*data);
        ASSERT_TRUE(entry && entry->GetShapeClass().GetSymbol());
        EXPECT_EQ(entry->GetShapeClass().GetSymbol()->GetType() != SymbolType::Metafile, figures);
    }
}

TEST_F(ShapeData, ALinkedItemIsNamedByItsRectangle) {
    EXPECT_EQ(MakeItemName({88, -88, 312, 212}), "88;-88;312;212");
    // A name with three numbers is completed with 0 as the fourth.
    EXPECT_EQ((CGrovSrvrItem{chart, "1;2;3"}.GetItemName()), "1;2;3;0");
}

}  // namespace
}  // namespace ledgrove
