// The person's task in the editor: the fixture that starts it with its templates and printer, the steps that
// wait for what should follow, and what the person points at and sees.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <commctrl.h>

#include "core/app/preferences.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "person.h"
#include "platform/base/text/resource_strings.h"
#include "resources/document_ids.h"
#include "samples/charts/diagram_builder.h"
#include "samples/charts/sample_files.h"
#include "support/sandbox.h"
#include "support/test_printer.h"
#include "support/windows.h"
#include "ui/palettes/catalog_fixture.h"
#include "ui/palettes/gallery_bar.h"
#include "ui/palettes/media_catalog_link.h"
#include "ui/palettes/shape_palette.h"
#include "ui/shell/editor.h"
#include "ui/shell/main_frame.h"
#include "ui/view/grov_view.h"

#include <winspool.h>

namespace ledgrove::test {

/// The middle of the image of a visible bar button of the command, on the screen (left of the arrow of a button
/// with a drop-down part).
std::optional<Point> ButtonOf(HWND frame, CommandId command);

/// The middle of the palette's cell of the named shape, on the screen, where the catalogue's view of large icons
/// with names puts it: cells of 86 × 84 pixels at 96 dots per inch, row by row.
std::optional<Point> CellOf(CShapePalette& palette, const std::string& name);

/// The middle of a tab of the gallery's strip of tabs, on the screen.
std::optional<Point> GalleryTab(CGalleryBar& bar, const std::string& title);

/// 0 for a file that is not there (yet).
std::uint64_t SizeOfFile(const std::string& path);

/// What a person sees of each shape: its text, where it is, its lane, its number and its fill and line.
struct ShapeSeen {
    Rect bounds;
    std::string lane;
    std::string number;
    std::int32_t fillKind;
    std::int32_t fillColor;
    std::int32_t lineWidth;
    bool operator==(const ShapeSeen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ShapeSeen& seen);

std::map<std::string, ShapeSeen> ShapesSeen(const CChart& chart);

/// Each connector as "source -> destination: label".
std::vector<std::string> ConnectorsSeen(const CChart& chart);

/// Each lane as "name height".
std::vector<std::string> LanesSeen(const CChart& chart);

/// The item of the tree with that text, at any depth; null when there is none.
HTREEITEM FindTreeItem(HWND tree, const std::string& text, HTREEITEM under = nullptr);

/// The person's steps, each taken while this thread runs the editor's message loop, until what should follow has.
class PersonsTask : public testing::Test {
protected:
    PersonsTask() {
        ::SetDefaultPrinterA(InstallTestPrinter());
        // The catalogue is looked up once, as the editor starts.
        PrivateMachineKeys machine;
        machine.SetDefault(kMediaCatalogKeys[0], CatalogLibraryPath());
        EXPECT_TRUE(editor.Start(SW_SHOWMAXIMIZED, {}));
        // The templates that come with the editor, written as its set-up writes them into the folder beside it; the
        // folder is the sandbox's, named as Tools Options names one.
        GetPreferences().templateDirectory = templates;
        samples::WriteTemplateDocuments(templates);
        // Beside them, the default template that the person keeps there under the name the editor looks for: one
        // plain page.
        CGrovDoc blank;
        blank.OnNewDocument();
        static_cast<void>(samples::DiagramBuilder{blank, kDefaultPage});
        blank.SetTemplate(true);
        EXPECT_TRUE(blank.DoSave(defaultTemplate));
        PumpMessages();
    }
    ~PersonsTask() override {
        CloseDiscardingChanges(Frame());
        GetPreferences().templateDirectory.clear();
    }

    HWND Frame() { return editor.GetMainFrame().GetSafeHwnd(); }
    CGrovView& ActiveView() {
        CMDIChildWnd* child = editor.GetMainFrame().MDIGetActive();
        auto* view = child ? dynamic_cast<CGrovView*>(child->GetActiveView()) : nullptr;
        EXPECT_NE(view, nullptr);
        return *view;
    }
    CChart& Chart() { return *ActiveView().GetChart(); }

    /// The person's part, then patience until `done` holds; false when it did not.
    bool Act(
        const std::function<void()>& person, const std::function<bool()>& done = [] { return true; }) {
        return ActWhilePumping(
            [&] {
                // The screenshots of dialogs that the person takes are written through COM.
                ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
                person();
                LeaveNoDialogOpen();
                ::CoUninitialize();
            },
            done, 20'000);
    }
    /// A dialog that the person's part left open, when it went otherwise than it should, would hold the test in its
    /// modal loop: Escape closes it.
    static void LeaveNoDialogOpen() {
        for (int tries = 0; tries < 5; ++tries) {
            const HWND left = WaitForOwnWindowOfClass("#32770", 0);
            // One that is closing goes by itself.
            if (!left || WaitUntil([&] { return !::IsWindowVisible(left); }, 1'000))
                return;
            BringToFront(left);
            PressKeysOf({VK_ESCAPE});
            WaitUntil([&] { return !::IsWindowVisible(left); }, 2'000);
        }
    }
    void Shot(const std::string& name) {
        ::RedrawWindow(Frame(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        TakeScreenshot(Frame(), "process_map_" + name);
    }
    /// Opens the menu bar's menu of the letter with Alt and, once it shows, chooses its item of the other letter.
    static void ChooseFromMenu(char menu, char item) {
        PressKeysOf({VK_MENU, static_cast<WORD>(menu)});
        WaitForOwnWindowOfClass("#32768", 10'000);
        PressKeysOf({static_cast<WORD>(item)});
    }
    /// Lets the double-click time pass, so that a press where the last one was is not taken for a double click.
    static void AwaitFreshPress() { ::Sleep(::GetDoubleClickTime() + 100); }
    /// The next dialog of the editor, once it is active; null when none comes in time. Called by the person.
    static HWND WaitForActiveDialog() {
        const HWND found = WaitForOwnWindowOfClass("#32770", 10'000);
        WaitUntil([&] { return ::GetForegroundWindow() == found; }, 5'000);
        ::Sleep(100);
        return found;
    }
    /// A dialog with that caption, once it is active: it takes keys once its focus is set. Null when none comes in
    /// time. Called by the person.
    static HWND WaitForDialog(const char* caption) {
        HWND found = nullptr;
        WaitUntil(
            [&] {
                found = ::FindWindowA("#32770", caption);
                return found && ::IsWindowVisible(found) && ::GetForegroundWindow() == found;
            },
            10'000);
        ::Sleep(100);
        return found;
    }

    static constexpr const char* kDefaultPage = "Process map";
    const std::string templates = TempPath("Templates");
    const std::string defaultTemplate = templates + "\\" + LoadResString(IDS_DEFAULT_TEMPLATE_NAME);
    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    const DialogsLeftToThePerson dialogs;
};

}  // namespace ledgrove::test
