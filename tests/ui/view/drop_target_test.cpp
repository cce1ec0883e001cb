// Dropping on a view: the focus rectangle and effects of a drag, text pasted where it is released, a document of
// this program opened, and a protected chart that refuses.
#include "view_fixture.h"

#include "core/editing/transfer/formats/clip_formats.h"
#include "core/model/objects/object_iterator.h"
#include "core/ports/view_port.h"
#include "platform/base/com/data_source.h"
#include "support/core/chart_test.h"
#include "ui/view/drop_target.h"

namespace ledgrove {
namespace {

class DropTarget : public ViewTest {
protected:
    DropTarget() { view->SetOrigin({0, 0}); }

    POINTL Screen(Point client) const {
        POINT point = ToWin32(client);
        ::ClientToScreen(view->GetSafeHwnd(), &point);
        return {point.x, point.y};
    }
    static Ref<DataSource> Text(const std::string& text) {
        auto data = MakeRef<DataSource>();
        data->CacheData(CF_TEXT, Bytes(text.begin(), text.end() + 1));
        return data;
    }

    Ref<CViewDropTarget> target = MakeRef<CViewDropTarget>(*view);
};

TEST_F(DropTarget, TheKeysChooseTheEffectAndOnlyAFocusRectangleLinks) {
    EXPECT_EQ(CViewDropTarget::EffectOfKeys(0, true), DWORD{DROPEFFECT_MOVE});
    EXPECT_EQ(CViewDropTarget::EffectOfKeys(MK_CONTROL, true), DWORD{DROPEFFECT_COPY});
    EXPECT_EQ(CViewDropTarget::EffectOfKeys(MK_CONTROL | MK_SHIFT, true), DWORD{DROPEFFECT_LINK});
    EXPECT_EQ(CViewDropTarget::EffectOfKeys(MK_CONTROL | MK_SHIFT, false), DWORD{DROPEFFECT_COPY});
}

TEST_F(DropTarget, DataWithoutADescriptorDragsThirtyUnitsHeldInTheMiddle) {
    const auto data = Text("Dropped");
    const DropExtent extent = GetDescriptorExtent(*data);
    EXPECT_FALSE(extent.fromDescriptor);
    EXPECT_EQ(extent.size, (Size{30, 30}));
    EXPECT_EQ(extent.offset, (Point{15, 15}));
    EXPECT_TRUE(IsObjectDropData(*data)) << "text becomes an object at once";
}

TEST_F(DropTarget, DroppedTextBecomesAShapeWhereItIsReleased) {
    CChart& chart = *view->GetChart();
    const std::size_t before = chart.GetObjectCount();
    const auto data = Text("Dropped text");
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    const Point at{200, 150};
    ASSERT_EQ(target->DragEnter(data.Get(), 0, Screen(at), &effect), S_OK);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_MOVE});
    EXPECT_NE(target->GetShownEffect(), DWORD{DROPEFFECT_NONE}) << "a rectangle follows the pointer";
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragOver(MK_CONTROL, Screen(at + Point{10, 10}), &effect);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_COPY});
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->Drop(data.Get(), 0, Screen(at), &effect), S_OK);
    EXPECT_NE(effect, DWORD{DROPEFFECT_NONE});
    EXPECT_GT(chart.GetObjectCount(), before);
    EXPECT_EQ(target->GetShownEffect(), DWORD{DROPEFFECT_NONE});
}

TEST_F(DropTarget, ARectangleWhollyOutsideTheViewIsNotDrawnAndRefused) {
    const auto data = Text("Far");
    DWORD effect = DROPEFFECT_MOVE;
    target->DragEnter(data.Get(), 0, Screen({-500, -500}), &effect);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_NONE});
    EXPECT_EQ(target->GetShownEffect(), DWORD{DROPEFFECT_NONE});
    effect = DROPEFFECT_MOVE;
    target->DragOver(0, Screen({100, 100}), &effect);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_MOVE}) << "moving it back draws it again";
    target->DragLeave();
    EXPECT_EQ(target->GetShownEffect(), DWORD{DROPEFFECT_NONE});
}

TEST_F(DropTarget, ARectangleComesBackWhenThePointerReturnsToWhereItWasLastShown) {
    const auto data = Text("Back");
    DWORD effect = DROPEFFECT_MOVE;
    target->DragEnter(data.Get(), 0, Screen({100, 100}), &effect);
    ASSERT_NE(target->GetShownEffect(), DWORD{DROPEFFECT_NONE});
    effect = DROPEFFECT_MOVE;
    target->DragOver(0, Screen({-500, -500}), &effect);
    EXPECT_EQ(target->GetShownEffect(), DWORD{DROPEFFECT_NONE});
    effect = DROPEFFECT_MOVE;
    target->DragOver(0, Screen({100, 100}), &effect);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_MOVE});
    EXPECT_EQ(target->GetShownEffect(), DWORD{DROPEFFECT_MOVE}) << "the rectangle is drawn again at the same place";
    target->DragLeave();
}

TEST_F(DropTarget, AProtectedChartRefusesEveryDrop) {
    CChart& chart = *view->GetChart();
    document.SetProtectionPassword("");
    ASSERT_TRUE(chart.IsProtected());
    const std::size_t before = chart.GetObjectCount();
    const auto data = Text("Refused");
    DWORD effect = DROPEFFECT_MOVE;
    target->DragEnter(data.Get(), 0, Screen({100, 100}), &effect);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_NONE});
    effect = DROPEFFECT_MOVE;
    target->Drop(data.Get(), 0, Screen({100, 100}), &effect);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_NONE});
    EXPECT_EQ(chart.GetObjectCount(), before);
}

TEST_F(DropTarget, ADroppedDocumentOfThisProgramIsOpened) {
    struct OpeningPort final : DiagramViewPort {
        HWND GetMainWindow() override { return mainWindow; }
        bool OpenDocumentFile(std::string_view path) override {
            opened = path;
            return true;
        }
        HWND mainWindow = nullptr;
        std::string opened;
    } opening;
    opening.mainWindow = frame.GetSafeHwnd();
    const ScopedPort<ViewPort> installed{opening};
    const std::string path = "C:\\charts\\order process.gro";
    auto data = MakeRef<DataSource>();
    data->CacheData(SystemClipFormats::Get().fileName, Bytes(path.begin(), path.end() + 1));
    DWORD effect = DROPEFFECT_COPY;
    target->DragEnter(data.Get(), 0, Screen({100, 100}), &effect);
    effect = DROPEFFECT_COPY;
    target->Drop(data.Get(), 0, Screen({100, 100}), &effect);
    EXPECT_EQ(opening.opened, path);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_COPY});
}

}  // namespace
}  // namespace ledgrove
