// The chart object's snap-sheet members and its queue of deferred work, on a chart without a view.
#include <gtest/gtest.h>

#include "automation/dispatch/object.h"
#include "chart_script.h"
#include "core/lines/line.h"
#include "core/model/embedded/snap_sheet.h"
#include "core/model/selection/selection.h"
#include "platform/base/com/grid_component.h"
#include "support/automation/memberless_dispatch.h"

namespace ledgrove {
namespace {

using test::ChartScriptTest;

/// A region of a sheet's grid, as a grid hands it to scripts: the cell whose middle is at the point.
class TestRegion final : public test::MemberlessDispatch<IGridRegion> {
public:
    // The region keeps a plain pointer to the sheet, so the sheet must outlive it.
    TestRegion(const CSnapSheet& sheet, Point middle) : m_sheet{&sheet}, m_middle{middle} {}

    // The caller receives a reference of its own and has to release it, as COM asks of an out
    // parameter.
    STDMETHODIMP GetControl(IUnknown** control) override {
        *control = m_sheet->GetControl()->GetInterface();
        (*control)->AddRef();
        return S_OK;
    }
    // Asks the grid where a small box around the middle would snap and hands out the anchor it
    // answers with. For a middle of (8250, 4350) the box starts at (8240, 4340) and is 20 by 20,
    // well inside a cell of 900. S_FALSE means that the grid offers no place there.
    STDMETHODIMP CreateAnchor(IGridAnchor** anchor) override {
        const CPlacementRequest request{CPosition2D{m_middle.x - 10, m_middle.y - 10, 20, 20}};
        const std::optional<GridSnap> snap = m_sheet->GetControl()->Snap(request);
        if (!snap)
            return S_FALSE;
        *anchor = snap->anchor->GetInterface();
        (*anchor)->AddRef();
        return S_OK;
    }

protected:
    // Scripts hold an object by its IDispatch, so that id is answered here; other ids go on to
    // ComObject.
    void* FindInterface(REFIID id) override {
        return id == IID_IDispatch ? static_cast<IDispatch*>(this) : ComObject::FindInterface(id);
    }

private:
    const CSnapSheet* m_sheet;
    Point m_middle;
};

class ChartSnapTest : public ChartScriptTest {
protected:
    // Makes the object known to the script under this name and keeps a reference to its wrapper in
    // the fixture.
    void Name(const std::string& name, CDiagramObject& object) {
        wrappers.push_back(CAutoObject::GetObjectDispatch(&object));
        host.AddObject(name, wrappers.back().Get());
    }
    int ObjectCount() const { return chart.GetAllObjects().GetCount(); }

    // Both shapes are made while the fixture is built, so each test starts with two objects on the
    // chart and the counts below include them.
    CShape& from = AddShapeAt(0);
    CShape& to = AddShapeAt(3);
    std::vector<ComPtr<IDispatch>> wrappers;
};

TEST_P(ChartSnapTest, ACachedLineIsConnectedAtOnceAndItsRepaintWaitsForTheFlush) {
    Name("From", from);
    Name("Target", to);
    Run(Pick("Set queued = Chart.CachedDrawLine(From, Target)", "queued = Chart.CachedDrawLine(From, Target)"));
    EXPECT_EQ(Evaluate("queued.Valid"), "-1");
    // The script's variable is read back as a dispatch pointer and turned into the object behind
    // it, to look at the line itself rather than at what its wrapper says.
    const std::optional<Variant> line = host.Evaluate("queued");
    ASSERT_TRUE(line && line->vt == VT_DISPATCH);
    auto* connector = dynamic_cast<CLine*>(AutoObjectFromDispatch(line->pdispVal));
    ASSERT_NE(connector, nullptr);
    // Checked before the flush: both ends are already attached while the queue is still waiting.
    EXPECT_EQ(connector->GetConnectedObject(LineEnd::Source), &from);
    EXPECT_EQ(connector->GetConnectedObject(LineEnd::Destination), &to);
    Call("Chart.FlushCommandCache");
    // The second flush meets a queue that was just emptied. The count stays at 3, the two shapes
    // and the line.
    Call("Chart.FlushCommandCache");
    EXPECT_EQ(ObjectCount(), 3) << "a flush changes nothing on the chart";
    // A chart cannot be the end of a line, so the answer is an object that is not valid, not a
    // script error.
    EXPECT_EQ(Evaluate("Chart.CachedDrawLine(From, Chart).Valid"), "0");
}

TEST_P(ChartSnapTest, SnapSheetsNeedAGridOfAKnownClassAndAView) {
    EXPECT_EQ(Evaluate("Chart.InsertZezaDador(\"No.SuchGrid\").Valid"), "0");
    EXPECT_EQ(Evaluate("Chart.InsertZezaDadorEx(\"No.SuchGrid\").Valid"), "0");
    // Neither refused call leaves a half-made sheet behind: only the two shapes of the fixture are
    // there.
    EXPECT_EQ(ObjectCount(), 2);

    Name("From", from);
    // Releasing a shape that has no carrier counts as success; only an argument that is no drawing
    // object gives 0.
    EXPECT_EQ(Evaluate("Chart.UnSnapObject(From)"), "-1") << "attached to nothing";
    EXPECT_EQ(Evaluate("Chart.UnSnapObject(Chart)"), "0");
    document.RemoveChart(0);
    // With its chart gone the wrapper answers no object at all, where above it answered one that
    // is not valid.
    EXPECT_EQ(Evaluate(Pick("Chart.InsertZezaDador(\"No.SuchGrid\") Is Nothing",
                            "Chart.InsertZezaDador('No.SuchGrid') == null")),
              "-1");
}

class ChartRegionTest : public ChartSnapTest {
protected:
    /// A sheet of two rows of three cells, each 900 by 900, from (6000, 3000); on the master layer when asked.
    CSnapSheet& AddSheet(bool onMasterLayer = false) {
        // The local reference ends with this method, so the result relies on the chart keeping the
        // sheet.
        const auto sheet = MakeRef<CSnapSheet>();
        sheet->CreateControl(kTableGridClass);
        // Three columns of 900 make the width of 2700, and two rows of 900 the height of 1800.
        sheet->InitControl({.rows = 2, .columns = 3, .size = {2700, 1800}});
        CChartTransaction edit{chart, kNoUndoLabel};
        EXPECT_TRUE(edit.Begin());
        // The master layer is current only while the sheet is added. Switching it off again lets
        // what is drawn later go to the chart's own layers.
        chart.SetMasterLayerCurrent(onMasterLayer);
        chart.AddObject(*sheet);
        sheet->SetPosition(CPosition2D{6000, 3000, 2700, 1800}, PositionChange::Placement);
        chart.SetMasterLayerCurrent(false);
        edit.End();
        return *sheet;
    }
    /// The script's object of that name, for the region of the sheet's cell in that column and row.
    void NameRegion(const std::string& name, const CSnapSheet& sheet, int column, int row) {
        // Column 2 and row 1, both counted from 0, give the middle (8250, 4350).
        regions.push_back(MakeRef<TestRegion>(sheet, Point{6000 + 900 * column + 450, 3000 + 900 * row + 450}));
        host.AddObject(name, regions.back().Get());
    }
    // The bounds of a cell as left, top, right and bottom: column 2 and row 1 give 7800, 3900,
    // 8700 and 4800. The numbers must match the place and size used in AddSheet.
    static Rect CellRect(int column, int row) {
        return {6000 + 900 * column, 3000 + 900 * row, 6900 + 900 * column, 3900 + 900 * row};
    }

    // Holds the regions for the script; the sheets they point to belong to the chart.
    std::vector<ComPtr<IGridRegion>> regions;
};

TEST_P(ChartRegionTest, AnObjectSnappedIntoARegionIsCarriedThereInOneStepThatUndoTakesBack) {
    const CSnapSheet& sheet = AddSheet();
    NameRegion("Last", sheet, 2, 1);
    Name("From", from);
    const Rect before = from.GetBounds();
    EXPECT_EQ(Evaluate("Chart.SnapObjectToRegion(From, Last)"), "-1");
    EXPECT_EQ(from.GetCarrier(), &sheet);
    EXPECT_EQ(from.GetBounds(), CellRect(2, 1)) << "it fills its cell";

    // A single undo has to bring back both the carrier and the old bounds, which shows that
    // attaching and resizing were recorded as one step.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(from.GetCarrier(), nullptr);
    EXPECT_EQ(from.GetBounds(), before);

    EXPECT_EQ(Evaluate("Chart.SnapObjectToRegion(From, Last)"), "-1");
    EXPECT_EQ(Evaluate("Chart.UnSnapObject(From)"), "-1");
    EXPECT_EQ(from.GetCarrier(), nullptr);
    // Snap and release were two calls, so one undo takes back the release alone and the shape sits
    // on the sheet again.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(from.GetCarrier(), &sheet) << "the release is a step of its own";
    // Released once more, so that the last check can tell that neither refused call attached the
    // shape.
    EXPECT_EQ(Evaluate("Chart.UnSnapObject(From)"), "-1");
    EXPECT_EQ(Evaluate("Chart.SnapObjectToRegion(From, Chart)"), "0") << "a chart is no region";
    EXPECT_EQ(Evaluate("Chart.SnapObjectToRegion(Chart, Last)"), "0") << "a chart is no drawing object";
    EXPECT_EQ(from.GetCarrier(), nullptr);
}

TEST_P(ChartRegionTest, QueuedSnapsWaitForTheFlushAndFindSheetsOfTheMasterLayerToo) {
    const CSnapSheet& master = AddSheet(true);
    NameRegion("First", master, 0, 0);
    Name("From", from);
    EXPECT_EQ(Evaluate("Chart.SnapObjectToRegion(From, First)"), "0") << "at once, only the chart's layers count";

    Run(Pick("Chart.CachedSnapObjectToRegion From, First", "Chart.CachedSnapObjectToRegion(From, First)"));
    Run(Pick("Chart.CachedSnapNewShapeToRegion \"\", First", "Chart.CachedSnapNewShapeToRegion('', First)"));
    // A chart is no drawing object, so this entry can do nothing; it must not keep the two queued
    // before it from being carried out.
    Run(Pick("Chart.CachedSnapObjectToRegion Chart, First", "Chart.CachedSnapObjectToRegion(Chart, First)"));
    EXPECT_EQ(from.GetCarrier(), nullptr) << "nothing happens before the flush";
    // Counted after queuing and before the flush, so the difference of one is the new shape alone.
    const int objects = ObjectCount();
    Call("Chart.FlushCommandCache");
    EXPECT_EQ(from.GetCarrier(), &master);
    EXPECT_EQ(ObjectCount(), objects + 1) << "the new shape is drawn at the flush";
    CDiagramObject* drawn = nullptr;
    // The new shape has no name to look it up by, so it is found by leaving out the two shapes of
    // the fixture.
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        if (&object != &from && &object != &to)
            drawn = &object;
    }
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->GetCarrier(), &master);
}

LEDGROVE_CHART_SCRIPT_TESTS(ChartSnapTest);
LEDGROVE_CHART_SCRIPT_TESTS(ChartRegionTest);

}  // namespace
}  // namespace ledgrove
