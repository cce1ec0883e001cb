// Diagram types from the registry, the classes that a document makes of them, and their template files.
#include "core/diagramtypes/diagram_class.h"

#include "core/diagramtypes/diagram_type.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "file_helpers.h"
#include "platform/base/system/handles.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"
#include "resources/app_ids.h"
#include "resources/document_ids.h"
#include "support/unix_command.h"

namespace ledgrove {
namespace {

using test::TempPath;
using testing::ElementsAre;
using testing::IsEmpty;
using DiagramClasses = DocumentFixture;

// Follows diagram types from their registry keys into the classes a document makes of them, and
// those classes through saving, damage and a change of type. Documents are saved and opened again,
// sometimes with their streams altered in between, and the messages shown to the user are
// collected and compared. Template files are watched by their file time, so the tests set that
// time by hand. The last tests take the file reference by itself, which resolves paths and
// remembers the time.
constexpr GUID kFishbone{0xF15B0E, 1, 1, {}};
// No test registers this type. A class made for it must work and keep its GUID all the same.
constexpr GUID kUnregistered{0xF15B0E, 2, 2, {}};

void Age(const std::string& path) {
    // Opened without sharing, so this fails while the file is open elsewhere.
    const KernelHandle file =
        AdoptFileHandle(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    // The high half counts steps of 2^32 times 100 ns, about 429.5 seconds. 30 million of them are
    // some 408 years after 1601, which falls in 2009.
    const FILETIME longAgo{0, 30'000'000};
    ASSERT_TRUE(::SetFileTime(file.get(), nullptr, nullptr, &longAgo));
}

TEST_F(DiagramClasses, TypesComeFromTheRegistryBesideOneBuiltInType) {
    const std::string types = R"(Software\Orvane\Capstan\8.0\DiagramTypes\)";
    const RegKey key = RegKey::OpenForWriting(HKEY_CURRENT_USER, types + GuidToText(kFishbone));
    key.SetStringValue("SingularName", "Fishbone");
    key.SetStringValue("PluralName", "Fishbones");
    // The odd spelling shows that case does not matter in this value.
    key.SetStringValue("InitiallyCreatable", "yES");
    // A key whose name is not a GUID must be passed over, without stopping the load.
    RegKey::OpenForWriting(HKEY_CURRENT_USER, types + "no class id");
    AddBuiltInDiagramType();
    LoadDiagramTypes();
    // Loading again must not list the types twice: one registered and one built in make two.
    LoadDiagramTypes();

    ASSERT_EQ(GetDiagramTypes().size(), 2u);
    const CDiagramType& type = *FindDiagramType(kFishbone);
    EXPECT_TRUE(type.initiallyCreatable);
    // The key gives no name of its own for this value, so the type has the same one as the
    // built-in type, which is found under the zero GUID.
    EXPECT_EQ(type.name, FindDiagramType({})->name);
    EXPECT_EQ(type.message, "");
    EXPECT_NE(FindDiagramType({})->message, "");

    // Takes effect when a document is started, so it has to come before the next lines.
    SetNewDocumentType(kFishbone);
    CGrovDoc typed;
    StartDocument(typed);
    EXPECT_EQ(typed.GetFirstDiagramClass().GetName(), "Fishbones");
    // The plural names the class and the singular names the component, here after a save and a
    // load.
    EXPECT_EQ(SaveAndReopen(typed)->GetDefaultComponentName(), "Fishbone");
    // A document that was never started has the built-in type, whatever was set for new ones.
    EXPECT_EQ(CGrovDoc{}.GetDiagramType(), FindDiagramType({}));
}

TEST_F(DiagramClasses, ChartsFindTheirClassesAgainAfterALoad) {
    CDiagramClassList& classes = document.GetDiagramClassList();
    CDiagramClass& second = classes.FindOrAddDiagramClass(kUnregistered);
    // Asking again for the same type gives the existing class instead of a second one.
    EXPECT_EQ(&classes.FindOrAddDiagramClass(kUnregistered), &second);
    document.AddChart("Second", &second);

    const auto reopened = SaveAndReopen(document);
    ASSERT_EQ(reopened->GetDiagramClassList().GetClasses().size(), 2u);
    // The two classes hold the template numbers 0 and 1, and counting has to go on behind them
    // after a load.
    EXPECT_EQ(reopened->GetDiagramClassList().GetNextTemplateNumber(), 2u);
    EXPECT_EQ(&reopened->GetChart(0).GetDiagramClass(), &reopened->GetFirstDiagramClass());
    const CDiagramClass& read = reopened->GetChart(1).GetDiagramClass();
    EXPECT_EQ(read.GetGuid(), second.GetGuid());
    EXPECT_EQ(read.GetTypeGuid(), kUnregistered);
    EXPECT_EQ(read.GetShapeClassList().GetEntries().size(), second.GetShapeClassList().GetEntries().size());
}

TEST_F(DiagramClasses, AFileWithoutClassesGetsOne) {
    const std::string path = SaveCopy(document);
    // Removes the only class stream, so the document has to supply a class for its chart when it
    // opens.
    Tamper(path, [](IStorage& file) { RemoveElement(file, "DiagClass0"); });
    EXPECT_EQ(OpenDocument(path)->GetDiagramClassList().GetClasses().size(), 1u);
}

TEST_F(DiagramClasses, AClassWhoseStreamHoldsADamagedRecordTellsThatTheFileWasReadOnlyInPart) {
    const std::string path = SaveCopy(document);
    Tamper(path, [](IStorage& file) {
        Bytes bytes = *ReadStream(file, "DiagClass0");
        // After the name's record, one of id 0 and no body, as damage leaves it: no class record has that id.
        ByteReader reader{bytes};
        reader.Skip(sizeof(std::uint32_t));
        // A record is an id and a length of four bytes each, then the body. With a name record of
        // 10 bytes in the body, the next record starts at 18.
        const std::size_t afterName = 2 * sizeof(std::uint32_t) + reader.Read<std::uint32_t>();
        // Eight zero bytes make a whole record header with id 0 and length 0, so the records
        // behind it stay intact.
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(afterName), 2 * sizeof(std::uint32_t), 0);
        WriteStream(file, "DiagClass0", bytes);
    });
    const auto reopened = OpenDocument(path);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->HasReadDamage()) << "the rest of the class was passed over, and is lost at the next save";
    EXPECT_THAT(TakeMessages(), ElementsAre(IDS_FILE_PARTLY_READ));
}

TEST_F(DiagramClasses, AChangeOfTypeCopiesTheClassWithItsProject) {
    CDiagramClass& before = chart.GetDiagramClass();
    IStorage& root = *document.GetRootStorage();
    // The project lies in a storage named after the class's template, which is where the copy has
    // to look for it.
    WriteStream(*CreateSubStorage(root, before.GetTemplateName()), "Code", AsBytes("macro"));
    chart.ChangeDiagramType(kUnregistered);

    CDiagramClass& after = chart.GetDiagramClass();
    // The copy shares the GUID with its origin, so only the template number tells the two apart.
    // The old class stays in the list and its reference remains valid.
    EXPECT_EQ(after.GetGuid(), before.GetGuid());
    EXPECT_NE(after.GetTemplateNumber(), before.GetTemplateNumber());
    EXPECT_EQ(ReadStream(*OpenSubStorage(root, after.GetTemplateName()), "Code"), ToBytes(AsBytes("macro")));
    EXPECT_EQ(document.GetDiagramClassList().GetClasses().size(), 2u);
}

TEST_F(DiagramClasses, AChangedTemplateFileIsOfferedWhileTheCheckIsOn) {
    const ComPtr<IStorage> templateFile = CreateMemoryStorage();
    WriteStream(*CreateSubStorage(*templateFile, "Template7"), "Code", AsBytes("newer"));
    WriteFileAtomically(TempPath("house.tgt"), StorageToBytes(*templateFile));
    // The path has to be set first, because the relative template path below is resolved against
    // it.
    document.SetPathName(TempPath("plan.gro"));
    chart.GetDiagramClass().SetTemplateFile("house.tgt", "Template7");
    const std::string checking = SaveCopy(document);
    // The same file on a server, and by a device path: neither is a disk of this machine.
    const test::ServerShare share;
    std::vector<std::string> remote;
    for (const std::string& path : {share.Path("house.tgt"), R"(\\.\)" + TempPath("house.tgt")}) {
        chart.GetDiagramClass().SetTemplateFile(path, "Template7");
        ASSERT_EQ(chart.GetDiagramClass().GetTemplateFileRef().GetPath(), path);
        // If a path did not reach the file, the silence expected further down would prove nothing.
        ASSERT_NE(chart.GetDiagramClass().GetTemplateFileRef().GetFileTime(), 0u) << path << " reaches the file";
        remote.push_back(SaveCopy(document, "remote" + IntToText(remote.size()) + ".gro"));
    }
    // Goes back to the local file, so that the next copy differs from the first only in the
    // option.
    chart.GetDiagramClass().SetTemplateFile("house.tgt", "Template7");
    document.GetOptions().templateUpdateCheck = false;
    const std::string trusting = SaveCopy(document, "trusting.gro");

    // An offer would be accepted, and every offer leaves a message, so the empty list below shows
    // that none was made.
    user.answer = Answer::Yes;
    OpenDocument(checking);
    // The first opening came before this change and had nothing to offer. The later ones stay
    // silent because the check is off or the file is not on a local disk.
    Age(TempPath("house.tgt"));
    OpenDocument(trusting);
    for (const std::string& path : remote)
        OpenDocument(path);
    EXPECT_THAT(TakeMessages(), IsEmpty());

    // The file is now older than the time remembered, not newer: any difference counts as a
    // change.
    const auto updated = OpenDocument(checking);
    EXPECT_EQ(ReadStream(*OpenSubStorage(*updated->GetRootStorage(), "Template0"), "Code"), ToBytes(AsBytes("newer")));
    // The update must store the new file time as well. Otherwise this opening would make a second
    // offer.
    SaveAndReopen(*updated, "updated.gro");
    EXPECT_THAT(TakeMessages(), ElementsAre(IDS_UPDATE_FROM_TEMPLATE));
}

TEST(FileRef, OnlyAFullPathOnADiskOfThisMachineIsLocal) {
    EXPECT_TRUE(CFileRef::IsLocalPath(TempPath("a.txt")));
    // A small drive letter and forward slashes are accepted too.
    EXPECT_TRUE(CFileRef::IsLocalPath("c:/a.txt"));
    // The device forms are refused even where they name a local drive. A path such as C:a.txt is
    // not full, as it depends on the current folder of that drive.
    for (const char* path : {R"(\\server\share\a.txt)", "//server/share/a.txt", R"(\\?\UNC\server\a.txt)",
                             R"(\\.\C:\a.txt)", R"(\\?\C:\a.txt)", "a.txt", R"(C:a.txt)", R"(\a.txt)", ""})
        EXPECT_FALSE(CFileRef::IsLocalPath(path)) << path;
}

TEST(FileRef, ResolvesARelativePathAgainstTheBaseAndKeepsAFullOne) {
    constexpr std::string_view kBase = R"(C:\plans\plan.gro)";
    const std::pair<std::string, std::string> cases[] = {
        {"house.tgt", R"(C:\plans\house.tgt)"},
        {R"(..\shared\house.tgt)", R"(C:\shared\house.tgt)"},
        {R"(D:\other\house.tgt)", R"(D:\other\house.tgt)"},
        {R"(\\server\share\house.tgt)", R"(\\server\share\house.tgt)"},
        {"http://example.org/house.tgt", "http://example.org/house.tgt"},
    };
    for (const auto& [given, full] : cases) {
        CFileRef file;
        // The base is the path of a file, so its last part is dropped: house.tgt beside plan.gro
        // ends up in C:\plans.
        file.SetPath(given, std::string{kBase});
        EXPECT_EQ(file.GetPath(), full) << given;
        // The path as given is kept beside the full one.
        EXPECT_EQ(file.GetGivenPath(), given);
        file.SetPath(given);
        EXPECT_EQ(file.GetPath(), given) << "without a base";
    }
}

TEST(FileRef, RemembersTheTimeItLastSaw) {
    CFileRef file;
    EXPECT_EQ(file.Refresh(), CFileRef::RefreshResult::NoPath);
    EXPECT_FALSE(file.SetExistingPath(TempPath("a.txt")));
    // The path is kept although setting it returned false; otherwise the result would still be
    // NoPath.
    EXPECT_EQ(file.Refresh(), CFileRef::RefreshResult::NotFound);
    EXPECT_EQ(file.GetTimeText(), "");

    WriteFileAtomically(TempPath("a.txt"), {});
    ASSERT_TRUE(file.SetExistingPath(TempPath("a.txt")));
    const CFileRef::FileTime seen = file.GetFileTime();
    EXPECT_TRUE(file.IsUnchanged(seen));
    EXPECT_FALSE(file.IsUnchanged(seen + 1));
    Age(file.GetPath());
    // The check looks at the file on disk and compares it with the time passed in.
    EXPECT_FALSE(file.IsUnchanged(seen));
    // That check does not touch the remembered time. Only the refresh below takes over the new
    // one, which then reads as 2009.
    EXPECT_EQ(file.GetFileTime(), seen);
    file.Refresh();
    EXPECT_THAT(file.GetTimeText(), testing::HasSubstr("2009"));
}

}  // namespace
}  // namespace ledgrove
