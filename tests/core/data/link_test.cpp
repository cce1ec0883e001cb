// Tests links: choosing, resolving, following, undoing and storing them.
#include "core/data/links/link_array.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "core/data/links/group_and_link.h"
#include "core/data/links/launching.h"
#include "core/data/links/legacy_links.h"
#include "core/lines/connections/connection_list.h"
#include "core/model/selection/selection.h"
#include "core/ports/event_port.h"
#include "core/ports/user_port.h"
#include "data_fixture.h"
#include "platform/base/io/record_archive.h"
#include "platform/base/system/registry.h"
#include "support/sandbox.h"
#include "support/unix_command.h"

// After windows.h, whose types it uses.
#include <shellapi.h>

namespace ledgrove {
namespace {

using testing::ElementsAre;

// The caller owns the link until it passes it to Add. With kNoLinkKeys the link shows no key text
// in the menu.
std::unique_ptr<CLink> PageLink(std::string_view page, LinkKeys keys = kNoLinkKeys) {
    auto link = std::make_unique<CLink>();
    link->SetChartName(page);
    link->SetKeys(keys);
    return link;
}

// An empty base leaves a relative path with no folder of its own, which the tests of moved
// documents depend on.
std::unique_ptr<CLink> FileLink(const std::string& path, const std::string& base = {}) {
    auto link = std::make_unique<CLink>();
    link->SetPath(path, base);
    return link;
}

// The star is put on by this helper, not by the link, so one comparison covers order, text, keys
// and the default: "Two\tCtrl*" is the default link Two followed with Ctrl.
std::vector<std::string> MenuTexts(const CLinkArray& links) {
    std::vector<std::string> texts;
    for (const CLink& link : links.GetAll())
        texts.push_back(link.GetMenuText() + (link.IsDefault() ? "*" : ""));
    return texts;
}

/// Stands in for the windows, the user and the macros.
class Links : public test::DataFixture, public ViewPort, public UserPort, public EventPort {
protected:
    // Page names go into the same log as messages, so a test can check the order of the two.
    // Returning true tells the caller that the page was shown.
    bool ShowChart(CChart& chart, bool) override {
        log.push_back(chart.GetName());
        return true;
    }

    // Each question or notice adds one entry, so the size of the log is also the number of times
    // that the user was disturbed.
    Answer Show(const UserMessage& message) override {
        log.push_back(message.text);
        return answer;
    }

    // Without onQuery the reply stays as the caller prepared it, so tests that set no handler get
    // the normal course of a link.
    void OnObjectMacroEvent(CDiagramObject&, ObjectMacroEvent event, const EventArguments&,
                            EventReply& reply) override {
        if (event == ObjectMacroEvent::ShapeOnQueryLink && onQuery)
            reply.proceed = onQuery();
    }

    std::vector<std::string> log;
    std::function<bool()> onQuery;
    // The default is to refuse. A test has to set Yes before a program that needs permission can
    // start.
    Answer answer = Answer::No;

private:
    // The ports are declared after the log, the handler and the answer, so they are destroyed
    // before the members that the overrides use.
    ScopedPort<ViewPort> m_views{*this};
    ScopedPort<UserPort> m_user{*this};
    ScopedPort<EventPort> m_events{*this};
};

TEST(LinkKeyCombinations, ChooseAmongLinks) {
    CLinkArray links{nullptr};
    links.Add(FileLink("report.doc"));
    // Adding a file link does not make it the default. The page link added next becomes it, and
    // keeps that place when Three follows.
    EXPECT_EQ(links.GetDefaultLink(), nullptr);
    links.Add(PageLink("Two", kLinkKeyCtrl | kLinkKeyButton));
    // 0x12 is a form of the keys without the button's name in it: it must show as Alt, be found by
    // Alt with the button, and count as Alt when Shift is added.
    links.Add(PageLink("Three", 0x12));
    EXPECT_THAT(MenuTexts(links), ElementsAre("report.doc", "Two\tCtrl*", "Three\tAlt"));
    EXPECT_EQ(links.FindByKeys(kLinkKeyButton), links.GetAt(0));
    EXPECT_EQ(links.FindByKeys(kLinkKeyAlt | kLinkKeyButton), links.GetAt(2));
    // No keys, Ctrl and Alt are taken by now, so Shift is the next free choice. Each turn of the
    // loop below asks again, because the link just added has used up the last answer.
    EXPECT_EQ(links.GetFreeKeys(), kLinkKeyShift);
    for (int index = 0; index < 5; ++index)
        links.Add(PageLink("More", links.GetFreeKeys()));
    // Ctrl, Alt and Shift give eight combinations, counting none of them. Three links and five
    // more use all eight, and then the answer falls back to the plain button although that is
    // taken.
    EXPECT_EQ(links.GetFreeKeys(), kLinkKeyButton);
    EXPECT_EQ(links.GetAt(7)->GetKeysText(), "Ctrl+Alt+Shift");
    EXPECT_EQ(LinkKeysToIndex(0x12 | kLinkKeyShift), 6);
}

TEST(LinkRecords, APageLinkHasItsExactBytes) {
    CLinkArray links{nullptr};
    links.Add(PageLink("Two"));
    CMemFile file;
    CArchiveEx ar{file, ArchiveMode::Store};
    links.Write(ar);
    // The whole buffer is compared, so a change in the order, width or number of the fields shows
    // up here, even if Read would still understand it.
    const Bytes expected{1,    0,    0,    0,                                                   //
                         2,    0,    0x9A, 3, 4,  0, 0, 0, 3, 'T', 'w', 'o',                    //
                         1,    0,    0x9A, 3, 10, 0, 0, 0, 0, 0,   0,   0,   0, 1, 0, 0, 0, 0,  //
                         0xFF, 0x0F, 0x9A, 3, 0,  0, 0, 0};
    EXPECT_EQ(file.GetBytes(), expected);

    // The data stops after four bytes, where a stored array goes on to its links. Read has to end
    // with an archive exception and not try to make room for what the number claims.
    CMemFile huge{Bytes{0xFF, 0xFF, 0xFF, 0x7F}};
    CArchiveEx damaged{huge, ArchiveMode::Load};
    EXPECT_THROW(links.Read(damaged, nullptr), CArchiveException);
}

TEST(LinkRecords, OlderFormsAreConverted) {
    ByteWriter out;
    // Both old forms end in the same three fields, so one helper writes the end for the shape's
    // own link and for the links in the list.
    const auto writeTail = [&](std::string_view name, std::uint8_t code) {
        out.WriteString(name);
        out.Write<std::uint32_t>(0);
        out.Write<std::uint8_t>(code);
    };
    const auto writeLink = [&](std::string_view target, bool isFile, std::uint8_t code) {
        out.WriteString(target);
        out.WriteBytes(Bytes{0, 0, isFile, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0});
        writeTail("", code);
    };
    out.WriteBytes(Bytes{0x38, 6, 0, 'a', '.', 't', 'a', 'm', 0});
    writeTail("First", 2);
    // This is the number of links that follow, so it must match the calls to writeLink below.
    // ReadLegacy would otherwise stop early or run past the end.
    out.Write<std::int32_t>(3);
    writeLink("Gone", false, 4);
    writeLink("b.doc", false, 3);
    writeLink("Page", true, 0);

    CMemFile file{out.TakeBytes()};
    CArchive ar{file, ArchiveMode::Load};
    CLinkArray links{nullptr};
    // Both readers share one archive and each begins where the last one stopped. The shape's own
    // link was written first, so it must be converted before the list is read.
    ConvertLegacyShapeLinks(links, ar, {.hasDiagram = true, .accumulateData = true});
    links.ReadLegacy(ar);
    // Three links were written to the list but two arrive: the one with code 4 is left out, while
    // those with codes 3 and 0 are kept after the shape's own link.
    EXPECT_THAT(MenuTexts(links), ElementsAre("First", "b.doc", "Page*"));
    EXPECT_TRUE(links.GetFirst()->GetAccumulateData());
    // The time is put together from two 32-bit halves, the high one first: 1 and 2 give
    // 0x1'0000'0002.
    EXPECT_EQ(links.GetAt(1)->GetFile().GetFileTime(), 0x1'0000'0002u);
    // The same archive has already given up its links, so a further conversion has nothing to read
    // and must throw instead of adding an empty link.
    EXPECT_THROW(ConvertLegacyShapeLinks(links, ar, {.hasLaunch = true}), CArchiveException);

    CMemFile written;
    CArchive writer{written, ArchiveMode::Store};
    EXPECT_TRUE(WriteLegacyShapeLink(links, writer));
    // What is written is not a copy of what was read: the extension .tam comes back as .tg2, and
    // without the closing zero the length drops from 6 to 5.
    EXPECT_EQ(written.GetBytes(), (Bytes{0x38, 5, 0, 'a', '.', 't', 'g', '2'}));
}

TEST_F(Links, SurviveUndoAFileAndTheRenamingOfTheirPage) {
    AddPage("Two");
    CShape& shape = AddShape();
    shape.GetLinks()->Add(PageLink("Two"));
    {
        CChartTransaction edit{Chart(), kNoUndoLabel};
        ASSERT_TRUE(edit.Begin());
        // The links must be recorded before the first change, because undo brings back the state
        // at this call. All three changes below then form one step.
        RecordLinkUndo(shape);
        // With no default left, the next page link added takes the place, which is why Lost and
        // not Two carries the star at the end.
        shape.GetLinks()->GetFirst()->SetDefault(false);
        shape.GetLinks()->Add(PageLink("Lost", kLinkKeyShift));
        // After the compiler has read the escapes this is http:\\example.org\a. The link turns the
        // backslashes of an address into slashes, as the last expectation shows.
        shape.GetLinks()->Add(FileLink("http:\\\\example.org\\a"));
        edit.End();
    }
    Undo();
    EXPECT_THAT(MenuTexts(*shape.GetLinks()), ElementsAre("Two*"));
    // The changes are put back so that the file holds all three links, not just the first.
    Redo();

    // The shape is looked up by id after the reloads, since the reference belongs to the document
    // as it was before them.
    const ObjectId id = shape.GetId();
    SaveAndReload();
    // The page is renamed after one reload and checked after another, so the link must have found
    // its page when read. Lost names no page and just keeps its text.
    Doc().FindChartByName("Two")->SetName("Second");
    SaveAndReload();
    EXPECT_THAT(MenuTexts(*Doc().FindObjectById(id)->GetLinks()),
                ElementsAre("Second", "Lost\tShift*", "http://example.org/a"));
}

TEST_F(Links, AShapesFirstLinkTurnsItsIndicatorOnAndUndoneOffAgain) {
    CShape& shape = AddShape();
    shape.SetUseLinkIndicator(false);
    // The records of the whole chart are kept, so undo has to restore every stored byte and not
    // only the flag that is checked by name.
    const Bytes before = GetRecords(Chart());
    {
        CChartTransaction edit{Chart(), kNoUndoLabel};
        ASSERT_TRUE(edit.Begin());
        // This comes before Add and UpdateOwnerShape, so that one undo takes back both the link
        // and the indicator that it turned on.
        RecordLinkUndo(shape);
        shape.GetLinks()->Add(PageLink("Two"));
        shape.GetLinks()->UpdateOwnerShape();
        edit.End();
    }
    EXPECT_TRUE(shape.GetUseLinkIndicator());
    const Bytes after = GetRecords(Chart());
    Undo();
    EXPECT_FALSE(shape.GetUseLinkIndicator());
    EXPECT_EQ(GetRecords(Chart()), before);
    Redo();
    EXPECT_EQ(GetRecords(Chart()), after);
}

TEST_F(Links, ARelativePathMovesWithTheDocumentWhenTheFileDoes) {
    for (const char* folder : {"old", "new"})
        CreateDirectoryA(test::TempPath(folder).c_str(), nullptr);
    // The temporary closes at the end of the statement and leaves an empty file. Its being there
    // is all that matters to the look-up.
    CDiskFile{test::TempPath("old\\report.doc"), CDiskFile::Access::Create};
    Doc().SetPathName(test::TempPath("old\\map.gro"));
    CLinkArray& links = *AddShape().GetLinks();
    links.Add(FileLink("report.doc"));
    links.Add(FileLink("https://example.org/a"));
    EXPECT_EQ(links.GetFirst()->GetPath(), test::TempPath("old\\report.doc"));

    Doc().SetPathName(test::TempPath("new\\map.gro"));
    // The document has moved but no report.doc lies beside it yet, so the link goes on pointing to
    // the file in the old folder.
    EXPECT_EQ(links.GetFirst()->GetPath(), test::TempPath("old\\report.doc"));
    CDiskFile{test::TempPath("new\\report.doc"), CDiskFile::Access::Create};
    // Once a file of that name lies beside the document it wins, although the one in the old
    // folder is still there.
    EXPECT_EQ(links.GetFirst()->GetPath(), test::TempPath("new\\report.doc"));
    // The display path stays as it was entered, whichever folder the full path leads to at the
    // moment.
    EXPECT_EQ(links.GetFirst()->GetDisplayPath(), "report.doc");
    EXPECT_EQ(links.GetAt(1)->GetPath(), "https://example.org/a");

    // Beside a document on a server, or by a device path, nothing is looked for.
    CreateDirectoryA(test::TempPath("far").c_str(), nullptr);
    // A report.doc is placed beside the document here too. If the link looked for it, the path
    // would change to the far folder, so an unchanged path shows that it did not look.
    CDiskFile{test::TempPath("far\\report.doc"), CDiskFile::Access::Create};
    const test::ServerShare share;
    for (const std::string& path : {share.Path("far\\map.gro"), R"(\\.\)" + test::TempPath("far\\map.gro")}) {
        Doc().SetPathName(path);
        EXPECT_EQ(links.GetFirst()->GetPath(), test::TempPath("new\\report.doc")) << path;
    }
}

TEST_F(Links, FollowingShowsThePageOrSaysWhyNot) {
    AddPage("Two");
    CLinkArray& links = *AddShape().GetLinks();
    links.Add(PageLink("Two"));
    links.Add(PageLink("Lost"));
    links.Add(FileLink(test::TempPath("missing.gro")));
    // The message about the missing file uses this name, not the path, which is what the last
    // matcher below checks.
    links.GetAt(2)->SetName("Missing");
    for (CLink& link : links.GetAll())
        link.Follow(true);
    EXPECT_THAT(log, ElementsAre("Two", testing::HasSubstr("\"Lost\""), testing::HasSubstr("\"Missing\"")));

    log.clear();
    // Refusing the query stops the link before the page is shown, and the link counts as
    // cancelled, not as failed.
    onQuery = [] { return false; };
    links.GetFirst()->Follow(true);
    EXPECT_TRUE(links.GetFirst()->IsCancelled());
    // The comma operator empties the array and then returns true, so the link is taken out from
    // under Follow while it runs. Follow must notice this after the query and neither show the
    // page nor touch the link.
    onQuery = [&] { return links.RemoveAll(), true; };
    links.GetFirst()->Follow(true);
    EXPECT_THAT(log, ElementsAre());
}

/// Waits a while for a file that a started program makes; true once it is there.
bool AppearsSoon(const std::string& path) {
    // At most 600 waits of 100 milliseconds, about a minute. The program runs in its own process,
    // so nothing else tells when it has got this far.
    for (int tries = 0; tries < 600; ++tries) {
        if (::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            return true;
        Sleep(100);
    }
    return false;
}

TEST_F(Links, AProgramStartsOnlyOnceThePersonAllowsItNamedInFull) {
    const std::string script = test::TempPath("marker.bat");
    const std::string mark = test::TempPath("started");
    // The mark is a folder that the script makes. GetFileAttributesA finds folders as well as
    // files, so the same check serves.
    CDiskFile{script, CDiskFile::Access::Create}.Write(AsBytes("@mkdir \"" + mark + "\"\r\n"));
    CLinkArray& links = *AddShape().GetLinks();
    links.Add(FileLink(script));
    links.GetFirst()->SetName("Report");

    links.GetFirst()->Follow(true);
    EXPECT_THAT(log, ElementsAre(testing::HasSubstr(script))) << "asked, and nothing said of a link not found";
    EXPECT_TRUE(links.GetFirst()->IsCancelled());
    // A program started in spite of the refusal would need a moment to leave its mark, so looking
    // at once would prove nothing.
    Sleep(500);
    EXPECT_EQ(::GetFileAttributesA(mark.c_str()), INVALID_FILE_ATTRIBUTES);

    log.clear();
    answer = Answer::Yes;
    EXPECT_TRUE(links.GetFirst()->Execute(true));
    EXPECT_TRUE(AppearsSoon(mark));
    // One entry means one question for the second start too: the earlier answer was not
    // remembered, and success adds no message.
    EXPECT_THAT(log, ElementsAre(testing::HasSubstr(script)));

    // Whatever the system would run is asked about; other files go to the shell with no question.
    for (const char* name : {"a.EXE", "b.cmd", "c.vbs", "d.js", "e.lnk", "f.hta", "g.msi", "h.scr", "noextension"})
        EXPECT_TRUE(RunsCode(std::string{"c:\\files\\"} + name)) << name;
    // The last extension decides, so e.exe.txt is a text file. Above, letter case makes no
    // difference, and a name with no extension counts as code.
    for (const char* name : {"a.txt", "b.htm", "c.gro", "d.doc", "e.exe.txt"})
        EXPECT_FALSE(RunsCode(std::string{"c:\\files\\"} + name)) << name;
    const std::string text = test::TempPath("notes.txt");
    CDiskFile{text, CDiskFile::Access::Create}.Write(AsBytes("notes\r\n"));
    log.clear();
    answer = Answer::No;
    // With No the result is Declined, and with Yes the same missing file gives Failed. The
    // difference shows that the question comes before the look-up.
    EXPECT_EQ(LaunchTarget(test::TempPath("missing.bat")), LaunchResult::Declined) << "asked before it is looked for";
    answer = Answer::Yes;
    EXPECT_EQ(LaunchTarget(test::TempPath("missing.bat")), LaunchResult::Failed);
    EXPECT_EQ(LaunchTarget(""), LaunchResult::Failed);
    EXPECT_EQ(LaunchTarget(test::TempPath("a\"b.txt")), LaunchResult::Failed) << "no file is named with a quote";
    // The two calls for missing.bat asked once each. The empty target and the quoted name failed
    // without a question or a notice.
    EXPECT_THAT(log, testing::SizeIs(2));
}

TEST_F(Links, APathOnAnotherComputerNamesTheComputerBeforeAnythingIsLookedUp) {
    // Two leading slashes of either kind name a computer, and so does the long form with UNC. The
    // other device forms and drive letters stay on this machine and give no value.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {R"(\\host\share\x.exe)", "host"},
        {"//server.example.org/share/a.gro", "server.example.org"},
        {R"(\\?\UNC\far\share\a.txt)", "far"},
        {R"(\\?\c:\files\a.txt)", std::nullopt},
        {R"(\\.\pipe\x)", std::nullopt},
        {"c:\\files\\a.txt", std::nullopt},
        {"a.txt", std::nullopt},
    };
    for (const auto& [path, computer] : cases)
        EXPECT_EQ(FindRemoteComputer(path), computer) << path;

    CLinkArray& links = *AddShape().GetLinks();
    links.Add(FileLink(R"(\\host\share\x.exe)"));
    links.Add(FileLink(R"(\\host\share\plan.gro)"));
    links.Add(FileLink("file://host/share/page.htm"));
    for (CLink& link : links.GetAll()) {
        // Cleared for each link, so that the count below belongs to this link alone.
        log.clear();
        link.Follow(true);
        // A look-up that failed first would have added its own notice. The web page given as a
        // file: address with a host is treated like the two network paths.
        ASSERT_THAT(log, testing::SizeIs(1)) << link.GetPath() << ": one question, and no look-up before it";
        EXPECT_THAT(log[0], testing::StartsWith("This link leads to the computer host:"));
        EXPECT_TRUE(link.IsCancelled());
    }
}

TEST_F(Links, ACommandLineKeepsItsArguments) {
    const std::string script = test::TempPath("my script.bat");
    const std::string mark = test::TempPath("a mark");
    // In a batch file %2 keeps its quotes, so mkdir gets the name with the space as one argument.
    // The mark appears only if -x arrived as the first argument and the mark as the second.
    CDiskFile{script, CDiskFile::Access::Create}.Write(AsBytes("@mkdir %2\r\n"));
    // The script's own path holds a space, so the quotes around it are needed to tell where the
    // program ends and the arguments begin.
    ASSERT_TRUE(LaunchCommand('"' + script + "\" -x \"" + mark + '"'));
    for (int tries = 0; tries < 600 && GetFileAttributesA(mark.c_str()) == INVALID_FILE_ATTRIBUTES; ++tries)
        Sleep(100);
    EXPECT_THAT(test::ListFolder(), testing::Contains("a mark"));
    EXPECT_FALSE(LaunchCommand(test::TempPath("missing.exe")));
    EXPECT_FALSE(LaunchCommand(""));
    // Longer than any path or command line that the system takes: nothing is handed to the shell.
    const std::string huge(100'000, 'x');
    // The length is tried as the program's name, then as the arguments of a real program, and last
    // as a link's target, since each takes its own way through the launching code.
    EXPECT_FALSE(LaunchCommand(huge));
    EXPECT_FALSE(LaunchCommand("cmd.exe " + huge));
    EXPECT_EQ(LaunchTarget(huge), LaunchResult::Failed);
}

TEST_F(Links, TheBrowsersCommandIsMadeReadyForAnAddress) {
    // The quoted placeholder is cut out and the other arguments stay. The blank left at the end
    // lets the address be appended directly.
    EXPECT_EQ(PrepareBrowserCommand(R"("C:\Web\Browser.exe" -new "%1")"), R"("C:\Web\Browser.exe" -new )");
    // Without quotes the name is taken to run up to .exe, blanks included. It comes back in lower
    // case and in quotes, and the arguments after it are dropped.
    EXPECT_EQ(PrepareBrowserCommand(R"(C:\MY WEB\BROWSER.EXE /x %1)"), R"("c:\my web\browser.exe" )");
    // With neither quotes nor .exe the name ends at the first blank, and -x is dropped.
    EXPECT_EQ(PrepareBrowserCommand("browse -x"), R"("browse" )");
    EXPECT_EQ(PrepareBrowserCommand(""), "");
    EXPECT_TRUE(IsInternetAddress("ftp.example.org"));
    EXPECT_FALSE(IsInternetAddress("www.example.org"));
    // A browser could take a word with a leading dash for one of its options, so it is refused and
    // the user is told.
    EXPECT_FALSE(LaunchBrowser("-option"));
    EXPECT_THAT(log, ElementsAre(testing::HasSubstr("-option")));
}

TEST_F(Links, OnlyWebAndMailAddressesAreHandedOverAndAlwaysAsOneQuotedArgument) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"http://example.org/a b", "http"},
        {"HTTPS://example.org", "https"},
        {"mailto:someone@example.org", "mailto"},
        {"ftp.example.org", "ftp"},
        {"file:///c:/windows/system32/calc.exe", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"gopher://example.org", std::nullopt},
        {"c:\\tools\\run.exe", std::nullopt},
    };
    // The scheme comes back in lower case, and ftp. at the start of a name is enough for ftp. No
    // value means that the address is not to be handed over.
    for (const auto& [address, scheme] : cases)
        EXPECT_EQ(GetAddressScheme(address), scheme) << address;
    EXPECT_EQ(QuoteAddressArgument("http://example.org/a b"), "\"http://example.org/a%20b\"");
    // The first quote would end the quoted argument early and make --flag an argument of its own.
    // The line feed and 0x7F check that control characters are escaped as well.
    const std::string hostile = "http://example.org/x\" --flag \"y\n\x7F";
    EXPECT_EQ(QuoteAddressArgument(hostile), "\"http://example.org/x%22%20--flag%20%22y%0A%7F\"");
    const std::string line = PrepareBrowserCommand(R"("C:\Web\Browser.exe" "%1")") + QuoteAddressArgument(hostile);
    int count = 0;
    // The system's own splitting is the real check: two parts, the program and the address. The
    // array that it returns is one block, which LocalFree releases.
    LPWSTR* const arguments = ::CommandLineToArgvW(std::wstring(line.begin(), line.end()).c_str(), &count);
    ASSERT_EQ(count, 2) << line;
    EXPECT_EQ(std::wstring{arguments[1]}, L"http://example.org/x%22%20--flag%20%22y%0A%7F");
    ::LocalFree(arguments);
    EXPECT_FALSE(LaunchBrowser("javascript:alert(1)")) << "refused, and not run as a command";
    EXPECT_EQ(LaunchTarget("javascript:alert(1)"), LaunchResult::Failed) << "a link's target too";
    // One notice from LaunchBrowser and one from LaunchTarget, so neither refuses in silence.
    EXPECT_THAT(log, ElementsAre(testing::HasSubstr("javascript:alert(1)"), testing::HasSubstr("javascript:alert(1)")));

    // A file: address is the file that it names, and is asked about as that file is.
    log.clear();
    // The answer is still No, so nothing starts. The question must show the path with backslashes,
    // as the file is really named.
    EXPECT_EQ(LaunchTarget("file:///c:/windows/system32/calc.exe"), LaunchResult::Declined);
    EXPECT_THAT(log, ElementsAre(testing::HasSubstr(R"(c:\windows\system32\calc.exe)")));
}

TEST_F(Links, ARegisteredPageOpensInTheBrowserOfItsScheme) {
    // The machine's keys and the classes live under this test's own HKEY_CURRENT_USER.
    HKEY machine = nullptr;
    HKEY classes = nullptr;
    // Both keys are made before the predefined ones are redirected below. Redirection lasts for
    // the whole process, so it is taken back at the end of the test.
    ASSERT_EQ(::RegCreateKeyA(HKEY_CURRENT_USER, "Machine", &machine), ERROR_SUCCESS);
    ASSERT_EQ(::RegCreateKeyA(HKEY_CURRENT_USER, "Classes", &classes), ERROR_SUCCESS);
    ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine);
    ::RegOverridePredefKey(HKEY_CLASSES_ROOT, classes);
    const std::string browser = test::TempPath("browser.bat");
    const std::string seen = test::TempPath("seen.txt");
    // The script stands in for a browser. %~1 strips the quotes from the first argument, and an
    // empty second pair of brackets shows that nothing came after it.
    CDiskFile{browser, CDiskFile::Access::Create}.Write(AsBytes("@echo [%~1][%~2]>\"" + seen + "\"\r\n"));
    RegKey::OpenForWriting(HKEY_CLASSES_ROOT, R"(http\shell\open\command)")
        .SetStringValue("", '"' + browser + "\" \"%1\"");
    RegKey::OpenForWriting(HKEY_LOCAL_MACHINE, std::string{kRegisteredPagesKey} + "Home Page")
        .SetStringValue("", "http://example.org/home");

    EXPECT_TRUE(OpenRegisteredUrl("Home Page"));
    // The script makes its file before it writes the line into it.
    const auto read = [&seen] {
        std::ifstream file{seen, std::ios::binary};
        return std::string{std::istreambuf_iterator<char>{file}, {}};
    };
    const auto seenLine = [&] {
        std::string written;
        // The line is complete only once its line feed is there, so a file that is empty or half
        // written is read again, for up to a minute.
        for (int tries = 0; tries < 600 && !written.ends_with('\n'); ++tries) {
            Sleep(100);
            written = read();
        }
        ::DeleteFileA(seen.c_str());
        // The file has just been deleted so that the next call waits for a new start and cannot
        // read the old line. The line end is cut off here.
        return written.substr(0, written.find_first_of("\r\n"));
    };
    EXPECT_EQ(seenLine(), "[http://example.org/home][]");
    EXPECT_THAT(log, ElementsAre());

    // A link's address reaches the browser as one argument, whatever quotes it holds.
    CLinkArray& links = *AddShape().GetLinks();
    links.Add(FileLink(R"(http://example.com/x" --flag "y)"));
    EXPECT_TRUE(links.GetFirst()->Execute(true));
    // The command interpreter that runs the test's browser takes percent signs for its own.
    EXPECT_THAT(seenLine(), testing::AllOf(testing::StartsWith("[http://example.com/x"), testing::EndsWith("y][]")));
    EXPECT_THAT(log, ElementsAre());
    // An address of one of the program's own documents is not opened, neither by the browser nor by the program.
    links.Add(FileLink("http://example.com/plan.gro"));
    EXPECT_FALSE(links.GetAt(1)->Execute(true));
    // It failed without being cancelled, since nobody was asked and nobody refused.
    EXPECT_FALSE(links.GetAt(1)->IsCancelled());
    EXPECT_THAT(log, ElementsAre());

    // A page just written opens in the program that the system opens pages with, by its path, with no question.
    const std::string page = test::TempPath("web\\index.htm");
    ::CreateDirectoryA(test::TempPath("web").c_str(), nullptr);
    CDiskFile{page, CDiskFile::Access::Create}.Write(AsBytes("<html></html>"));
    // The extension leads to a class and the class to its command, the usual two steps in the
    // registry, so both entries are needed.
    RegKey::OpenForWriting(HKEY_CLASSES_ROOT, ".htm").SetStringValue("", "TestPage");
    RegKey::OpenForWriting(HKEY_CLASSES_ROOT, R"(TestPage\shell\open\command)")
        .SetStringValue("", '"' + browser + "\" \"%1\"");
    EXPECT_EQ(LaunchTarget(page, true), LaunchResult::Opened);
    EXPECT_EQ(seenLine(), "[" + page + "][]");
    EXPECT_THAT(log, ElementsAre());

    // A name that the installation left without an address tells the user, and starts nothing.
    EXPECT_FALSE(OpenRegisteredUrl("Tech Support"));
    EXPECT_THAT(log, ElementsAre(testing::Not(testing::IsEmpty())));
    ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    ::RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    ::RegCloseKey(machine);
    ::RegCloseKey(classes);
}

TEST_F(Links, GroupAndLinkMovesTheSelectionToAFreshPageEachTime) {
    CShape& outside = AddShape({1000, 9000});
    // The first page stays in the document, empty, after the undo. Its name is therefore taken on
    // the second turn and the new page gets a number.
    for (const char* pageName : {"New Link", "New Link 2"}) {
        CShape& first = AddShape({5000, 5000});
        CShape& second = AddShape({8000, 5000});
        CLine& inner = AddLine(first, second);
        // This line is not selected. It shows what becomes of a connection that reaches into the
        // group from outside.
        const CLine& incoming = AddLine(outside, first);
        Chart().GetSelection().RemoveAll();
        for (CDiagramObject* object : std::initializer_list<CDiagramObject*>{&first, &second, &inner})
            Chart().GetSelection().Add(*object);
        const int before = Chart().GetObjectCount();

        const CShape* stand = GroupAndLinkSelection(Chart());
        ASSERT_TRUE(stand);
        EXPECT_NEAR(stand->GetBounds().Center().x, 6500, 1);
        EXPECT_EQ(stand->GetFirstLink()->GetPath(), pageName);
        EXPECT_EQ(log.back(), pageName);
        EXPECT_EQ(Chart().GetObjectCount(), before - 2);
        EXPECT_EQ(incoming.GetConnectedObject(LineEnd::Destination), nullptr);
        const CChart& page = *Doc().FindChartByName(pageName);
        EXPECT_EQ(page.GetObjectCount(), 3);
        // These are the two ends of the inner line. The connection of the incoming line did not
        // move with its shape.
        EXPECT_EQ(page.GetConnections().GetCount(), 2u);
        EXPECT_EQ(page.GetAllObjects().GetObjects().GetBounds(BoundsOption::NoMargin).TopLeft(), (Point{1440, 1440}));

        Undo();
        EXPECT_EQ(Chart().GetObjectCount(), before);
        EXPECT_EQ(page.GetObjectCount(), 0);
        // Undo has to restore the connection as well as the objects, and to the same shape as
        // before.
        EXPECT_EQ(incoming.GetConnectedObject(LineEnd::Destination), &first);
    }
}

}  // namespace
}  // namespace ledgrove
