// The references through which the object model walks bars and their items, whichever of a bar window, a menu and a
// bar definition of the command table they name: counts, items by position, by caption and by command, the kinds of
// items, and an item whose menu entry has gone.
#include <gtest/gtest.h>

#include "core/editing/commands/command_ids.h"
#include "platform/base/system/handles.h"
#include "platform/controls/bars/bar_window.h"
#include "support/windows.h"
#include "ui/bars/command_bar_refs.h"
#include "ui/bars/command_bars.h"
#include "ui/common/command_table.h"

namespace ledgrove {
namespace {

constexpr UINT kStandardBarId = 1066;

/// A top-level window with the frame's built-in bars up as at a first start, whose saved state is this test's alone.
class RefsFrame {
public:
    RefsFrame()
        : m_window((test::UseOwnDesktop(), MakeWindow())), bars(m_window.get(), "Software\\LedgroveTest\\Refs") {
        // The shown bars make their items as they come up.
        bars.RestoreBarState();
    }

    CBarWnd& StandardBar() { return *bars.FindByID(kStandardBarId); }

private:
    static HWND MakeWindow() {
        return ::CreateWindowExA(0, "Static", "Refs", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                                 nullptr, ::GetModuleHandleA(nullptr), nullptr);
    }

    UniqueHandle<HWND, DestroyWindow> m_window;

public:
    CFrameCommandBars bars;
};

/// A menu of a command, a separator, a pop-up of one command, an item whose text has an accelerator mark and one
/// whose text holds a doubled one.
UniqueHandle<HMENU, DestroyMenu> MakeMenu() {
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING, cmd::kOpen, "&Open");
    ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuA(popup, MF_STRING, cmd::kSave, "&Save");
    ::AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), "&More");
    ::AppendMenuA(menu, MF_STRING, cmd::kCut, "Cu&t");
    ::AppendMenuA(menu, MF_STRING, cmd::kCopy, "&&Copy");
    return UniqueHandle<HMENU, DestroyMenu>{menu};
}

TEST(CommandBarRefs, ABarWindowsItemsAreFoundByPlaceCommandAndTipAndKeepTheirCaptionsAsTheyAre) {
    RefsFrame frame;
    CBarWnd& bar = frame.StandardBar();
    const CBarRef ref{{}, bar};
    EXPECT_EQ(ref.GetKind(), CBarRef::Kind::BarWindow);
    EXPECT_TRUE(ref.IsAlive());
    ASSERT_EQ(ref.GetCount(), bar.GetItemCount());
    ASSERT_GT(ref.GetCount(), 2);
    EXPECT_EQ(ref.GetControl(ref.GetCount()), nullptr);
    EXPECT_EQ(ref.GetControl(-1), nullptr);
    for (int index = 0; index < ref.GetCount(); ++index) {
        const std::unique_ptr<CBarControlRef> control = ref.GetControl(index);
        ASSERT_TRUE(control);
        EXPECT_EQ(control->GetKind(), CBarControlRef::Kind::BarItem);
        EXPECT_EQ(control->GetId(), bar.GetItem(index).GetCommandId());
        // The model's kinds: 1 for a button, 2 for a separator, 3 for a control and so on.
        if (bar.GetItem(index).IsSeparator()) {
            EXPECT_EQ(control->GetType(), 2) << index;
        } else if (bar.GetItem(index).GetKind() == BarItemKind::Button) {
            EXPECT_EQ(control->GetType(), 1) << index;
        }
        EXPECT_EQ(control->GetIndex(), index);
    }

    const std::optional<int> savePlace = bar.FindByCommandID(cmd::kSave);
    ASSERT_TRUE(savePlace);
    const std::unique_ptr<CBarControlRef> save = ref.FindControlById(cmd::kSave);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->GetIndex(), savePlace);
    const std::string tip = save->GetTooltip();
    EXPECT_EQ(tip, "Save");
    EXPECT_EQ(ref.FindControlByCaption(tip)->GetId(), cmd::kSave);
    EXPECT_EQ(ref.FindControlByCaption("save"), nullptr) << "captions match exactly";
    EXPECT_EQ(ref.FindControlById(cmd::kAbout), nullptr);
    // The caption is the command's own prompt; a bar item's is not set through its reference.
    EXPECT_EQ(save->GetCaption(), LoadCommandTexts(cmd::kSave).prompt);
    save->SetCaption("Keep");
    EXPECT_EQ(save->GetTooltip(), tip);
    EXPECT_EQ(save->CreateBarItem()->GetCommandId(), cmd::kSave);
    EXPECT_EQ(save->GetHandlerCommand(), nullptr) << "a built-in command is no handler command";
    const std::unique_ptr<CBarControlRef> copy = save->Clone();
    EXPECT_EQ(copy->GetId(), cmd::kSave);
    EXPECT_EQ(copy->GetBar(), &bar);
}

TEST(CommandBarRefs, AMenusItemsAreFoundByTextWithoutTheFirstMarkAndByCommandInItsPopUps) {
    const UniqueHandle<HMENU, DestroyMenu> menu = MakeMenu();
    const CBarRef ref{{}, menu.get()};
    EXPECT_EQ(ref.GetKind(), CBarRef::Kind::Menu);
    ASSERT_EQ(ref.GetCount(), 5);
    EXPECT_EQ(ref.GetControl(5), nullptr);
    // A command 1, a separator 2, a pop-up 0.
    EXPECT_EQ(ref.GetControl(0)->GetType(), 1);
    EXPECT_EQ(ref.GetControl(1)->GetType(), 2);
    EXPECT_EQ(ref.GetControl(2)->GetType(), 0);
    EXPECT_EQ(ref.GetControl(2)->GetSubMenu(), ::GetSubMenu(menu.get(), 2));
    EXPECT_EQ(ref.GetControl(0)->GetTooltip(), "&Open");

    struct Case {
        const char* text;
        std::optional<CommandId> found;
    };
    for (const Case& each : {Case{"Open", cmd::kOpen}, Case{"Cut", cmd::kCut}, Case{"&Copy", cmd::kCopy},
                             Case{"Copy", std::nullopt}, Case{"cut", std::nullopt}, Case{"Save", std::nullopt}}) {
        const std::unique_ptr<CBarControlRef> control = ref.FindControlByCaption(each.text);
        EXPECT_EQ(control ? std::optional{control->GetId()} : std::nullopt, each.found) << each.text;
    }
    // By command, the pop-up's items too.
    const std::unique_ptr<CBarControlRef> save = ref.FindControlById(cmd::kSave);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->GetMenu(), ::GetSubMenu(menu.get(), 2));
    EXPECT_EQ(save->GetIndex(), 0);

    // A menu item's caption is set through its reference; it follows its entry when others go before it.
    const std::unique_ptr<CBarControlRef> cut = ref.FindControlById(cmd::kCut);
    cut->SetCaption("C&lip");
    ::DeleteMenu(menu.get(), 0, MF_BYPOSITION);
    EXPECT_EQ(cut->GetIndex(), 2);
    EXPECT_EQ(cut->GetTooltip(), "C&lip");
    EXPECT_EQ(ref.FindControlByCaption("Clip")->GetId(), cmd::kCut);

    // Once its entry has gone, the item is a button without a command or a text.
    ::DeleteMenu(menu.get(), static_cast<UINT>(*cut->GetIndex()), MF_BYPOSITION);
    EXPECT_EQ(cut->GetIndex(), std::nullopt);
    EXPECT_EQ(cut->GetType(), 1);
    EXPECT_EQ(cut->GetId(), 0u);
    EXPECT_EQ(cut->GetTooltip(), "");
    EXPECT_EQ(cut->CreateBarItem(), nullptr);
    EXPECT_TRUE(cut->IsAlive()) << "its menu is still there";
}

TEST(CommandBarRefs, ADefinitionsEntriesAreItsCommandsInOrder) {
    RefsFrame frame;
    const auto& definitions = CCommandTable::Get().GetDefaultBars();
    ASSERT_FALSE(definitions.empty());
    CBarDef& definition = *definitions.front();
    const CBarRef ref{{}, definition};
    EXPECT_EQ(ref.GetKind(), CBarRef::Kind::Definition);
    EXPECT_TRUE(ref.IsAlive());
    ASSERT_EQ(ref.GetCount(), definition.GetItemCount());
    ASSERT_GT(ref.GetCount(), 0);
    CommandId first = 0;
    for (int index = 0; index < ref.GetCount(); ++index) {
        const std::unique_ptr<CBarControlRef> control = ref.GetControl(index);
        EXPECT_EQ(control->GetKind(), CBarControlRef::Kind::Definition);
        EXPECT_EQ(control->GetId(), definition.GetItemId(index));
        if (definition.GetItemId(index) == 0) {
            EXPECT_EQ(control->GetType(), 2) << index;
        }
        if (!first && definition.GetItemId(index))
            first = definition.GetItemId(index);
    }
    ASSERT_NE(first, 0u);
    const std::unique_ptr<CBarControlRef> found = ref.FindControlById(first);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->CreateBarItem()->GetCommandId(), first);
    EXPECT_EQ(ref.FindControlByCaption(found->GetTooltip())->GetId(), first);
    EXPECT_EQ(ref.FindControlById(4242), nullptr) << "no command has the id";
}

}  // namespace
}  // namespace ledgrove
