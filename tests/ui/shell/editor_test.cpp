// The editor's main frame with documents in their windows: menus, accelerators, the status bar's prompts, the file
// commands with their questions, the window commands, dropped files and the messages of the editing code.
#include <array>
#include <cstdio>
#include <fstream>
#include <optional>

#include <gmock/gmock.h>

#include <dlgs.h>
#include <psapi.h>
#include <shlobj.h>

#include "core/app/grov_app.h"
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/document/format/document_body.h"
#include "core/document/grov_doc.h"
#include "core/document/vba_helper.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/chart/chart_record_ids.h"
#include "core/model/records/memory_archive.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "core/ports/event_port.h"
#include "editor_fixture.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/bars/menu_bar.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/recent_file_list.h"
#include "resources/app_ids.h"
#include "resources/data_ids.h"
#include "resources/document_ids.h"
#include "resources/objects_ids.h"
#include "resources/shell_ids.h"
#include "samples/charts/sample_charts.h"
#include "support/core/chart_test.h"
#include "support/core/document_fixture.h"
#include "support/dialog_boxes.h"
#include "support/dialog_driver.h"
#include "support/gdi_objects.h"
#include "support/menu_chooser.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/bars/command_bars.h"
#include "ui/common/command_table.h"
#include "ui/common/main_menu.h"
#include "ui/extensions/extension_commands.h"
#include "ui/shell/child_frames.h"
#include "ui/shell/editor.h"
#include "ui/shell/output_window.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

using test::Children;
using test::Command;
using test::EditorTest;
using test::MenuItemText;
using test::TestDiagramView;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(EditorCommandLine, SplitsFileNamesAtBlanksOrTakesThemInQuotes) {
    EXPECT_THAT(SplitFileArguments(""), ElementsAre());
    EXPECT_THAT(SplitFileArguments("a.gro  b.gro"), ElementsAre("a.gro", "b.gro"));
    EXPECT_THAT(SplitFileArguments("\"C:\\my files\\a.gro\" b.gro"), ElementsAre("C:\\my files\\a.gro", "b.gro"));
    EXPECT_THAT(SplitFileArguments("\t\"unclosed name"), ElementsAre("unclosed name"));
}

TEST_F(EditorTest, TheMainFrameHasTheVocabularysMenusAndShowsPromptsInItsStatusBar) {
    Start();
    HMENU bar = frame().GetMainMenu();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(::GetMenuItemCount(bar), static_cast<int>(GetMainMenuDefs().size()));
    // The menu shows as the menu bar, the window's own menu stays empty.
    EXPECT_EQ(::GetMenu(frame().GetSafeHwnd()), nullptr);
    ASSERT_NE(frame().GetCommandBars()->GetMenuBar(), nullptr);
    EXPECT_EQ(frame().GetCommandBars()->GetMenuBar()->GetHMENU(), bar);
    EXPECT_EQ(test::MenuEntryText(bar, 0), LoadResString(GetMainMenuDefs().front().barId));
    EXPECT_THAT(MenuItemText(bar, cmd::kSave), HasSubstr("\tCtrl+S"));
    EXPECT_THAT(MenuItemText(bar, cmd::kNew), HasSubstr("\tCtrl+N"));
    // Move To Layer stands with the other layer commands, not only on the Arrange bar.
    EXPECT_THAT(MenuItemText(bar, cmd::kMoveToLayer), HasSubstr("&Move to Layer..."));

    // A new document opened with the frame, in a window of its own.
    ASSERT_EQ(Children(frame()).size(), 1u);
    ASSERT_NE(ActiveDocument(), nullptr);
    EXPECT_EQ(ActiveDocument()->GetChartCount(), 1);
    EXPECT_FALSE(ActiveDocument()->IsModified());

    EXPECT_EQ(frame().GetStatusBar().GetPaneText(0), LoadResString(frame_ids::kIdlePrompt));
    frame().SendMessage(WM_MENUSELECT, MAKEWPARAM(cmd::kSave, MF_STRING), reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(frame().GetStatusBar().GetPaneText(0), LoadCommandTexts(cmd::kSave).prompt);
    frame().SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(frame().GetStatusBar().GetPaneText(0), LoadResString(frame_ids::kIdlePrompt));
    test::TakeScreenshot(frame().GetSafeHwnd(), "editor-new-document");
}

TEST_F(EditorTest, TheNewButtonsDropDownNamesEachOfItsEntries) {
    Start();
    CBarWnd* drop = frame().GetCommandBars()->FindByID(cmd::kNew);
    ASSERT_NE(drop, nullptr);
    const std::optional<int> fromTemplate = drop->FindByCommandID(cmd::kNewFromTemplate);
    ASSERT_TRUE(fromTemplate.has_value());
    // The command has an image, which alone would not say what the entry does beside the types' names.
    EXPECT_EQ(drop->GetItem(*fromTemplate).GetText(), LoadCommandTexts(cmd::kNewFromTemplate).toolTip);
    EXPECT_FALSE(drop->GetItem(*fromTemplate).GetText().empty());
    for (int index = 0; index < drop->GetItemCount(); ++index) {
        const CBarItem& item = drop->GetItem(index);
        EXPECT_TRUE(item.IsSeparator() || !item.GetText().empty() || (item.GetStyle() & bar_item_style::kTextOnly) != 0)
            << item.GetCommandId();
    }
    // Made again, as Reset in the Customize dialog makes it, the list keeps its names.
    drop->Reset();
    EXPECT_EQ(drop->GetItem(*drop->FindByCommandID(cmd::kNewFromTemplate)).GetText(),
              LoadCommandTexts(cmd::kNewFromTemplate).toolTip);
}

TEST_F(EditorTest, AMaximizedDocumentWindowLendsItsIconAndButtonsToTheMenuBar) {
    using namespace menu_bar_items;
    Start();
    CTMenu& menu = *frame().GetCommandBars()->GetMenuBar();
    CBarWnd& bar = menu.GetBar();
    const int titles = bar.GetItemCount();
    CMDIChildWnd* child = frame().MDIGetActive();
    ASSERT_NE(child, nullptr);
    ::SendMessageA(frame().GetMDIClient(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->GetSafeHwnd()), 0);
    frame().SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    ::SendMessageA(bar.GetHwnd(), WM_IDLEUPDATECMDUI, TRUE, 0);
    ASSERT_EQ(menu.GetChildWindow(), child->GetSafeHwnd());
    ASSERT_EQ(bar.GetItemCount(), titles + 4);
    EXPECT_EQ(bar.GetItem(0).GetCommandId(), kChildMenu);
    EXPECT_EQ(bar.GetItem(titles + 3).GetCommandId(), kChildClose);
    // The buttons sit at the far end of the row; the titles keep their letters.
    RECT client{};
    ::GetClientRect(bar.GetHwnd(), &client);
    EXPECT_GE(bar.GetItem(titles + 3).GetRect().right, client.right - 4);
    EXPECT_GT(bar.GetItem(titles + 1).GetRect().left, bar.GetItem(titles).GetRect().right);
    EXPECT_EQ(menu.FindMnemonic('f'), 1);
    test::TakeScreenshot(frame().GetSafeHwnd(), "editor-maximized-child");

    // Restore gives the window its caption back and the menu bar its titles alone.
    const auto press = [&](int index) {
        const Point center = bar.GetItem(index).GetRect().Center();
        test::SendMouse(bar.GetHwnd(), WM_LBUTTONDOWN, center, MK_LBUTTON);
        test::SendMouse(bar.GetHwnd(), WM_LBUTTONUP, center);
    };
    press(titles + 2);
    EXPECT_FALSE(::IsZoomed(child->GetSafeHwnd()));
    EXPECT_EQ(bar.GetItemCount(), titles);
    // Close closes the maximized window.
    ::SendMessageA(frame().GetMDIClient(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->GetSafeHwnd()), 0);
    ::SendMessageA(bar.GetHwnd(), WM_IDLEUPDATECMDUI, TRUE, 0);
    press(bar.GetItemCount() - 1);
    test::PumpMessages();
    EXPECT_TRUE(Children(frame()).empty());
    ::SendMessageA(bar.GetHwnd(), WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(bar.GetItemCount(), titles);
}

TEST_F(EditorTest, ADocumentOpenedBesideAMaximizedWindowIsReadBehindItAndComesUpMaximized) {
    const std::string path = WriteDiagram("second.gro", {"Stock"});
    Start();
    CMDIChildWnd* first = frame().MDIGetActive();
    ASSERT_NE(first, nullptr);
    ::SendMessageA(frame().GetMDIClient(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(first->GetSafeHwnd()), 0);
    test::PumpMessages();
    const std::string caption = frame().GetWindowText();
    ASSERT_EQ(caption, "Ledgrove - [" + first->GetWindowText() + "]");

    // While the new document is read its window is hidden, and what the person sees (a question asked then stands
    // over it) is the maximized window as it was.
    struct WhileRead {
        bool hidden = false;
        bool firstMaximized = false;
        std::string caption;
    };
    std::optional<WhileRead> whileRead;
    TestDiagramView::onInitialUpdate = [&](TestDiagramView& view) {
        const HWND frameWindow = view.GetParentFrame()->GetSafeHwnd();
        whileRead = WhileRead{!::IsWindowVisible(frameWindow), ::IsZoomed(first->GetSafeHwnd()) != FALSE,
                              frame().GetWindowText()};
    };
    ASSERT_NE(CWinApp::Get()->OpenDocumentFile(path), nullptr);
    TestDiagramView::onInitialUpdate = nullptr;
    test::PumpMessages();
    ASSERT_TRUE(whileRead);
    EXPECT_TRUE(whileRead->hidden);
    EXPECT_TRUE(whileRead->firstMaximized);
    EXPECT_EQ(whileRead->caption, caption);

    // Shown, the new window is the maximized one that the caption names, and the first stands behind it restored.
    CMDIChildWnd* second = frame().MDIGetActive();
    ASSERT_NE(second, first);
    EXPECT_TRUE(::IsZoomed(second->GetSafeHwnd()));
    EXPECT_FALSE(::IsZoomed(first->GetSafeHwnd()));
    EXPECT_TRUE(frame().IsChildMaximized());
    EXPECT_EQ(frame().GetWindowText(), "Ledgrove - [" + second->GetWindowText() + "]");
    test::TakeScreenshot(frame().GetSafeHwnd(), "editor-second-maximized");

    // Restored, it takes a size of its own inside the main window.
    ::SendMessageA(frame().GetMDIClient(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(second->GetSafeHwnd()), 0);
    test::PumpMessages();
    EXPECT_FALSE(::IsZoomed(second->GetSafeHwnd()));
    RECT client{};
    ::GetClientRect(frame().GetMDIClient(), &client);
    const Rect restored = second->GetWindowRect();
    EXPECT_LT(restored.Width(), client.right);
    EXPECT_LT(restored.Height(), client.bottom);
}

TEST_F(EditorTest, FileOpenAsksThroughTheSystemsDialogAndOpensTheFileChosen) {
    const std::string path = WriteDiagram("chosen.gro", {"Orders"});
    Start();
    test::DialogDriver driver;
    // Cancelled, the Open dialog opens nothing; with a name typed it opens that file.
    driver.Expect(0, [](test::DialogAtHand& dialog) { dialog.Press(IDCANCEL); });
    Command(frame(), cmd::kOpen);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(Children(frame()).size(), 1u);
    driver.Expect(0, [&](test::DialogAtHand& dialog) {
        // The name box of the system's Open dialog (a combo box on newer systems, an edit on older ones).
        dialog.SetText(dialog.GetItem(cmb13) ? cmb13 : edt1, path);
        dialog.Press(IDOK);
    });
    Command(frame(), cmd::kOpen);
    EXPECT_TRUE(driver.AllAnswered());
    ASSERT_EQ(Children(frame()).size(), 2u);
    EXPECT_EQ(ActiveDocument()->GetPathName(), path);

    EXPECT_TRUE(driver.GetUnexpected().empty());
}

TEST_F(EditorTest, FilesOnTheCommandLineOpenEachInAFrameNamedByItsDocumentAndPage) {
    const std::string first = WriteDiagram("first.gro", {"Orders"});
    const std::string second = WriteDiagram("second.gro", {"Stock", "Delivery"});
    Start({first, second});
    const auto children = Children(frame());
    ASSERT_EQ(children.size(), 2u);
    std::vector<std::string> titles;
    for (CMDIChildWnd* child : children)
        titles.push_back(child->GetWindowText());
    std::ranges::sort(titles);
    EXPECT_THAT(titles, ElementsAre("first.gro - Orders", "second.gro - Stock"));
    // The main frame names the active document too, and no document once all are closed.
    EXPECT_THAT(frame().GetWindowText(), HasSubstr("second.gro"));
    Command(frame(), cmd::kCloseAll);
    EXPECT_TRUE(Children(frame()).empty());
    EXPECT_EQ(frame().GetWindowText(), "Ledgrove");
}

TEST_F(EditorTest, WindowCommandsMakeFurtherWindowsAndArrangeThemAndTheWindowMenuListsThem) {
    Start({WriteDiagram("page.gro", {"Orders"})});
    Command(frame(), cmd::kNewWindow);
    auto children = Children(frame());
    ASSERT_EQ(children.size(), 2u);
    std::vector<std::string> titles{children[0]->GetWindowText(), children[1]->GetWindowText()};
    std::ranges::sort(titles);
    EXPECT_THAT(titles, ElementsAre("page.gro - Orders:1", "page.gro - Orders:2"));

    Command(frame(), cmd::kTileVertically);
    Rect a = children[0]->GetWindowRect();
    Rect b = children[1]->GetWindowRect();
    EXPECT_EQ(a.top, b.top);
    EXPECT_NE(a.left, b.left);
    Command(frame(), cmd::kTileHorizontally);
    a = children[0]->GetWindowRect();
    b = children[1]->GetWindowRect();
    EXPECT_EQ(a.left, b.left);
    EXPECT_NE(a.top, b.top);
    Command(frame(), cmd::kCascade);
    a = children[0]->GetWindowRect();
    b = children[1]->GetWindowRect();
    EXPECT_NE(a.left, b.left);
    EXPECT_NE(a.top, b.top);
    test::TakeScreenshot(frame().GetSafeHwnd(), "editor-cascade");

    // The Window menu lists both windows after its own commands.
    HMENU bar = frame().GetMainMenu();
    HMENU window = ::GetSubMenu(bar, ::GetMenuItemCount(bar) - 2);
    frame().SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(window), ::GetMenuItemCount(bar) - 2);
    EXPECT_THAT(MenuItemText(window, frame_ids::kFirstMdiChild), HasSubstr("page.gro - Orders:"));
    EXPECT_THAT(MenuItemText(window, frame_ids::kFirstMdiChild + 1), HasSubstr("page.gro - Orders:"));
}

TEST_F(EditorTest, CtrlNOpensANewDiagramAndCloseAsksToSaveOnlyAModifiedOne) {
    Start();
    ::SetForegroundWindow(frame().GetSafeHwnd());
    test::PressKeys({VK_CONTROL, 'N'});
    ASSERT_EQ(Children(frame()).size(), 2u);
    // What the person writes into a diagram they started here is theirs: it runs without the question about its origin.
    ASSERT_NE(ActiveDocument(), nullptr);
    EXPECT_EQ(ActiveDocument()->GetOptions().scriptConsent, ScriptConsent::Allowed);

    Command(frame(), cmd::kCloseDocument);
    EXPECT_TRUE(user.shown.empty());
    ASSERT_EQ(Children(frame()).size(), 1u);

    ActiveDocument()->SetModifiedFlag();
    user.answer = Answer::Cancel;
    Command(frame(), cmd::kCloseDocument);
    EXPECT_EQ(user.shown.size(), 1u);
    ASSERT_EQ(Children(frame()).size(), 1u);
    user.answer = Answer::No;
    Command(frame(), cmd::kCloseDocument);
    EXPECT_EQ(user.shown.size(), 2u);
    EXPECT_TRUE(Children(frame()).empty());
    EXPECT_TRUE(CWinApp::GetDocuments().empty());
}

TEST_F(EditorTest, WithNoDocumentLeftUndoAndRedoSayThatThereIsNothingToUndoOrRedo) {
    Start();
    CGrovDoc* document = ActiveDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->GetCurrentChart(), nullptr);
    AddShape(*document->GetCurrentChart(), {0, 0, 1440, 720});
    // The document's step is named while it is open.
    const CCmdUI open = frame().QueryCommand(cmd::kUndo);
    EXPECT_TRUE(open.IsEnabled());
    EXPECT_EQ(open.GetText(), document->GetUndoManager().GetUndoText());

    document->SetModifiedFlag(false);
    Command(frame(), cmd::kCloseDocument);
    ASSERT_TRUE(CWinApp::GetDocuments().empty());
    for (const auto& [command, text] :
         {std::pair{cmd::kUndo, IDS_CANNOT_UNDO}, std::pair{cmd::kRedo, IDS_CANNOT_REDO}}) {
        const CCmdUI none = frame().QueryCommand(command);
        EXPECT_FALSE(none.IsEnabled());
        EXPECT_EQ(none.GetText(), LoadResString(text)) << "the closed document's step is no longer named";
    }
}

TEST_F(EditorTest, SaveAsksForANameOnceAndSaveAsWritesTheDocumentUnderTheNewName) {
    Start();
    CGrovDoc* document = ActiveDocument();
    document->SetModifiedFlag();
    saves.savePath = test::TempPath("saved.gro");
    ::SetForegroundWindow(frame().GetSafeHwnd());
    test::PressKeys({VK_CONTROL, 'S'});
    EXPECT_EQ(saves.asked, 1);
    EXPECT_FALSE(document->IsModified());
    EXPECT_NE(::GetFileAttributesA(saves.savePath.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_THAT(frame().MDIGetActive()->GetWindowText(), HasSubstr("saved.gro"));

    // Saving again needs no name; Save As asks for one.
    document->SetModifiedFlag();
    Command(frame(), cmd::kSave);
    EXPECT_EQ(saves.asked, 1);
    saves.savePath = test::TempPath("renamed.gro");
    Command(frame(), cmd::kSaveAs);
    EXPECT_EQ(saves.asked, 2);
    EXPECT_NE(::GetFileAttributesA(saves.savePath.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(document->GetPathName(), saves.savePath);
}

/// A diagram whose page holds a record that cannot stand where it does, after which the page ends.
std::string WriteDamagedDiagram(std::string_view fileName) {
    const std::string path = WriteDiagram(fileName, {"Orders"});
    const ComPtr<IStorage> file = OpenStorageFile(path, kStorageReadWrite);
    for (const StorageElement& stream : ListElements(*file)) {
        if (!stream.name.starts_with("Diagram"))
            continue;
        CGrovDoc scratch;
        CMemFile bytes;
        CMemoryArchive ar{bytes, ArchiveMode::Store, &scratch};
        ar.WriteRecord(DocumentRecord::Chart, [&] {
            ar.Write<std::uint32_t>(static_cast<std::uint32_t>(std::stoul(stream.name.substr(7))));
            ar.WriteString("Orders");
            ar.WriteRecord(std::uint32_t{0x14001});
            ar.WriteRecord(ChartRecord::End);
        });
        ar.WriteRecord(DocumentRecord::End);
        WriteStream(*file, stream.name, bytes.GetBytes());
    }
    ThrowIfFailed(file->Commit(STGC_DEFAULT));
    return path;
}

TEST_F(EditorTest, TheQuestionsBeforeSomethingIsLostStartedOrReachedAreThePersonsToAnswer) {
    // The boxes themselves, as the person sees them; each is looked at and answered.
    EditorUserPort boxes;
    const ScopedPort<UserPort> shown{boxes};
    test::DialogDriver driver;
    const auto answer = [&](const char* picture, std::vector<std::string> words, int button) {
        driver.Expect(0, [=](test::DialogAtHand& box) {
            test::TakeScreenshot(box.GetHwnd(), picture);
            for (const std::string& word : words)
                EXPECT_THAT(box.GetText(), HasSubstr(word)) << picture;
            box.Press(button);
        });
    };

    const std::string damaged = WriteDamagedDiagram("damaged.gro");
    answer("damaged-file-opened", {"damaged.gro", "is damaged; what could be read is shown"}, IDOK);
    Start({damaged});
    ASSERT_TRUE(driver.AllAnswered());
    CGrovDoc* document = ActiveDocument();
    ASSERT_TRUE(document && document->HasReadDamage());

    // Ctrl+S asks before the file is replaced by what could be read; No goes to a new name.
    document->SetModifiedFlag();
    answer("damaged-file-saved", {"damaged.gro", "replace"}, IDNO);
    saves.savePath = test::TempPath("rescued.gro");
    ::SetForegroundWindow(frame().GetSafeHwnd());
    test::PressKeys({VK_CONTROL, 'S'});
    ASSERT_TRUE(driver.AllAnswered());
    EXPECT_EQ(saves.asked, 1);
    EXPECT_EQ(document->GetPathName(), saves.savePath);

    // Links to a program and to another computer name what they would run or reach.
    const std::string marker = test::TempPath("marker.bat");
    WriteFileAtomically(marker, AsBytes("@mkdir \"" + test::TempPath("started") + "\"\r\n"));
    CShape& shape = AddShape(document->GetChart(0), {1440, 1440, 2880, 2880});
    for (const std::string& target : {marker, std::string{R"(\\host\share\x.exe)"}}) {
        auto link = std::make_unique<CLink>();
        link->SetPath(target);
        link->SetName("Report");
        shape.GetLinks()->Add(std::move(link));
    }
    answer("link-to-program", {marker}, IDNO);
    shape.GetLinks()->GetAt(0)->Follow(true);
    answer("link-to-other-computer", {"the computer host", R"(\\host\share\x.exe)"}, IDNO);
    shape.GetLinks()->GetAt(1)->Follow(true);
    ASSERT_TRUE(driver.AllAnswered()) << "nothing more was said of links that were declined";
    ::Sleep(300);
    EXPECT_EQ(::GetFileAttributesA(test::TempPath("started").c_str()), INVALID_FILE_ATTRIBUTES);

    // A save onto a name that has become a folder says why it asks for another.
    const std::string folder = test::TempPath("plan.gro");
    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
    document->SetPathName(folder, false);
    answer("save-onto-folder", {"plan.gro", "is now a folder"}, IDOK);
    saves.savePath = test::TempPath("again.gro");
    Command(frame(), cmd::kSave);
    ASSERT_TRUE(driver.AllAnswered());
    EXPECT_EQ(saves.asked, 2);
}

TEST_F(EditorTest, ACancelledSaveAsTemplateLeavesTheNextSaveAnOrdinaryOne) {
    Start({WriteDiagram("plain.gro", {"Orders"})});
    CGrovDoc* document = ActiveDocument();
    Command(frame(), cmd::kSaveTemplate);
    EXPECT_EQ(saves.asked, 1);
    EXPECT_FALSE(document->IsTemplate());
    document->SetModifiedFlag();
    Command(frame(), cmd::kSave);
    EXPECT_EQ(saves.asked, 1);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(EditorTest, RevertOpensTheSavedFileAgainOnceTheUserAgrees) {
    const std::string path = WriteDiagram("revert.gro", {"Orders"});
    Start({path});
    CGrovDoc* document = ActiveDocument();
    document->AddChart("Added");
    document->SetModifiedFlag();
    user.answer = Answer::Cancel;
    Command(frame(), cmd::kRevert);
    ASSERT_EQ(ActiveDocument(), document);
    EXPECT_EQ(document->GetChartCount(), 2);

    user.answer = Answer::Ok;
    Command(frame(), cmd::kRevert);
    EXPECT_EQ(user.shown.size(), 2u);
    ASSERT_NE(ActiveDocument(), nullptr);
    EXPECT_EQ(ActiveDocument()->GetChartCount(), 1);
    EXPECT_FALSE(ActiveDocument()->IsModified());
    EXPECT_EQ(Children(frame()).size(), 1u);
}

TEST_F(EditorTest, APrintPreviewPutsTheMainWindowsBarsMenuAndAcceleratorsAwayAndBack) {
    Start();
    auto* child = dynamic_cast<CSplitChildFrame*>(frame().MDIGetActive());
    ASSERT_NE(child, nullptr);
    CBarWnd& menuBar = frame().GetCommandBars()->GetMenuBar()->GetBar();
    CBarWnd* standard = frame().GetCommandBars()->FindByID(1066);
    const HACCEL accelerators = frame().GetAccelerators();
    ASSERT_TRUE(menuBar.IsUp());
    ASSERT_TRUE(standard && standard->IsUp());
    ASSERT_NE(accelerators, nullptr);
    CPrintPreviewState state;
    child->OnSetPreviewMode(true, state);
    EXPECT_FALSE(menuBar.IsUp());
    EXPECT_FALSE(standard->IsUp());
    EXPECT_NE(frame().GetAccelerators(), accelerators);
    EXPECT_FALSE(frame().GetStatusBar().IsWindowVisible());
    EXPECT_FALSE(child->IsWindowVisible());
    // The documents' area goes too: its other windows would show through the preview.
    EXPECT_FALSE(::IsWindowVisible(frame().GetMDIClient()));
    child->OnSetPreviewMode(false, state);
    EXPECT_TRUE(::IsWindowVisible(frame().GetMDIClient()));
    EXPECT_TRUE(menuBar.IsUp());
    EXPECT_TRUE(standard->IsUp());
    EXPECT_EQ(frame().GetAccelerators(), accelerators);
    EXPECT_TRUE(frame().GetStatusBar().IsWindowVisible());
    EXPECT_TRUE(child->IsWindowVisible());

    // A window menu of the frame goes away too and comes back.
    HMENU plain = ::CreateMenu();
    ::SetMenu(frame().GetSafeHwnd(), plain);
    child->OnSetPreviewMode(true, state);
    EXPECT_EQ(::GetMenu(frame().GetSafeHwnd()), nullptr);
    child->OnSetPreviewMode(false, state);
    EXPECT_EQ(::GetMenu(frame().GetSafeHwnd()), plain);
    ::SetMenu(frame().GetSafeHwnd(), nullptr);
    ::DestroyMenu(plain);
}

TEST_F(EditorTest, ARightClickOnTheRowOfBarsBesideThemOpensTheBarsMenu) {
    Start();
    CFrameCommandBars& bars = *frame().GetCommandBars();
    CBarWnd* standard = bars.FindByID(1066);
    CBarWnd* formatting = bars.FindByID(1073);
    ASSERT_TRUE(standard && standard->IsUp());
    ASSERT_TRUE(formatting && !formatting->IsUp());
    const Rect place = standard->GetPositionRect();
    POINT beside{place.right + 10, place.top + place.Height() / 2};
    ASSERT_EQ(::ChildWindowFromPoint(frame().GetSafeHwnd(), beside), frame().GetSafeHwnd()) << "no window there";
    ::ClientToScreen(frame().GetSafeHwnd(), &beside);
    {
        // The second bar's toggle shows it.
        const test::MenuChooser chooser{kFirstToggleBarCommand + 1};
        frame().SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(frame().GetSafeHwnd()),
                            MAKELPARAM(beside.x, beside.y));
        EXPECT_THAT(chooser.GetItems(), testing::Contains(standard->GetName()));
        EXPECT_TRUE(chooser.Chose());
    }
    EXPECT_TRUE(formatting->IsUp());
    formatting->Show(false);
    // A menu that a window of the frame asks for is not the bars' menu.
    const test::MenuChooser none{0};
    frame().SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(frame().GetStatusBar().GetSafeHwnd()),
                        MAKELPARAM(beside.x, beside.y));
    EXPECT_TRUE(none.GetItems().empty());
}

/// A drop as the system hands it to the main window: the header, then the bytes of the names.
void DropFiles(CMainFrame& frame, std::uint32_t offset, std::string_view names) {
    HGLOBAL drop = ::GlobalAlloc(GHND, sizeof(DROPFILES) + names.size());
    auto* files = static_cast<DROPFILES*>(::GlobalLock(drop));
    files->pFiles = offset;
    std::memcpy(files + 1, names.data(), names.size());
    ::GlobalUnlock(drop);
    frame.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop));
    test::PumpMessages();
}

TEST_F(EditorTest, FilesDroppedOnTheFrameOpen) {
    Start();
    const std::string path = WriteDiagram("dropped.gro", {"Orders"});
    // Each name ended by a zero, and one more zero.
    DropFiles(frame(), sizeof(DROPFILES), path + std::string(2, '\0'));
    ASSERT_EQ(Children(frame()).size(), 2u);
    EXPECT_EQ(ActiveDocument()->GetPathName(), path);
}

TEST_F(EditorTest, AFileListDroppedOnTheFrameIsReadOnlyWithinItsBlock) {
    Start();
    const std::string path = WriteDiagram("dropped.gro", {"Orders"});
    // The dragging program wrote the list: its names may lie outside the block, the last may lack its 0.
    DropFiles(frame(), 0xFFFFFF00, path + std::string(2, '\0'));
    EXPECT_EQ(Children(frame()).size(), 1u);
    DropFiles(frame(), sizeof(DROPFILES), path);
    ASSERT_EQ(Children(frame()).size(), 2u);
    EXPECT_EQ(ActiveDocument()->GetPathName(), path);
    EXPECT_TRUE(user.shown.empty()) << user.shown.front();
}

TEST_F(EditorTest, ExitAsksToSaveEveryModifiedDocumentAndEndsTheLoop) {
    Start();
    ActiveDocument()->SetModifiedFlag();
    user.answer = Answer::Cancel;
    Command(frame(), cmd::kExit);
    EXPECT_EQ(user.shown.size(), 1u);
    ASSERT_TRUE(frame().IsWindow());

    user.answer = Answer::No;
    Command(frame(), cmd::kExit);
    EXPECT_EQ(user.shown.size(), 2u);
    EXPECT_EQ(GetGrovApp().GetMainWnd(), nullptr);
    EXPECT_TRUE(CWinApp::GetDocuments().empty());
    MSG quit{};
    EXPECT_TRUE(::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(EditorTest, TheFileMenuListsTheFilesOpenedLastAndKeepsThemForTheNextStart) {
    // Moved after the save, so that only its opening can put it in the list.
    const std::string path = test::TempPath("recent & co.gro");
    ASSERT_TRUE(::MoveFileA(WriteDiagram("written.gro", {"Orders"}).c_str(), path.c_str()));
    const auto fileMenu = [this] {
        HMENU file = ::GetSubMenu(frame().GetMainMenu(), 0);
        frame().SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
        return file;
    };
    Start();
    // With no file opened yet, the list's place holds its name, disabled.
    HMENU file = fileMenu();
    EXPECT_EQ(MenuItemText(file, kFirstRecentFileCommand), LoadCommandTexts(kFirstRecentFileCommand).menuText);
    EXPECT_NE(::GetMenuState(file, kFirstRecentFileCommand, MF_BYCOMMAND) & MF_GRAYED, 0u);
    frame().SendMessage(WM_MENUSELECT, MAKEWPARAM(kFirstRecentFileCommand, MF_STRING), reinterpret_cast<LPARAM>(file));
    EXPECT_EQ(frame().GetStatusBar().GetPaneText(0), LoadCommandTexts(kFirstRecentFileCommand).prompt);

    ASSERT_NE(GetGrovApp().OpenDocumentFile(path), nullptr);
    file = fileMenu();
    EXPECT_THAT(MenuItemText(file, kFirstRecentFileCommand), HasSubstr("&1 "));
    EXPECT_THAT(MenuItemText(file, kFirstRecentFileCommand), HasSubstr("recent && co.gro"));
    EXPECT_EQ(::GetMenuState(file, kFirstRecentFileCommand, MF_BYCOMMAND) & MF_GRAYED, 0u);
    // The entry stays after its document closes, and opens it again.
    Command(frame(), cmd::kCloseDocument);
    ASSERT_EQ(Children(frame()).size(), 1u);
    Command(frame(), kFirstRecentFileCommand);
    ASSERT_EQ(Children(frame()).size(), 2u);
    EXPECT_EQ(ActiveDocument()->GetPathName(), path);

    // A new start of the application finds the list in the profile.
    Command(frame(), cmd::kExit);
    MSG quit{};
    EXPECT_TRUE(::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    GetGrovApp().LoadRecentFileList(1);
    ASSERT_EQ(GetGrovApp().GetRecentFileList()->GetName(0), path);
    CEditor restarted{[] { return std::make_unique<TestDiagramView>(); }};
    ASSERT_TRUE(restarted.Start(SW_SHOWNORMAL, {}));
    test::PumpMessages();
    HMENU restartedFile = ::GetSubMenu(restarted.GetMainFrame().GetMainMenu(), 0);
    restarted.GetMainFrame().SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(restartedFile), 0);
    EXPECT_THAT(MenuItemText(restartedFile, kFirstRecentFileCommand), HasSubstr("recent && co.gro"));
    test::TakeScreenshot(restarted.GetMainFrame().GetSafeHwnd(), "editor-recent-files");
}

TEST_F(EditorTest, AFileThatFailsToOpenFromTheCommandLineStaysOutOfTheRecentFiles) {
    const std::string damaged = test::TempPath("damaged.gro");
    {
        std::ofstream out{damaged, std::ios::binary};
        out << "not a diagram at all";
    }
    Start({damaged, test::TempPath("missing.gro")});
    EXPECT_EQ(user.shown.size(), 2u) << "each failure is reported";
    EXPECT_EQ(GetGrovApp().GetRecentFileList()->GetCount(), 0);
}

TEST_F(EditorTest, TheEditingCodesMessagesHoldTheIdleUpdateDuringAGestureAndRefreshAtOnce) {
    Start();
    using namespace main_window_messages;
    EXPECT_EQ(frame().SendMessage(kAskToolTips), 1);
    frame().SendMessage(kTrackingStarted);
    EXPECT_TRUE(frame().IsTracking());
    frame().SendMessage(kTrackingEnded);
    EXPECT_FALSE(frame().IsTracking());
    // An end without a start does not count below zero.
    frame().SendMessage(kTrackingEnded);
    frame().SendMessage(kTrackingStarted);
    EXPECT_TRUE(frame().IsTracking());
    frame().SendMessage(kTrackingEnded);

    frame().GetStatusBar().SetPaneText(1, "stale");
    frame().SendMessage(kRefreshCommandUI);
    EXPECT_NE(frame().GetStatusBar().GetPaneText(1), "stale");
}

TEST_F(EditorTest, TheLockKeysIndicatorsFollowEachPressAndTheKeyboardAsTheFrameIsEnabledAgain) {
    Start();
    const auto capsShown = [&] {
        frame().SendMessage(main_window_messages::kRefreshCommandUI);
        return frame().GetStatusBar().GetPaneText(1) == LoadResString(IDS_INDICATOR_CAPS);
    };
    const bool before = capsShown();
    // A press toggles it, through the system's input and the program's loop.
    test::PressKeys({VK_CAPITAL});
    EXPECT_NE(capsShown(), before);
    test::PressKeys({VK_CAPITAL});
    EXPECT_EQ(capsShown(), before);
    // A modal loop that tells nothing ends by enabling the frame again; the keyboard changed meanwhile.
    std::array<BYTE, 256> keys{};
    ASSERT_TRUE(::GetKeyboardState(keys.data()));
    keys[VK_NUMLOCK] ^= 1;
    ASSERT_TRUE(::SetKeyboardState(keys.data()));
    const std::string numBefore = frame().GetStatusBar().GetPaneText(2);
    frame().EnableWindow(false);
    frame().EnableWindow(true);
    frame().SendMessage(main_window_messages::kRefreshCommandUI);
    EXPECT_NE(frame().GetStatusBar().GetPaneText(2), numBefore);
    keys[VK_NUMLOCK] ^= 1;
    ::SetKeyboardState(keys.data());
}

TEST_F(EditorTest, ASwitchOfDesignModeBringsTheCommandsUpToDateAtOnce) {
    Start();
    ASSERT_NE(ActiveDocument(), nullptr);
    frame().GetStatusBar().SetPaneText(1, "stale");
    // As the macro host reports it, and as the Design Mode command makes it.
    ActiveDocument()->GetVbaHelper().OnHostDesignModeChanged(true);
    EXPECT_NE(frame().GetStatusBar().GetPaneText(1), "stale");
    frame().GetStatusBar().SetPaneText(1, "stale");
    EXPECT_TRUE(ActiveDocument()->GetVbaHelper().OnCmdMsg(CommandMessage::Execute(cmd::kDesignMode)));
    EXPECT_NE(frame().GetStatusBar().GetPaneText(1), "stale");
}

}  // namespace
}  // namespace ledgrove
