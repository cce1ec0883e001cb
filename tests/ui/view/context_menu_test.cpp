// The context menu: the menu of the object under the pointer, its link entries, and the click that opens it.
#include "view_fixture.h"

#include <gmock/gmock.h>

#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/editing/tracking/sheet_snap.h"
#include "core/lines/line.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/embedded/snap_sheet.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"
#include "platform/framework/menu_item_images.h"
#include "support/core/chart_test.h"
#include "support/core/event_log.h"
#include "support/core/marker_classes.h"
#include "support/core/test_server.h"
#include "support/windows.h"
#include "ui/bars/command_bars.h"
#include "ui/common/context_menus.h"
#include "ui/view/context_menu.h"

namespace ledgrove {
namespace {

using ContextMenu = ViewTest;

/// Closes the menu that opens next, and keeps its items' texts.
class MenuCloser {
public:
    // The hook procedure is a plain static function that gets no context, so it finds the living
    // closer through the two static pointers. They are set before the hook goes in, so that its
    // first message already finds the lists. A second closer alive at the same time would take the
    // pointers over and null them at its end.
    MenuCloser() {
        s_items = &m_items;
        s_imageless = &m_imageless;
        // With a null module and this thread's id, the hook sees just the messages sent to windows
        // of the test's own thread, before their window procedures do.
        m_hook = ::SetWindowsHookExA(WH_CALLWNDPROC, &MenuCloser::OnMessage, nullptr, ::GetCurrentThreadId());
    }
    // The hook goes first, then the pointers are cleared; left set, they would point into the
    // lists of a destroyed closer.
    ~MenuCloser() {
        ::UnhookWindowsHookEx(m_hook);
        s_items = nullptr;
        s_imageless = nullptr;
    }
    // Separators are kept as empty texts, so an item's index here is its position in the menu. A
    // closer that outlives several menus gathers their items one after another.
    const std::vector<std::string>& GetItems() const { return m_items; }
    /// The items shown without an image, not even a clear one: the menu lines their texts up with the others' and,
    /// under some systems, cuts a long one off by the images' width.
    const std::vector<std::string>& GetItemsWithoutImage() const { return m_imageless; }

private:
    // Runs while the call that opened the menu is still waiting on it: WM_INITMENUPOPUP comes when
    // the menu is filled but not yet shown. The entries are read first, then EndMenu ends the menu
    // so that the waiting call returns. Without that, the test would wait for a person.
    static LRESULT CALLBACK OnMessage(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message->message == WM_INITMENUPOPUP && s_items) {
            const auto menu = reinterpret_cast<HMENU>(message->wParam);
            for (int index = 0; index < ::GetMenuItemCount(menu); ++index) {
                const std::string text = test::MenuEntryText(menu, index);
                s_items->push_back(text);
                // A separator has no image by nature. Counting it would make the list of imageless
                // items non-empty for a menu with a separator in it.
                const bool separator = (::GetMenuState(menu, static_cast<UINT>(index), MF_BYPOSITION) & MF_SEPARATOR);
                if (!separator && !GetMenuItemImage(menu, index))
                    s_imageless->push_back(text);
            }
            ::EndMenu();
        }
        // Passed on whatever the code was, since other hooks of the thread may follow and a
        // negative code must go straight to them.
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // Null while no closer lives. Both pointers are set and cleared together, so the hook
    // procedure tests just this one.
    static inline std::vector<std::string>* s_items = nullptr;
    static inline std::vector<std::string>* s_imageless = nullptr;
    std::vector<std::string> m_items;
    std::vector<std::string> m_imageless;
    HHOOK m_hook;
};

// No object under the pointer is passed as null, which chooses the page's own menu.
TEST(ContextMenuChoice, TheFirstKindOfTheObjectChoosesItsMenu) {
    EXPECT_EQ(ContextMenuIdFor(nullptr), context_menu::kViewBackground);
}

// Relies on the fixture's chart holding at least one shape, one line and one legend: front() of an
// empty list has no defined result.
TEST_F(ContextMenu, EachKindOfObjectHasItsMenu) {
    CChart& chart = *view->GetChart();
    EXPECT_EQ(ContextMenuIdFor(ObjectsOf(chart, ObjectType::Shape).front()), context_menu::kViewShape);
    EXPECT_EQ(ContextMenuIdFor(ObjectsOf(chart, ObjectType::Line).front()), context_menu::kViewLine);
    EXPECT_EQ(ContextMenuIdFor(ObjectsOf(chart, ObjectType::Legend).front()), context_menu::kViewLegend);
}

// The shape spans 1 to 2 inches both ways, so its centre, the point asked for, is at 1.5 inches.
// Its two links must end the menu in the order in which they were added.
TEST_F(ContextMenu, TheMenuAtAPointIsTheObjectsWithAnEntryForEachLink) {
    CChart& chart = *view->GetChart();
    CShape& shape = AddShape(chart, Rect::FromSize({kUnitsPerInch, kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch}));
    for (const char* name : {"First", "Second"}) {
        auto link = std::make_unique<CLink>();
        link->SetChartName(chart.GetName());
        link->SetName(name);
        shape.GetLinks()->Add(std::move(link));
    }
    view->SetOrigin({0, 0});
    // Must exist before ShowContextMenu, which returns only once the menu is closed.
    MenuCloser closer;
    view->ShowContextMenu(shape.GetBounds().Center(), false);
    // Stops the test here if there are fewer than two commands, as the next lines index the first
    // two.
    ASSERT_GE(CurrentLinkCommands().size(), 2u);
    EXPECT_EQ(CurrentLinkCommands()[0]->GetCaption(), "First");
    EXPECT_EQ(CurrentLinkCommands()[1]->GetCaption(), "Second");
    EXPECT_EQ(view->GetLastContextMenu(), context_menu::kViewShape);
    // A reference into the closer's list, which the second menu below lengthens; so the first
    // menu's items are checked before that one opens.
    const auto& items = closer.GetItems();
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[items.size() - 2], "First");
    EXPECT_EQ(items.back(), "Second");

    // Fifty inches up and to the left of the origin lies no object, so this is the page's menu.
    view->ShowContextMenu(Point{-50 * kUnitsPerInch, -50 * kUnitsPerInch}, false);
    EXPECT_TRUE(CurrentLinkCommands().empty()) << "the next menu frees the previous one's link commands";
    EXPECT_EQ(view->GetLastContextMenu(), context_menu::kViewBackground);
}

TEST_F(ContextMenu, AnEmbeddedObjectOffersItsVerbsByTheirNames) {
    CChart& chart = *view->GetChart();
    const ScopedComClass swatches = Swatch::Register();
    const COleObject& object =
        AddSwatch(chart, Rect::FromSize({kUnitsPerInch, kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch}));
    view->SetOrigin({0, 0});
    // Each call has a closer of its own, so its list starts empty and the hook is gone when the
    // lambda returns.
    const auto itemsAfterPaste = [&] {
        MenuCloser closer;
        view->ShowContextMenu(object.GetBounds().Center(), false);
        std::vector<std::string> items = closer.GetItems();
        // Drops what stands up to and including the first separator: of "A", "B", "", "&Edit" just
        // "&Edit" is left. The menu must therefore hold a separator.
        items.erase(items.begin(), std::ranges::find(items, "") + 1);
        return items;
    };
    EXPECT_THAT(itemsAfterPaste(), testing::ElementsAre("&Edit")) << "a class that names no verbs";

    // Stands before the writes to HKEY_CLASSES_ROOT and lives until the second menu has been read.
    const test::PrivateClasses classes;
    const std::string verbs = R"(CLSID\)" + GuidToText(Swatch::kClass) + R"(\Verb\)";
    // A verb's value is its name, its menu flags and its attributes. Attribute 2 is
    // OLEVERBATTRIB_ONCONTAINERMENU, which puts the verb on the container's menu.
    RegKey::OpenForWriting(HKEY_CLASSES_ROOT, verbs + "0").SetStringValue({}, "&Play,0,2");
    RegKey::OpenForWriting(HKEY_CLASSES_ROOT, verbs + "1").SetStringValue({}, "&Change,0,2");
    // Attributes of 0 lack that bit, so this verb must stay out of the menu although it is
    // registered like the others.
    RegKey::OpenForWriting(HKEY_CLASSES_ROOT, verbs + "2").SetStringValue({}, "Hidden,0,0");
    EXPECT_THAT(itemsAfterPaste(), testing::ElementsAre("&Play", "&Change"));
}

TEST_F(ContextMenu, AShapeThatASnapSheetCarriesOffersTheEditOfTheSheetsTable) {
    CChart& chart = *view->GetChart();
    const Ref<CSnapSheet> sheet =
        InsertSnapSheet(chart, kTableGridClass, "Table", {3 * kUnitsPerInch, 3 * kUnitsPerInch});
    ASSERT_TRUE(sheet);
    // Placed 100 units inside the sheet's top left corner, so that it lies over the sheet and the
    // snapping below has something to hit.
    CShape& shape = AddShape(chart, Rect::FromSize(sheet->GetBounds().TopLeft() + Point{100, 100}, {200, 200}));
    {
        // The attachment is made inside a transaction, and the block ends it before a menu is
        // opened.
        CChartTransaction edit{chart, 0};
        ASSERT_TRUE(edit.Begin());
        CPosition2D place = shape.GetPosition();
        const auto hit = SnapToSnapSheet(chart, place, shape);
        ASSERT_TRUE(hit);
        AttachToSnapSheet(shape, *hit);
        edit.End();
    }
    view->SetOrigin({0, 0});
    {
        // In a block of its own, so that its hook and pointers are gone before the second closer
        // below sets them again.
        MenuCloser closer;
        view->ShowContextMenu(shape.GetBounds().Center(), false);
        ASSERT_FALSE(closer.GetItems().empty());
        EXPECT_EQ(closer.GetItems().back(), "&Edit Table");
    }

    // The entries of the shape's links come first, then the sheet's.
    for (const char* name : {"First", "Second"}) {
        auto link = std::make_unique<CLink>();
        link->SetChartName(chart.GetName());
        link->SetName(name);
        shape.GetLinks()->Add(std::move(link));
    }
    MenuCloser closer;
    view->ShowContextMenu(shape.GetBounds().Center(), false);
    const std::vector<std::string>& items = closer.GetItems();
    // The iterator arithmetic below steps back five items from the end, which needs that many.
    ASSERT_GE(items.size(), 5u);
    // The whole tail is compared, separators included: one before the links, one between the links
    // and the sheet's entry, none after it.
    EXPECT_THAT(std::vector(items.end() - 5, items.end()),
                testing::ElementsAre("", "First", "Second", "", "&Edit Table"));
}

TEST_F(ContextMenu, ScriptsHearOfTheMenusOfThePageAndOfObjectsButNotOfALegend) {
    CChart& chart = *view->GetChart();
    CShape& shape = AddShape(chart, Rect::FromSize({kUnitsPerInch, kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch}));
    CDiagramObject& legend = *ObjectsOf(chart, ObjectType::Legend).front();
    view->SetOrigin({0, 0});
    EventLog events;
    // Opens the menu at the point and hands over the events logged by it. The check of the legend
    // relies on Take leaving nothing behind from the two menus before.
    const auto heard = [&](Point point) {
        MenuCloser closer;
        view->ShowContextMenu(point, false);
        return events.Take<ObjectMacroEvent, DiagramMacroEvent>();
    };
    EXPECT_EQ(heard(shape.GetBounds().Center()), (LoggedEvents{{ObjectMacroEvent::OnContextMenu, &shape}}));
    EXPECT_EQ(heard(Point{-50 * kUnitsPerInch, -50 * kUnitsPerInch}),
              (LoggedEvents{{DiagramMacroEvent::OnContextMenu}}));
    ASSERT_EQ(heard(legend.GetBounds().Center()), LoggedEvents{});
    // Shows that the legend's menu did open, so the silence above is not that of a point that
    // missed the legend.
    EXPECT_EQ(view->GetLastContextMenu(), context_menu::kViewLegend);
}

TEST_F(ContextMenu, AnAttachedLabelOffersToBeDetachedAndItsFieldsToBeUpdated) {
    CChart& chart = *view->GetChart();
    CShape& from = AddShape(chart, Rect::FromSize({kUnitsPerInch, kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch}));
    CShape& to = AddShape(chart, Rect::FromSize({4 * kUnitsPerInch, kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch}));
    CLine& line = AddLine(from, to);
    // Halfway between the shapes, which span 1 to 2 and 4 to 5 inches, at 1.5 inches down.
    // Multiplying before dividing keeps the half in whole numbers.
    CTextBlock& label = AddTextBlock(chart, {3 * kUnitsPerInch, kUnitsPerInch * 3 / 2}, "then");
    // The menus show the commands' images, as in the editor.
    ASSERT_TRUE(CGrovBarApp::Get().LoadImages());
    // Written anew by each call of itemsAt, so it describes the last menu that was opened.
    std::vector<std::string> withoutImage;
    const auto itemsAt = [&](Point point) {
        MenuCloser closer;
        view->ShowContextMenu(point, false);
        withoutImage = closer.GetItemsWithoutImage();
        return closer.GetItems();
    };
    view->SetOrigin({0, 0});
    const std::vector<std::string> free = itemsAt(label.GetBounds().Center());
    EXPECT_THAT(free, testing::Contains("&Attach Text"));
    EXPECT_THAT(free, testing::Contains("&Update Fields")) << "a text block with text";
    EXPECT_THAT(withoutImage, testing::IsEmpty()) << "the items added to the menu line up with the others";

    {
        CObjectTransaction edit{chart, kNoUndoLabel, CObjectSet{label}, Record::Geometry};
        ASSERT_TRUE(edit.Begin());
        line.AttachText(label, kTextOnFirstSegment);
        edit.End();
    }
    // The menu is read again only if the line really took the text; otherwise the missing "&Attach
    // Text" would prove nothing.
    ASSERT_TRUE(label.IsAttached());
    // The centre is asked for again, since attaching may have moved the label.
    const std::vector<std::string> attached = itemsAt(label.GetBounds().Center());
    EXPECT_THAT(attached, testing::Not(testing::Contains("&Attach Text")));
    // Built from the objects' own display names, so the check holds whatever these types are
    // called.
    EXPECT_THAT(attached,
                testing::Contains("&Detach " + label.GetDisplayTypeName() + " from " + line.GetDisplayTypeName()));
    EXPECT_THAT(withoutImage, testing::IsEmpty()) << "nor is the renamed one cut off";
    EXPECT_THAT(itemsAt(from.GetBounds().Center()), testing::Not(testing::Contains("&Update Fields")))
        << "a shape without fields";
}

}  // namespace
}  // namespace ledgrove
