// Runs ledgrove-view.exe and ledgrove-edit.exe as a person or a script would.
#include "core/model/properties/property_lists.h"
#include "platform/base/io/file.h"
#include "platform/base/scope.h"
#include "platform/base/system/handles.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "support/core/marker_classes.h"
#include "support/program_run.h"
#include "three_pages.h"

namespace ledgrove {
namespace {

using test::TempPath;
using testing::HasSubstr;

using ViewerRun = test::ProgramRun;
constexpr DWORD kPatienceMs = ViewerRun::kPatienceMs;

using Viewer = ThreePages;

TEST_F(Viewer, ListsThePagesEvenOfAFileThatRaisesAQuestion) {
    // The file stays open until the test ends, so the viewer meets it in use and still has to list
    // it with code 0.
    const auto inUse = OpenDocument(path);
    EXPECT_EQ(ViewerRun{"three.gro --info"}.WaitForExitCode(), 0u);
    // Sizes are in millimetres at 25.4 to the inch: 8 inches give 203.2 and 10 give 254.0. Wide
    // has them the other way round, and Last is third because the page before it was removed.
    EXPECT_THAT(ViewerRun::Output("out.txt"),
                testing::StartsWith("1\tOrder entry\t203.2\t254.0\n2\tWide\t254.0\t203.2\n3\tLast\t"));
    EXPECT_THAT(ViewerRun::Output("errors.txt"), HasSubstr("three.gro is read-only or in use"));
}

TEST_F(Viewer, DrawsAPageWithItsProportions) {
    ASSERT_EQ(ViewerRun{"three.gro --png wide.png --page 2 --width 500"}.WaitForExitCode(), 0u);
    const Bytes png = ReadWholeFile(TempPath("wide.png"));
    // A PNG has 8 bytes of signature and 4 of chunk length before IHDR, hence offset 12. Width and
    // height follow with the high byte first: 0x01F4 is 500 and 0x0190 is 400, as a page of 10 by
    // 8 inches needs. The explicit length 12 keeps the zero bytes in the expected text.
    EXPECT_EQ(AsText(png).substr(12, 12), std::string_view("IHDR\0\0\x01\xF4\0\0\x01\x90", 12)) << "500 by 400";
}

TEST_F(Viewer, SaysWhatIsWrongAndEndsWithTheRightCode) {
    // Code 1 stands for a file, page or target that cannot be used, and code 2 for a command line
    // that cannot be understood. Page 4 is the first number past the end of this file.
    const std::vector<std::tuple<std::string, DWORD, std::string>> cases{
        {"--help", 0, ""},
        {"missing.gro --info", 1, "missing.gro was not found"},
        {"three.gro --png x.png --page 4", 1, "three.gro has no page 4"},
        {"three.gro --png nowhere\\x.png", 1, "cannot write nowhere\\x.png"},
        {"", 2, "usage:"},
        {"three.gro --png", 2, "--png needs a value"},
        {"three.gro --png x.png --width wide", 2, "not a whole number"},
        {"three.gro --frobnicate", 2, "unexpected argument"}};
    for (const auto& [arguments, code, complaint] : cases) {
        EXPECT_EQ(ViewerRun{arguments}.WaitForExitCode(), code) << arguments;
        EXPECT_THAT(ViewerRun::Output("errors.txt"), HasSubstr(complaint));
    }
}

TEST_F(Viewer, AnswersNoForAClassThatTheFileNamesAndStartsNoProgram) {
    Variant stored;
    stored.vt = VT_DISPATCH;
    // Detach gives up the reference without releasing it, so the variant now holds the object.
    stored.pdispVal = MakeRef<test::MarkerValue>().Detach();
    document.GetPropertyLists().GetList("List")->SetValue("Thing", std::move(stored));
    SaveCopy(document, "named.gro");
    // Entered where the viewer's process looks, as an installed program would enter its class.
    const std::string key = "CLSID\\" + GuidToText(test::MarkerValue::kClass);
    // The guard stands before the first key is written, so a failed write or check leaves no class
    // behind either. It refers to the key's text, which has to be declared before it.
    const ScopeExit removeClass{[&] { ::RegDeleteTreeA(HKEY_CLASSES_ROOT, key.c_str()); }};
    RegKey::OpenForWriting(HKEY_CLASSES_ROOT, key).SetStringValue({}, "Marker Value");
    RegKey::OpenForWriting(HKEY_CLASSES_ROOT, key + "\\LocalServer32")
        .SetStringValue({}, test::PrivateClasses::ProgramLine("Marker Value"));

    // Listing and drawing both load the stored value, so each way has to refuse it, report the
    // class with its program line, and still succeed.
    for (const char* arguments : {"named.gro --info", "named.gro --png named.png"}) {
        EXPECT_EQ(ViewerRun{arguments}.WaitForExitCode(), 0u) << arguments;
        EXPECT_THAT(
            ViewerRun::Output("errors.txt"),
            testing::AllOf(HasSubstr("Marker Value"), HasSubstr(test::PrivateClasses::ProgramLine("Marker Value"))))
            << arguments;
    }
    // Asked after both runs, so a start by either of them would show.
    EXPECT_FALSE(test::PrivateClasses::HasProgramStarted("Marker Value"));
}

TEST_F(Viewer, TurnsPagesByKeyAndByLink) {
    const ViewerRun run{"three.gro"};
    const HWND window = run.WaitForTitle("Order entry (page 1 of 3) - three.gro");
    ASSERT_TRUE(window);
    ::PostMessageA(window, WM_KEYDOWN, VK_NEXT, 0);
    ASSERT_TRUE(run.WaitForTitle("Wide (page 2 of 3) - three.gro"));
    ::SendMessageA(window, WM_KEYDOWN, VK_HOME, 0);
    ::SendMessageA(window, WM_PAINT, 0, 0);

    // Home and the paint were sent, not posted, so both were handled before their calls returned.
    // Page 1 is shown again when the click is aimed.
    RECT client{};
    ::GetClientRect(window, &client);
    // The page is taken to fill the window's height with its 10 inches and to lie centred: a
    // client area 600 pixels high gives 60 pixels to the inch.
    const int pixelsPerInch = client.bottom / 10;
    // The shape's centre is at 1 by 2.5 inches and the middle of the page at 4 by 5, so the click
    // goes 3 inches left of the middle and 2.5 above it. At 60 pixels to the inch that is 180 and
    // 150 pixels.
    const Point fromMiddle = PlaceOf(kNoteAndPageLink).Center() - Point{4 * kInch, 5 * kInch};
    ::PostMessageA(window, WM_LBUTTONDBLCLK, 0,
                   MAKELPARAM(client.right / 2 + fromMiddle.x * pixelsPerInch / kInch,
                              client.bottom / 2 + fromMiddle.y * pixelsPerInch / kInch));
    // The first shape's link leads to Last, so the title shows that the link was followed and not
    // just the next page turned to.
    EXPECT_TRUE(run.WaitForTitle("Last (page 3 of 3) - three.gro"));
    ::PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(run.WaitForExitCode(), 0u);
}

using EditorProgram = ThreePages;

TEST_F(EditorProgram, OpensTheFilesOfItsCommandLineAndEndsWhenItsWindowCloses) {
    // The path is quoted so that a space in it does not split it into two arguments.
    const ViewerRun run{"\"" + path + "\"", "ledgrove-edit.exe"};
    const HWND window = run.WaitForDocument("three.gro");
    ASSERT_TRUE(window);
    const HWND client = ::FindWindowExA(window, nullptr, "MDIClient", nullptr);
    ASSERT_TRUE(client);
    // The document's window names its page once its view is active.
    std::array<char, 100> title{};
    // The title is polled every 20 ms until the patience runs out. The unsigned difference stays
    // right when the tick count wraps round to zero.
    for (const DWORD start = ::GetTickCount(); ::GetTickCount() - start < kPatienceMs; ::Sleep(20)) {
        ::GetWindowTextA(::GetWindow(client, GW_CHILD), title.data(), static_cast<int>(title.size()));
        if (std::string_view{title.data()} == "three.gro - Order entry")
            break;
    }
    // After a timeout the buffer still holds the last title read, so a failure shows what the
    // window said instead.
    EXPECT_STREQ(title.data(), "three.gro - Order entry");
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExitCode(), 0u);
}

TEST_F(EditorProgram, TellsOfAnExtensionThatCannotStartAndStillClosesWhileItTells) {
    const std::string classNumber = "91C4E0F1-1E2F-4A3B-8C4D-5E6F708192A3";
    const std::string extensionsKey = R"(Software\Orvane\Capstan\8.0\Extensions)";
    const std::string classKey = R"(CLSID\{)" + classNumber + "}";
    const std::string userClassKey = R"(Software\Classes\)" + classKey;
    // The program reads the user's own registry; both keys are as they were when the test ends.
    const test::UserSettingsKept keptExtensions{extensionsKey}, keptClass{userClassKey};
    // The key in the class root is not among the two user keys kept above, so it needs its own
    // removal. In the first round it does not exist yet, which does no harm.
    const ScopeExit removeClass{[&] { ::RegDeleteTreeA(HKEY_CLASSES_ROOT, classKey.c_str()); }};
    // It comes on with the first diagram of the built-in type, as the view of the file's first page activates. It is
    // the only extension entered.
    test::InUserRegistry([&] {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, extensionsKey.c_str());
        const RegKey extension =
            RegKey::OpenForWriting(HKEY_CURRENT_USER, extensionsKey + R"(\~Unstartable\{)" + classNumber + "}");
        extension.SetStringValue("Context", "Component In Document");
        extension.SetStringValue("ContextGUID", "{00000000-0000-0000-0000-000000000000}");
    });

    // The round without a class must come first: the second enters the class, and nothing removes
    // it between rounds.
    for (const bool registered : {false, true}) {
        SCOPED_TRACE(registered ? "registered to a library that is not there" : "no class behind it");
        // Entered as the sample extension enters itself: for the user, and in the class root, where the system
        // looks and the user's classes do not show.
        if (registered) {
            const std::string library = TempPath("gone\\checklist.dll");
            test::InUserRegistry([&] {
                RegKey::OpenForWriting(HKEY_CURRENT_USER, userClassKey + R"(\InprocServer32)")
                    .SetStringValue({}, library);
            });
            RegKey::OpenForWriting(HKEY_CLASSES_ROOT, classKey + R"(\InprocServer32)").SetStringValue({}, library);
        }
        const ViewerRun run{"\"" + path + "\"", "ledgrove-edit.exe"};
        ASSERT_TRUE(run.WaitForDocument("three.gro"));
        // #32770 is the system's window class for dialogs and message boxes.
        const HWND message = run.WaitForWindowOfClass("#32770");
        ASSERT_TRUE(message);
        std::string text;
        // The text may stand in any of the dialog's child windows, so the texts of all direct
        // children are joined, buttons included. Each is cut at 299 characters, which leaves room
        // for the terminator.
        for (HWND child = ::GetWindow(message, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            std::array<char, 300> line{};
            ::GetWindowTextA(child, line.data(), static_cast<int>(line.size()));
            text += line.data();
        }
        EXPECT_THAT(text, HasSubstr(classNumber));
        // Closed while it tells, the program ends as usual, its document closed under no one.
        ::PostMessageA(run.WaitForDocument("three.gro"), WM_CLOSE, 0, 0);
        EXPECT_EQ(run.WaitForExitCode(), 0u);
    }
}

}  // namespace
}  // namespace ledgrove
