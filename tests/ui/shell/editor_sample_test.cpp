// The editor on a sample diagram: shown in its window, and opened and closed all session long without growing.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

#include <gmock/gmock.h>

#include <dlgs.h>
#include <psapi.h>
#include <shlobj.h>

#include "core/app/grov_app.h"
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/document/format/document_body.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/chart/chart_record_ids.h"
#include "core/model/records/memory_archive.h"
#include "core/model/shapes/shape.h"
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
#include "resources/shell_ids.h"
#include "samples/charts/sample_charts.h"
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
using test::RecordingUser;

/// The order process sample, saved under the test's folder; answers its path.
std::string WriteOrderProcess() {
    CGrovDoc document;
    EXPECT_TRUE(document.OnNewDocument());
    samples::BuildOrderProcess(document);
    const std::string path = test::TempPath("order-process.gro");
    EXPECT_TRUE(document.OnSaveDocument(path));
    return path;
}

TEST(EditorOnTheSample, ShowsTheDiagramInItsWindow) {
    const std::string path = WriteOrderProcess();
    RecordingUser user{Answer::No};
    const ScopedPort<UserPort> installed{user};
    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {path}));
    test::PumpMessages();
    CMainFrame& frame = editor.GetMainFrame();
    CMDIChildWnd* child = frame.MDIGetActive();
    ASSERT_NE(child, nullptr);
    auto* view = dynamic_cast<CGrovView*>(child->GetActiveView());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetChart(), nullptr);
    EXPECT_EQ(child->GetWindowText(), "order-process.gro - " + view->GetChart()->GetName());
    // The file keeps no windows: its only one fills the main window. The second window of the page, made outside an
    // opening while the first is active and restored, is not maximized.
    EXPECT_TRUE(::IsZoomed(child->GetSafeHwnd()));
    ::SendMessageA(frame.GetMDIClient(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(child->GetSafeHwnd()), 0);
    Command(frame, cmd::kNewWindow);
    EXPECT_FALSE(::IsZoomed(frame.MDIGetActive()->GetSafeHwnd()));
    Command(frame, cmd::kTileVertically);
    test::TakeScreenshot(frame.GetSafeHwnd(), "editor-order-process");
    EXPECT_TRUE(user.shown.empty());
    frame.SendMessage(WM_CLOSE);
    test::PumpMessages();
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK CountWindowAndChildren(HWND window, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    ::EnumChildWindows(window, CountWindow, count);
    return TRUE;
}

/// The windows of this thread, top-level and children: the user objects that the program makes.
int CountThreadWindows() {
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountWindowAndChildren, reinterpret_cast<LPARAM>(&count));
    return count;
}

std::size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS counters{sizeof counters};
    return ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters) ? counters.PagefileUsage : 0;
}

TEST(EditorOnTheSample, OpeningAndClosingDocumentsAllSessionLongHoldsNoMoreObjectsOrMemory) {
    const std::string path = WriteOrderProcess();
    RecordingUser user{Answer::No};
    const ScopedPort<UserPort> installed{user};
    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
    test::PumpMessages();
    CMainFrame& frame = editor.GetMainFrame();
    // Each round opens the sample, gives it a second window, paints, and closes it.
    const auto round = [&] {
        ASSERT_NE(GetGrovApp().OpenDocumentFile(path), nullptr);
        test::PumpMessages();
        Command(frame, cmd::kNewWindow);
        ::RedrawWindow(frame.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        frame.OnIdleUpdateCmdUI();
        Command(frame, cmd::kCloseAll);
        ASSERT_TRUE(Children(frame).empty());
    };
    // The first rounds make what the program keeps once made: fonts, images, the tool windows' contents.
    for (int warm = 0; warm < 4; ++warm)
        round();
    const int gdi = test::CountGdiObjects();
    const std::vector<std::uintptr_t> objects = test::ListGdiObjects();
    const int windows = CountThreadWindows();
    const std::size_t memory = PrivateBytes();
    for (int count = 0; count < 20; ++count)
        round();
    EXPECT_EQ(test::CountGdiObjects(), gdi)
        << "GDI objects left by twenty documents:" << test::DescribeGdiObjectsAdded(objects);
    EXPECT_EQ(CountThreadWindows(), windows) << "windows left by twenty documents";
    // The heap keeps some of what it was given back; a document that stayed would hold far more.
    constexpr std::size_t kMemoryAllowance = 4 << 20;
    EXPECT_LE(PrivateBytes(), memory + kMemoryAllowance) << "private bytes grew from " << memory;
    std::printf("long session: %d GDI objects, %d windows, %zu KB private before; %d, %d, %zu KB after\n", gdi, windows,
                memory / 1024, test::CountGdiObjects(), CountThreadWindows(), PrivateBytes() / 1024);
    EXPECT_TRUE(user.shown.empty());
    frame.SendMessage(WM_CLOSE);
    test::PumpMessages();
}

}  // namespace
}  // namespace ledgrove
