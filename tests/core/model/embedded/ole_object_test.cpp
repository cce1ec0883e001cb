// OLE objects with a real server and with a static picture.
#include "core/model/embedded/ole_object.h"

#include <gmock/gmock.h>

#include "core/model/embedded/container_item.h"
#include "core/model/records/memory_archive.h"
#include "core/model/records/object_record.h"
#include "platform/base/com/data_source.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/core/chart_test.h"
#include "support/core/recording_ports.h"
#include "support/core/test_server.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

constexpr COLORREF kGreen = RGB(0, 160, 0);
// At 1440 units to the inch this is one inch by half an inch, which a server sees as 2540 by 1270
// hundredths of a millimetre.
constexpr Rect kPlace{90, 180, 1530, 900};

/// An old metafile that fills its window with green, and also selects an object far outside its table of one.
Bytes MakeGreenMetafileWithAStrayObject() {
    constexpr std::uint16_t kStrayObject = 0xFE06;
    constexpr int kSide = 100;
    // Parameters stand as a metafile stores them, the last argument of the call first: the
    // rectangle is bottom, right, top, left. The brush takes slot 0, so selecting 0 is valid while
    // the stray number has no slot behind it. The record with function 0 ends the list.
    const std::pair<std::uint16_t, std::vector<std::uint16_t>> records[]{
        {META_SETWINDOWEXT, {kSide, kSide}},
        {META_CREATEBRUSHINDIRECT, {BS_SOLID, LOWORD(kGreen), HIWORD(kGreen), 0}},
        {META_SELECTOBJECT, {0}},
        {META_SELECTOBJECT, {kStrayObject}},
        {META_RECTANGLE, {kSide, kSide, 0, 0}},
        {0, {}},
    };
    ByteWriter body;
    for (const auto& [function, parameters] : records) {
        // A record's size counts 16-bit words, with two for the size itself and one for the
        // function. The rectangle has four parameters and gives 3 + 4 = 7.
        body.Write<std::uint32_t>(static_cast<std::uint32_t>(3 + parameters.size()));
        body.Write<std::uint16_t>(function);
        for (const std::uint16_t parameter : parameters)
            body.Write<std::uint16_t>(parameter);
    }
    ByteWriter out;
    constexpr std::uint16_t kHeaderWords = 9;
    for (const std::uint16_t field : {std::uint16_t{1}, kHeaderWords, std::uint16_t{0x300}})  // in memory, version 3
        out.Write<std::uint16_t>(field);
    // The whole size is in words too, while the writer counts bytes. The six records take 5 + 7 +
    // 4 + 4 + 7 + 3 = 30 words, so the field holds 39.
    out.Write<std::uint32_t>(static_cast<std::uint32_t>(kHeaderWords + body.GetSize() / 2));
    out.Write<std::uint16_t>(1);  // objects
    out.Write<std::uint32_t>(7);  // the longest record
    out.Write<std::uint16_t>(0);
    out.WriteBytes(body.GetBytes());
    return out.TakeBytes();
}

class OleObjects : public ChartTest {
protected:
    // Writes the object and reads it back as a new one through the same memory file, which has to
    // be rewound in between. Both archives get the same document and version.
    CObjectRef ThroughRecords(CDiagramObject& original, int version) {
        CMemFile file;
        CMemoryArchive out{file, ArchiveMode::Store, &document, version};
        WriteObjectRecord(original, out);
        file.SeekToBegin();
        CMemoryArchive in{file, ArchiveMode::Load, &document, version};
        return ReadObjectRecord(in);
    }

    // Members are initialised in the order of their declaration: the class is registered before
    // AddSwatch runs, and the object exists before its server is looked up.
    const ScopedComClass server = Swatch::Register();
    COleObject& object = AddSwatch(chart, kPlace);
    Swatch& swatch = Swatch::Of(object);
};

TEST_F(OleObjects, KeepTheirDataAndPlaceInEveryVersion) {
    swatch.color = kGreen;
    for (const int version : {6, 7, 8}) {
        const CObjectRef copy = ThroughRecords(object, version);
        ASSERT_TRUE(copy) << version;
        EXPECT_EQ(copy->GetBounds(), kPlace);
        EXPECT_EQ(ColorDrawnBy(*copy), kGreen);
    }
    // Each copy is released at the end of its pass and its item has to leave the document with it,
    // so just the fixture's own item remains.
    EXPECT_EQ(document.GetItems().size(), 1u);
}

TEST_F(OleObjects, OneStoredLargerThanTheDrawingIsRefused) {
    const Size most = kDrawingBounds.GetSize();
    // The limit itself is allowed. The second rectangle has the same size with its corners
    // swapped, and comes back normalized.
    for (const Rect& rect : {Rect{0, 0, most.cx, most.cy}, Rect{most.cx, most.cy, 0, 0}}) {
        object.SetRect(rect);
        EXPECT_EQ(ThroughRecords(object, 8)->GetBounds(), rect.Normalized());
    }
    // Each is one inch too large in one direction: the first in height, the second in width, since
    // it starts an inch left of zero and ends at the full width.
    for (const Rect& rect : {Rect{0, 0, 320, most.cy + kUnitsPerInch}, Rect{-kUnitsPerInch, 0, most.cx, 160}}) {
        object.SetRect(rect);
        EXPECT_THROW(ThroughRecords(object, 8), CArchiveException) << rect.right;
    }
}

TEST_F(OleObjects, LieInStoragesOfTheirOwnInACompoundFile) {
    const ComPtr<IStorage> file = CreateMemoryStorage();
    const auto items = document.KeepItemsIn(*file);
    swatch.color = kGreen;
    EXPECT_EQ(ColorDrawnBy(*ThroughRecords(object, 8)), kGreen);
    // Taking the element with at throws on an empty list, so the test also fails if nothing
    // reached the storage.
    EXPECT_TRUE(COleClientItem::IsItemStorageName(ListElements(*file).at(0).name));
}

TEST_F(OleObjects, FollowTheServersSizeAndPushTheirOwnOnlyToThoseThatRecompose) {
    document.SetModifiedFlag(false);
    swatch.Edit(kGreen, {5080, 2540});
    // The server states its size at 2540 to the inch: 5080 * 1440 / 2540 = 2880, and 2540 becomes
    // 1440. The top left corner stays.
    EXPECT_EQ(object.GetBounds(), Rect::FromSize(kPlace.TopLeft(), {2880, 1440}));
    EXPECT_TRUE(document.IsModified());

    PlaceObject(object, CPosition2D{kPlace});
    EXPECT_EQ(swatch.extent, (Size{5080, 2540}));
    // Without this flag the server kept 5080 by 2540 although the object was placed at half that
    // size. With it, the same placement sends 1440 by 720 units as 2540 by 1270.
    swatch.miscStatus = OLEMISC_RECOMPOSEONRESIZE;
    PlaceObject(object, CPosition2D{kPlace});
    EXPECT_EQ(swatch.extent, (Size{2540, 1270}));
}

TEST_F(OleObjects, RunVerbsAndReportThoseThatFail) {
    // Declared before the verbs run, so the single message counted below also shows that the two
    // verbs that succeed report nothing.
    const ScriptedUser user;
    object.OnDoubleClick(nullptr);
    object.Launch(nullptr, MK_CONTROL, {});
    EXPECT_THAT(swatch.verbs, ElementsAre(OLEIVERB_PRIMARY, OLEIVERB_OPEN));
    EXPECT_EQ(object.GetItem()->GetItemState(), COleClientItem::State::Open);

    swatch.verbResult = E_FAIL;
    EXPECT_FALSE(object.GetItem()->DoVerb(OLEIVERB_PRIMARY));
    EXPECT_EQ(user.messages.size(), 1u);
}

TEST_F(OleObjects, TheOlderItemKeepsTheObjectAndRefusesAnEmptyImage) {
    swatch.color = kGreen;
    CMemFile file;
    CArchive out{file, ArchiveMode::Store};
    object.GetItem()->WriteLegacyItem(out);
    out.WriteBytes(Bytes{'G', 6, 0, 0, 0, 0, 0, 0, 0, 'H', 0, 0, 0, 0});
    file.SeekToBegin();

    CArchive in{file, ArchiveMode::Load};
    const auto copy = MakeRef<COleObject>(&document);
    // Both reads share one archive: the first takes the item written above, and the second goes on
    // from there to the bytes added by hand.
    copy->GetItem()->ReadLegacyItem(in);
    EXPECT_EQ(Swatch::Of(*copy).color, kGreen);
    EXPECT_THROW(copy->GetItem()->ReadLegacyItem(in), CArchiveException);
}

TEST_F(OleObjects, ACutOffImageNeverReachesTheSystem) {
    Bytes image = MakeStaticPictureImage(kGreen);
    image.resize(image.size() / 2);
    EXPECT_THROW(object.GetItem()->LoadFromImage(image), COleException);
}

TEST_F(OleObjects, AStaticPictureDrawsWithoutAServer) {
    object.GetItem()->LoadFromImage(MakeStaticPictureImage(kGreen));
    EXPECT_EQ(object.GetItem()->GetKind(), COleClientItem::Kind::Static);
    EXPECT_EQ(ColorDrawnBy(*ThroughRecords(object, 8)), kGreen);
}

/// As the system stores a static picture of its own: a placeable metafile of the window as the object's contents.
Bytes MakeStaticContentsImage(ByteSpan metafileBits, std::uint16_t unitsPerInch = 1440) {
    constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
    ByteWriter contents;
    contents.Write<std::uint32_t>(kPlaceableKey);
    // After the key come the handle, the bounds as left, top, right and bottom, the units per
    // inch, a reserved double word and the checksum. The checksum is left at zero, and these
    // images are still expected to load.
    for (const std::uint16_t word : {0, 0, 0, kStaticPictureSide, kStaticPictureSide, int{unitsPerInch}, 0, 0, 0})
        contents.Write<std::uint16_t>(word);
    contents.WriteBytes(metafileBits);
    const ComPtr<IStorage> storage = CreateMemoryStorage();
    ThrowIfFailed(storage->SetClass(CLSID_StaticMetafile));
    WriteStream(*storage, "CONTENTS", contents.GetBytes());
    return StorageToBytes(*storage);
}

TEST_F(OleObjects, AStaticOldMetafileIsDrawnFromItsCheckedRecordsOnly) {
    // The system's player would take the stray number for a place in its table.
    const Bytes bits = MakeGreenMetafileWithAStrayObject();
    const auto data = MakeRef<DataSource>();
    OfferMetafilePicture(*data, {MM_ANISOTROPIC, 2540, 2540, bits});
    const std::pair<const char*, std::function<void(COleClientItem&)>> ways[]{
        {"from data", [&](COleClientItem& item) { item.CreateStaticFromData(*data, CF_METAFILEPICT); }},
        {"stored in the cache", [&](COleClientItem& item) { item.LoadFromImage(MakeStaticPictureImage(bits)); }},
        {"stored as contents", [&](COleClientItem& item) { item.LoadFromImage(MakeStaticContentsImage(bits)); }},
    };
    for (const auto& [name, make] : ways) {
        // Each way replaces what the one before left in the same item. To come out green, the
        // drawing has to pass over the stray selection and still go on to the rectangle.
        make(*object.GetItem());
        EXPECT_EQ(object.GetItem()->GetKind(), COleClientItem::Kind::Static) << name;
        EXPECT_EQ(ColorDrawnBy(object), kGreen) << name;
    }
    // The system divides by the units per inch.
    EXPECT_THROW(object.GetItem()->LoadFromImage(MakeStaticContentsImage(bits, 0)), COleException);
}

TEST_F(OleObjects, StaticPicturesOfEachFormatLookTheSameAfterTheirStoredFormIsChecked) {
    const auto green = MakeRef<DataSource>();
    ByteWriter dib;
    for (const std::int32_t field : {int{sizeof(BITMAPINFOHEADER)}, 1, 1})
        dib.Write<std::int32_t>(field);
    for (const std::uint16_t field : {1, 32})  // planes, bits
        dib.Write<std::uint16_t>(field);
    // Six zero fields complete the header: 12 + 4 + 24 = 40 bytes, the size stated in its first
    // field. The one pixel of 32 bits then fills its row without padding.
    for (int field = 0; field < 6; ++field)
        dib.Write<std::int32_t>(0);
    dib.Write<std::uint32_t>(kGreen >> 8 << 8);  // blue, green, red, unused: green is in the second byte either way
    green->CacheData(CF_DIB, dib.TakeBytes());

    OfferMetafilePicture(*green, {MM_ANISOTROPIC, 2540, 2540, MakeGreenMetafileWithAStrayObject()});

    for (const CLIPFORMAT format : {CF_DIB, CF_METAFILEPICT}) {
        object.GetItem()->CreateStaticFromData(*green, format);
        // The inner check sits inside the outer one so that an exception is reported with its
        // format and the loop goes on to the next.
        EXPECT_NO_THROW(EXPECT_EQ(ColorDrawnBy(*ThroughRecords(object, 8)), kGreen) << format) << format;
    }
}

}  // namespace
}  // namespace ledgrove
