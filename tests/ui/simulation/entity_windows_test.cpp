// The Entity Manager following the entities of a run, its commands, and the entity properties dialog.
#include <gmock/gmock.h>

#include <functional>

#include <commctrl.h>

#include "core/data/simulation/entity.h"
#include "core/data/simulation/runplan_data.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/simulation_ids.h"
#include "samples/charts/sample_charts.h"
#include "support/core/chart_test.h"
#include "support/core/event_log.h"
#include "support/core/recording_ports.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/shell/editor_ports.h"
#include "ui/simulation/entity_manager.h"
#include "ui/simulation/entity_properties.h"
#include "ui/simulation/run_control.h"

namespace ledgrove {
namespace {

/// The document whose run the timer stops.
CGrovDoc* g_running = nullptr;

// A timer procedure gets no pointer of its own, so the document comes through g_running. The timer
// is killed first because a Windows timer repeats until then. With no document set, the call does
// nothing more.
void CALLBACK StopTheRun(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    if (CGrovDoc* running = g_running)
        StopRunplan(*running);
}

// The first shape whose text matches exactly is returned. A missing one throws, which fails the
// test at once and spares the callers a null check.
CShape& FindShape(const CChart& chart, std::string_view text) {
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        if (object.AsShape() && object.GetText() == text)
            return *object.AsShape();
    }
    throw std::runtime_error("no shape " + std::string{text});
}

/// A main window that shows the document's first chart.
class MainWindowPort final : public ViewPort {
public:
    explicit MainWindowPort(CGrovDoc& document) : m_document{document} {
        m_window.CreateEx(0, CWnd::RegisterWindowClass(0), "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                          Rect{0, 0, 900, 700}, nullptr, 0);
    }
    // The window goes while the port is still installed, since the members are destroyed only
    // after this body. Then m_installed goes first, being declared last.
    ~MainWindowPort() override { m_window.DestroyWindow(); }

    HWND GetMainWindow() override { return m_window.GetSafeHwnd(); }
    CChart* GetActiveChart() override { return m_document.GetChartCount() > 0 ? &m_document.GetChart(0) : nullptr; }
    // A request without a rectangle means the whole view. It is noted as a square of 1 << 20 units
    // from the origin, so that it contains any area of the page a test asks about.
    void Repaint(CChart&, const std::optional<Rect>& rect) override {
        Note(rect.value_or(Rect{0, 0, 1 << 20, 1 << 20}));
    }
    // Each rectangle is noted by itself, so onRepaint runs once for each of them.
    void RepaintRects(CChart&, std::span<const Rect> rects) override {
        for (const Rect& rect : rects)
            Note(rect);
    }

    /// What the views were asked to repaint.
    std::vector<Rect> repainted;
    /// Runs at each request, as a view that paints at once would.
    std::function<void(const Rect&)> onRepaint;

private:
    // The request is recorded before the hook runs, so the hook finds it already in the list.
    void Note(const Rect& rect) {
        repainted.push_back(rect);
        if (onRepaint)
            onRepaint(rect);
    }

    CGrovDoc& m_document;
    CWnd m_window;
    ScopedPort<ViewPort> m_installed{*this};
};

// Text beyond 255 characters is cut. The buffer starts zeroed, so a cell that yields nothing reads
// as an empty string.
std::string CellText(HWND list, int row, int column) {
    char text[256] = {};
    ListView_GetItemText(list, row, column, text, sizeof text);
    return text;
}

class EntityWindows : public testing::Test {
protected:
    EntityWindows() { samples::BuildOrderPageAlone(document); }
    // An open manager is destroyed here, while the document and the ports it works with still
    // exist. One left open would also reach the next test, whose command would then close it
    // instead of opening it.
    ~EntityWindows() override {
        if (CEntityManagerDlg* manager = CEntityManagerDlg::FindForFrame())
            ::DestroyWindow(manager->GetSafeHwnd());
    }

    CChart& Chart() { return document.GetChart(0); }

    Ref<CEntity> AddEntityAt(std::string_view text) {
        Ref<CEntity> entity = CreateEntity(FindShape(Chart(), text));
        Chart().GetSimulationData().AddEntity(*entity);
        return entity;
    }

    // The list is looked up anew on each call, so a manager that was closed and opened again is no
    // trouble. The manager must be open.
    HWND List() const { return ::GetDlgItem(CEntityManagerDlg::FindForFrame()->GetSafeHwnd(), IDC_ENTITY_LIST); }

    // This adds to the selection and leaves rows that are already selected as they are.
    void SelectRows(std::initializer_list<int> rows) const {
        for (const int row : rows)
            ListView_SetItemState(List(), row, LVIS_SELECTED, LVIS_SELECTED);
    }

    // The command is sent with a child control of the manager as its source, as a click on a
    // button would send it. SendMessage returns after the command is handled, so a test can check
    // the result on the next line.
    void Press(UINT command) const {
        const HWND manager = CEntityManagerDlg::FindForFrame()->GetSafeHwnd();
        ::SendMessageA(manager, WM_COMMAND, command, reinterpret_cast<LPARAM>(::GetDlgItem(manager, 0xE800)));
    }

    // The document comes first because mainWindow keeps a reference to it, so it must be built
    // earlier and destroyed later.
    CGrovDoc document;
    EditorDocumentPort documentPort;
    ScopedPort<DocumentPort> installedDocumentPort{documentPort};
    ScriptedUser user{Answer::Ok};
    MainWindowPort mainWindow{document};
};

// The same command opens the manager and closes it, and its check mark follows. The middle part
// proves that the list is refreshed while a run waits, by reading the cells before anything else
// can update them.
TEST_F(EntityWindows, TheManagerTogglesAndListsTheEntitiesWithTheirStatesWhileARunIsPaused) {
    AddEntityAt("Order placed");
    AddEntityAt("Pick and pack");
    ASSERT_FALSE(Chart().QueryCommand(33144).GetCheck() == CheckState::Checked);
    ASSERT_TRUE(Chart().ExecuteCommand(33144));
    ASSERT_TRUE(CEntityManagerDlg::IsShown());
    EXPECT_EQ(::GetWindow(CEntityManagerDlg::FindForFrame()->GetSafeHwnd(), GW_OWNER), mainWindow.GetMainWindow())
        << "it stays above the main window";
    EXPECT_TRUE(Chart().QueryCommand(33144).GetCheck() == CheckState::Checked);
    ASSERT_EQ(ListView_GetItemCount(List()), 2);
    EXPECT_EQ(CellText(List(), 0, 0), "Entity");
    EXPECT_EQ(CellText(List(), 0, 1), "Stopped");
    EXPECT_EQ(CellText(List(), 0, 2), "Order placed");
    EXPECT_EQ(CellText(List(), 1, 2), "Shape 4") << "a home that shows its number";

    // The run pauses at its second tick; the refresh of the list comes while it waits.
    EventLog events;
    std::vector<std::string> statesWhilePaused;
    // The timer is set to one and a half refresh periods: a refresh falls due after one period,
    // the stop comes half a period later, and the second refresh would be due only after two. A
    // shorter time could stop the run before the list had shown the pause.
    events.On({ChartEvent::OnClockTick}, [&](const EventArguments& arguments, EventReply&) {
        if (std::get<NumberArgument>(arguments).value != 2)
            return;
        PauseRunplan(document);
        ::SetTimer(nullptr, 0, CEntityManagerDlg::kRefreshPeriod * 3 / 2, &StopTheRun);
    });
    // The cells are read as the run finishes, when they still hold what the last refresh wrote.
    // Only the first finish counts, as a later one might find newer text.
    events.On({ObjectEvent::OnFinish}, [&](const EventArguments&, EventReply&) {
        if (statesWhilePaused.empty())
            statesWhilePaused = {CellText(List(), 0, 1), CellText(List(), 1, 1)};
    });
    // The pointer is set just around the run, so a timer that fires late finds null and stops
    // nothing.
    g_running = &document;
    test::TakeScreenshot(CEntityManagerDlg::FindForFrame()->GetSafeHwnd(), "entity_manager_before_run");
    ExecuteRunplan(document);
    g_running = nullptr;
    EXPECT_THAT(statesWhilePaused, testing::ElementsAre("Paused", "Paused"));

    // The refresh is asked for directly, so the check need not wait for the manager's own period.
    CEntityManagerDlg::FindForFrame()->Refresh();
    EXPECT_EQ(CellText(List(), 0, 1), "Stopped");
    ASSERT_TRUE(Chart().ExecuteCommand(33144));
    EXPECT_FALSE(CEntityManagerDlg::IsShown());
}

TEST_F(EntityWindows, NewAndDeleteAreOneUndoStepEachAndDeleteTakesAllSelectedEntities) {
    AddEntityAt("Order placed");
    AddEntityAt("Enter order");
    ASSERT_TRUE(Chart().ExecuteCommand(33144));
    // The new entity takes the selected shape as its home, which the third column of its row then
    // shows.
    Chart().GetSelection().Add(FindShape(Chart(), "Ship goods"));
    Press(ID_ENTITY_NEW);
    ASSERT_EQ(Chart().GetSimulationData().GetEntityCount(), 3);
    EXPECT_EQ(CellText(List(), 2, 2), "Shape 5");

    // Rows 0 and 2 are "Order placed" and the new entity at "Ship goods". The one left is at
    // "Enter order", which the list shows as "Shape 1".
    SelectRows({0, 2});
    Press(ID_ENTITY_DELETE);
    EXPECT_EQ(Chart().GetSimulationData().GetEntityCount(), 1);
    EXPECT_EQ(ListView_GetItemCount(List()), 1);
    EXPECT_EQ(CellText(List(), 0, 2), "Shape 1");

    ASSERT_TRUE(UndoLastEdit(document));
    CEntityManagerDlg::FindForFrame()->Refresh();
    EXPECT_EQ(Chart().GetSimulationData().GetEntityCount(), 3) << "both came back in one step";
    // The second undo takes back the new entity, so 3 becomes 2, the pair added at the start.
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(Chart().GetSimulationData().GetEntityCount(), 2);
}

TEST_F(EntityWindows, AnEntityDeletedAwayFromItsHomeLeavesThePageAndTheLegendsTotals) {
    const Ref<CEntity> entity = AddEntityAt("Order placed");
    CShape& reached = FindShape(Chart(), "Enter order");
    // Moving the entity and accumulating by hand gives the state that a run would leave: an entity
    // away from its home, and values for the legend to total.
    entity->MoveTo(reached);
    entity->AccumulateData(&reached);
    const Rect drawn = entity->GetDisplayRect();
    ASSERT_FALSE(drawn.IsEmpty());
    // Were the entity drawn inside its home, repainting the home would cover it, and the checks
    // below would prove nothing.
    ASSERT_FALSE(FindShape(Chart(), "Order placed").GetBounds().Contains(drawn));
    const std::vector<CDiagramObject*> legends = ObjectsOf(Chart(), ObjectType::Legend);
    ASSERT_EQ(legends.size(), 1u) << "the sample has one";
    ASSERT_TRUE(Chart().ExecuteCommand(33144));

    mainWindow.repainted.clear();
    // A view paints at once where no edit is open: what it paints there must be the page without the entity.
    bool paintedStill = false;
    // The hook paints the page into a memory context in the middle of the command, then asks
    // whether the entity still has a place at its old spot. The result is gathered with |=, so one
    // early repaint is enough to fail, whatever later ones show.
    mainWindow.onRepaint = [&](const Rect& rect) {
        if (!rect.Touches(drawn))
            return;
        const MemoryDC screen;
        CDrawInfo info{screen};
        Chart().DrawEntities(info);
        paintedStill |= entity->GetDisplayRect().Touches(drawn);
    };
    SelectRows({0});
    Press(ID_ENTITY_DELETE);
    // The hook is taken off before Undo, which rightly repaints the spot with the entity in it.
    mainWindow.onRepaint = nullptr;
    ASSERT_EQ(Chart().GetSimulationData().GetEntityCount(), 0);
    EXPECT_FALSE(paintedStill) << "a repaint came while the entity still stood there";
    // A single rectangle must cover the area; several that cover it only together do not count.
    const auto repainted = [&](const Rect& area) {
        return std::ranges::any_of(mainWindow.repainted, [&](const Rect& rect) { return rect.Contains(area); });
    };
    EXPECT_TRUE(repainted(drawn)) << "where the entity stood";
    EXPECT_TRUE(repainted(legends[0]->GetBounds())) << "the legend without what it had gathered";

    mainWindow.repainted.clear();
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(entity->GetDisplayRect(), drawn);
    EXPECT_TRUE(repainted(drawn)) << "Undo shows it again where it stood";
    EXPECT_TRUE(repainted(legends[0]->GetBounds()));
}

TEST_F(EntityWindows, PropertiesShowWhatTheEntitiesShareAndKeepWhatDiffersUnlessItIsSet) {
    const Ref<CEntity> first = AddEntityAt("Order placed");
    const Ref<CEntity> second = AddEntityAt("Enter order");
    // The fills and the names differ and the border is shared, so the dialog has both kinds of
    // property to show.
    first->SetFillColor(RGB(200, 30, 30));
    second->SetFillColor(RGB(30, 200, 30));
    first->SetBorderColor(RGB(1, 2, 3));
    second->SetBorderColor(RGB(1, 2, 3));
    second->SetName("Second");

    test::DialogDriver driver;
    // The answer must be set up before DoModal, which does not return until the dialog is closed.
    // Only the size is changed here, so every other property must come out as it was.
    driver.Expect(IDD_ENTITY_PROPERTIES, [](test::DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetItemText(IDC_ENTITY_NAME), "") << "the names differ";
        EXPECT_TRUE(dialog.IsChecked(IDC_ENTITY_MEDIUM));
        EXPECT_EQ(::SendMessageA(dialog.GetItem(IDC_ENTITY_SYMBOL), CB_GETCURSEL, 0, 0), 1) << "the rectangle";
        test::TakeScreenshot(dialog.GetHwnd(), "entity_properties");
        dialog.Press(IDC_ENTITY_LARGE);
        dialog.Press(IDOK);
    });
    CEntityPropertiesDlg dialog{{first, second}, Chart().GetSimulationData().GetEntityList(), nullptr};
    // A value that differs is held as no value at all, which is how OK knows to leave each entity
    // its own.
    EXPECT_FALSE(dialog.GetFillColor().has_value());
    EXPECT_EQ(dialog.GetBorderColor(), RGB(1, 2, 3));
    // The setup may have marked the document as modified, so the flag is cleared to let only the
    // dialog set it.
    document.SetModifiedFlag(false);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_TRUE(document.IsModified()) << "the entities are saved with the document";

    EXPECT_EQ(first->GetFillColor(), RGB(200, 30, 30)) << "each keeps its own fill";
    EXPECT_EQ(second->GetFillColor(), RGB(30, 200, 30));
    EXPECT_EQ(first->GetBorderColor(), RGB(1, 2, 3));
    EXPECT_EQ(first->GetSize(), EntitySize::Large);
    EXPECT_EQ(second->GetSize(), EntitySize::Large);
    EXPECT_EQ(first->GetName(), "Entity");
    EXPECT_EQ(second->GetName(), "Second");

    // OK is one step of undo, and so is a name typed into the manager's list.
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(first->GetSize(), EntitySize::Medium);
    EXPECT_EQ(second->GetSize(), EntitySize::Medium);
    EXPECT_EQ(first->GetFillColor(), RGB(200, 30, 30));
    // The size is done again so that the later undo of the name has something it must leave alone.
    ASSERT_TRUE(RedoLastEdit(document));
    EXPECT_EQ(second->GetSize(), EntitySize::Large);
    ASSERT_TRUE(Chart().ExecuteCommand(33144));
    // The list reports a finished label edit with this notification, here built by hand for row 1,
    // the second entity. The text is a writable array because pszText is not const; a null there
    // would mean that the edit was cancelled.
    char name[] = "Renamed";
    NMLVDISPINFOA edit{};
    edit.hdr = {List(), IDC_ENTITY_LIST, LVN_ENDLABELEDITA};
    edit.item.iItem = 1;
    edit.item.lParam = 1;
    edit.item.pszText = name;
    ::SendMessageA(CEntityManagerDlg::FindForFrame()->GetSafeHwnd(), WM_NOTIFY, IDC_ENTITY_LIST,
                   reinterpret_cast<LPARAM>(&edit));
    EXPECT_EQ(second->GetName(), "Renamed");
    EXPECT_EQ(CellText(List(), 1, 0), "Renamed");
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(second->GetName(), "Second");
    EXPECT_EQ(second->GetSize(), EntitySize::Large) << "only the name";

    // Symbols that differ: the first entity that departs from the first one's chooses the row.
    const Ref<CEntity> third = AddEntityAt("Check credit");
    third->SetStandardSymbol(StandardSymbol::Diamond);
    const Ref<CEntity> fourth = AddEntityAt("Check credit");
    fourth->SetStandardSymbol(StandardSymbol::Star);
    // The symbols are a rectangle, a diamond and a star. The diamond is the first to differ from
    // the rectangle, so its row is chosen and the star changes nothing. The row is settled by the
    // constructor, as this dialog is never shown.
    const CEntityPropertiesDlg mixed{{first, third, fourth}, Chart().GetSimulationData().GetEntityList(), nullptr};
    EXPECT_EQ(mixed.GetSymbolRow(), CEntityPropertiesDlg::kDiamond);
}

}  // namespace
}  // namespace ledgrove
