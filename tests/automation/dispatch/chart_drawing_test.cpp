// The chart object's drawing methods: the draw position that moves after each shape, connectors, text blocks and
// shapes of their own outline.
#include <gtest/gtest.h>

#include "automation/dispatch/object.h"
#include "automation/dispatch/points.h"
#include "chart_script.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/lines/line.h"
#include "core/model/selection/selection.h"
#include "core/text/model/rich_text.h"
#include "platform/base/com/data_source.h"
#include "platform/graphics/symbols/symbol.h"
#include "support/automation/memberless_dispatch.h"

namespace ledgrove {
namespace {

using test::ChartScriptTest;

// Runs short script statements against a chart in both script engines, then checks what the script
// reads back and the model objects that result. The fixture's helpers assign a drawing call to a
// script variable and later turn that variable into the object behind it, whose bounds,
// connections or text can be compared directly. Script coordinates are inches and the model's are
// units, so expected geometry is written in multiples of kInch. Draw position, direction and
// spacing carry over from one statement to the next, so the statements of a test depend on their
// order.
constexpr int kInch = kUnitsPerInch;

/// A data object that a script can hold: it offers what its source offers, and no members to call.
class ScriptData final : public test::MemberlessDispatch<IDispatch, IDataObject> {
public:
    explicit ScriptData(Ref<DataSource> source) : m_source(std::move(source)) {}

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override { return m_source->GetData(format, medium); }
    STDMETHODIMP GetDataHere(FORMATETC* format, STGMEDIUM* medium) override {
        return m_source->GetDataHere(format, medium);
    }
    STDMETHODIMP QueryGetData(FORMATETC* format) override { return m_source->QueryGetData(format); }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override {
        return m_source->GetCanonicalFormatEtc(in, out);
    }
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override {
        return m_source->SetData(format, medium, release);
    }
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
        return m_source->EnumFormatEtc(direction, formats);
    }
    // Advisory connections are refused here and never reach the source; the calls that concern the
    // data itself are forwarded above.
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    // Keeps the source alive for as long as a script can still ask this object for data.
    Ref<DataSource> m_source;
};

/// An old metafile of a framed rectangle, in a picture of two inches by one.
MetafilePicture FramedRectangle() {
    // A null file name makes a metafile in memory. The window set on it is 200 by 100, so the
    // rectangle from 10,10 to 190,90 leaves a margin of 10 on each side.
    const HDC recorder = ::CreateMetaFileA(nullptr);
    ::SetWindowOrgEx(recorder, 0, 0, nullptr);
    ::SetWindowExtEx(recorder, 200, 100, nullptr);
    ::Rectangle(recorder, 10, 10, 190, 90);
    const HMETAFILE metafile = ::CloseMetaFile(recorder);
    // With MM_ANISOTROPIC the extents count hundredths of a millimetre, 2540 to the inch, so 5080
    // by 2540 is two inches by one. Without a buffer, GetMetaFileBitsEx only returns the byte
    // count, which sizes the vector here; the call after it fills the vector.
    MetafilePicture picture{MM_ANISOTROPIC, 5080, 2540, Bytes(::GetMetaFileBitsEx(metafile, 0, nullptr))};
    ::GetMetaFileBitsEx(metafile, static_cast<UINT>(picture.bits.size()), picture.bits.data());
    ::DeleteMetaFile(metafile);
    // The bits were copied out, so the picture does not depend on the handle that was just
    // deleted.
    return picture;
}

class ChartDrawingTest : public ChartScriptTest {
protected:
    /// The drawing object behind what the script holds under that name.
    CDiagramObject* Drawn(const std::string& name) {
        // The name is evaluated as an expression. A failed evaluation or a value that is no object
        // gives null, so tests assert on the result before they use it.
        const std::optional<Variant> value = host.Evaluate(name);
        return value && value->vt == VT_DISPATCH ? AutoObjectFromDispatch(value->pdispVal) : nullptr;
    }
    // A missing object gives -1,-1, which matches no position expected here, so a drawing that
    // failed shows up as a plain mismatch and not as a null dereference.
    Point CentreOf(const std::string& name) {
        CDiagramObject* object = Drawn(name);
        return object ? object->GetBounds().Center() : Point{-1, -1};
    }
    void Draw(const std::string& name, const std::string& call) {
        // VBScript stores an object reference only with Set, while JScript uses plain assignment.
        // Pick hands back one of the two pointers it is given, so the concatenated strings must
        // live until Run is done, as temporaries of this one statement do.
        Run(Pick(("Set " + name + " = " + call).c_str(), (name + " = " + call).c_str()));
    }
    /// A points list of the logical points, known to the script by that name.
    void Points(const std::string& name, std::vector<Point> points) {
        lists.push_back(MakePointsDispatch(points));
        host.AddObject(name, lists.back().Get());
    }
    int ObjectCount() const { return chart.GetAllObjects().GetCount(); }
    /// A data object known to the script by that name, offering what the source offers.
    void Data(const std::string& name, Ref<DataSource> source) {
        // The temporary from MakeRef lasts to the end of this statement, by which time the list
        // has its own reference to the object.
        lists.push_back(ComPtr<IDispatch>{MakeRef<ScriptData>(std::move(source)).Get()});
        host.AddObject(name, lists.back().Get());
    }

    // References to the objects that Points and Data gave the script, held as long as the fixture
    // lives.
    std::vector<ComPtr<IDispatch>> lists;
};

TEST_P(ChartDrawingTest, ShapesGoToTheDrawPositionWhichMovesOneStepInItsDirection) {
    EXPECT_EQ(Evaluate("Chart.DrawPositionX") + "," + Evaluate("Chart.DrawPositionY"), "1,1.5");
    EXPECT_EQ(Evaluate("Chart.DrawDirection"), "1");
    // With steps of 2 across and a start at 1, the three shapes are centred at 1, 3 and 5 and
    // leave the position at 7. The vertical spacing has no effect yet, since direction 1 moves to
    // the right only.
    Run("Chart.DrawSpacingX = 2");
    Run("Chart.DrawSpacingY = 1");
    Draw("a", "Chart.DrawShape()");
    Draw("b", "Chart.DrawShape(\"\")");
    Draw("c", "Chart.DrawShape(\"No such shape\")");
    EXPECT_EQ(CentreOf("a"), (Point{kInch, kInch * 3 / 2}));
    EXPECT_EQ(CentreOf("b"), (Point{3 * kInch, kInch * 3 / 2}));
    EXPECT_EQ(CentreOf("c"), (Point{5 * kInch, kInch * 3 / 2})) << "an unknown name draws the current shape";
    EXPECT_EQ(Evaluate("Chart.DrawPositionX"), "7");

    // One row: the statement to run, whether a shape is drawn after it, and the position then
    // expected, as the script's text. All rows work on one chart, so each starts where the row
    // before it ended.
    struct Step {
        const char* statement;
        bool draws;
        const char* x;
        const char* y;
    };
    // The first row starts at 7,1.5 and its drawing adds 2, which gives 9; the next adds 1
    // downwards, which gives 2.5. Going left from 1 would reach -1, so the position is held at 0.
    // Codes 4 and 10 differ: 4 leaves the earlier direction in force, while 10 is taken and stops
    // the movement.
    const Step steps[] = {
        {"Chart.DrawDirection = 4", true, "9", "1.5"},      // refused: still to the right
        {"Chart.DrawDirection = 2", true, "9", "2.5"},      // down
        {"Chart.DrawDirection = 1", false, "9", "2.5"},     //
        {"Chart.DrawSpacingX = -2", true, "11", "2.5"},     // the sign does not matter
        {"Chart.DrawDirection = 0", true, "11", "1.5"},     // up
        {"Chart.DrawDirection = 10", true, "11", "1.5"},    // stays
        {"Chart.DrawPositionX = 1", false, "1", "1.5"},     // placed
        {"Chart.DrawDirection = 3", true, "0", "1.5"},      // left, and no further than the edge
        {"Chart.DrawPositionX = 1000", false, "0", "1.5"},  // off the drawing: ignored
    };
    for (const Step& step : steps) {
        Run(step.statement);
        // Rows that do not draw show that setting a direction or a position causes no step by
        // itself.
        if (step.draws)
            Draw("d", "Chart.DrawShape()");
        EXPECT_EQ(Evaluate("Chart.DrawPositionX") + "," + Evaluate("Chart.DrawPositionY"),
                  std::string{step.x} + "," + step.y)
            << step.statement;
    }
}

TEST_P(ChartDrawingTest, TheNextShapesSizeIsTheCurrentShapeClasssSize) {
    // Taken before the sizes are set, so the check below shows that the class itself has changed
    // and not just a value the wrapper remembers.
    ShapeSource* current = chart.GetCurrentShapeClass();
    ASSERT_NE(current, nullptr);
    Run("Chart.NextShapeWidth = 2");
    Run("Chart.NextShapeHeight = 0.25");
    EXPECT_EQ(current->GetShapeDefinition().GetShapeClass().GetSize(), (Size{2 * kInch, kInch / 4}));
    EXPECT_EQ(Evaluate("Chart.NextShapeWidth"), "2");
    Draw("wide", "Chart.DrawShape()");
    EXPECT_EQ(Drawn("wide")->GetBounds().GetSize(), (Size{2 * kInch, kInch / 4}));
    Run("Chart.NextShapeWidth = -1");
    EXPECT_EQ(Evaluate("Chart.NextShapeWidth"), "2") << "a negative size is ignored";
}

TEST_P(ChartDrawingTest, ConnectorsJoinObjectsOrRunFromTheDrawPosition) {
    Draw("a", "Chart.DrawShape()");
    Draw("b", "Chart.DrawShape()");
    Draw("joined", Pick("Chart.DrawLine(a, b, 1, 3)", "Chart.DrawLine(a, b, 1, 3)"));
    auto* line = dynamic_cast<CLine*>(Drawn("joined"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetConnectedObject(LineEnd::Source), Drawn("a"));
    EXPECT_EQ(line->GetConnectedObject(LineEnd::Destination), Drawn("b"));
    // The wrapper of the chart is an object too, but of the wrong kind. The call still returns an
    // object, whose Valid reads 0, so a script can test the result without an error.
    EXPECT_EQ(Evaluate("Chart.DrawLine(a, Chart, 0, 0).Valid"), "0") << "a chart is no drawing object";

    // The single object given becomes the destination end of the line.
    Draw("toB", "Chart.DrawLineToOneObject(b)");
    ASSERT_NE(dynamic_cast<CLine*>(Drawn("toB")), nullptr);
    EXPECT_EQ(dynamic_cast<CLine*>(Drawn("toB"))->GetConnectedObject(LineEnd::Destination), Drawn("b"));

    // Gives the free lines a known start: the first runs from 1,4 to 3,3 and the second from 3,3
    // to 5,3.
    Run("Chart.DrawPositionX = 1");
    Run("Chart.DrawPositionY = 4");
    Draw("first", "Chart.DrawFreeLine(3, 3)");
    Draw("segment", "Chart.DrawFreeLine(5, 3)");
    auto* second = dynamic_cast<CLine*>(Drawn("segment"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetPoints().front(), (Point{3 * kInch, 3 * kInch})) << "each segment starts where the last ended";
    const int before = ObjectCount();
    // An end at 500 inches lies off the drawing. The call then returns the language's null object,
    // adds nothing and leaves the position at 5, where the last good segment ended. A truth value
    // reaches the test as -1 for true and 0 for false, whichever language produced it.
    EXPECT_EQ(Evaluate(Pick("Chart.DrawFreeLine(500, 3) Is Nothing", "Chart.DrawFreeLine(500, 3) == null")), "-1");
    EXPECT_EQ(ObjectCount(), before);
    EXPECT_EQ(Evaluate("Chart.DrawPositionX"), "5");
}

TEST_P(ChartDrawingTest, ATextBlockHoldsTheTextAndMovesTheDrawPosition) {
    // From the starting 1, one step of 2 leaves the position at 3 after the block is drawn.
    Run("Chart.DrawSpacingX = 2");
    Draw("note", "Chart.DrawTextBlock(\"Ready to ship\")");
    CDiagramObject* block = Drawn("note");
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->IsKindOf(ObjectType::TextBlock));
    EXPECT_EQ(block->GetTextArea(0)->GetText(PlainTextOption::ParagraphsAsSpaces), "Ready to ship");
    EXPECT_EQ(Evaluate("Chart.DrawPositionX"), "3");
    // If filling in the text were an edit of its own, this single undo would leave an empty block
    // behind and the count would be 1.
    EXPECT_TRUE(Undo());
    EXPECT_EQ(ObjectCount(), 0) << "one step";
}

TEST_P(ChartDrawingTest, OutlineShapesAreSelectedAndOneStepEach) {
    Draw("r1", "Chart.DrawRectangle(1, 1, 3, 2)");
    Draw("r2", "Chart.DrawRectangle(3, 2, 1, 1)");
    ASSERT_NE(Drawn("r1"), nullptr);
    EXPECT_EQ(Drawn("r1")->GetBounds(), (Rect{kInch, kInch, 3 * kInch, 2 * kInch}));
    EXPECT_EQ(Drawn("r2")->GetBounds(), Drawn("r1")->GetBounds()) << "corners in any order";
    // Drawing r2 replaced the selection; r1, selected by its own drawing, is no longer in it.
    EXPECT_EQ(ListOf(chart.GetSelection().GetObjects()), std::vector<CDiagramObject*>{Drawn("r2")});
    Draw("e", "Chart.DrawEllipse(4, 1, 6, 2)");
    Draw("rr", "Chart.DrawRoundRect(0, 3, 4, 5)");
    ASSERT_NE(Drawn("rr"), nullptr);
    EXPECT_EQ(Drawn("rr")->GetBounds(), (Rect{0, 3 * kInch, 4 * kInch, 5 * kInch}));
    EXPECT_EQ(Evaluate("Chart.DrawPositionX"), "1") << "outline shapes leave the draw position";

    // Two points are too few for a closed smooth outline, which gives null, but enough for a
    // curved line or a polyline, as the loop below shows.
    Points("Two", {{0, 0}, {2 * kInch, kInch}});
    Points("Three", {{0, 0}, {2 * kInch, kInch}, {kInch, 2 * kInch}});
    EXPECT_EQ(Evaluate(Pick("Chart.DrawSmoothPolygon(Two) Is Nothing", "Chart.DrawSmoothPolygon(Two) == null")), "-1");
    for (const char* call : {"Chart.DrawSmoothPolygon(Three)", "Chart.DrawCurvedLine(Two)",
                             "Chart.DrawCurvedLine(Three)", "Chart.DrawPolygon(Three)", "Chart.DrawPolyLine(Two)"}) {
        Draw("p", call);
        ASSERT_NE(Drawn("p"), nullptr) << call;
        EXPECT_TRUE(Drawn("p")->IsKindOf(ObjectType::Shape)) << call;
    }
    // Two rectangles, the ellipse and the rounded rectangle make 4, and the five calls of the loop
    // make 9. The refused smooth polygon added nothing.
    EXPECT_EQ(ObjectCount(), 9);
    EXPECT_EQ(Evaluate(Pick("Chart.DrawPolygon(Chart) Is Nothing", "Chart.DrawPolygon(Chart) == null")), "-1");
    EXPECT_EQ(
        Evaluate(Pick("Chart.DrawRectangle(1, 1, 300, 2) Is Nothing", "Chart.DrawRectangle(1, 1, 300, 2) == null")),
        "-1")
        << "off the drawing";
    EXPECT_EQ(ObjectCount(), 9);
    // One undo must take away the last polyline. Had one of the refused calls left an empty step
    // behind, the undo would be spent on it and the count would stay at 9.
    EXPECT_TRUE(Undo());
    EXPECT_EQ(ObjectCount(), 8);
}

TEST_P(ChartDrawingTest, EachDrawingUndoneAndRedoneGivesTheChartAsItWasBeforeAndAfter) {
    // Each takes the chart's next shape number.
    AddShapeAt(0, 0, "Step 1");
    // The rectangle is a degenerate one: both corners have x 2.5, so it has no width, and the
    // second corner lies above the first.
    for (const char* call :
         {"Chart.DrawShape()", "Chart.DrawRectangle(2.5, 2.5, 2.5, 0)", "Chart.DrawEllipse(1, 1, 3, 2)"}) {
        // Comparing the chart's records covers more than the drawn object: a counter or a
        // selection that is written with the chart must be restored as well. Each pass ends with
        // its drawing redone, so the snapshot has to be taken anew.
        const Bytes before = GetRecords(chart);
        Draw("drawn", call);
        ASSERT_NE(Drawn("drawn"), nullptr) << call;
        const Bytes after = GetRecords(chart);
        // Asserted, because the comparisons and the redo that follow mean nothing if the undo did
        // not happen.
        ASSERT_TRUE(Undo());
        EXPECT_EQ(GetRecords(chart), before) << call;
        ASSERT_TRUE(Redo());
        EXPECT_EQ(GetRecords(chart), after) << call;
    }
}

TEST_P(ChartDrawingTest, AShapeOfAPicturesMetafileGoesToTheDrawPositionAndItsClassJoinsTheLibraryOnce) {
    const auto picture = MakeRef<DataSource>();
    OfferMetafilePicture(*picture, FramedRectangle());
    Data("Picture", picture);
    // The position goes from 1 to 4 with the first shape and to 7 with the second.
    Run("Chart.DrawSpacingX = 3");
    const std::size_t classes = chart.GetShapeClassList().GetEntries().size();
    Draw("first", "Chart.DrawShape2(Picture, 0, 0)");
    // The numbers after the picture differ from the first call, and JScript leaves them out;
    // placing and class must come out as with 0, 0.
    Draw("later", Pick("Chart.DrawShape2(Picture, 1, 2)", "Chart.DrawShape2(Picture)"));
    auto* first = dynamic_cast<CShape*>(Drawn("first"));
    auto* second = dynamic_cast<CShape*>(Drawn("later"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A picture of 2 by 1 centred on 1,1.5 spans 0 to 2 across and 1 to 2 down.
    EXPECT_EQ(first->GetBounds(), (Rect{0, kInch, 2 * kInch, 2 * kInch})) << "the picture's size, at the position";
    EXPECT_EQ(second->GetBounds().Center(), (Point{4 * kInch, kInch * 3 / 2}));
    EXPECT_EQ(Evaluate("Chart.DrawPositionX"), "7");
    ASSERT_NE(first->GetShapeClass(), nullptr);
    ASSERT_NE(first->GetShapeClass()->GetSymbol(), nullptr);
    EXPECT_FALSE(first->GetShapeClass()->GetSymbol()->GetCoordinateSpace().IsEmpty());
    // The pointers are compared, so a second class with equal contents would fail here. The
    // library's count below confirms that one entry was added for two shapes.
    EXPECT_EQ(second->GetShapeClass(), first->GetShapeClass()) << "an equal class already there is used";
    EXPECT_EQ(chart.GetShapeClassList().GetEntries().size(), classes + 1);

    // What offers no old metafile draws nothing, and the position stays.
    auto text = MakeRef<DataSource>();
    // The letter and its closing zero make a valid text, so the data object does offer something,
    // just no picture.
    text->CacheData(CF_TEXT, Bytes{'a', 0});
    Data("Words", text);
    const int before = ObjectCount();
    // The calls cover data without a metafile, the chart's own wrapper and, in VBScript, Nothing.
    // JScript repeats the text data with the numbers left out.
    for (const char* call : {"Chart.DrawShape2(Words, 0, 0).Valid", "Chart.DrawShape2(Chart, 0, 0).Valid",
                             Pick("Chart.DrawShape2(Nothing, 0, 0).Valid", "Chart.DrawShape2(Words).Valid")}) {
        EXPECT_EQ(Evaluate(call), "0") << call;
    }
    EXPECT_EQ(ObjectCount(), before);
    EXPECT_EQ(Evaluate("Chart.DrawPositionX"), "7");

    // The script still holds the wrapper after its chart has left the document, and calls on it
    // must answer with an invalid object. This comes last because the checks above need the chart.
    document.RemoveChart(0);
    EXPECT_EQ(Evaluate("Chart.DrawShape2(Picture, 0, 0).Valid"), "0");
}

TEST_P(ChartDrawingTest, ImportShapeReadsNothingAndAWrapperWithoutAChartDrawsNothing) {
    AddShapeAt(0);
    // Something has to be selected first, or the empty selection below would prove nothing: the
    // call clears the selection even though it returns an invalid object.
    chart.GetSelection().SelectOnly(*chart.GetAllObjects().GetObjects().GetAt(0));
    // After C++ has read the literal, two backslashes remain in the script; JScript reads them as
    // one and VBScript keeps both.
    EXPECT_EQ(Evaluate("Chart.ImportShape(\"C:\\\\shapes.shp\").Valid"), "0");
    EXPECT_TRUE(chart.GetSelection().IsEmpty());
    Run("Chart.CurrentLineRouting = 3");
    EXPECT_EQ(Evaluate("Chart.CurrentLineRouting"), "1") << "the program's routing stays";

    EXPECT_EQ(Evaluate("Chart.InsertObjectFromFile(\"notes.txt\").Valid"), "0") << "a chart without a view";

    // From here the wrapper has no chart. DrawShape and DrawTextBlock return an object that is not
    // valid, DrawRectangle returns null, and the properties read 0.
    document.RemoveChart(0);
    EXPECT_EQ(Evaluate("Chart.DrawShape().Valid"), "0");
    EXPECT_EQ(Evaluate("Chart.DrawTextBlock(\"x\").Valid"), "0");
    EXPECT_EQ(Evaluate(Pick("Chart.DrawRectangle(1, 1, 2, 2) Is Nothing", "Chart.DrawRectangle(1, 1, 2, 2) == null")),
              "-1");
    EXPECT_EQ(
        Evaluate("Chart.DrawPositionX") + "|" + Evaluate("Chart.DrawDirection") + "|" + Evaluate("Chart.AutoGrow"),
        "0|0|0");
}

// TEST_P cases run only once their suite is instantiated, which this line does for the two
// engines.
LEDGROVE_CHART_SCRIPT_TESTS(ChartDrawingTest);

}  // namespace
}  // namespace ledgrove
