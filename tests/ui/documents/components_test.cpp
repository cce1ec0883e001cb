// The Components dialog over the editor's document, New From Template with the template browser, and the template
// settings of a document's charts.
#include <gmock/gmock.h>

#include <deque>

#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/ports/user_port.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "platform/base/io/storage.h"
#include "platform/base/scope.h"
#include "platform/framework/application.h"
#include "resources/doc_windows_ids.h"
#include "resources/options_ids.h"
#include "support/core/document_fixture.h"
#include "support/dialog_driver.h"
#include "support/menu_chooser.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/common/file_dialog_folder.h"
#include "ui/documents/components_dialog.h"
#include "ui/documents/new_from_template_dialog.h"
#include "ui/documents/template_browser.h"
#include "ui/documents/template_settings_dialog.h"
#include "ui/shell/child_frames.h"
#include "ui/shell/document_commands.h"
#include "ui/shell/editor.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

/// Answers the questions in turn, then OK; keeps what was asked.
class AnsweringUser final : public UserPort {
public:
    // Taken from the front, one per question; once they run out the answer is OK. A test that
    // needs a refusal fills this just before the action it is about.
    std::deque<Answer> answers;
    std::vector<UserMessage> asked;

    Answer Show(const UserMessage& message) override {
        asked.push_back(message);
        if (answers.empty())
            return Answer::Ok;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

private:
    // Declared last, so it is made when answers and asked exist and goes before they do: no
    // question reaches Show while they are gone.
    ScopedPort<UserPort> m_installed{*this};
};

std::vector<std::string> ChartNames(const CGrovDoc& document) {
    std::vector<std::string> names;
    for (const CChart& chart : document.GetCharts())
        names.push_back(chart.GetName());
    return names;
}

/// The tree's item of that text.
HTREEITEM FindItem(CDiagramTree& tree, const std::string& text) {
    // Walks down through nested items and returns the first match. Items without a key are passed
    // over even when their text fits; null tells that no keyed item has the text, which the rename
    // checks rely on.
    for (HTREEITEM item = tree.GetChildItem(TVI_ROOT); item; item = tree.GetNextItemDeep(item)) {
        if (tree.GetItemText(item) == text && tree.GetKey(item))
            return item;
    }
    return nullptr;
}

// Without MK_CONTROL a click starts a new selection, with it the item is added to the one there
// is. So {"Plan2", "Stock"} ends with both selected, whatever was selected before.
void Select(CDiagramTree& tree, std::initializer_list<const char*> texts) {
    bool first = true;
    for (const char* text : texts) {
        tree.MultiSelectClick(FindItem(tree, text), first ? 0 : MK_CONTROL);
        first = false;
    }
    // Announced once, after the last click, so the dialog judges the whole selection and sets its
    // buttons by that.
    tree.NotifySelChanged();
}

/// Types a new label into the item, as a person editing it in place does.
void EditLabel(CDiagramTree& tree, const std::string& text, const std::string& typed) {
    const HWND edit =
        reinterpret_cast<HWND>(tree.SendMessage(TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(FindItem(tree, text))));
    ASSERT_NE(edit, nullptr);
    ::SetWindowTextA(edit, typed.c_str());
    // FALSE ends the edit by saving the text, TRUE would cancel it. The dialog is then told of the
    // new label and may turn it down, so the tree can show the old name again.
    tree.SendMessage(TVM_ENDEDITLABELNOW, FALSE, 0);
}

// Holds a whole editor with its main frame. Each test starts it with a file, since Document takes
// the first open document and there is none before Start.
class Components : public testing::Test {
protected:
    // Closes the frame while editor and user still exist, as the body of a destructor runs before
    // the members go, and drops the changes the test made to the pages.
    ~Components() override { test::CloseDiscardingChanges(frame().GetSafeHwnd()); }
    CMainFrame& frame() { return editor.GetMainFrame(); }
    CGrovDoc& Document() { return *dynamic_cast<CGrovDoc*>(CWinApp::GetDocuments().front()); }
    // Runs the Components command rather than making the dialog itself, then finds the dialog by
    // its frame. A second call gives the dialog that is already up, which the first test checks by
    // its address.
    CComponentsDlg& Open() {
        CDocumentCommandTarget target{Document()};
        target.ExecuteCommand(cmd::kComponents);
        test::PumpMessages();
        CComponentsDlg* dialog = CComponentsDlg::Find(frame().GetSafeHwnd());
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    bool Enabled(const CComponentsDlg& dialog, int id) { return ::IsWindowEnabled(dialog.GetDlgItem(id)) != FALSE; }

    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    AnsweringUser user;
};

TEST_F(Components, TheDialogFollowsItsDocumentAndItsButtonsTheSelection) {
    ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {WriteDiagram("plan.gro", {"Plan1", "Plan2", "Stock"})}));
    test::PumpMessages();
    CComponentsDlg& dialog = Open();
    EXPECT_EQ(&Open(), &dialog) << "one dialog per frame";
    EXPECT_EQ(dialog.GetDocument(), &Document());
    // The chart of the active window is selected from the start.
    ASSERT_EQ(dialog.GetSelectedItems().size(), 1u);
    EXPECT_EQ(dialog.GetSelectedItems()[0].GetChart(), &Document().GetChart(0));
    EXPECT_EQ(::GetFocus(), dialog.GetTree().GetSafeHwnd()) << "the tree shows its selection";
    for (const int id :
         {IDC_COMPONENT_NEW, IDC_COMPONENT_OPEN, IDC_COMPONENT_DELETE, IDC_COMPONENT_RENAME, IDC_COMPONENT_COPY})
        EXPECT_TRUE(Enabled(dialog, id)) << id;
    Select(dialog.GetTree(), {"Plan2", "Stock"});
    EXPECT_FALSE(Enabled(dialog, IDC_COMPONENT_OPEN));
    EXPECT_FALSE(Enabled(dialog, IDC_COMPONENT_RENAME));
    EXPECT_TRUE(Enabled(dialog, IDC_COMPONENT_DELETE));
    // A protected document keeps its pages: nothing is added, deleted or renamed.
    Document().SetProtectionPassword("");
    // The password is set behind the dialog's back, so its buttons are brought up to date by hand
    // before they are looked at.
    dialog.UpdateButtons();
    for (const int id : {IDC_COMPONENT_NEW, IDC_COMPONENT_DELETE, IDC_COMPONENT_PASTE})
        EXPECT_FALSE(Enabled(dialog, id)) << id;
    Document().SetProtectionPassword(std::nullopt);

    // Enter does not close the dialog; Close does.
    dialog.SendMessage(WM_COMMAND, IDOK);
    EXPECT_TRUE(dialog.IsWindow());
    // It cannot be made narrower than twice a button's width.
    MINMAXINFO limits{};
    dialog.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    RECT paste{};
    ::GetWindowRect(dialog.GetDlgItem(IDC_COMPONENT_PASTE), &paste);
    EXPECT_EQ(limits.ptMinTrackSize.x, 2 * (paste.right - paste.left));
    ::SetWindowPos(dialog.GetSafeHwnd(), nullptr, 0, 0, 420, 360, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    ::GetClientRect(dialog.GetSafeHwnd(), &client);
    ::GetWindowRect(dialog.GetDlgItem(IDC_COMPONENT_PASTE), &paste);
    ::MapWindowPoints(nullptr, dialog.GetSafeHwnd(), reinterpret_cast<POINT*>(&paste), 2);
    // GetWindowRect gives screen coordinates; the rectangle has been mapped into the dialog's
    // client area, as two points, so that its right side can be measured against the client's
    // edge. The margin is 5 pixels.
    EXPECT_EQ(paste.right, client.right - 5) << "the buttons keep to the right edge";
    test::TakeScreenshot(dialog.GetSafeHwnd(), "components_dialog");
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
    test::PumpMessages();
    EXPECT_EQ(CComponentsDlg::Find(frame().GetSafeHwnd()), nullptr);
}

// One document is used throughout, so the counts build on each other: 3 pages become 4 with New
// and 2 after the deletions, and 1 window becomes 2 with New and 3 with the double-click.
TEST_F(Components, NewOpenDeleteAndRenameChangeThePagesAsAskedAndNoFurther) {
    ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {WriteDiagram("plan.gro", {"Plan1", "Plan2", "Stock"})}));
    test::PumpMessages();
    CComponentsDlg& dialog = Open();

    // The New menu offers the diagram types, then New From Template after a separator.
    const auto entries = dialog.GetNewMenuEntries();
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[entries.size() - 2].first, 0u);
    EXPECT_EQ(entries.back().first, cmd::kNewFromTemplate);
    {
        // The chooser must exist before the click: the message does not return while the menu is
        // up, so there would be no later moment to choose from it.
        test::MenuChooser chooser{entries.front().first};
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COMPONENT_NEW, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_COMPONENT_NEW)));
        EXPECT_TRUE(chooser.Chose());
        EXPECT_EQ(chooser.GetItems().size(), entries.size());
    }
    // Each diagram type's entry shows the type's icon, the program's own for the built-in type.
    for (const auto& [id, caption] : entries) {
        if (id == 0 || id == cmd::kNewFromTemplate)
            continue;
        EXPECT_TRUE(dialog.GetMenuPicture(id)) << caption;
    }
    test::PumpMessages();
    ASSERT_EQ(Document().GetChartCount(), 4);
    EXPECT_EQ(dialog.GetSelectedItems().at(0).GetChart(), &Document().GetChart(3)) << "the new page is selected";
    EXPECT_EQ(Document().GetFrames().size(), 2u) << "in a window of its own";

    // Open brings the window of a page that has one to the front.
    Select(dialog.GetTree(), {"Plan1"});
    // Plan1 has had its window since the start, so Open activates that one and the count of frames
    // stays at 2.
    dialog.OnOpen();
    test::PumpMessages();
    const auto* view = dynamic_cast<CGrovView*>(frame().MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetChart(), &Document().GetChart(0));
    EXPECT_EQ(Document().GetFrames().size(), 2u);

    // A double-click opens the item under the pointer, and nothing below the items.
    {
        test::FakeInput input;
        CDiagramTree& tree = dialog.GetTree();
        Select(tree, {"Stock"});
        RECT client{};
        ::GetClientRect(tree.GetSafeHwnd(), &client);
        // The notification carries no position, so the dialog has to ask for the cursor's. The
        // point is turned into screen coordinates and given to the fake input before the
        // notification is sent.
        const auto doubleClick = [&](POINT at) {
            ::ClientToScreen(tree.GetSafeHwnd(), &at);
            input.SetCursor({at.x, at.y});
            NMHDR note{tree.GetSafeHwnd(), IDC_COMPONENT_TREE, static_cast<UINT>(NM_DBLCLK)};
            dialog.SendMessage(WM_NOTIFY, IDC_COMPONENT_TREE, reinterpret_cast<LPARAM>(&note));
            test::PumpMessages();
        };
        // Two pixels above the bottom edge is empty space below the items. Stock is selected, yet
        // must not open: the pointer decides, not the selection.
        doubleClick({client.right / 2, client.bottom - 2});
        EXPECT_EQ(Document().GetFrames().size(), 2u);
        // TVM_GETITEMRECT reads the item's handle from the start of the rectangle that it then
        // fills, hence the cast. With TRUE it gives the bounds of the text alone, whose middle is
        // sure to hit the item.
        RECT label{};
        *reinterpret_cast<HTREEITEM*>(&label) = FindItem(tree, "Stock");
        ASSERT_TRUE(tree.SendMessage(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label)));
        doubleClick({(label.left + label.right) / 2, (label.top + label.bottom) / 2});
        EXPECT_EQ(Document().GetFrames().size(), 3u);
    }

    // Renaming to blanks, or to another page's name, keeps the name; another name is taken.
    EditLabel(dialog.GetTree(), "Plan2", "   ");
    // Stock is the name of another page; this edit and the blank one leave Plan2 findable under
    // its old name.
    EditLabel(dialog.GetTree(), "Plan2", "Stock");
    EXPECT_NE(FindItem(dialog.GetTree(), "Plan2"), nullptr);
    EditLabel(dialog.GetTree(), "Plan2", "  Orders ");
    EXPECT_THAT(ChartNames(Document()).at(1), "Orders");

    // Three pages are asked about in turn; the one cancelled stays.
    Select(dialog.GetTree(), {"Orders", "Stock", "Plan1"});
    user.answers = {Answer::Ok, Answer::Cancel, Answer::Ok};
    // Forgets what earlier steps may have asked, so that the 3 counted below belong to the
    // deletion.
    user.asked.clear();
    dialog.OnDelete();
    test::PumpMessages();
    EXPECT_EQ(user.asked.size(), 3u);
    const std::vector<std::string> left = ChartNames(Document());
    EXPECT_EQ(left.size(), 2u);
    // Which page gets the Cancel depends on the order of asking, so the test asks that one of the
    // three be left, without saying which. The other remaining page is the one New made: 4 - 3 + 1
    // = 2.
    EXPECT_EQ(
        std::ranges::count(left, "Orders") + std::ranges::count(left, "Stock") + std::ranges::count(left, "Plan1"), 1);
}

TEST_F(Components, CopiedPagesPasteAsNewPagesThatAreSelected) {
    ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {WriteDiagram("plan.gro", {"Plan1", "Plan2"})}));
    test::PumpMessages();
    test::ClipboardLock clipboard;
    CComponentsDlg& dialog = Open();
    Select(dialog.GetTree(), {"Plan1", "Plan2"});
    dialog.OnCopy();
    EXPECT_TRUE(Enabled(dialog, IDC_COMPONENT_PASTE));
    dialog.OnPaste();
    ASSERT_EQ(Document().GetChartCount(), 4);
    // Pages are told apart by address, since the originals and their copies may look alike. The
    // pasted ones stand behind the two there were, at 2 and 3; the order of selection does not
    // matter.
    std::vector<const CChart*> selected;
    for (const CComponentItem& item : dialog.GetSelectedItems())
        selected.push_back(item.GetChart());
    EXPECT_THAT(selected, testing::UnorderedElementsAre(&Document().GetChart(2), &Document().GetChart(3)));
}

TEST_F(Components, APageOfATemplateChosenInTheBrowserIsCopiedUnderANameOfItsOwn) {
    ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {WriteDiagram("plan.gro", {"Plan1"})}));
    test::PumpMessages();
    // The template folder holds one template, the default one among them.
    const std::string folder = test::TempPath("templates");
    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
    const std::string saved = WriteDiagram("templates\\Processes.tgt", {"Plan1", "Review"});
    // The preferences are shared by the whole program, so the folder is cleared again at the end
    // of the test.
    GetPreferences().templateDirectory = folder;
    CComponentsDlg& dialog = Open();

    test::DialogDriver driver;
    // Both handlers are queued before the menu is opened. The chooser's runs first and, at its
    // Browse press, is held up until the second handler has dealt with the browser.
    driver.Expect(IDD_NEW_FROM_TEMPLATE, [&](test::DialogAtHand& chooser) {
        EXPECT_FALSE(chooser.IsEnabled(IDOK));
        chooser.Press(IDC_TEMPLATE_BROWSE);
        EXPECT_EQ(chooser.GetItemText(IDC_TEMPLATE_PATH), saved);
        // The page's name is proposed unique in the document; the name of a page there is refused.
        chooser.SelectTreeItem(IDC_TEMPLATE_TREE, "Plan1");
        // The document has a Plan1 already, so the template's page of that name is offered as
        // Plan2.
        EXPECT_EQ(chooser.GetItemText(IDC_TEMPLATE_ITEM_NAME), "Plan2");
        chooser.SetText(IDC_TEMPLATE_ITEM_NAME, "Plan1");
        chooser.Press(IDOK);
        ASSERT_TRUE(::IsWindow(chooser.GetHwnd()));
        test::TakeScreenshot(chooser.GetHwnd(), "new_from_template");
        // A page needs a name: blanks leave the dialog open, and blanks around a name go.
        chooser.SetText(IDC_TEMPLATE_ITEM_NAME, "   ");
        chooser.Press(IDOK);
        ASSERT_TRUE(::IsWindow(chooser.GetHwnd()));
        chooser.SetText(IDC_TEMPLATE_ITEM_NAME, " Intake ");
        chooser.Press(IDOK);
    });
    driver.Expect(IDD_BROWSE_TEMPLATES, [&](test::DialogAtHand& browser) {
        // One tab, the general one, with the template chosen at first.
        EXPECT_EQ(TabCtrl_GetItemCount(browser.GetItem(IDC_BROWSE_TABS)), 1);
        EXPECT_EQ(ListView_GetItemCount(browser.GetItem(IDC_BROWSE_LIST)), 1);
        EXPECT_TRUE(browser.IsEnabled(IDOK));
        test::TakeScreenshot(browser.GetHwnd(), "template_browser");
        browser.Press(IDOK);
    });
    {
        test::MenuChooser chooser{cmd::kNewFromTemplate};
        dialog.OnNew();
        EXPECT_TRUE(chooser.Chose());
    }
    test::PumpMessages();
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_TRUE(driver.GetUnexpected().empty());
    // One message for three presses of OK: the taken name is reported, the blank one is turned
    // down silently and Intake is accepted.
    ASSERT_EQ(user.asked.size(), 1u);
    EXPECT_EQ(user.asked[0].id, IDS_NAME_TAKEN);
    EXPECT_THAT(ChartNames(Document()), ElementsAre("Plan1", "Intake"));
    // The copied page knows its template, and the tree shows it.
    EXPECT_EQ(Document().GetChart(1).GetDiagramClass().GetTemplateFileRef().GetPath(), saved);
    EXPECT_NE(FindItem(dialog.GetTree(), "Intake"), nullptr);
    GetPreferences().templateDirectory.clear();
}

TEST_F(Components, TheNewButtonsNewFromTemplateCopiesAPageIntoTheActiveDocument) {
    ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {WriteDiagram("plan.gro", {"Plan1"})}));
    test::PumpMessages();
    const std::string folder = test::TempPath("templates");
    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
    WriteDiagram("templates\\Processes.tgt", {"Review"});
    GetPreferences().templateDirectory = folder;
    EXPECT_TRUE(frame().QueryCommand(cmd::kNewFromTemplate).IsEnabled());

    test::DialogDriver driver;
    driver.Expect(IDD_NEW_FROM_TEMPLATE, [&](test::DialogAtHand& chooser) {
        EXPECT_FALSE(chooser.IsEnabled(IDOK));
        chooser.Press(IDC_TEMPLATE_BROWSE);
        // The template's page is chosen with it, under a name free in the document: OK takes it at once.
        EXPECT_TRUE(chooser.IsEnabled(IDOK));
        // A name without a number gets one, even with Review itself free here: the document holds
        // just Plan1.
        EXPECT_EQ(chooser.GetItemText(IDC_TEMPLATE_ITEM_NAME), "Review1");
        test::TakeScreenshot(chooser.GetHwnd(), "new_from_template_chosen");
        chooser.Press(IDOK);
    });
    driver.Expect(IDD_BROWSE_TEMPLATES, [&](test::DialogAtHand& browser) { browser.Press(IDOK); });
    frame().SendMessage(WM_COMMAND, cmd::kNewFromTemplate, 0);
    test::PumpMessages();
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_THAT(ChartNames(Document()), ElementsAre("Plan1", "Review1"));
    GetPreferences().templateDirectory.clear();
}

/// The texts of a list view's items, in their order.
std::vector<std::string> ListedNames(HWND list) {
    std::vector<std::string> texts;
    for (int index = 0; index < ListView_GetItemCount(list); ++index) {
        char text[64]{};
        ListView_GetItemText(list, index, 0, text, sizeof text);
        texts.emplace_back(text);
    }
    return texts;
}

// Three pages make alpha the largest file, and gamma has the other extension, so each of the three
// columns has a telling order.
TEST(TemplateBrowser, SortsOnAColumnClickAndTurnsTheOrderOnTheNextClick) {
    const std::string folder = test::TempPath("sorted");
    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
    WriteDiagram("sorted\\beta.tgt", {"B"});
    WriteDiagram("sorted\\alpha.tgt", {"A", "AA", "AAA"});
    WriteDiagram("sorted\\gamma.tgw", {"G"});
    GetPreferences().templateDirectory = folder;
    // LVN_COLUMNCLICK is sent to the dialog as the list would send it, with the column in
    // iSubItem: 0 for the name, 1 for the size, 2 for the type.
    const auto click = [](HWND dialog, int column) {
        NMLISTVIEW note{};
        note.hdr = {::GetDlgItem(dialog, IDC_BROWSE_LIST), IDC_BROWSE_LIST, static_cast<UINT>(LVN_COLUMNCLICK)};
        note.iSubItem = column;
        ::SendMessageA(dialog, WM_NOTIFY, IDC_BROWSE_LIST, reinterpret_cast<LPARAM>(&note));
    };
    test::DialogDriver driver;
    driver.Expect(IDD_BROWSE_TEMPLATES, [&](test::DialogAtHand& browser) {
        const HWND list = browser.GetItem(IDC_BROWSE_LIST);
        EXPECT_THAT(ListedNames(list), ElementsAre("alpha.tgt", "beta.tgt", "gamma.tgw"));
        // The list starts in ascending order of name, so the first click on that column already
        // turns it.
        click(browser.GetHwnd(), 0);
        EXPECT_THAT(ListedNames(list), ElementsAre("gamma.tgw", "beta.tgt", "alpha.tgt")) << "descending at first";
        // Another column starts ascending. Just the end that alpha takes is checked, since beta
        // and gamma have one page each and may be equal in size.
        click(browser.GetHwnd(), 1);
        EXPECT_EQ(ListedNames(list).back(), "alpha.tgt") << "the largest last: a first click sorts ascending";
        click(browser.GetHwnd(), 1);
        EXPECT_EQ(ListedNames(list).front(), "alpha.tgt");
        click(browser.GetHwnd(), 2);
        EXPECT_EQ(ListedNames(list).back(), "gamma.tgw") << "templates before workspaces";
        browser.Press(IDC_BROWSE_BLANK);
    });
    CBrowseTemplatesDlg browser;
    EXPECT_EQ(browser.DoModal(), CBrowseTemplatesDlg::kNoTemplate);
    EXPECT_TRUE(browser.GetResultPath().empty());
    EXPECT_TRUE(driver.AllAnswered());
    GetPreferences().templateDirectory.clear();
}

TEST(TemplateBrowser, TheDefaultTemplateInTheFolderIsListedOnceAndFirst) {
    const std::string folder = test::TempPath("defaults");
    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
    WriteDiagram("defaults\\other.tgt", {"O"});
    // Written with capitals but listed in lower case: the file in the folder and the default
    // template are matched without regard to case, or two entries would appear.
    WriteDiagram("defaults\\Default.TGT", {"D"});
    GetPreferences().templateDirectory = folder;
    test::DialogDriver driver;
    driver.Expect(IDD_BROWSE_TEMPLATES, [&](test::DialogAtHand& browser) {
        const HWND list = browser.GetItem(IDC_BROWSE_LIST);
        EXPECT_THAT(ListedNames(list), testing::UnorderedElementsAre("default.tgt", "other.tgt"));
        browser.Press(IDC_BROWSE_REFRESH);
        EXPECT_THAT(ListedNames(list), ElementsAre("default.tgt", "other.tgt"))
            << "refreshed, unsorted: the default first";
        browser.Press(IDCANCEL);
    });
    CBrowseTemplatesDlg browser;
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.AllAnswered());
    GetPreferences().templateDirectory.clear();
}

TEST(TemplateBrowser, WithoutItsFolderItHasNoTabsAndNoChoiceButItsViewButtons) {
    // Nothing creates this folder, so there is no tab to show and no template to choose; the bar
    // with its three buttons has to be there all the same, set to icons.
    GetPreferences().templateDirectory = test::TempPath("no such folder");
    test::DialogDriver driver;
    driver.Expect(IDD_BROWSE_TEMPLATES, [&](test::DialogAtHand& browser) {
        EXPECT_EQ(TabCtrl_GetItemCount(browser.GetItem(IDC_BROWSE_TABS)), 0);
        EXPECT_EQ(ListView_GetItemCount(browser.GetItem(IDC_BROWSE_LIST)), 0);
        EXPECT_FALSE(::IsWindowEnabled(browser.GetItem(IDOK)));
        const HWND bar = browser.GetItem(IDC_BROWSE_VIEW_BAR);
        EXPECT_EQ(::SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), 3);
        EXPECT_TRUE(::SendMessageA(bar, TB_ISBUTTONCHECKED, IDC_VIEW_ICONS, 0));
        browser.Press(IDCANCEL);
    });
    CBrowseTemplatesDlg browser;
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.AllAnswered());
    GetPreferences().templateDirectory.clear();
}

TEST(TemplateBrowser, ItsFileDialogIsGivenNoFolderTooLongToBeAFolder) {
    // A program may set the templates' folder to any text; the system's file dialog copies the folder that it is
    // given into a path of MAX_PATH characters, which a text of 100,000 overran on the stack, ending the process with
    // nothing more said.
    const std::string longest(MAX_PATH - 1, 'x');
    // MAX_PATH - 1 is the longest text that fits with its terminating null: 259 characters and the
    // null make 260.
    EXPECT_EQ(AsFileDialogFolder(longest), longest);
    // ScopedValue puts the old folder back when the test ends, on a failed ASSERT too.
    const ScopedValue folder{GetPreferences().templateDirectory, std::string(100'000, 'x')};
    ASSERT_EQ(AsFileDialogFolder(GetTemplateStartFolder()), "");
    bool asked = false;
    test::DialogDriver driver;
    driver.Expect(IDD_BROWSE_TEMPLATES, [&](test::DialogAtHand& browser) {
        browser.Press(IDC_BROWSE_OTHER);
        browser.Press(IDCANCEL);
    });
    driver.Expect(0, [&](test::DialogAtHand& files) {
        asked = true;
        files.Press(IDCANCEL);
    });
    CBrowseTemplatesDlg browser;
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(driver.AllAnswered());
}

TEST(TemplateBrowser, TheViewButtonsShowTheTabsPageBehindThemWithNoBandOfTheirOwn) {
    const std::string folder = test::TempPath("shown");
    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
    WriteDiagram("shown\\one.tgt", {"A"});
    GetPreferences().templateDirectory = folder;
    test::DialogDriver driver;
    driver.Expect(IDD_BROWSE_TEMPLATES, [&](test::DialogAtHand& browser) {
        const HWND dialog = browser.GetHwnd();
        const HWND bar = browser.GetItem(IDC_BROWSE_VIEW_BAR);
        ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // A point of the bar right of its last button, and one of the page just left of the bar, at the same height.
        RECT buttons{};
        RECT place{};
        ::SendMessageA(bar, TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&buttons));
        ::GetClientRect(bar, &place);
        // Without this room the first point would lie on a button and the comparison would say
        // nothing about the bar's ground.
        ASSERT_LT(buttons.right + 2, place.right) << "the bar has room beyond its buttons";
        // In the bar's coordinates: halfway between the last button and the bar's end, and 4
        // pixels to the left of the bar, which is on the page. Both are then mapped to the dialog,
        // whose pixels are read.
        POINT points[] = {{(buttons.right + place.right) / 2, place.bottom / 2}, {-4, place.bottom / 2}};
        ::MapWindowPoints(bar, dialog, points, 2);
        RECT client{};
        ::GetClientRect(dialog, &client);
        const std::vector<std::uint32_t> pixels = test::ClientPixels(dialog);
        const auto at = [&](POINT point) {
            // Pixels lie row by row, client.right to a row: in a dialog 400 wide, the point (10,
            // 2) is at 2 * 400 + 10 = 810.
            return pixels.at(static_cast<std::size_t>(point.y * client.right + point.x));
        };
        EXPECT_EQ(at(points[0]), at(points[1]))
            << std::hex << "the bar shows " << at(points[0]) << ", the page " << at(points[1]);
        test::TakeScreenshot(dialog, "template_browser_view_bar");
        browser.Press(IDCANCEL);
    });
    CBrowseTemplatesDlg browser;
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.AllAnswered());
    GetPreferences().templateDirectory.clear();
}

TEST(TemplateSettings, TheStatusTellsWhatThePathNamesAndOkTiesTheClassToIt) {
    CGrovDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    document.AddChart("Plan");
    const std::string plain = test::TempPath("plain.gro");
    ASSERT_TRUE(document.OnSaveDocument(plain));
    const std::string templateFile = test::TempPath("real.tgt");
    {
        // A sub-storage named template0 is enough to make this file a template. The block lets go
        // of the storage before the dialog opens the file.
        const ComPtr<IStorage> storage = CreateStorageFile(templateFile);
        ASSERT_TRUE(storage);
        ASSERT_TRUE(CreateSubStorage(*storage, "template0"));
    }
    test::DialogDriver driver;
    driver.Expect(IDD_TEMPLATE_SETTINGS, [&](test::DialogAtHand& dialog) {
        const HWND update = dialog.GetItem(IDC_SETTINGS_UPDATE);
        struct Case {
            std::string path;
            UINT status;
            bool updateShown;
        };
        // From no path to a real template, the status changes with each text set. Update is shown
        // for the last alone, where there is something to update from; its file time is checked
        // after the loop, while that path still stands.
        for (const Case& c :
             {Case{"", IDS_TEMPLATE_PATH_EMPTY, false},
              Case{test::TempPath("none.tgt"), IDS_TEMPLATE_FILE_MISSING, false},
              Case{plain, IDS_TEMPLATE_NOT_TEMPLATE, false}, Case{templateFile, IDS_TEMPLATE_CHANGED, true}}) {
            dialog.SetText(IDC_SETTINGS_PATH, c.path);
            EXPECT_EQ(dialog.GetItemText(IDC_SETTINGS_STATUS), LoadResString(c.status)) << c.path;
            EXPECT_EQ(::IsWindowVisible(update) != FALSE, c.updateShown) << c.path;
        }
        EXPECT_TRUE(::IsWindowEnabled(update));
        EXPECT_FALSE(dialog.GetItemText(IDC_SETTINGS_FILE_TIME).empty());
        // A path on another computer is shown as it stands, and looked at only when the person chooses Update.
        dialog.SetText(IDC_SETTINGS_PATH, R"(\\127.0.0.1\share\template.gro)");
        EXPECT_EQ(dialog.GetItemText(IDC_SETTINGS_STATUS),
                  FormatResString(IDS_TEMPLATE_ON_OTHER_COMPUTER, "127.0.0.1"));
        EXPECT_TRUE(::IsWindowVisible(update) && ::IsWindowEnabled(update));
        // No time is shown, as finding it would mean looking at the file on the other computer.
        EXPECT_TRUE(dialog.GetItemText(IDC_SETTINGS_FILE_TIME).empty());
        test::TakeScreenshot(dialog.GetHwnd(), "template_settings_other_computer");
        dialog.SetText(IDC_SETTINGS_PATH, templateFile);
        // A path typed key by key reads as typed: the refresh after each key leaves the caret where it was.
        dialog.SetText(IDC_SETTINGS_PATH, "");
        // Keys come one at a time, each followed by a refresh; a caret sent back to the start
        // would give the letters in another order.
        test::TypeText(dialog.GetItem(IDC_SETTINGS_PATH), "ab.tgt");
        EXPECT_EQ(dialog.GetItemText(IDC_SETTINGS_PATH), "ab.tgt");
        dialog.SetText(IDC_SETTINGS_PATH, templateFile);
        test::TakeScreenshot(dialog.GetHwnd(), "template_settings");
        // The Folders button opens the Options sheet at its folders page.
        driver.Expect(0, [](test::DialogAtHand& sheet) {
            EXPECT_NE(::GetDlgItem(sheet.GetCurrentPage(), IDC_OPTIONS_FOLDER_LIST), nullptr);
            sheet.PressSheetButton(PSBTN_CANCEL);
        });
        dialog.Press(IDC_SETTINGS_FOLDERS);
        // Toggles the update check, which is why the end of the test expects the opposite of the
        // value read before the dialog opened.
        dialog.Press(IDC_SETTINGS_CHECK);
        dialog.Press(IDOK);
    });
    const bool before = document.GetOptions().templateUpdateCheck;
    CDocumentCommandTarget target{document};
    target.ExecuteCommand(cmd::kTemplateSettings);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(document.GetChart(0).GetDiagramClass().GetTemplateFileRef().GetPath(), templateFile);
    EXPECT_EQ(document.GetOptions().templateUpdateCheck, !before);
}

TEST(TemplateSettings, ADamagedTemplateFileIsNoTemplate) {
    const std::string path = test::TempPath("damaged.tgt");
    {
        const ComPtr<IStorage> storage = CreateStorageFile(path);
        ASSERT_TRUE(storage);
        ASSERT_TRUE(CreateSubStorage(*storage, "template0"));
    }
    const Bytes sound = ReadWholeFile(path);
    // The undamaged file has to pass, or the refusals below would show nothing about the damage.
    ASSERT_TRUE(IsTemplateFile(path));
    // The header gives the directory's first sector and the first sector of the allocation table.
    constexpr std::size_t kSectorSize = 512;
    const auto directory = ByteReader{sound}.SeekTo(48).Read<std::uint32_t>();
    const auto table = ByteReader{sound}.SeekTo(76).Read<std::uint32_t>();
    // Sector n starts at (n + 1) * 512, since the header takes the first 512 bytes, and the table
    // has 4 bytes for each sector, telling the next one. With the table in sector 0 and the
    // directory in sector 1, the directory's entry is at 512 + 4 = 516.
    const std::size_t directoryLink = (table + 1) * kSectorSize + directory * sizeof(std::uint32_t);
    ASSERT_LT(directoryLink + sizeof(std::uint32_t), sound.size());
    // Works on a fresh copy of the sound bytes, so a case holds one change and no more.
    const auto damage = [&](std::size_t at, std::uint32_t value) {
        Bytes damaged = sound;
        std::memcpy(&damaged[at], &value, sizeof value);
        return damaged;
    };
    // The first case gives the directory's sector itself as its successor, so a reader that
    // followed the chain without a limit would not come to an end. The second points far beyond
    // this small file, and the third keeps the 512 bytes of the header with nothing behind them.
    for (const auto& [what, damaged] :
         {std::pair{"the directory's chain turns back on itself", damage(directoryLink, directory)},
          std::pair{"the directory starts past the end", damage(48, 0x00FFFFFF)},
          std::pair{"the file ends after its header", Bytes(sound.begin(), sound.begin() + kSectorSize)}}) {
        WriteFileAtomically(path, damaged);
        EXPECT_FALSE(IsTemplateFile(path)) << what;
    }
}

}  // namespace
}  // namespace ledgrove
