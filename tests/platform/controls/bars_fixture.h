// The command bars tests' frame: a host with an image of its own per command, a target that answers the updates, and
// a frame of the test's own whose client area the bars dock in.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include <commctrl.h>

#include <gtest/gtest.h>
#include "platform/base/system/registry.h"
#include "platform/controls/bars/bar_app.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/bar_window.h"
#include "platform/controls/bars/menu_popup.h"
#include "platform/controls/painting.h"
#include "platform/framework/menu_item_images.h"
#include "platform/graphics/drawing/draw_info.h"

#include "support/windows.h"
#include "test_windows.h"

namespace ledgrove::test {

constexpr CommandId kSave = 57603;
constexpr CommandId kCut = 57635;
constexpr CommandId kCopy = 57634;
constexpr CommandId kPaste = 57637;
constexpr CommandId kGone = 4242;
constexpr const char* kBarsKey = "Software\\LedgroveTest\\CommandBars";

/// A host with an image per command: a square of a colour of its own.
class TestBarApp final : public CTBarApp {
public:
    TestBarApp() : m_images(ImageList_Create(16, 15, ILC_COLOR24 | ILC_MASK, 4, 4)) {
        const COLORREF colors[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200), RGB(200, 160, 0)};
        for (const COLORREF color : colors) {
            const WindowDC screen;
            const GdiBitmap bitmap{CreateCompatibleBitmap(screen, 16, 15)};
            {
                const MemoryDC painter;
                const ScopedSelect selected{painter, bitmap};
                SolidRect(painter, {0, 0, 16, 15}, RGB(192, 192, 192));
                SolidRect(painter, {2, 2, 14, 13}, color);
            }
            ImageList_AddMasked(m_images, bitmap, RGB(192, 192, 192));
        }
        SetCurrent(this);
    }
    ~TestBarApp() override { ImageList_Destroy(m_images); }

    std::optional<CommandImage> GetCommandImage(CommandId id) override {
        const int index = id == kSave ? 0 : id == kCut ? 1 : id == kCopy ? 2 : id == kPaste ? 3 : -1;
        if (index < 0)
            return std::nullopt;
        return CommandImage{m_images, index};
    }
    std::string GetCommandTip(CommandId id) override { return id == kSave ? "Save" : "Command " + std::to_string(id); }
    /// Copy has none, as a command that only a button shows.
    std::string GetCommandMenuText(CommandId id) override { return id == kCopy ? std::string{} : GetCommandTip(id); }
    std::string GetCommandDescription(CommandId id) override { return GetCommandTip(id); }
    void ShowBarsMenu(HWND window, Point screen) override {
        menuWindow = window;
        menuPoint = screen;
    }
    CBarItemRef CreateItem(CommandId id) override { return CreateBarBtn(id, 0); }
    std::string GetRegistrySection() override { return "CommandBars"; }
    std::string GetNewBarName(CBarWnd&) override { return "Custom 1"; }
    void WriteItemId(ByteSink& sink, CommandId id) override {
        sink.Write<std::uint8_t>(0);
        sink.Write<std::uint32_t>(id);
    }
    std::int32_t ReadItemId(ByteSource& source) override {
        if (source.Read<std::uint8_t>() != 0)
            return kNoCommand;
        const auto id = source.Read<std::uint32_t>();
        return id == kGone ? kNoCommand : static_cast<std::int32_t>(id);
    }

    HWND menuWindow = nullptr;
    Point menuPoint;

private:
    HIMAGELIST m_images;
};

/// Answers the updates: Paste is disabled, Cut checked, and Copy's item gets the value 7 in slot 0.
class TestTarget final : public CCmdTarget {
public:
    bool OnCmdMsg(const CommandMessage& message) override {
        CCmdUI* ui = message.GetUpdate();
        if (!ui)
            return false;
        if (ui->GetId() == kPaste)
            ui->Enable(false);
        if (ui->GetId() == kCut)
            ui->SetCheck(true);
        if (ui->GetId() == kCopy) {
            if (CBarItem* item = CBarWnd::GetCmdUIItem(*ui))
                item->SetValue(0, 7);
        }
        return ui->GetId() != kGone;
    }
};

/// A frame whose client area the bars dock in; it keeps the commands it receives and the room left for a view.
class BarFrame {
public:
    BarFrame() : parent({600, 400}), manager(parent.GetHwnd()) {
        manager.SetRegistryKey(kBarsKey);
        manager.SetLayoutHandler([this] { LayOut(); });
        parent.onNotify = nullptr;
        SetWindowSubclass(parent.GetHwnd(), Proc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    ~BarFrame() { RemoveWindowSubclass(parent.GetHwnd(), Proc, 1); }

    void LayOut() {
        RECT client{};
        GetClientRect(parent.GetHwnd(), &client);
        viewArea = manager.LayOut(FromWin32(client));
    }

    CBarWnd& MakeBar(UINT id, std::vector<CommandId> items, DockSide side = DockSide::Top) {
        CBarWnd& bar = manager.CreateBar(id);
        bar.SetName("Bar " + std::to_string(id), false);
        bar.SetDockingSide(side);
        bar.SetStaticItems(std::move(items));
        bar.Reset();
        bar.Show(true);
        return bar;
    }

    static LRESULT CALLBACK Proc(HWND window, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
        if (id == WM_COMMAND && lParam == 0)
            reinterpret_cast<BarFrame*>(data)->commands.push_back(LOWORD(wParam));
        return DefSubclassProc(window, id, wParam, lParam);
    }

    Point ClientToScreenPoint(HWND window, Point client) const {
        POINT point{client.x, client.y};
        ClientToScreen(window, &point);
        return {point.x, point.y};
    }

    /// Drags a bar by its gripper to a point of the frame's client area.
    void DragGripper(CBarWnd& bar, Point frameClient) {
        const HWND window = bar.GetHwnd();
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 6));
        POINT target{frameClient.x, frameClient.y};
        MapWindowPoints(parent.GetHwnd(), window, &target, 1);
        SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x, target.y));
        SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(target.x, target.y));
    }

    TestBarApp app;
    NotifiedParent parent;
    CBarMgr manager;
    std::vector<CommandId> commands;
    Rect viewArea;
};

class CommandBars : public testing::Test {
protected:
    std::unique_ptr<BarFrame> made{(UseOwnDesktop(), std::make_unique<BarFrame>())};
    BarFrame& frame = *made;
};

/// The rectangle that holds the pixels of a colour in a drawing, or an empty one.
inline Rect FindColor(HDC dc, const Rect& area, COLORREF color) {
    Rect found;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (GetPixel(dc, x, y) == color)
                found = found.IsEmpty() ? Rect{x, y, x + 1, y + 1}
                                        : Rect{std::min(found.left, x), std::min(found.top, y),
                                               std::max(found.right, x + 1), std::max(found.bottom, y + 1)};
        }
    }
    return found;
}

}  // namespace ledgrove::test
