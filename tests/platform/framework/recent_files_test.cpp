// The list of recent files: its order, the profile, and the File menu's entries that open them.
#include <gmock/gmock.h>

#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/recent_file_list.h"
#include "support/sandbox.h"
#include "support/windows.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

// Every slot is read, filled or not, so an expected list has as many elements as the list was made
// for and an empty slot shows as "".
std::vector<std::string> Names(const CRecentFileList& list) {
    std::vector<std::string> names;
    for (int index = 0; index < list.GetSize(); ++index)
        names.push_back(list.GetName(index));
    return names;
}

TEST(RecentFiles, TheNewestComesFirstOnceAndTheOldestDropsOff) {
    CRecentFileList list{4};
    const std::string p = "C:\\plans\\p.gro";
    const std::string q = "C:\\plans\\q.gro";
    const std::string r = "C:\\plans\\r.gro";
    const std::string s = "C:\\plans\\s.gro";
    // Each path goes in at the front, so p, q, r come back as r, q, p, and the fourth slot stays
    // empty.
    for (const auto& path : {p, q, r})
        list.Add(path);
    EXPECT_THAT(Names(list), ElementsAre(r, q, p, ""));
    EXPECT_EQ(list.GetCount(), 3);
    // The same file in other letters moves up and is not listed twice.
    list.Add("C:\\PLANS\\Q.GRO");
    // The entry takes the spelling that was added last, so the capitals replace the earlier q.
    EXPECT_THAT(Names(list), ElementsAre("C:\\PLANS\\Q.GRO", r, p, ""));
    list.Add(s);
    // With s in, the four slots hold s, Q, r, p. Adding p again only moves it to the front, so a
    // full list loses nothing here.
    list.Add(p);
    EXPECT_THAT(Names(list), ElementsAre(p, s, "C:\\PLANS\\Q.GRO", r));
    list.Add(q);
    EXPECT_THAT(Names(list), ElementsAre(q, p, s, r));
    // A fifth different path pushes out the last one, r.
    list.Add("C:\\plans\\t.gro");
    EXPECT_THAT(Names(list), ElementsAre("C:\\plans\\t.gro", q, p, s));
    // The entries behind a removed one move up, and the free slot appears at the end.
    list.Remove(0);
    EXPECT_THAT(Names(list), ElementsAre(q, p, s, ""));
    // Index 7 lies beyond the four slots, and the call must leave the list as it is.
    list.Remove(7);
    EXPECT_EQ(list.GetCount(), 3);

    // A relative name is kept as the full path it names now.
    list.Add("plan.gro");
    char folder[MAX_PATH]{};
    ::GetCurrentDirectoryA(MAX_PATH, folder);
    // The expected path is built from the process's current folder, so the test does not depend on
    // where it is started.
    EXPECT_TRUE(EqualsNoCase(list.GetName(0), std::string{folder} + "\\plan.gro")) << list.GetName(0);

    // The menu's text: the number as accelerator, ampersands kept, long paths shortened.
    CRecentFileList shown{12};
    // A single ampersand in a menu text marks the accelerator, so one that belongs to the path has
    // to be doubled to be seen.
    shown.Add("C:\\R&D\\a.gro");
    EXPECT_EQ(shown.GetMenuText(0), "&1 C:\\R&&D\\a.gro");
    // Nine more paths move a.gro from index 0 to index 9. 8.gro is then at index 0 and 7.gro at
    // index 1. The tenth entry is written "1&0", which makes the 0 its key.
    for (int index = 0; index < 9; ++index)
        shown.Add("C:\\" + std::string(60, 'x') + "\\" + std::to_string(index) + ".gro");
    EXPECT_EQ(shown.GetMenuText(9), "1&0 C:\\R&&D\\a.gro");
    // The full path has 3 + 60 + 1 + 5 = 69 characters. The shortened text, number included, has
    // to stay within 45 and still end in the file's name.
    EXPECT_LE(shown.GetMenuText(1).size(), 45U);
    EXPECT_THAT(shown.GetMenuText(1), testing::EndsWith("7.gro"));
}

class RecordingApp : public CWinApp {
public:
    // Both applications of the test below pass the same two names, so the second one finds what
    // the first one stored.
    RecordingApp() : CWinApp("Ledgrove Tests", "Recent") {}
    std::vector<std::string> opened;
    bool opens = false;
    // A null result tells the caller that the file did not open. The document returned otherwise
    // is a member, so it lives as long as the application and the caller must not delete it.
    CDocument* OpenDocumentFile(const std::string& path) override {
        opened.push_back(path);
        return opens ? &m_document : nullptr;
    }

private:
    struct Document : CDocument {};
    Document m_document;
};

TEST(RecentFiles, AreKeptInTheProfileAndOpenFromTheFileMenu) {
    test::UseOwnDesktop();
    const std::string first = "C:\\plans\\first.gro";
    const std::string second = "C:\\plans\\second.gro";
    {
        // The inner scope destroys this application before the next one is made, so the list can
        // reach the second only through the profile.
        RecordingApp application;
        application.AddToRecentFileList(first);  // without a list, nothing happens
        application.LoadRecentFileList(4);
        ASSERT_TRUE(application.GetRecentFileList());
        EXPECT_EQ(application.GetRecentFileList()->GetCount(), 0);
        application.AddToRecentFileList(first);
        application.AddToRecentFileList(second);
    }
    RecordingApp application;
    application.LoadRecentFileList(4);
    EXPECT_THAT(Names(*application.GetRecentFileList()), ElementsAre(second, first, "", ""));

    CFrameWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, CFrameWnd::GetWindowClass(), "", WS_OVERLAPPEDWINDOW, {0, 0, 300, 200}, nullptr, 0));
    // The item with kFirstRecentFileCommand holds the place where the list's entries go, and its
    // own text is what an empty list shows.
    HMENU file = ::CreatePopupMenu();
    ::AppendMenuA(file, MF_STRING, 0xE100, "&New");
    ::AppendMenuA(file, MF_STRING, kFirstRecentFileCommand, "Recent File");
    ::AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(file, MF_STRING, 0xE141, "E&xit");
    // The menu is read anew at each call, because the frame changes its items while the test runs.
    const auto texts = [&] {
        std::vector<std::string> shown;
        for (int index = 0; index < ::GetMenuItemCount(file); ++index) {
            const std::string text = test::MenuEntryText(file, index);
            const UINT state = ::GetMenuState(file, static_cast<UINT>(index), MF_BYPOSITION);
            if (state & MF_SEPARATOR)
                shown.emplace_back("-");
            else
                shown.push_back(text + ((state & MF_GRAYED) ? " (grey)" : ""));
        }
        return shown;
    };
    // Windows sends this message before a popup opens. Sending it by hand updates the items
    // without showing the menu.
    frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
    EXPECT_THAT(texts(),
                ElementsAre("&New (grey)", "&1 C:\\plans\\second.gro", "&2 C:\\plans\\first.gro", "-", "E&xit (grey)"));

    // A file that no longer opens leaves the list; one that opens comes first.
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(kFirstRecentFileCommand + 1, kCommandFromMenu));
    // The command's distance from kFirstRecentFileCommand is the index in the list, so + 1 asks
    // for `first`. `opens` is still false, the document is null and the entry goes.
    EXPECT_THAT(application.opened, ElementsAre(first));
    EXPECT_THAT(Names(*application.GetRecentFileList()), ElementsAre(second, "", "", ""));
    application.opens = true;
    // With `first` back at the front, `second` stands at index 1, and the same command now opens
    // the other file.
    application.AddToRecentFileList(first);
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(kFirstRecentFileCommand + 1, kCommandFromMenu));
    EXPECT_THAT(application.opened, ElementsAre(first, second));
    // Index 0 is removed twice because the remaining entry moves up after the first call.
    application.GetRecentFileList()->Remove(0);
    application.GetRecentFileList()->Remove(0);

    // An empty list shows the menu's own item, disabled.
    frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
    EXPECT_THAT(texts(), ElementsAre("&New (grey)", "Recent File (grey)", "-", "E&xit (grey)"));
    ::DestroyMenu(file);
}

}  // namespace
}  // namespace ledgrove
