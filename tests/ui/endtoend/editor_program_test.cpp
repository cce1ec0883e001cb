// A person's whole task with the editor's own program: started from a fresh settings key, worked through the keys and
// the pointer of the display, and judged by what it shows and what it leaves on disk. Screenshots of the main steps
// go to the build folder.
#include <gtest/gtest.h>

#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "platform/base/io/file.h"
#include "support/core/chart_test.h"
#include "support/dialog_boxes.h"
#include "support/program_run.h"
#include "support/sandbox.h"
#include "support/windows.h"

#include "person.h"

namespace ledgrove {
namespace {

using test::EditorRun;

constexpr int kInch = kUnitsPerInch;

/// A document of two steps joined by a connector, saved under the name; answers its path.
std::string WriteTwoSteps(const std::string& name) {
    CGrovDoc document;
    CChart& chart = StartDocument(document);
    CShape& order = AddShape(chart, Rect::FromSize({kInch, kInch}, {kInch, kInch / 2}), "Order");
    CShape& ship = AddShape(chart, Rect::FromSize({3 * kInch, kInch}, {kInch, kInch / 2}), "Ship");
    AddLine(order, ship);
    const std::string path = test::TempPath(name);
    EXPECT_TRUE(document.OnSaveDocument(path));
    return path;
}

/// When the file was last written, as the file system keeps it; 0 when it is not there.
std::uint64_t LastWritten(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

/// The document windows inside the main frame.
int CountDocumentWindows(HWND frame) {
    const HWND client = ::FindWindowExA(frame, nullptr, "MDIClient", nullptr);
    int count = 0;
    for (HWND child = client ? ::GetWindow(client, GW_CHILD) : nullptr; child; child = ::GetWindow(child, GW_HWNDNEXT))
        count += ::IsWindowVisible(child) ? 1 : 0;
    return count;
}

TEST(EditorProgram, ClosingAChangedDocumentAsksCancelKeepsAllOpenAndNoWritesNothing) {
    const std::string path = WriteTwoSteps("close.gro");
    const Bytes saved = ReadWholeFile(path);
    const std::uint64_t written = LastWritten(path);
    ASSERT_NE(written, 0U);
    const EditorRun run{"\"" + path + "\""};
    const HWND frame = run.WaitForDocument("close.gro");
    ASSERT_TRUE(frame);
    ASSERT_TRUE(test::WaitUntil([&] { return CountDocumentWindows(frame) == 1; }));
    ASSERT_TRUE(test::BringToFront(frame));
    test::TakeScreenshot(frame, "editor_close_opened");

    // Everything selected and deleted: the page is empty and the document changed.
    test::PressKeysOf({VK_CONTROL, 'A'});
    test::PressKeysOf({VK_DELETE});
    test::TakeScreenshot(frame, "editor_close_changed");
    const std::vector<std::string> files = test::ListFolder();

    // Closing the editor asks whether to save; Cancel keeps the editor and its document open.
    test::PressKeysOf({VK_MENU, VK_F4});
    HWND question = run.WaitForWindowOfClass("#32770");
    ASSERT_TRUE(question) << "no question before closing a changed document";
    EXPECT_EQ(test::DialogBoxText(question), "Do you want to save the changes to close.gro?");
    test::TakeScreenshot(question, "editor_close_question");
    test::PressKeysOf({VK_ESCAPE});
    ASSERT_TRUE(test::WaitUntil([&] { return !::IsWindow(question); }));
    EXPECT_FALSE(run.HasEnded());
    EXPECT_TRUE(::IsWindowVisible(frame));
    EXPECT_EQ(CountDocumentWindows(frame), 1);
    EXPECT_EQ(ReadWholeFile(path), saved);
    EXPECT_EQ(LastWritten(path), written);
    EXPECT_EQ(test::ListFolder(), files);
    test::TakeScreenshot(frame, "editor_close_cancelled");

    // Asked again, No closes the editor and leaves the file and its folder as they were.
    test::PressKeysOf({VK_MENU, VK_F4});
    question = run.WaitForWindowOfClass("#32770");
    ASSERT_TRUE(question) << "no question the second time";
    const HWND no = ::GetDlgItem(question, IDNO);
    ASSERT_TRUE(no);
    test::ClickAt(test::MiddleOf(no));
    EXPECT_EQ(run.WaitForExitCode(), 0U);
    EXPECT_EQ(ReadWholeFile(path), saved);
    EXPECT_EQ(LastWritten(path), written) << "not even written again with the same bytes";
    EXPECT_EQ(test::ListFolder(), files);
}

}  // namespace
}  // namespace ledgrove
