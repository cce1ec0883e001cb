// Documents through their files and back, and files that cannot be opened or written.
#include "core/document/protection.h"
#include "core/document/storage/file_lock.h"
#include "core/document/vba_helper.h"
#include "core/document/windows/window_layout.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/objects/group.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/properties/property_lists.h"
#include "core/model/records/memory_archive.h"
#include "core/model/styles/font_style.h"
#include "core/model/styles/style_list.h"
#include "core/text/model/rich_text.h"
#include "file_helpers.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "resources/app_ids.h"
#include "resources/document_ids.h"
#include "resources/objects_ids.h"
#include "support/core/event_log.h"
#include "support/core/recording_ports.h"
#include "support/core/test_server.h"
#include "support/failing_writes.h"

#include <random>

namespace ledgrove {
namespace {

using test::TempPath;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

// The header is three letters and a zero, then the version at offset 4 and the sub-version at
// offset 5. The records start right after it.
constexpr std::size_t kHeaderSize = 6;

/// The id, kind, bounds, text and number of connections of each object, from the bottom up.
auto Describe(const CChart& chart) {
    // The tuples compare as a whole, so two charts match when their objects agree in each of these
    // values and in their order. An object without a text area counts as one with an empty text.
    std::vector<std::tuple<ObjectId, ObjectType, Rect, std::string, std::size_t>> objects;
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers}) {
        const CRichText* text = object.GetTextArea(0);
        objects.emplace_back(object.GetId(), object.GetType(), object.GetBounds(), text ? text->GetText() : "",
                             object.GetConnections().size());
    }
    return objects;
}

class OpenSave : public DocumentFixture {
protected:
    // Two shapes joined by a line, and a free text block: enough to have connections, texts and
    // several kinds of object in one file.
    void DrawSomething() {
        CShape& first = AddShapeAt(0, 0, "Order");
        AddLine(first, AddShapeAt(1, 1, "Ship"));
        AddTextBlock(chart, {2000, 6000}, "A remark");
    }

    const std::string path = TempPath("plan.gro");
};

TEST_F(OpenSave, ANewDocumentHasTheStreamsAndRecordsOfTheFormat) {
    const ComPtr<IStorage> file = Peek(SaveCopy(document));
    EXPECT_THAT(ElementNames(*file), UnorderedElementsAre("Contents", "DiagClass0", "Diagram1", "DocComponentsInfo"));
    // Without components the stream still exists and holds eight zero bytes.
    EXPECT_EQ(ReadStream(*file, "DocComponentsInfo"), Bytes(8));

    const Bytes contents = *ReadStream(*file, "Contents");
    EXPECT_THAT(ToBytes(ByteSpan{contents}.first(kHeaderSize)), ElementsAre('G', 'R', 'O', 0, 8, 0));
    // The list gives the low part of each id in writing order, and the loop below adds the common
    // base: 0x17 becomes 0x42B017, and 0xFFF becomes 0x42BFFF, the id that ends the records.
    std::vector<std::uint32_t> expected{0x17, 0x27, 0x1C, 0x2C, 0x1E, 0x1F, 0x02, 0x03, 0x07, 0x08, 0x06,
                                        0x0B, 0x0F, 0x10, 0x11, 0x12, 0x28, 0x22, 0x2E, 0x2F, 0x13, 0x16,
                                        0x20, 0x21, 0x31, 0x34, 0x14, 0x2B, 0x2A, 0x2D, 0x32, 0x33, 0xFFF};
    for (std::uint32_t& id : expected)
        id += 0x42B000;
    EXPECT_EQ(RecordIds(ByteSpan{contents}.subspan(kHeaderSize)), expected);
}

TEST_F(OpenSave, ChartsComeBackWithTheirObjects) {
    DrawSomething();
    AddShape(document.AddChart("Second"), {1440, 1440, 2880, 2160}, "Elsewhere");
    const auto reopened = SaveAndReopen(document);

    ASSERT_EQ(reopened->GetChartCount(), 2);
    for (const int index : {0, 1}) {
        EXPECT_EQ(reopened->GetChart(index).GetName(), document.GetChart(index).GetName());
        EXPECT_EQ(Describe(reopened->GetChart(index)), Describe(document.GetChart(index)));
    }
    // The counter for new ids has to come back with the objects, or an object added later could
    // get an id that is already in use.
    EXPECT_EQ(reopened->GetNextObjectId(), document.GetNextObjectId());
    EXPECT_FALSE(reopened->IsModified());
    EXPECT_FALSE(reopened->IsReadOnly());
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(OpenSave, TheProgressOfAReadLeavesTheMessageBarToItsIdlePromptAtTheEnd) {
    // The recorder is set up before the document is reopened, because it can only note the status
    // texts that are sent while it exists.
    RecordedViews views;
    DrawSomething();
    const auto reopened = SaveAndReopen(document);
    ASSERT_GE(views.statusTexts.size(), 2u);
    EXPECT_THAT(views.statusTexts.front(), HasSubstr("%"));
    // The last text has to be empty. A percentage left standing would hide the idle prompt after
    // the read is done.
    EXPECT_EQ(views.statusTexts.back(), "");
}

TEST_F(OpenSave, SettingsDefaultsAndWindowsComeBack) {
    DocOptions& options = document.GetOptions();
    options.vbaCodeName = "ThisDocument";
    options.templateUpdateCheck = false;
    // A new document gets 0 or 3 here, depending on the preferences, so 2 can only have come from
    // the file.
    options.alignToRulers = 2;
    options.serverExtent = {1, 2, 300, 400};
    document.AddPalette({"Flow", "Basic"});
    document.GetVbaHelper().SetCurrentControl(cmd::kLabelControl);
    document.GetDefaultAttributes(DefaultAttributes::Line).SetAttribute(Attribute::LineWidth, 40);
    document.GetDefaultFontStyle(DefaultFont::Legend).bold = OnOff::On;
    // The style starts as a copy of the shape font and differs in its spacing. It joins the one
    // style that is already there, which is why it is looked up at index 1 below.
    CFontStyle spaced = document.GetDefaultFontStyle(DefaultFont::Shape);
    spaced.spacing = 150;
    document.GetTextStyles().SetStyle(spaced, {}, "Airy");
    // Three different windows: a maximized diagram split into two panes, one with nothing but
    // defaults, and a component's window with its own state bytes. The default one shows that an
    // empty record does not upset those after it.
    const std::vector<WindowRecord> windows{
        {{0, SW_MAXIMIZE, {1, 2}, {3, 4}, {5, 6, 7, 8}}, DiagramFrame{1, 90, 0, {{{10, 20}, 0.5}, {{30, 40}, 2}}}},
        {},
        {{}, ComponentFrame{Swatch::kClass, ComponentFrame::Target::Chart, 1, {9, 8, 7}}}};
    document.GetWindowLayout().windows = windows;

    const auto reopened = SaveAndReopen(document);
    const DocOptions& read = reopened->GetOptions();
    EXPECT_EQ(std::tie(read.vbaCodeName, read.templateUpdateCheck, read.alignToRulers, read.serverExtent,
                       read.creationDate, read.saveDate),
              std::tie(options.vbaCodeName, options.templateUpdateCheck, options.alignToRulers, options.serverExtent,
                       options.creationDate, options.saveDate));
    EXPECT_GE(read.saveDate, read.creationDate);
    EXPECT_EQ(reopened->GetPalettes(), document.GetPalettes());
    EXPECT_EQ(reopened->GetVbaHelper().GetCurrentControl(), cmd::kLabelControl);
    EXPECT_EQ(reopened->GetDefaultAttributes(DefaultAttributes::Line).GetAttribute(Attribute::LineWidth), 40);
    EXPECT_EQ(reopened->GetDefaultFontStyle(DefaultFont::Legend).bold, OnOff::On);
    ASSERT_EQ(reopened->GetTextStyles().GetCount(), 2);
    EXPECT_EQ(dynamic_cast<CFontStyle&>(*reopened->GetTextStyles().GetAt(1)).spacing, 150);
    EXPECT_EQ(reopened->GetShapeStyles().GetCount(), 1);
    EXPECT_EQ(reopened->GetLineStyles().GetCount(), 1);
    EXPECT_EQ(reopened->GetWindowLayout().windows, windows);
}

TEST_F(OpenSave, PropertiesOfEveryOwnerComeBackByName) {
    CShape& shape = AddShapeAt(0);
    CGroup& group = AddGroup(chart, SetOf({&shape, &AddShapeAt(1)}));
    // The reopened document has objects of its own, so they are found by id. The original shape
    // and group serve just to supply those ids.
    const auto owners = [&](CGrovDoc& of) {
        const ObjectIdMap& objects = of.GetChart(0).GetIdMap();
        return std::vector{&of.GetPropertyLists(), &of.GetChart(0).GetPropertyLists(),
                           &objects.at(shape.GetId())->GetPropertyLists(),
                           &objects.at(group.GetId())->GetPropertyLists()};
    };
    // Each owner gets a list name and a value of its own, List0 with 0 up to List3 with 3.
    // Properties that came back to the wrong owner would be noticed.
    for (int value = 0; CPropertyLists * lists : owners(document)) {
        lists->GetList("List" + std::to_string(value))->SetValue("Cost", Variant::FromInt(value));
        ++value;
    }
    const auto reopened = SaveAndReopen(document);
    for (int value = 0; CPropertyLists * lists : owners(*reopened)) {
        const CPropertyList* list = lists->FindList("List" + std::to_string(value));
        ASSERT_TRUE(list && list->FindProperty("Cost")) << value;
        // The counter moves on inside the last check, after the name and the messages above have
        // used it. An increment placed earlier would compare with the next owner's value.
        EXPECT_EQ(list->FindProperty("Cost")->GetValue().lVal, value++);
    }
}

TEST_F(OpenSave, ChartsKeepTheirOrderAndRemovedOnesStayAway) {
    for (int number = 2; number <= 12; ++number)
        document.AddChart("Page " + std::to_string(number));
    ASSERT_TRUE(document.OnSaveDocument(path));
    // The argument is an index and not a number: index 2 is the third chart, whose sequence number
    // is 3. The second save goes to the same file and has to drop the stream that the first one
    // wrote for it.
    document.RemoveChart(2);
    ASSERT_TRUE(document.OnSaveDocument(path));

    const auto reopened = OpenDocument(path);
    std::vector<std::uint32_t> numbers;
    for (const CChart& each : reopened->GetCharts())
        numbers.push_back(each.GetSequenceNumber());
    // The order is numeric. Sorted by stream name, Diagram10 would come before Diagram2.
    EXPECT_THAT(numbers, ElementsAre(1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12));
    // The next number is one above the highest, 12 + 1. The gap that chart 3 left is not filled.
    EXPECT_EQ(reopened->AddChart("New").GetSequenceNumber(), 13u);
    EXPECT_THAT(test::ListFolder(), ElementsAre("plan.gro"));
}

TEST_F(OpenSave, TwoStreamsWithOneNumberGiveTwoChartsThatBothSurvive) {
    // The copied stream has another name but the same number inside. Stream names are built from
    // the numbers, so one chart must get a new number before the save or the two would end up in
    // one stream.
    Tamper(SaveCopy(document, "plan.gro"),
           [](IStorage& file) { WriteStream(file, "DiagramTwin", *ReadStream(file, "Diagram1")); });
    EXPECT_EQ(SaveAndReopen(*OpenDocument(path))->GetChartCount(), 2);
}

TEST_F(OpenSave, MacroProjectsAndAnnotationsSurviveEveryKindOfSave) {
    const std::vector<std::string> projects{"apc", "Template0", "Formlet3"};
    Tamper(SaveCopy(document, "plan.gro"), [&](IStorage& file) {
        // Each project's code is its own name, so a project copied into the wrong storage would be
        // noticed.
        for (const std::string& name : projects)
            WriteStream(*CreateSubStorage(*CreateSubStorage(file, name), "The VBA Project"), "Code", AsBytes(name));
        WriteStream(file, "Annotations", AsBytes("remarks"));
    });
    const auto opened = OpenDocument(path);
    EXPECT_FALSE(opened->IsReadOnly());
    EXPECT_EQ(opened->NewShapeProjectStorageName(), "Formlet");
    // Leaves the annotation stream in the middle of its text. A save that copied from the current
    // position would write "arks" and not "remarks".
    opened->GetAnnotationStream()->Seek({.QuadPart = 3}, STREAM_SEEK_SET, nullptr);

    // Four ways of saving: over its own file, as a copy, under a new name and on behalf of a host.
    // They leave four files, and each is checked for every project and the annotations.
    ASSERT_TRUE(opened->DoSave(path));
    SaveCopy(*opened, "copy.gro");
    ASSERT_TRUE(opened->OnSaveDocument(TempPath("renamed.gro")));
    ASSERT_TRUE(opened->SaveDrawingTo(TempPath("host.gro")));
    ASSERT_EQ(test::ListFolder().size(), 4u);
    for (const std::string& fileName : test::ListFolder()) {
        const ComPtr<IStorage> file = Peek(TempPath(fileName));
        EXPECT_EQ(ReadStream(*file, "Annotations"), ToBytes(AsBytes("remarks"))) << fileName;
        for (const std::string& name : projects) {
            const ComPtr<IStorage> project = OpenSubStorage(*file, name);
            ASSERT_TRUE(project) << fileName << ' ' << name;
            EXPECT_EQ(ReadStream(*OpenSubStorage(*project, "The VBA Project"), "Code"), ToBytes(AsBytes(name)));
        }
    }
}

TEST_F(OpenSave, AFailedSaveLeavesTheOldFileAndTheDocumentAsTheyWere) {
    ASSERT_TRUE(document.OnSaveDocument(path));
    const std::string other = SaveCopy(document, "other.gro");
    const Bytes before = ReadWholeFile(path);
    const Bytes otherBefore = ReadWholeFile(other);
    // Drawing after both files are written makes the document differ from them, so a save that got
    // through in part would change their bytes, and the modified mark has something to keep.
    DrawSomething();

    {
        EventLog events;
        // A handler that refuses the save has made the decision itself, so no message follows. The
        // log goes out of scope with its block, and the later saves fail for their own reasons.
        events.Veto({DocumentMacroEvent::OnSave});
        EXPECT_FALSE(document.DoSave(other));
        EXPECT_THAT(TakeMessages(), IsEmpty());
    }
    {
        const CFileLockHelper inUse{other};
        EXPECT_FALSE(document.OnSaveDocument(other));
    }
    EXPECT_FALSE(document.OnSaveDocument(TempPath("nowhere\\plan.gro")));
    document.SetFormatVersion(7);  // no filter is installed, so the writer fails after the header
    EXPECT_FALSE(document.OnSaveDocument(path));
    // One message each for the locked file, the missing folder and the writer that fails. The
    // vetoed save adds none.
    EXPECT_EQ(TakeMessages().size(), 3u);

    EXPECT_EQ(ReadWholeFile(path), before);
    EXPECT_EQ(ReadWholeFile(other), otherBefore);
    EXPECT_THAT(test::ListFolder(), ElementsAre("other.gro", "plan.gro"));
    EXPECT_EQ(document.GetPathName(), path);
    EXPECT_TRUE(document.IsModified());
    // A failed save must leave the document holding its file as before, so writing from outside is
    // still refused.
    EXPECT_THROW(WriteFileAtomically(path, {}), CFileException) << "the file is still locked";
}

TEST_F(OpenSave, AFileInUseOpensReadOnlyWhenTheUserAgrees) {
    // The fixture's document keeps its file in use after this save, and that is what the second
    // one runs into.
    ASSERT_TRUE(document.OnSaveDocument(path));
    const auto second = OpenDocument(path);
    EXPECT_TRUE(second->IsReadOnly());
    EXPECT_FALSE(second->SaveDrawingTo(path));
    user.answer = Answer::Cancel;
    EXPECT_FALSE(OpenDocument(path));
    EXPECT_THAT(TakeMessages(), ElementsAre(IDS_OPEN_READ_ONLY, IDS_SAVE_READ_ONLY, IDS_OPEN_READ_ONLY));
}

TEST_F(OpenSave, ADocumentOpenedReadOnlyLeavesItsFileAsItWasWhenItCloses) {
    const std::string copy = SaveCopy(document);
    {
        const ComPtr<IStorage> storage = OpenStorageFile(copy, kStorageReadWrite);
        // Writing a large stream and removing it again leaves unused room in the file. Packing the
        // file on closing would change its bytes, so such a change could be seen.
        WriteStream(*storage, "Waste", Bytes(200'000));
        RemoveElement(*storage, "Waste");
    }
    const Bytes wasteful = ReadWholeFile(copy);
    std::unique_ptr<CGrovDoc> opened;
    {
        // The lock lasts just for the opening. When the document closes the file is free again, so
        // its read-only state is the one thing that keeps it from writing.
        const CFileLockHelper inUse{copy};
        opened = OpenDocument(copy);
    }
    ASSERT_TRUE(opened && opened->IsReadOnly());
    opened.reset();
    EXPECT_EQ(ReadWholeFile(copy), wasteful);
    EXPECT_THAT(TakeMessages(), ElementsAre(IDS_OPEN_READ_ONLY));
}

TEST_F(OpenSave, AHostsSaveOfTheFileAsItWasReadSaysWhyItFails) {
    const auto opened = OpenDocument(SaveCopy(document));
    ASSERT_TRUE(::CreateDirectoryA(TempPath("folder.gro").c_str(), nullptr));
    // A host learns of the failure through the last Windows error and the person through the
    // message, so each case lists both.
    struct Case {
        std::string target;
        ResourceId message;
        DWORD error;
    };
    for (const auto& [target, message, error] :
         {Case{TempPath("nowhere\\plan.gro"), IDS_SAVE_BAD_PATH, ERROR_PATH_NOT_FOUND},
          Case{TempPath("plan?.gro"), IDS_SAVE_BAD_NAME, ERROR_INVALID_NAME},
          Case{TempPath("folder.gro"), IDS_SAVE_CANNOT_WRITE, ERROR_ACCESS_DENIED}}) {
        ::SetLastError(0);
        EXPECT_FALSE(opened->SaveDrawingTo(target)) << target;
        EXPECT_EQ(::GetLastError(), error) << target;
        ASSERT_EQ(user.messages.size(), 1u) << target;
        EXPECT_THAT(user.messages[0].text, HasSubstr(target));
        EXPECT_THAT(TakeMessages(), ElementsAre(message));
    }
    // Runs the same save with the failure placed at one point after another. A run in which it
    // struck must report a full disk, and a run in which it did not must succeed with no error and
    // no message.
    test::FailEachPointInTurn([&](const test::FailingWrites& failing) {
        ::SetLastError(0);
        const bool saved = opened->SaveDrawingTo(TempPath("full.gro"));
        EXPECT_EQ(saved, !failing.HasFailed());
        EXPECT_EQ(::GetLastError(), failing.HasFailed() ? DWORD{ERROR_DISK_FULL} : 0u);
        EXPECT_EQ(TakeMessages(),
                  failing.HasFailed() ? std::vector<ResourceId>{IDS_SAVE_DISK_FULL} : std::vector<ResourceId>{});
    });
}

TEST_F(OpenSave, WhatIsNoDocumentIsRefusedWithOneMessageThatNamesIt) {
    const Bytes good = ReadWholeFile(SaveCopy(document));
    // Changes a fresh copy of the good file's contents each time, so one case does not carry over
    // into the next and everything outside that stream stays valid.
    const auto withContents = [&](std::function<void(Bytes&)> change) {
        const ComPtr<IStorage> file = OpenMemoryStorage(good);
        Bytes contents = *ReadStream(*file, "Contents");
        change(contents);
        WriteStream(*file, "Contents", contents);
        return StorageToBytes(*file);
    };
    const ComPtr<IStorage> ole1 = OpenMemoryStorage(good);
    WriteStream(*ole1, "\001Ole10Native", AsBytes("old"));
    const std::vector<std::tuple<const char*, Bytes, ResourceId>> cases{
        {"empty", {}, IDS_FILE_NOT_READABLE},
        {"text", ToBytes(AsBytes("Dear reader, this is no diagram at all.")), IDS_FILE_NOT_READABLE},
        {"foreign compound file", StorageToBytes(*CreateMemoryStorage()), IDS_FILE_NOT_READABLE},
        {"OLE 1 without converter", StorageToBytes(*ole1), IDS_FILE_NOT_READABLE},
        {"version 7 in a new header", withContents([](Bytes& bytes) { bytes[4] = 7; }), IDS_FILE_NOT_READABLE},
        {"later version", withContents([](Bytes& bytes) { bytes[4] = 9; }), IDS_FILE_NOT_READABLE},
        {"later sub-version", withContents([](Bytes& bytes) { bytes[5] = 0x21; }), IDS_FILE_NOT_READABLE},
        {"no header", withContents([](Bytes& bytes) { bytes[0] = 'X'; }), IDS_FILE_NOT_READABLE},
        {"short body", withContents([](Bytes& bytes) { bytes.resize(bytes.size() / 2); }), IDS_FILE_DAMAGED},
    };
    for (const auto& [name, bytes, message] : cases) {
        WriteFileAtomically(path, bytes);
        EXPECT_FALSE(OpenDocument(path)) << name;
        // Exactly one message for each case. Several layers take part in opening, and a failure
        // reported by more than one of them would be counted here.
        ASSERT_EQ(user.messages.size(), 1u) << name;
        EXPECT_THAT(user.messages[0].text, HasSubstr(path));
        EXPECT_THAT(TakeMessages(), ElementsAre(message)) << name;
    }
    EXPECT_FALSE(OpenDocument(TempPath("missing.gro")));
    EXPECT_THAT(TakeMessages(), ElementsAre(IDS_FILE_NOT_FOUND));

    // The highest sub-version that is accepted. Together with 0x21 above, which is refused, it
    // marks the limit from both sides.
    WriteFileAtomically(path, withContents([](Bytes& bytes) { bytes[5] = 0x20; }));
    EXPECT_TRUE(OpenDocument(path));
}

TEST_F(OpenSave, ACutOffFileIsRefusedAndAScrambledOneDoesNoHarm) {
    DrawSomething();
    const Bytes good = ReadWholeFile(SaveCopy(document));
    // Cuts the file at 1, 200, 399 bytes and so on. No shortened length may open, not even one
    // that ends between two streams.
    for (std::size_t length = 1; length < good.size(); length += 199) {
        WriteFileAtomically(path, ByteSpan{good}.first(length));
        EXPECT_FALSE(OpenDocument(path)) << length;
    }
    // The fixed seed gives the same damage on each run, so a failing round can be repeated by its
    // number.
    std::mt19937 random{6};
    for (int round = 0; round < 300; ++round) {
        Bytes bytes = good;
        for (int hit = 0; hit < 4; ++hit)
            bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        WriteFileAtomically(path, bytes);
        // Clears what the round before may have left. A damaged file that still opens can have
        // brought messages of its own, and they must not count for this round.
        TakeMessages();
        // Opening is allowed to succeed, since a changed byte may lie where it does no damage.
        // What is required is that a refusal comes with a message.
        if (!OpenDocument(path)) {
            EXPECT_THAT(TakeMessages(), Not(IsEmpty())) << round;
        }
    }
}

TEST_F(OpenSave, UnknownAndForeignRecordsAreSkippedAndAFileCannotPickACommand) {
    // The insertion that Controls repeats is the document's: it comes back with the file.
    document.GetVbaHelper().SetCurrentControl(cmd::kScrollBarControl);
    EXPECT_EQ(SaveAndReopen(document)->GetVbaHelper().GetCurrentControl(), cmd::kScrollBarControl);
    document.GetVbaHelper().SetCurrentControl(cmd::kCheckBoxControl);

    Tamper(SaveCopy(document, "plan.gro"), [](IStorage& file) {
        CMemFile contents{*ReadStream(file, "Contents")};
        // The last record consists of an id and a length of zero, four bytes each. Stepping back 8
        // puts the new records in its place, and a new end record is written after them.
        contents.Seek(-8, SeekOrigin::End);
        CMemoryArchive ar{contents, ArchiveMode::Store};
        // The reader knows neither of these two ids and has to step over them by their length. The
        // object id written further on comes through only if both steps land exactly.
        ar.WriteStringRecord(0x42B777, "from a later release");
        ar.WriteStringRecord(0x42C001, "from another family");
        ar.WriteValueRecord<std::uint16_t>(0x42B00B, 5149);
        ar.WriteValueRecord<std::uint32_t>(0x42B006, 4711);
        ar.WriteRecord(0x42BFFF);
        WriteStream(file, "Contents", contents.GetBytes());
    });
    const auto opened = OpenDocument(path);
    EXPECT_EQ(opened->GetNextObjectId(), 4711u);
    // The value that was slipped in does not take effect: the control is still the one that was
    // set before the save.
    EXPECT_EQ(opened->GetVbaHelper().GetCurrentControl(), cmd::kCheckBoxControl);
}

TEST_F(OpenSave, AnEmbeddedDocumentIsWrittenInTheCurrentVersionIntoItsOwnStorage) {
    DrawSomething();
    document.AddChart("Second");
    // Embedding ignores this older version while it writes, and the document must have it back
    // afterwards.
    document.SetFormatVersion(5);
    const ComPtr<IStorage> container = CreateMemoryStorage();
    document.OnSaveEmbedding(*container);
    EXPECT_EQ(document.GetFormatVersion(), 5);

    CGrovDoc embedded;
    embedded.OnLoadEmbedding(*container);
    EXPECT_EQ(Describe(embedded.GetChart(0)), Describe(chart));
    embedded.RemoveChart(1);
    // The second save goes into the storage that already holds both charts, so the stream of the
    // removed chart has to be deleted and not merely left unwritten.
    embedded.OnSaveEmbedding(*container);
    EXPECT_THAT(ElementNames(*container), testing::AllOf(Contains("Diagram1"), Not(Contains("Diagram2"))));
}

}  // namespace
}  // namespace ledgrove
