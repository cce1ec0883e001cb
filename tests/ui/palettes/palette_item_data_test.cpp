// The palette host's two commands that rewrite the data of every palette item: pictures recorded again, and shapes
// marked to take the chart's default format.
#include <gmock/gmock.h>

#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/formats/shape_data.h"
#include "core/editing/transfer/readers/shape_data_reader.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "platform/base/com/data_source.h"
#include "platform/base/io/bytes.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/attributes/color.h"
#include "support/windows.h"

#include "palettes_fixture.h"

namespace ledgrove {
namespace {

// GDI may record a text call as either of these two records, so the tests look for both.
constexpr WORD kTextOut = 0x0521;
constexpr WORD kExtTextOut = 0x0A32;

/// The functions of the metafile's records, its end left out.
std::vector<WORD> RecordFunctions(ByteSpan bits) {
    ByteReader in{bits};
    // The records begin after the 18 bytes of the metafile's header. Each starts with its size in
    // four bytes and its function in two, so fewer than six bytes left cannot be a record.
    in.SeekTo(18);
    std::vector<WORD> functions;
    while (in.BytesLeft() >= 6) {
        const std::uint32_t words = in.Read<std::uint32_t>();
        const WORD function = in.Read<WORD>();
        // The size is counted in words and includes the three just read. A smaller one would wrap
        // around in the unsigned subtraction below. Function 0 marks the end of the metafile.
        if (words < 3 || function == 0)
            break;
        functions.push_back(function);
        // A record of 7 words has 4 left after its size and function, so 8 bytes are skipped.
        in.Skip((words - 3) * sizeof(WORD));
    }
    return functions;
}

/// A rectangle with a word in it, in an isotropic picture of two inches by one.
MetafilePicture PictureWithText() {
    const HDC recorder = ::CreateMetaFileA(nullptr);
    ::SetWindowOrgEx(recorder, 0, 0, nullptr);
    ::SetWindowExtEx(recorder, 200, 100, nullptr);
    ::Rectangle(recorder, 10, 10, 190, 90);
    ::TextOutA(recorder, 20, 40, "Word", 4);
    const HMETAFILE metafile = ::CloseMetaFile(recorder);
    // The extents are in hundredths of a millimetre, 2540 to the inch. The first call, without a
    // buffer, only gives the size for the bytes, and the second call below fills them.
    MetafilePicture picture{MM_ISOTROPIC, 5080, 2540, Bytes(::GetMetaFileBitsEx(metafile, 0, nullptr))};
    ::GetMetaFileBitsEx(metafile, static_cast<UINT>(picture.bits.size()), picture.bits.data());
    ::DeleteMetaFile(metafile);
    return picture;
}

// Each test stores an older shape in a palette item, runs a command over the palettes and reads
// the shape back through the same item.
class PaletteItemData : public Palettes {
protected:
    std::unique_ptr<CShapeDataObject> Item(const char* name) {
        std::unique_ptr<CShapeDataObject> item = host()->GetPaletteAt(0)->FindShapeData(name);
        EXPECT_TRUE(item && item->HasData()) << name;
        return item;
    }

    /// A shape of the release before, with its own format, a shadow, a 3-D effect, a fixed aspect and a text.
    void StoreOlderShape(const CShapeDataObject& item, COLORREF fill, COLORREF line) {
        // The shape is drawn on the page only to have something to write out, and is removed again
        // once its record is stored.
        CChart& chart = *view()->GetChart();
        CShape& shape = *chart.DrawShape({2000, 2000});
        CAttributeSet attributes{
            {Attribute::FillColor, fill}, {Attribute::FillKind, FillKind::Solid}, {Attribute::LineColor, line}};
        shape.SetAttributes(attributes);
        shape.SetUseDefaultAttributes(false);
        shape.SetOption(ObjectOption::KeepAspectRatio);
        CShapeEffects effects;
        // Both values differ from kNoShadow and kNo3D, so a command that takes the effects away
        // can be told from one that leaves them.
        effects.shadow.kind = 1;
        effects.threeD.stockType = 0;
        shape.SetEffects(effects);
        shape.SetText(0, "Kept text", false);
        ASSERT_TRUE(item.SetGlobalData(CShapeClipFormats::Get().shape7, WriteShapeRecordData(shape)));
        chart.RemoveObject(shape);
    }

    /// What the item's data of the release before reads back as, on a chart of its own.
    Ref<CShape> ReadOlderShape(const CShapeDataObject& item) {
        // The reader fills a shape that the test holds by reference. It takes the older format's
        // data, the same that StoreOlderShape wrote.
        CShape7DataReader reader{*item.GetDataObject()};
        auto shape = MakeRef<CShape>();
        EXPECT_TRUE(reader.ReadStoredShape(*view()->GetChart(), *shape));
        return shape;
    }

    void Run(CommandId command) {
        frame().SendMessage(WM_COMMAND, command, 0);
        test::PumpMessages();
    }
};

TEST_F(PaletteItemData, MarkingDefaultsTakesTheDefaultFormatOnlyForWhiteShapesWithBlackLines) {
    Start();
    const auto plain = Item("Decision");
    const auto coloured = Item("Terminator");
    // The line has the window text colour here and plain black in the other shape. The first still
    // has to count as black, and only the red fill keeps the second from being marked.
    StoreOlderShape(*plain, kWhite, kWindowTextColor);
    StoreOlderShape(*coloured, RGB(255, 0, 0), kBlack);

    Run(palette_commands::kMarkDefaultAttributes);

    const Ref<CShape> marked = ReadOlderShape(*plain);
    EXPECT_TRUE(marked->UsesDefaultAttributes());
    EXPECT_FALSE(marked->HasOption(ObjectOption::KeepAspectRatio));
    EXPECT_EQ(marked->GetEffects().shadow.kind, kNoShadow);
    EXPECT_EQ(marked->GetEffects().threeD.stockType, kNo3D);
    EXPECT_EQ(marked->GetText(), "Kept text");
    const Ref<CShape> own = ReadOlderShape(*coloured);
    EXPECT_FALSE(own->UsesDefaultAttributes()) << "a red shape keeps its own format";
    // The shadow goes from both shapes. Only the switch to the default format depends on the
    // colours.
    EXPECT_EQ(own->GetEffects().shadow.kind, kNoShadow);
    CAttributeSet attributes;
    own->GetAttributes(attributes);
    EXPECT_EQ(attributes.Find(Attribute::FillColor), static_cast<std::int32_t>(RGB(255, 0, 0)));
}

TEST_F(PaletteItemData, ConvertingRecordsThePicturesAgainWithoutTextsAndKeepsTheShapes) {
    Start();
    const auto item = Item("Decision");
    ASSERT_TRUE(item->SetMetafileData(PictureWithText()));
    StoreOlderShape(*item, RGB(0, 0, 255), kBlack);
    const std::vector<WORD> before = RecordFunctions(GetMetafilePicture(*item->GetDataObject())->bits);
    // The picture has to contain text at first, or its absence after the command would prove
    // nothing.
    ASSERT_THAT(before, testing::AnyOf(testing::Contains(kTextOut), testing::Contains(kExtTextOut)));

    Run(palette_commands::kConvertPaletteShapes);

    const std::optional<MetafilePicture> converted = GetMetafilePicture(*item->GetDataObject());
    ASSERT_TRUE(converted);
    // The map mode changes from isotropic to anisotropic while the extents stay, so the picture
    // keeps its size of two inches by one.
    EXPECT_EQ(converted->mapMode, MM_ANISOTROPIC);
    EXPECT_EQ(converted->xExt, 5080);
    EXPECT_EQ(converted->yExt, 2540);
    const std::vector<WORD> after = RecordFunctions(converted->bits);
    EXPECT_THAT(after, testing::Not(testing::Contains(kTextOut)));
    EXPECT_THAT(after, testing::Not(testing::Contains(kExtTextOut)));
    // A picture recorded with nothing in it would pass the two checks for text as well, so the
    // number of records is checked too.
    EXPECT_GT(after.size(), 3U) << "the rectangle is drawn";
    const Ref<CShape> shape = ReadOlderShape(*item);
    EXPECT_FALSE(shape->UsesDefaultAttributes());
    EXPECT_EQ(shape->GetEffects().shadow.kind, 1) << "converting changes no format";
    EXPECT_EQ(shape->GetText(), "Kept text");
}

}  // namespace
}  // namespace ledgrove
