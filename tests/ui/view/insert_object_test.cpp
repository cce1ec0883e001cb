// Inserting OLE objects from the view: of a class, through the Insert Object dialog, and with Paste Special.
#include "view_fixture.h"

#include "core/model/embedded/ole_object.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/undo_manager.h"
#include "platform/graphics/drawing/draw_info.h"
#include "resources/view_ids.h"
#include "support/core/recording_ports.h"
#include "support/core/test_server.h"
#include "support/dialog_driver.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

using InsertObject = ViewTest;

TEST_F(InsertObject, AnObjectOfAClassTakesItsOwnSizeInTheMiddleOfTheWindowAndIsSelected) {
    const ScopedComClass server = Swatch::Register();
    CChart& chart = *view->GetChart();
    const int before = chart.GetObjectCount();
    ASSERT_TRUE(view->InsertObjectOfClass(Swatch::kClass));
    EXPECT_EQ(chart.GetObjectCount(), before + 1);
    ASSERT_EQ(chart.GetSelection().GetCount(), 1);
    auto* object = dynamic_cast<COleObject*>(chart.GetSelection().GetObjects().GetAt(0));
    ASSERT_NE(object, nullptr);
    const Size own = CDrawInfo::HIMETRICtoLP(Size{2540, 1270});
    EXPECT_EQ(object->GetBounds().Width(), own.cx);
    EXPECT_EQ(object->GetBounds().Height(), own.cy);
    EXPECT_EQ(object->GetBounds().Center(), view->GetInsertRect(own).Center());
}

TEST_F(InsertObject, AClassThatCannotBeMadeInsertsNothingAndSaysSo) {
    const ScriptedUser user;
    CChart& chart = *view->GetChart();
    const int before = chart.GetObjectCount();
    EXPECT_FALSE(view->InsertObjectOfClass(CLSID{0x51A7C4A0, 7, 99, {0, 0, 0, 0, 0, 0, 0, 99}}));
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].id, static_cast<ResourceId>(IDS_INSERT_OBJECT_FAILED));
    EXPECT_EQ(chart.GetObjectCount(), before);
}

TEST_F(InsertObject, CancellingTheDialogsChangesNothing) {
    CChart& chart = *view->GetChart();
    const int before = chart.GetObjectCount();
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

    const test::ClipboardLock clipboard;
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    const std::string text = "Ship the order";
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(::GlobalLock(block), text.c_str(), text.size() + 1);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_TEXT, block);
    ::CloseClipboard();
    EXPECT_TRUE(view->QueryCommand(view_commands::kPasteSpecial).IsEnabled());
    driver.Expect(0, [](test::DialogAtHand& dialog) {
        test::TakeScreenshot(dialog.GetHwnd(), "paste-special");
        dialog.Press(IDCANCEL);
    });
    EXPECT_TRUE(view->ExecuteCommand(view_commands::kPasteSpecial));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(chart.GetObjectCount(), before);
}

}  // namespace
}  // namespace ledgrove
