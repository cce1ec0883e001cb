// The application's templates and recent files through the dual model: the template folder listed anew on every
// call, and the recent files moved, removed and added as the File menu keeps them.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_template.h"
#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "platform/framework/recent_file_list.h"
#include "support/automation/script_host.h"
#include "support/sandbox.h"

namespace ledgrove::test {
namespace {

// Runs the template, recent-file and window collections through their COM interfaces against the
// application's real state: files in a temporary folder, the global preferences and the
// application's own recent list. Take turns each returned BSTR into a std::string and frees it.
// The recent-file tests fill the native list, change it through m_files and read the outcome from
// the native list again, so a wrapper that only changed its own view would fail. That state is
// shared by the whole process, so each test sets up what it needs.
std::string Take(BSTR text) {
    const UniqueBstr owned{text};
    return BstrToAnsi(owned.get());
}

// The stream is a temporary, so the file is written and closed when the statement ends. It does
// not create folders: the parent must exist already.
void Touch(const std::string& path) {
    std::ofstream{path} << "x";
}

TEST(Templates, ListsTheFolderAndTheTemplatesOfItsFolders) {
    const std::string folder = TempPath("templates");
    std::filesystem::create_directories(folder + "\\inner");
    std::filesystem::create_directories(folder + "\\empty");
    Touch(folder + "\\plan.tgt");
    Touch(folder + "\\notes.txt");
    Touch(folder + "\\inner\\flow.tgt");
    Touch(folder + "\\inner\\readme.txt");
    GetPreferences().templateDirectory = folder;

    ComPtr<IOmTemplates> templates;
    ASSERT_EQ(GetOmTemplates(kOmModelVersion, templates.Put()), S_OK);
    LONG count = 0;
    EXPECT_EQ(templates->get_Count(&count), S_OK);
    EXPECT_EQ(count, 3);
    std::vector<std::string> names;
    for (int position = 1; position <= count; ++position) {
        ComPtr<IOmTemplate> item;
        ASSERT_EQ(templates->get_Item(Variant::FromInt(position), item.Put()), S_OK);
        BSTR name = nullptr;
        EXPECT_EQ(item->get_FullName(&name), S_OK);
        names.push_back(Take(name));
    }
    // Compared without regard to order, because a directory listing promises none.
    EXPECT_THAT(names, testing::UnorderedElementsAre(folder + "\\plan.tgt", folder + "\\notes.txt",
                                                     folder + "\\inner\\flow.tgt"));
    ComPtr<IOmTemplate> item;
    // 4 is one past the three files, and the text "1" is refused too: it is not read as a
    // position.
    for (const Variant& bad : {Variant::FromInt(0), Variant::FromInt(-1), Variant::FromInt(4), Variant::FromText("1")})
        EXPECT_EQ(templates->get_Item(bad, item.Put()), IDE_OM_ITEM_NOT_FOUND);

    BSTR path = nullptr;
    EXPECT_EQ(templates->get_Path(&path), S_OK);
    EXPECT_EQ(Take(path), folder);
    // The test never creates this folder. The path is accepted all the same, and the wrapper
    // already in hand then counts 0 instead of failing.
    EXPECT_EQ(templates->put_Path(MakeBstr(TempPath("none")).get()), S_OK);
    EXPECT_EQ(templates->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
    // The preference is global, so it is emptied to keep this test's path from reaching later
    // ones.
    GetPreferences().templateDirectory.clear();
}

TEST(Templates, NamesAFileByItsLastBackslash) {
    // Without a backslash there is nothing to split at, so name and folder are both the whole
    // text. With one, the folder loses its trailing backslash.
    for (const auto& [full, name, folder] :
         {std::tuple{"D:\\T\\plan.tgt", "plan.tgt", "D:\\T"}, std::tuple{"plan.tgt", "plan.tgt", "plan.tgt"}}) {
        ComPtr<IOmTemplate> item;
        ASSERT_EQ(GetOmTemplate(full, kOmModelVersion, item.Put()), S_OK);
        BSTR text = nullptr;
        EXPECT_EQ(item->get_Name(&text), S_OK);
        EXPECT_EQ(Take(text), name);
        EXPECT_EQ(item->get_Path(&text), S_OK);
        EXPECT_EQ(Take(text), folder);
        // Without the editor's windows no document can be made.
        ComPtr<IOmDocument> document;
        EXPECT_EQ(item->NewDocument(document.Put()), E_FAIL);
    }
}

class RecentFiles : public testing::Test {
protected:
    RecentFiles() {
        // Makes a list of four entries. This has to come before Fill and Names, which dereference
        // the list pointer.
        GetGrovApp().LoadRecentFileList(4);
        EXPECT_EQ(GetOmRecentFiles(kOmModelVersion, m_files.Put()), S_OK);
    }

    void Fill(std::initializer_list<const char*> names) {
        CRecentFileList& list = *GetGrovApp().GetRecentFileList();
        // Names left from an earlier fill would otherwise stay below the new ones. Removing entry
        // 0 moves the rest up, so the loop ends when the count reaches 0.
        while (list.GetCount() > 0)
            list.Remove(0);
        // Add puts a name on top, so the names go in backwards: R, Q, P leaves P, Q, R.
        for (auto name = std::rbegin(names); name != std::rend(names); ++name)
            list.Add(Path(*name));
    }
    static std::string Path(const char* name) { return std::string{"C:\\files\\"} + name; }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        const CRecentFileList& list = *GetGrovApp().GetRecentFileList();
        // Walks GetSize, not GetCount, so unused entries show up as empty strings: three names in
        // a list of four give "P", "Q", "R", "".
        for (int entry = 0; entry < list.GetSize(); ++entry) {
            const std::string& name = list.GetName(entry);
            names.push_back(name.empty() ? "" : name.substr(name.rfind('\\') + 1));
        }
        return names;
    }

    ComPtr<IOmRecentFiles> m_files;
};

TEST_F(RecentFiles, CountsTheFilledEntriesAndReadsEveryOne) {
    Fill({"P", "Q", "R"});
    LONG count = 0;
    EXPECT_EQ(m_files->get_Count(&count), S_OK);
    EXPECT_EQ(count, 3);
    SHORT maximum = 0;
    EXPECT_EQ(m_files->get_Maximum(&maximum), S_OK);
    EXPECT_EQ(maximum, 4);
    BSTR name = nullptr;
    EXPECT_EQ(m_files->get_Item(Variant::FromInt(1), &name), S_OK);
    EXPECT_EQ(Take(name), Path("P"));
    // Items are bounded by the maximum, not by the count: entry 4 is unused yet succeeds with
    // empty text, and only 5 is refused.
    EXPECT_EQ(m_files->get_Item(Variant::FromInt(4), &name), S_OK);
    EXPECT_EQ(Take(name), "");
    EXPECT_EQ(m_files->get_Item(Variant::FromInt(5), &name), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(m_files->MoveToTop(0), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(m_files->Open(5), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(m_files->Open(4), S_OK) << "an empty entry opens nothing";
    // Without the editor's windows no document comes of an entry: the opening failed.
    EXPECT_EQ(m_files->Open(1), E_FAIL);
}

TEST_F(RecentFiles, MovesAndRemovesAsTheFileMenuKeepsThem) {
    // The three methods share one signature, so a member pointer can pick the method for each row.
    // The rows are built directly with braces, which keeps the arrays behind `before` alive as
    // long as `cases`.
    struct Case {
        std::initializer_list<const char*> before;
        HRESULT (STDMETHODCALLTYPE IOmRecentFiles::*change)(SHORT);
        short index;
        std::vector<std::string> after;
    };
    // Indexes start at 1. The bottom is the place after the last filled entry, not the last slot:
    // moving P down in a list of three gives Q, R, P and then the empty entry.
    const Case cases[] = {
        {{"P", "Q", "R"}, &IOmRecentFiles::MoveToBottom, 1, {"Q", "R", "P", ""}},
        {{"P", "Q", "R", "S"}, &IOmRecentFiles::MoveToBottom, 2, {"P", "R", "S", "Q"}},
        {{"P", "Q", "R"}, &IOmRecentFiles::MoveToTop, 3, {"R", "P", "Q", ""}},
        {{"P", "Q", "R"}, &IOmRecentFiles::MoveToTop, 4, {"P", "Q", "R", ""}},  // an empty entry stays
        {{"P", "Q", "R"}, &IOmRecentFiles::Remove, 1, {"Q", "R", "", ""}},
    };
    for (const Case& test : cases) {
        Fill(test.before);
        EXPECT_EQ((m_files.Get()->*test.change)(test.index), S_OK);
        EXPECT_EQ(Names(), test.after) << test.index;
    }
    Fill({"P", "Q", "R", "S"});
    // Q is in the list already, so it moves to the top without a duplicate. T is new and the list
    // is full, so the last name, S, drops out.
    EXPECT_EQ(m_files->Add(MakeBstr(Path("Q")).get()), S_OK);
    EXPECT_THAT(Names(), testing::ElementsAre("Q", "P", "R", "S"));
    EXPECT_EQ(m_files->Add(MakeBstr(Path("T")).get()), S_OK);
    EXPECT_THAT(Names(), testing::ElementsAre("T", "Q", "P", "R"));
}

TEST_F(RecentFiles, ScriptsWalkEveryEntry) {
    Fill({"P", "Q"});
    for (const ScriptLanguage language : {ScriptLanguage::VBScript, ScriptLanguage::JScript}) {
        ScriptHost host{language};
        host.AddObject("Recent", m_files.Get());
        // VBScript counts up from an undeclared n, which starts as Empty, and reads r(1) through
        // the default member; JScript needs a starting 0, an Enumerator and the named Item. Both
        // must count 4, the two unused entries included.
        ASSERT_TRUE(host.Run(language == ScriptLanguage::VBScript
                                 ? "For Each f In Recent : n = n + 1 : Next\nSet r = Recent : first = r(1)\n"
                                 : "var n = 0; for (var e = new Enumerator(Recent); !e.atEnd(); e.moveNext()) n++;\n"
                                   "var first = Recent.Item(1);\n"))
            << host.DescribeError();
        EXPECT_EQ(host.Evaluate("n")->ToText(), "4");
        EXPECT_EQ(host.Evaluate("first")->ToText(), Path("P"));
    }
}

TEST(Windows, AreNoneWithoutTheEditorAndArrangeOnlyInTheirFourWays) {
    ComPtr<IOmWindows> windows;
    ASSERT_EQ(GetOmWindows(kOmModelVersion, windows.Put()), S_OK);
    // Starts at -1 so that the 0 can only come from the call.
    LONG count = -1;
    EXPECT_EQ(windows->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(windows->Arrange(1), S_OK);
    EXPECT_EQ(windows->Arrange(4), IDE_OM_BAD_VALUE);
}

}  // namespace
}  // namespace ledgrove::test
