// Inserting OLE objects from the view: of a class, through the Insert Object dialog, and with Paste Special.
#include "view_fixture.h"

#include "core/document/vba_helper.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/document_ids.h"
#include "resources/view_ids.h"
#include "support/core/chart_test.h"
#include "support/core/document_fixture.h"
#include "support/core/recording_ports.h"
#include "support/core/test_server.h"
#include "support/dialog_driver.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>
#include <oledlg.h>

namespace ledgrove {
namespace {

/// The dialog's first control of the class whose text, without its mnemonic, is `text` in any case; with no text, the
/// first of the class.
HWND ChildOf(const test::DialogAtHand& dialog, const char* windowClass, std::string_view text) {
    // The walk covers the dialog's direct children in z-order, so the first match is the one
    // nearest the top of that order. Nothing found gives null, which callers have to check.
    for (HWND child = ::GetWindow(dialog.GetHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char found[64]{};
        ::GetClassNameA(child, found, sizeof found);
        // Window class names do not depend on case in Windows, so they are compared that way.
        if (!EqualsNoCase(found, windowClass))
            continue;
        char caption[128]{};
        ::GetWindowTextA(child, caption, sizeof caption);
        std::string plain{caption};
        // The ampersand that marks the shortcut letter is part of the window text: "Create from
        // &File" has to match "Create from File".
        std::erase(plain, '&');
        if (text.empty() || EqualsNoCase(plain, text))
            return child;
    }
    return nullptr;
}

class InsertObject : public ViewTest {
protected:
    bool IsDesignMode() const { return document.GetVbaHelper().IsDesignMode(); }
};

TEST_F(InsertObject, AnObjectOfAClassTakesItsOwnSizeInTheMiddleOfTheWindowAndIsSelectedInDesignMode) {
    // The registration lasts as long as this object, so it must be in place before the insertion
    // asks COM for the class.
    const ScopedComClass server = Swatch::Register();
    CChart& chart = *view->GetChart();
    const int before = chart.GetObjectCount();
    // Design mode has to be off beforehand, or finding it on later would not show that the
    // insertion switched it.
    ASSERT_FALSE(IsDesignMode());
    ASSERT_TRUE(view->InsertObjectOfClass(Swatch::kClass));
    EXPECT_TRUE(IsDesignMode()) << "what was put in is set up before it runs";
    EXPECT_EQ(chart.GetObjectCount(), before + 1);
    ASSERT_EQ(chart.GetSelection().GetCount(), 1);
    auto* object = dynamic_cast<COleObject*>(chart.GetSelection().GetObjects().GetAt(0));
    ASSERT_NE(object, nullptr);
    // HIMETRIC counts hundredths of a millimetre, so 2540 by 1270 is one inch by half an inch,
    // converted here to the chart's logical units.
    const Size own = CDrawInfo::HIMETRICtoLP(Size{2540, 1270});
    EXPECT_EQ(object->GetBounds().Width(), own.cx);
    EXPECT_EQ(object->GetBounds().Height(), own.cy);
    // The expected rectangle is computed by the view for the same size. Comparing the centres
    // checks the place apart from the width and height tested above.
    EXPECT_EQ(object->GetBounds().Center(), view->GetInsertRect(own).Center());
}

TEST_F(InsertObject, AClassThatCannotBeMadeInsertsNothingAndSaysSo) {
    // The scripted user collects the messages, so the failure can be checked by its resource id
    // and the test does not wait for someone to press a button.
    const ScriptedUser user;
    CChart& chart = *view->GetChart();
    const int before = chart.GetObjectCount();
    // This class id is not registered by the test, so creating the object is expected to fail,
    // leaving the chart and design mode as they were.
    EXPECT_FALSE(view->InsertObjectOfClass(CLSID{0x51A7C4A0, 7, 99, {0, 0, 0, 0, 0, 0, 0, 99}}));
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].id, static_cast<ResourceId>(IDS_INSERT_OBJECT_FAILED));
    EXPECT_EQ(chart.GetObjectCount(), before);
    EXPECT_FALSE(IsDesignMode());
}

TEST_F(InsertObject, AFileChosenInTheDialogGoesInInDesignModeAndADocumentOfThisProgramDoesNot) {
    const ScopedComClass files = SwatchFile::Register();
    const ScopedComClass server = Swatch::Register();
    const std::string swatch = test::TempPath("blue.swatch");
    SwatchFile::Write(swatch, RGB(0, 0, 200));
    const std::string own = SaveCopy(document, "own.gro");
    struct Case {
        // The case refers to the path strings declared above without copying them, so they must
        // outlive the loop.
        const std::string& file;
        bool inserted;
    };
    // The refused file comes first on purpose: once the accepted one has switched design mode on,
    // a check that it is still off could no longer succeed.
    for (const Case& chosen : {Case{own, false}, Case{swatch, true}}) {
        SCOPED_TRACE(chosen.file);
        const ScriptedUser user;
        CChart& chart = *view->GetChart();
        const int before = chart.GetObjectCount();
        test::DialogDriver driver;
        // The answer is queued before the command runs, because a modal dialog holds
        // ExecuteCommand until it is closed.
        driver.Expect(0, [&](test::DialogAtHand& dialog) {
            // The system's dialog numbers its controls as it likes: they are found as a person finds them.
            const HWND fromFile = ChildOf(dialog, "Button", "Create from File");
            const HWND name = ChildOf(dialog, "Edit", {});
            ASSERT_TRUE(fromFile && name);
            ::SendMessageA(fromFile, BM_CLICK, 0, 0);
            ::SetWindowTextA(name, chosen.file.c_str());
            test::TakeScreenshot(dialog.GetHwnd(), "insert-object-from-file");
            dialog.Press(IDOK);
        });
        // The command counts as handled in both cases. Whether the file was refused shows in the
        // object count, the design mode and the one message.
        EXPECT_TRUE(view->ExecuteCommand(view_commands::kInsertOleObject));
        EXPECT_TRUE(driver.AllAnswered());
        EXPECT_EQ(chart.GetObjectCount(), before + (chosen.inserted ? 1 : 0));
        EXPECT_EQ(IsDesignMode(), chosen.inserted);
        EXPECT_EQ(user.messages.size(), chosen.inserted ? 0u : 1u);
        if (chosen.inserted) {
            const std::vector<CDiagramObject*> embedded = ObjectsOf(chart, ObjectType::OleObject);
            // An empty list gives null here, so a missing object fails the assertion below and
            // back() is not called on an empty vector.
            const auto* object = embedded.empty() ? nullptr : dynamic_cast<const COleObject*>(embedded.back());
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(Swatch::Of(*object).color, RGB(0, 0, 200)) << "the file's content, not a new object";
        }
    }
}

TEST_F(InsertObject, CancellingTheDialogsChangesNothing) {
    CChart& chart = *view->GetChart();
    const int before = chart.GetObjectCount();
    // The earlier state is remembered because the fixture may already have left something to undo.
    // Cancelling must not change the answer either way.
    const bool couldUndo = document.GetUndoManager().CanUndo();
    test::DialogDriver driver;
    driver.Expect(0, [](test::DialogAtHand& dialog) {
        test::TakeScreenshot(dialog.GetHwnd(), "insert-object");
        dialog.Press(IDCANCEL);
    });
    EXPECT_TRUE(view->ExecuteCommand(view_commands::kInsertOleObject));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(chart.GetObjectCount(), before);
    EXPECT_EQ(document.GetUndoManager().CanUndo(), couldUndo) << "no empty step";
    EXPECT_FALSE(IsDesignMode());

    // The clipboard is shared by all processes of the session, so the lock is taken before it is
    // emptied and filled.
    const test::ClipboardLock clipboard;
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    const std::string text = "Ship the order";
    // The extra byte holds the terminating null that CF_TEXT requires. Once SetClipboardData has
    // accepted the block it belongs to the system, so the test does not free it.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(::GlobalLock(block), text.c_str(), text.size() + 1);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_TEXT, block);
    ::CloseClipboard();
    // Paste Special is available here because the clipboard holds text; without something to paste
    // there would be no dialog to cancel.
    EXPECT_TRUE(view->QueryCommand(view_commands::kPasteSpecial).IsEnabled());
    driver.Expect(0, [](test::DialogAtHand& dialog) {
        test::TakeScreenshot(dialog.GetHwnd(), "paste-special");
        dialog.Press(IDCANCEL);
    });
    EXPECT_TRUE(view->ExecuteCommand(view_commands::kPasteSpecial));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(chart.GetObjectCount(), before);
    EXPECT_FALSE(IsDesignMode());
}

TEST_F(InsertObject, PasteSpecialNamesTheEditorsOwnCopyAndPastesItsPicture) {
    const test::ClipboardLock clipboard;
    CChart& chart = *view->GetChart();
    // The path gives the document a name, and the dialog's source line is expected to show its
    // file part, "Orders.gro".
    document.SetPathName("C:\\maps\\Orders.gro", false);
    CShape& shape = AddShape(chart, {1440, 1440, 4320, 2880}, "Seen");
    chart.GetSelection().SelectOnly(shape);
    ASSERT_TRUE(chart.ExecuteCommand(cmd::kCopy));
    // Counted after the shape was added and copied, so the difference at the end is the pasted
    // picture alone.
    const int before = chart.GetObjectCount();

    // These are filled while the dialog is open and checked after it has closed, when its controls
    // can no longer be asked.
    std::vector<std::string> listed;
    std::string source;
    std::string result;
    test::DialogDriver driver;
    driver.Expect(0, [&](test::DialogAtHand& dialog) {
        const HWND list = dialog.GetItem(IDC_PS_DISPLAYLIST);
        const auto count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
        int picture = -1;
        for (int index = 0; index < count; ++index) {
            // LB_GETTEXTLEN leaves out the terminating null, while LB_GETTEXT writes it. It lands
            // on the null that a std::string keeps just past its characters.
            std::string entry(static_cast<std::size_t>(::SendMessageA(list, LB_GETTEXTLEN, index, 0)), '\0');
            ::SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(entry.data()));
            if (entry == "Picture (Enhanced Metafile)")
                picture = index;
            // The entry is moved into the list last, since the comparison above still needs its
            // text.
            listed.push_back(std::move(entry));
        }
        source = dialog.GetItemText(IDC_PS_SOURCETEXT);
        ASSERT_GE(picture, 0) << testing::PrintToString(listed);
        // As a person picks it: a click on the entry.
        RECT item{};
        ::SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(picture), reinterpret_cast<LPARAM>(&item));
        // LB_GETITEMRECT answers in the list's own client coordinates, the same that its mouse
        // messages use, so the middle of the entry can be sent without conversion.
        const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        ::SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageA(list, WM_LBUTTONUP, 0, at);
        // The result line describes the chosen entry, so it is read after the click and before OK
        // closes the dialog.
        result = dialog.GetItemText(IDC_PS_RESULTTEXT);
        test::TakeScreenshot(dialog.GetHwnd(), "paste-special-own-copy");
        dialog.Press(IDOK);
    });
    EXPECT_TRUE(view->ExecuteCommand(view_commands::kPasteSpecial));
    EXPECT_TRUE(driver.AllAnswered());

    EXPECT_THAT(listed, testing::Contains(LoadResString(IDS_TYPE_CURRENT)));
    // A remaining "%s" would mean that a type name was shown without its placeholder filled in.
    EXPECT_THAT(listed, testing::Not(testing::Contains(testing::HasSubstr("%s"))));
    EXPECT_THAT(source, testing::HasSubstr("Orders.gro"));
    EXPECT_THAT(result, testing::HasSubstr("a picture"));
    ASSERT_EQ(chart.GetObjectCount(), before + 1) << "the picture was pasted";
    // The selection now holds the pasted object, and its metafile symbol shows that the picture
    // was inserted and not a copy of the original shape.
    EXPECT_EQ(chart.GetSelection().GetAt(0)->GetSymbol()->GetType(), SymbolType::Metafile);
    EXPECT_TRUE(IsDesignMode());
}

}  // namespace
}  // namespace ledgrove
