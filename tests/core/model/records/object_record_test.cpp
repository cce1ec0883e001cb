// The envelope and the common records of objects, in every version and when damaged.
#include "core/model/records/object_record.h"

#include "core/data/fields/field_value_list.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/properties/property_lists.h"
#include "core/model/records/memory_archive.h"
#include "core/model/scripts/event_script.h"
#include "core/ports/user_port.h"
#include "core/text/model/rich_text.h"
#include "platform/base/exceptions.h"
#include "support/core/chart_test.h"
#include "support/core/plain_object.h"
#include "support/core/recording_ports.h"

#include <gmock/gmock.h>

namespace ledgrove {
namespace {

using testing::ElementsAre;

// The tests write objects record by record into a shared file and read them back, in current and
// older format versions. A test writes through out, then calls StartReading, which rewinds the
// file and opens a fresh input archive with the version to assume. Reading continues on that
// archive, whose counters tell how many records were unknown or bad. Some records are written by
// hand to get content that no object would write.
class ObjectRecords : public ChartTest {
protected:
    /// Turns the file round for reading.
    CMemoryArchive& StartReading(int version = kCurrentFormatVersion) {
        file.SeekToBegin();
        return in.emplace(file, ArchiveMode::Load, &document, version);
    }

    std::vector<std::uint32_t> GetCommonRecordIds(const CDiagramObject& object, int version) {
        // The version decides which records are written, so it has to be set before Write.
        out.SetVersion(version);
        file.SeekToBegin();
        // The qualified call bypasses the override of the actual type and leaves just the records
        // common to objects.
        object.CDiagramObject::Write(out);
        std::vector<std::uint32_t> ids;
        // Returning true keeps the reading going until the end record 0x1FFF, which is not among
        // the collected ids. It also hides leftovers of a longer earlier write, since the file is
        // rewound and not emptied.
        StartReading().ReadRecords(0x1FFFu, [&](std::uint32_t id) { return ids.push_back(id), true; });
        return ids;
    }

    CMemFile file;
    CMemoryArchive out{file, ArchiveMode::Store, &document};
    std::optional<CMemoryArchive> in;
};

TEST_F(ObjectRecords, EachVersionHasItsOwnRecords) {
    CTextBlock& block = AddTextBlock(chart, {2000, 2000}, "Text");
    EXPECT_THAT(GetCommonRecordIds(block, 8),
                ElementsAre(0x1001, 0x1009, 0x1020, 0x100B, 0x1010, 0x1011, 0x1012, 0x1017, 0x1025, 0x1021));

    // These give the block an external id, a script and a property list. Version 7 then writes
    // twelve common records, while version 6 keeps to eight.
    block.SetExternalId(7);
    block.SetEventScript(NewObjectEventScript(block));
    block.GetPropertyLists().GetList("List");
    EXPECT_THAT(GetCommonRecordIds(block, 7), ElementsAre(0x1001, 0x1009, 0x1005, 0x100B, 0x100C, 0x100D, 0x1010,
                                                          0x1011, 0x1012, 0x1017, 0x1018, 0x1025));
    EXPECT_THAT(GetCommonRecordIds(block, 6),
                ElementsAre(0x1001, 0x1000, 0x1002, 0x1003, 0x1009, 0x1005, 0x100B, 0x100C));
}

TEST_F(ObjectRecords, ACloneHasAllButTheCodeItem) {
    CTextBlock& block = AddTextBlock(chart, {2000, 2000}, "Text");
    block.SetName("Name");
    block.SetString(ObjectString::Third, "Third");
    block.SetOptions(Flags<ObjectOption>::FromBits(0x80002002));
    // An empty list would prove little, so the next line puts a value under key 3 for the clone to
    // carry.
    block.SetFieldValues(std::make_unique<FieldValueList>());
    SetFieldValue(*block.GetFieldValues(), 3, {});
    block.GetPropertyLists().GetList("List")->SetValue("Answer", Variant::FromInt(42));
    block.SetEventScript(NewObjectEventScript(block));
    block.GetEventScript()->GetItem().Set(CLSID_NULL, "Script", std::nullopt);
    block.SetVbaObjectId(12);

    const CObjectRef copy = block.Clone();
    ASSERT_TRUE(copy->AsTextBlock());
    EXPECT_EQ(copy->GetId(), block.GetId());
    EXPECT_EQ(copy->GetText() + copy->GetName() + copy->GetString(ObjectString::Third), "TextNameThird");
    // Parts that point back to their object must point to the copy. The same is checked for the
    // script below.
    EXPECT_EQ(copy->GetTextArea(0)->GetOwner(), copy.Get());
    EXPECT_EQ(copy->GetOptions(), block.GetOptions());
    EXPECT_TRUE(FindFieldValue(copy->GetFieldValues(), 3));
    EXPECT_EQ(copy->GetPropertyLists().FindList("List")->FindProperty("Answer")->GetValue().lVal, 42);
    EXPECT_EQ(copy->GetEventScript()->GetOwnerObject(), copy.Get());
    EXPECT_EQ(copy->GetEventScript()->GetItem().GetScriptText(), "Script");
    // A clone starts without a code item, since two objects must not share one. The record itself
    // does hold the number, as the read after this shows.
    EXPECT_EQ(copy->GetVbaObjectId(), CDiagramObject::kNoVbaObjectId);

    WriteObjectRecord(block, out);
    EXPECT_EQ(ReadObjectRecord(StartReading())->GetVbaObjectId(), 12);
}

TEST_F(ObjectRecords, UnknownRecordsAreSkippedAndAForeignOneEndsTheBody) {
    // A record of a type that makes no object: reading it gives null, and its 11 bytes are
    // skipped.
    out.WriteRecord(8, [&] { out.WriteZeros(11); });
    out.WriteRecord(ObjectType::Group, [&] {
        out.WriteValueRecord<std::int32_t>(0x7FFF, 0);
        out.WriteStringRecord(CommonRecord::FieldValues, "damaged");
        out.WriteStringRecord(CommonRecord::Name, "kept");
        // This id does not belong in an object's body and ends it, so the second name is not taken
        // over.
        out.WriteRecord(0x8000);
        out.WriteStringRecord(CommonRecord::Name, "never read");
    });
    WriteObjectRecord(AddShapeAt(0), out);

    CMemoryArchive& ar = StartReading();
    EXPECT_FALSE(ReadObjectRecord(ar));
    EXPECT_EQ(ReadObjectRecord(ar)->GetName(), "kept");
    // The unknown ones are the type 8 and 0x7FFF. The bad ones are the field values that hold a
    // string and the 0x8000 that ends the body.
    EXPECT_EQ(ar.GetUnknownRecordCount(), 2);
    EXPECT_EQ(ar.GetBadRecordCount(), 2);
    // The shape is found although the group's body was left early, because reading resumes behind
    // the group's whole record.
    EXPECT_TRUE(ReadObjectRecord(ar)->AsShape());
}

TEST_F(ObjectRecords, OlderVersionsDropEmptyObjectsAndScaleBounds) {
    out.SetVersion(6);
    // A group without members is written, but reading it in version 6 gives no object.
    WriteObjectRecord(*MakeRef<CGroup>(), out);
    PlainObject{{1440, 720, 2880, 1440}}.Write(out);

    CMemoryArchive& ar = StartReading(6);
    EXPECT_FALSE(ReadObjectRecord(ar));
    PlainObject read;
    // Both directions use version 6, so the scaling on writing is undone on reading.
    read.ReadBodyOld(ar);
    EXPECT_EQ(read.GetBounds(), (Rect{1440, 720, 2880, 1440}));
}

TEST_F(ObjectRecords, AnOlderPictureIsKeptThoughItHasNoText) {
    enum class Id : std::uint32_t { Logo = 5, BodyEnd = 0x1FFF, Picture = 0x5000 };
    out.SetVersion(6);
    out.WriteRecord(Id::Logo, [&] {
        out.WriteRecord(Id::Picture, [&] {
            // A bitmap file of one red pixel.
            out.WriteChars("BM");
            // With the two letters before them, these 14 words make 58 bytes, the first word. The
            // pixel starts at 54, and 0x180001 packs one plane and 24 bits per pixel. Pixels are
            // stored blue, green, red, so 0xFF0000 as a little-endian word is red plus one padding
            // byte.
            for (const std::uint32_t word : {58, 0, 54, 40, 1, 1, 0x180001, 0, 4, 0, 0, 0, 0, 0xFF0000})
                out.Write<std::uint32_t>(word);
        });
        out.WriteRecord(Id::BodyEnd);
    });
    // The same object without a picture has nothing to show and is dropped.
    out.WriteRecord(Id::Logo, [&] { out.WriteRecord(Id::BodyEnd); });

    CMemoryArchive& ar = StartReading(6);
    EXPECT_TRUE(ReadObjectRecord(ar));
    EXPECT_FALSE(ReadObjectRecord(ar));
}

TEST_F(ObjectRecords, MarkedObjectsOfAnOlderFileBecomeMasterItems) {
    const auto addMarked = [&](DefaultObjectKind kind, std::string_view text) {
        // The clone is what gets marked and written. The original stays on the chart as an
        // ordinary object, which the master-only iterator below passes over.
        const CObjectRef block = AddTextBlock(chart, {2000, 2000}, text).Clone();
        out.RegisterDefaultObject(*block, kind);
        WriteObjectRecord(*block, out);
    };
    addMarked(DefaultObjectKind::PageNumber, "Page # here");
    addMarked(DefaultObjectKind::FirstText, "Footer");
    addMarked(DefaultObjectKind::SecondText, "");
    addMarked(DefaultObjectKind::Time, "not wanted");
    addMarked(DefaultObjectKind::Logo, "no bitmap");

    CMemoryArchive& ar = StartReading();
    // Reading brings back each object's mark, which PlaceDefaultObjects needs to tell them apart.
    while (!ar.AtEnd())
        EXPECT_TRUE(ar.IsDefaultObject(*ReadObjectRecord(ar)));
    ar.GetDefaultObjectOptions().onMasterLayer = true;
    ar.PlaceDefaultObjects(chart, {true, true, true, false, true, true, true});

    const auto placed = ListOf(CObjectIterator{chart, IteratorKind::MasterOnly});
    // Of five marked objects two are placed. The empty text, the logo without a bitmap and the
    // unwanted time are left out.
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0]->GetText(), "Footer");
    // The # has become the page number.
    EXPECT_EQ(placed[1]->GetText(), "Page 1 here");
    EXPECT_EQ(chart.GetIdMap().at(placed[1]->GetId()), placed[1]);
}

TEST_F(ObjectRecords, AnOldHeaderGivesTheVersionAndItemsAreFoundByTag) {
    for (const auto& [signature, matches] : {std::pair{"KXV", true}, {"TAM", true}, {"TAMX", false}, {"tam", false}}) {
        file.SeekToBegin();
        // Tag 1 with a 16-bit length of 24: 14 bytes of signature, one of version and 9 of filler.
        out.WriteBytes(Bytes{1, 24, 0});
        out.WriteFixedString(signature, 14);
        out.Write<std::uint8_t>(3);
        out.WriteZeros(9);
        // Three items follow. The first has tag 7 and a single data byte 9, which must not be
        // taken for the tag 9 after it. The last, tag 8, claims 0xFFFF bytes that the file does
        // not have.
        out.WriteBytes(Bytes{7, 1, 0, 9, 9, 0, 0, 8, 0xFF, 0xFF});

        CMemoryArchive& ar = StartReading();
        ASSERT_EQ(ar.SeekTaggedItem(9), matches) << signature;
        EXPECT_EQ(ar.GetVersion(), matches ? 3 : 8);
        // The header takes 3 + 24 bytes and the first item 4, so tag 9 starts at 31. Without a
        // matching signature the position and the version stay as they were.
        EXPECT_EQ(file.GetPosition(), matches ? 31u : 0u);
        EXPECT_FALSE(ar.SeekTaggedItem(42));
    }
}

TEST_F(ObjectRecords, AFatalErrorIsShownAndALengthIsChecked) {
    struct User : UserPort {
        Answer Show(const UserMessage& message) override { return icons.push_back(message.icon), Answer::Ok; }
        std::vector<MessageIcon> icons;
    } user;
    const ScopedPort<UserPort> installed{user};
    WriteLengthPrefixedString(out, "text");
    // A length far beyond the end of the file must throw before it is used to reserve or read
    // anything.
    out.Write<std::uint32_t>(0xFFFFFFFF);

    CMemoryArchive& ar = StartReading();
    EXPECT_EQ(ReadLengthPrefixedString(ar), "text");
    EXPECT_THROW(std::ignore = ReadLengthPrefixedString(ar), CArchiveException);
    EXPECT_THROW(ar.OnFatalError(), CArchiveException);
    // One message for two exceptions: the bad length throws silently, the fatal error tells the
    // user first.
    EXPECT_THAT(user.icons, ElementsAre(MessageIcon::Stop));
}

TEST_F(ObjectRecords, ProgressIsShownOnlyWhenThePercentageChanges) {
    RecordedViews views;
    for (int i = 0; i < 1000; ++i)
        out.WriteRecord(i);

    StartReading().ShowProgress({});
    // The last of the 1000 records, 999, doubles as the end mark. Ten records share each
    // percentage, so 100 texts appear and not 1000.
    in->ReadRecords(999, [](int) { return true; });
    ASSERT_EQ(views.statusTexts.size(), 100u);
    EXPECT_EQ(views.statusTexts.back(), "Reading... 100%");
}

}  // namespace
}  // namespace ledgrove
