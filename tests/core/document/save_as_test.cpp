// The questions around a save, and what a document does before and after the filters of other formats.
#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/document/format/contents_header.h"
#include "core/document/protection.h"
#include "core/model/records/memory_archive.h"
#include "core/ports/document_port.h"
#include "core/ports/filter_port.h"
#include "file_helpers.h"
#include "resources/document_ids.h"
#include "resources/objects_ids.h"
#include "support/core/event_log.h"

namespace ledgrove {
namespace {

using test::TempPath;
using testing::ElementsAre;
using testing::IsEmpty;

/// A format whose whole body is the first chart's title.
class TitleFilters final : public FilterPort {
public:
    // An empty settings block goes along with the chart, so reading a version 7 file also clears
    // the header left here by an earlier read. The chart name "1" does not last: the round trip
    // below expects the file's base name in its place.
    void ReadVersion7(CGrovDoc& document, CMemoryArchive& ar) override {
        ReadOlderChart(document.AddChart("1"), ar, {});
    }
    void ReadOlderChart(CChart& chart, CMemoryArchive& ar, const DocSettingsBlock& read) override {
        chart.SetTitle(ar.ReadString());
        header = read;
    }
    void WriteOlderChart(CChart& chart, CMemoryArchive& ar) override { ar.WriteString(chart.GetTitle()); }
    bool ImportLegacyDrawing(CFile& file, CGrovDoc& document) override {
        document.AddChart("Imported").SetTitle(AsText(file.ReadToEnd()));
        return true;
    }
    // The title is written before the result is reported, so a failing export has still written to
    // the file it was given.
    bool ExportLegacyDrawing(CFile& file, CGrovDoc& document) override {
        file.Write(AsBytes(document.GetChart(0).GetTitle()));
        return exportSucceeds;
    }

    DocSettingsBlock header;
    bool exportSucceeds = true;
    // Members are built in the order of declaration and destroyed in reverse, so the port is
    // installed after the other members exist and goes before they do.
    ScopedPort<FilterPort> installed{*this};
};

class SaveDialog final : public DocumentPort {
public:
    std::optional<SaveChoice> AskSaveName(const SaveRequest& asked) override {
        request = asked;
        // The exchange empties choice, so one choice answers one question. Any further question
        // gets nullopt, which lets a test notice a dialog it did not expect.
        return std::exchange(choice, std::nullopt);
    }

    SaveRequest request;
    std::optional<SaveChoice> choice;
    ScopedPort<DocumentPort> installed{*this};
};

class SaveAs : public DocumentFixture {
protected:
    SaveAs() {
        user.answer = Answer::Yes;
        chart.SetTitle("Title");
    }

    // With no path passed, DoSave has to ask, and the choice laid out just before is the answer it
    // gets.
    bool Choose(std::string_view fileName, SaveType type = SaveType::Current, SaveName name = SaveName::Replace) {
        dialog.choice = SaveChoice{TempPath(fileName), type};
        return document.DoSave(std::nullopt, name);
    }

    TitleFilters filters;
    SaveDialog dialog;
};

TEST_F(SaveAs, ProposesANameAndTakesTheChosenOne) {
    document.SetTitle("Plan #2");
    document.SetModifiedFlag();
    // The save must neither overwrite nor remove this file, which is there before saving starts;
    // the end of the test reads it again.
    WriteFileAtomically(TempPath("testIt.tmp"), AsBytes("somebody's"));
    // No choice is laid out yet, so the dialog returns nullopt and the save fails, leaving the
    // recorded request to look at.
    EXPECT_FALSE(document.DoFileSave());
    EXPECT_THAT(dialog.request.proposedName, testing::StrCaseEq("Plan .gro"));
    EXPECT_EQ(dialog.request.types.size(), 6u);

    EXPECT_FALSE(Choose(std::string(260, 'x')));
    ASSERT_TRUE(Choose("plan"));
    EXPECT_THAT(document.GetTitle(), testing::StrCaseEq("plan.gro"));
    EXPECT_FALSE(document.IsModified());
    // The choice is spent by now, so this second save can succeed only by going to the known path
    // without asking.
    EXPECT_TRUE(document.DoFileSave());
    EXPECT_THAT(TakeMessages(), IsEmpty());
    EXPECT_EQ(test::ListFolder().size(), 2u);
    EXPECT_EQ(AsText(ReadWholeFile(TempPath("testIt.tmp"))), "somebody's");
}

TEST_F(SaveAs, EachOlderTypeIsWarnedOfAndComesBackUnderTheFilesName) {
    for (const auto& [type, version] :
         {std::pair{SaveType::Version7, 7}, {SaveType::Version5, 5}, {SaveType::Version3, 3}}) {
        ASSERT_TRUE(Choose("old.any", type, SaveName::Keep));
        // From the second pass on, old.any already exists, and still the version warning is the
        // one message expected.
        EXPECT_THAT(TakeMessages(), ElementsAre(IDS_WARN_OLDER_VERSION));
        const std::string path = TempPath("old.any");
        ASSERT_EQ(IsCompoundFile(path), version == 7);
        if (version == 7) {
            EXPECT_THAT(ElementNames(*Peek(path)), ElementsAre("Contents"));
        }
        const auto opened = OpenDocument(path);
        EXPECT_EQ(opened->GetFormatVersion(), version);
        ASSERT_EQ(opened->GetChartCount(), 1);
        EXPECT_EQ(opened->GetChart(0).GetName(), "old");
        EXPECT_EQ(opened->GetChart(0).GetTitle(), "Title");
    }
}

TEST_F(SaveAs, MacroProjectsLastThroughAVersion7FileToTheNextCurrentSave) {
    // Gives nullopt as soon as one level of the storage is absent, so a file without macros fails
    // the comparison instead of leading to a null pointer.
    const auto codeIn = [](const std::string& fileName) {
        const ComPtr<IStorage> file = Peek(TempPath(fileName));
        const ComPtr<IStorage> project = OpenSubStorage(*file, "apc");
        const ComPtr<IStorage> host = project ? OpenSubStorage(*project, "The VBA Project") : nullptr;
        return host ? ReadStream(*host, "Code") : std::nullopt;
    };
    const std::string current = SaveCopy(document, "plan.gro");
    // The macros are put into the saved file by hand and reach a document when that file is
    // opened.
    Tamper(current, [](IStorage& file) {
        WriteStream(*CreateSubStorage(*CreateSubStorage(file, "apc"), "The VBA Project"), "Code", AsBytes("macros"));
    });
    auto opened = OpenDocument(current);
    ASSERT_TRUE(opened);
    opened->SetFormatVersion(7);
    ASSERT_TRUE(opened->OnSaveDocument(TempPath("old.gro")));
    EXPECT_THAT(ElementNames(*Peek(TempPath("old.gro"))), testing::UnorderedElementsAre("apc", "Contents"));
    EXPECT_EQ(codeIn("old.gro"), ToBytes(AsBytes("macros")));
    opened.reset();  // and with it the lock on its file

    const auto older = OpenDocument(TempPath("old.gro"));
    ASSERT_TRUE(older);
    ASSERT_EQ(older->GetFormatVersion(), 7);
    older->SetFormatVersion(kCurrentFormatVersion);
    ASSERT_TRUE(older->OnSaveDocument(TempPath("new.gro")));
    EXPECT_EQ(codeIn("new.gro"), ToBytes(AsBytes("macros")));
}

TEST_F(SaveAs, AnOlderFileOpenedFromTheProgramsOwnLoopIsSavedNextInTheCurrentVersion) {
    for (const int version : {7, 5}) {
        document.SetFormatVersion(version);
        const std::string path = SaveCopy(document, version == 7 ? "old.gro" : "old.tam");
        // A host that calls in from a loop of its own keeps the version that was read.
        EXPECT_EQ(OpenDocument(path)->GetFormatVersion(), version);

        // Declared outside the callback, which captures it by reference and runs later, when the
        // messages are pumped.
        std::unique_ptr<CGrovDoc> opened;
        GetGrovApp().PostDeferredCall([&] { opened = OpenDocument(path); });
        GetGrovApp().PumpPendingMessages();
        ASSERT_TRUE(opened);
        // The same file that kept its version above now reports the current one, since this time
        // it was opened inside the program's message loop.
        EXPECT_EQ(opened->GetFormatVersion(), kCurrentFormatVersion);
        EXPECT_EQ(opened->GetChart(0).GetTitle(), "Title");
        ASSERT_TRUE(opened->DoFileSave());
        // The save goes to the same path, so for version 5 a flat file becomes a compound one in
        // place, and without a question, as the empty message list at the end shows.
        EXPECT_TRUE(IsCompoundFile(path));
        EXPECT_THAT(ElementNames(*Peek(path)), testing::Contains(testing::StartsWith("Diagram")));
    }
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(SaveAs, AHostsAnnotationsOnAFlatFileAreSavedOrRefusedButNeverDropped) {
    document.SetFormatVersion(5);
    const std::string flat = SaveCopy(document, "flat.tam");
    const auto opened = OpenDocument(flat);
    opened->CreateAnnotationStream().Write("ink", 3, nullptr);
    // With ink in the document, a save is refused both onto the flat file itself and into a new
    // .qdw file, and the version stays 5. The .gro copy goes through and carries the ink in a
    // stream of its own.
    EXPECT_FALSE(opened->SaveDrawingTo(flat));
    EXPECT_FALSE(opened->SaveDrawingTo(TempPath("copy.qdw")));
    EXPECT_EQ(opened->GetFormatVersion(), 5);
    ASSERT_TRUE(opened->SaveDrawingTo(TempPath("copy.gro")));
    EXPECT_EQ(ReadStream(*Peek(TempPath("copy.gro")), "Annotations"), ToBytes(AsBytes("ink")));
}

TEST_F(SaveAs, TheHeaderOfVersion3HoldsOnlyAnOlderPassword) {
    document.SetFormatVersion(3);
    document.GetProtection().ProtectWithOlderForm("abc");
    const std::string path = SaveCopy(document, "old.tg3");
    // Read before the password changes, because the end of the test writes these bytes back with
    // one of them altered: byte 19, which holds 1 here.
    Bytes bytes = ReadWholeFile(path);
    EXPECT_EQ(ToBytes(ByteSpan{bytes}.first(27)),
              (Bytes{0, 24, 0, 'K', 'X', 'V', 0, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0x12, 3, 0, 1, 1, 0, 1, 0, 0, 0, 0}));
    ASSERT_TRUE(OpenDocument(path));
    EXPECT_EQ(filters.header.password, "abc");

    document.SetProtectionPassword("new");
    // The new password is not kept in this version's file, so each save asks whether to go on
    // without it. No fails the save, Yes writes the file unprotected, which makes two messages.
    user.answer = Answer::No;
    EXPECT_FALSE(document.OnSaveDocument(path));
    user.answer = Answer::Yes;
    ASSERT_TRUE(SaveAndReopen(document, "old.tg3"));
    EXPECT_FALSE(filters.header.isProtected);
    EXPECT_THAT(TakeMessages(), ElementsAre(IDS_SAVE_WITHOUT_PASSWORD, IDS_SAVE_WITHOUT_PASSWORD));

    bytes[19] = 3;  // neither a document nor a template
    WriteFileAtomically(path, bytes);
    EXPECT_FALSE(OpenDocument(path));
}

TEST_F(SaveAs, SavingAnOlderFileOffersTheCurrentFormat) {
    ASSERT_TRUE(Choose("old", SaveType::Version5));
    const std::string oldPath = document.GetPathName();
    TakeMessages();
    // Declining the conversion still saves version 5 in its flat format. For version 2 the same
    // answer makes the save fail.
    user.answer = Answer::No;
    EXPECT_TRUE(document.DoFileSave());
    EXPECT_FALSE(IsCompoundFile(oldPath));
    document.SetFormatVersion(2);
    EXPECT_FALSE(document.DoFileSave());

    user.answer = Answer::Yes;
    dialog.choice = SaveChoice{TempPath("new.gro")};
    EXPECT_TRUE(document.DoFileSave());
    // Converting asks for a new name: the old base name with .gro is proposed, and one type is
    // offered where an ordinary save offers six.
    EXPECT_THAT(dialog.request.proposedName, testing::StrCaseEq("old.gro"));
    EXPECT_EQ(dialog.request.types.size(), 1u);
    EXPECT_EQ(document.GetFormatVersion(), 8);
    EXPECT_THAT(TakeMessages(), ElementsAre(IDS_CONVERT_OLDER_FORMAT, IDS_CONVERT_VERSION_2, IDS_CONVERT_VERSION_2));
}

TEST_F(SaveAs, ADrawingFileIsReplacedOnlyByAWholeExportAndNeverByAnEmptyStorage) {
    ASSERT_TRUE(Choose("plan", SaveType::LegacyDrawing, SaveName::Keep));
    const std::string path = TempPath(test::ListFolder().at(0));
    chart.SetTitle("Changed");
    // The export writes "Changed" and then reports failure. The document imported next takes its
    // title from the file, so had "Changed" reached it, the comparison with "Title" would fail
    // even after the second export.
    filters.exportSucceeds = false;
    EXPECT_FALSE(document.OnSaveDocument(path));

    const auto imported = OpenDocument(path);
    EXPECT_TRUE(imported->SaveDrawingTo(path));
    EXPECT_EQ(AsText(ReadWholeFile(path)), "Title");
    EXPECT_TRUE(imported->SaveDrawingTo(TempPath("converted.gro")));
    EXPECT_THAT(ElementNames(*Peek(TempPath("converted.gro"))), testing::Contains("Diagram1"));
}

TEST_F(SaveAs, ATemplateGoesToItsFolderAndLeavesTheDocumentAsItWas) {
    const ScopedValue<std::string> folder{GetPreferences().templateDirectory, TempPath("templates")};
    ASSERT_TRUE(Choose("plan.gro"));
    document.SetModifiedFlag();
    EventLog events;
    document.SetTemplate(true);
    // The dialog answers with a path directly in the test folder, yet the file is expected in
    // templateDirectory, so the folder part of the choice does not decide where a template goes.
    ASSERT_TRUE(Choose("mine.tgt", SaveType::Template));
    EXPECT_THAT(dialog.request.proposedName, testing::StrCaseEq(TempPath("plan.tgt"))) << "the document's name";
    EXPECT_THAT(test::ListFolder(TempPath("templates\\")), ElementsAre("mine.tgt"));
    // Saving a template is a side trip: the title and the modified flag stay, the template flag is
    // cleared again and OnSaveFinished is not raised.
    EXPECT_EQ(document.GetTitle(), "plan.gro");
    EXPECT_TRUE(document.IsModified());
    EXPECT_FALSE(document.IsTemplate());
    EXPECT_EQ(events.Count({ChartEvent::OnSaveFinished}), 0);
}

TEST_F(SaveAs, ObstaclesAreExplained) {
    const std::string locked = SaveCopy(document, "locked.gro");
    ::SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
    user.answer = Answer::Ok;
    EXPECT_FALSE(Choose("locked.gro"));
    ::SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);

    user.answer = Answer::Yes;
    EXPECT_TRUE(document.DoSave(TempPath("new folder\\plan.gro")));
    EXPECT_THAT(TakeMessages(), ElementsAre(IDS_SAVE_READ_ONLY, IDS_CREATE_FOLDER));
}

TEST_F(SaveAs, ADamagedDocumentReplacesItsFileOnlyWhenThePersonConfirms) {
    const std::string own = SaveCopy(document, "plan.gro");
    // No goes to a new name; Cancel saves nothing.
    {
        // The block ends the life of opened, and with it the lock, before the same file is opened
        // again below.
        const auto opened = OpenDocument(own);
        opened->NoteReadDamage();
        user.answer = Answer::No;
        dialog.choice = SaveChoice{TempPath("kept.gro"), SaveType::Current};
        EXPECT_TRUE(opened->DoFileSave());
        ASSERT_THAT(user.messages, testing::SizeIs(1));
        EXPECT_EQ(user.messages[0].id, IDS_SAVE_OVER_DAMAGED);
        EXPECT_THAT(user.messages[0].text, testing::HasSubstr(own));
        EXPECT_EQ(user.messages[0].defaultButton, DefaultButton::Second);
        EXPECT_EQ(opened->GetPathName(), TempPath("kept.gro"));
        user.messages.clear();
        EXPECT_TRUE(opened->DoFileSave()) << "the new file holds what the document shows";
        EXPECT_THAT(TakeMessages(), IsEmpty());
    }

    const auto reopened = OpenDocument(own);
    reopened->NoteReadDamage();
    user.answer = Answer::Cancel;
    EXPECT_FALSE(reopened->DoFileSave());
    user.answer = Answer::Yes;
    // Sampled between the cancelled and the confirmed save, so valid attributes show that Cancel
    // left the file on disk.
    const auto before = ::GetFileAttributesA(own.c_str());
    EXPECT_TRUE(reopened->DoFileSave());
    EXPECT_THAT(TakeMessages(), ElementsAre(IDS_SAVE_OVER_DAMAGED, IDS_SAVE_OVER_DAMAGED));
    EXPECT_NE(before, INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(reopened->GetPathName(), own);
    EXPECT_FALSE(reopened->HasReadDamage());
}

TEST_F(SaveAs, ASaveOntoANameThatIsNowAFolderSaysWhyItAsksForAnother) {
    const std::string own = TempPath("plan.gro");
    ASSERT_TRUE(::CreateDirectoryA(own.c_str(), nullptr));
    document.SetPathName(own, false);
    dialog.choice = SaveChoice{TempPath("elsewhere.gro"), SaveType::Current};
    EXPECT_TRUE(document.DoFileSave());
    ASSERT_THAT(user.messages, testing::SizeIs(1));
    EXPECT_EQ(user.messages[0].id, IDS_SAVE_NAME_IS_FOLDER);
    EXPECT_THAT(user.messages[0].text, testing::HasSubstr(own));
    EXPECT_EQ(document.GetPathName(), TempPath("elsewhere.gro"));
}

TEST_F(SaveAs, ACustomSaveIsLeftToTheScripts) {
    EventLog events;
    document.GetOptions().customSave = true;
    // True here means that the save was dealt with, not that a file exists: the event is raised
    // and the folder stays empty.
    EXPECT_TRUE(document.DoSave(TempPath("plan.gro")));
    EXPECT_EQ(events.Take(), LoggedEvents{{ChartEvent::OnCustomSave}});
    EXPECT_THAT(test::ListFolder(), IsEmpty());
}

TEST_F(SaveAs, UnsavedChangesAreAskedAbout) {
    EXPECT_TRUE(document.SaveModified());
    document.SetModifiedFlag();
    // The modified flag survives each round, so each one asks again. Yes may not close because the
    // document has no path yet and the dialog has no choice to give, so the save itself fails.
    for (const auto& [answer, mayClose] :
         {std::pair{Answer::No, true}, {Answer::Cancel, false}, {Answer::Yes, false}}) {
        user.answer = answer;
        EXPECT_EQ(document.SaveModified(), mayClose);
    }
    dialog.choice = SaveChoice{TempPath("plan.gro")};
    EXPECT_TRUE(document.SaveModified());
    // Three questions come from the loop and one from the call after it. The very first call asked
    // nothing, as nothing was modified.
    EXPECT_EQ(TakeMessages().size(), 4u);
}

}  // namespace
}  // namespace ledgrove
