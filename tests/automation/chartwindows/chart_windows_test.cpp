// Scripts open, add and find charts through the application, move, zoom and size the windows that show them, and put
// objects made from files into their views.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/grov_app.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/embedded/snap_sheet.h"
#include "core/model/page/page_layout.h"
#include "core/model/selection/selection.h"
#include "editor_script.h"
#include "platform/base/com/grid_component.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "resources/view_ids.h"
#include "support/core/chart_test.h"
#include "support/sandbox.h"
#include "ui/server/server_registration.h"
#include "ui/view/full_screen.h"

namespace ledgrove {
namespace {

using test::EditorScriptTest;

// Each test is written once for two script languages: Pick takes the VBScript form or the JScript
// form of a statement, and the last line of the tests sets both going. The script acts through App
// and the chart objects it gets back, while the checks read the documents, views and frames
// directly in C++. Messages that would have been shown to the person are collected in
// `user.shown`, so a silent failure and a reported one can be told apart.
class ChartWindowsTest : public EditorScriptTest {
protected:
    // These small procedures let a path be handed over as an argument. Nothing has to be quoted or
    // escaped, which matters for backslashes in JScript.
    ChartWindowsTest() {
        EXPECT_TRUE(
            host.Run(Pick("Function OpenIt(p)\n  Set OpenIt = App.Open(p)\nEnd Function\n"
                          "Function OpenReadOnly(p)\n  Set OpenReadOnly = App.Open(p, True)\nEnd Function\n"
                          "Function FromTemplate(p)\n  Set FromTemplate = App.NewFromTemplate(p)\nEnd Function\n",
                          "function OpenIt(p) { return App.Open(p); }\n"
                          "function OpenReadOnly(p) { return App.Open(p, true); }\n"
                          "function FromTemplate(p) { return App.NewFromTemplate(p); }\n")))
            << host.DescribeError();
    }

    /// Keeps what the procedure answers as the script's object of that name.
    void Keep(const std::string& name, const std::string& procedure, const std::string& path) {
        const std::optional<Variant> opened = host.CallWith(procedure, Variant::FromText(path));
        // Messages left over from opening the window are handled before the result is used.
        test::PumpMessages();
        ASSERT_TRUE(opened) << host.DescribeError();
        // A chart object is expected even when nothing could be opened; its Valid property tells
        // the two cases apart. A failed ASSERT leaves only this helper, not the test that called
        // it.
        ASSERT_EQ(opened->vt, VT_DISPATCH);
        // Only the latest object is held here, and the one before it is released. The script has
        // its own name for each.
        kept = ComPtr<IDispatch>{opened->pdispVal};
        host.AddObject(name, kept.Get());
    }

    std::size_t DocumentCount() const { return CWinApp::GetDocuments().size(); }

    ComPtr<IDispatch> kept;
};

TEST_P(ChartWindowsTest, NewOpensADocumentInAWindowOfItsOwnWhoseChartIsActive) {
    // The editor already has a document, so the tests count from what is there and not from zero.
    const std::size_t before = DocumentCount();
    Run(Pick("Set made = App.New", "made = App.New()"));
    EXPECT_EQ(DocumentCount(), before + 1);
    EXPECT_EQ(Evaluate("made.Valid"), "-1");
    // Both languages compare the objects themselves here, so the active chart has to be
    // represented by the very object that New returned.
    EXPECT_EQ(Evaluate(Pick("App.ActiveChart Is made", "App.ActiveChart == made")), "-1");
    EXPECT_EQ(Evaluate("made.Name"), ActiveDocument()->GetTitle());
    EXPECT_EQ(Evaluate("App.Charts.Count"), std::to_string(before + 1));

    Run(Pick("Set all = App.Charts", "all = App.Charts"));
    Run(Pick("Set added = all.Add", "added = all.Add()"));
    EXPECT_EQ(Evaluate("all.Count"), std::to_string(before + 2)) << "the collection holds what it added";
    // The collection counts from 1, so the item at Count is the last one, where Add puts the new
    // chart.
    EXPECT_EQ(Evaluate(Pick("all.Item(all.Count) Is added", "all.Item(all.Count) == added")), "-1");
}

TEST_P(ChartWindowsTest, OpenFindsTheFileAndAReadOnlyDocumentLetsGoOfIt) {
    const std::string path = WriteDocument("three.gro", 3);
    Keep("Opened", "OpenIt", path);
    EXPECT_EQ(Evaluate("Opened.Valid"), "-1");
    EXPECT_EQ(Evaluate("Opened.FullName"), path);
    EXPECT_EQ(Evaluate("Opened.ReadOnly"), "0");
    EXPECT_EQ(ActiveDocument()->GetPathName(), path) << "its window is active";
    EXPECT_EQ(ActiveDocument()->GetChart(0).GetAllObjects().GetCount(), 3);

    const std::string other = WriteDocument("other.gro", 1);
    Keep("Viewed", "OpenReadOnly", other);
    // The second argument of Open in this procedure asks for a read-only document, and the file
    // can then be deleted while the document is still open.
    EXPECT_EQ(Evaluate("Viewed.ReadOnly"), "-1");
    // Nothing holds the file any longer.
    std::filesystem::remove(other);
    EXPECT_FALSE(std::filesystem::exists(other));
}

TEST_P(ChartWindowsTest, OpenGivesAChartOfNoDocumentForAFolderOrAMissingFile) {
    const std::size_t before = DocumentCount();
    // The folder carries the ending of a document, so its name alone does not give it away.
    std::filesystem::create_directory(test::TempPath("plans.gro"));
    int tried = 0;
    for (const std::string& path : {test::TempPath("plans.gro"), test::TempPath("missing.gro")}) {
        for (const char* procedure : {"OpenIt", "FromTemplate"}) {
            // Each of the four attempts gets a name of its own, Tried1 to Tried4, so none checks
            // an object left by another.
            const std::string name = "Tried" + std::to_string(++tried);
            Keep(name, procedure, path);
            EXPECT_EQ(Evaluate(name + ".Valid"), "0") << procedure << " " << path;
        }
    }
    EXPECT_EQ(DocumentCount(), before);
    // The message is put together only when the check fails, and then the list is not empty, so
    // front has something to return.
    EXPECT_TRUE(user.shown.empty()) << user.shown.front();
}

TEST_P(ChartWindowsTest, AFileBecomesAnObjectInTheMiddleOfTheViewAndAFolderOrAMissingFileNone) {
    CGrovView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    CChart& chart = *view->GetChart();
    const std::string path = WriteDocument("notes.gro", 1);
    const ComPtr<COleObjectFactory> files = MakeDocumentFactory(CGrovApp::GetAppClsid());
    // Registering the factory lets COM make the embedded document's object inside this process.
    // `files` is held until the end of the test because the inserts below need it.
    ASSERT_TRUE(files->Register(CLSCTX_INPROC_SERVER));
    std::filesystem::create_directory(test::TempPath("plans"));
    Run(Pick("Set c = App.ActiveChart", "c = App.ActiveChart"));
    // The draw position is given a value that would show if the insertion used or changed it.
    Run("c.DrawPositionX = 3");
    // The caller gives the arguments without the closing bracket, so further ones can be added
    // behind the path. The answer is the text of Valid: "-1" when an object was made and "0" when
    // not.
    const auto insert = [&](const std::string& arguments) {
        Run(Pick("Set made = c.InsertObjectFromFile(", "made = c.InsertObjectFromFile(") + arguments + ")");
        return Evaluate("made.Valid");
    };
    // A text in either language: JScript reads its backslashes as escapes.
    const auto text = [&](const std::string& value) {
        // For JScript each backslash is doubled, so C:\a is written "C:\\a"; VBScript takes it as
        // it stands.
        std::string quoted = "\"";
        for (const char each : value)
            quoted += each == '\\' && !IsVBScript() ? std::string{"\\\\"} : std::string{each};
        return quoted + "\"";
    };
    const std::string quoted = text(path);

    EXPECT_EQ(insert(quoted), "-1") << (user.shown.empty() ? "" : user.shown.front());
    // The object is fetched by index next, so the test must stop if it is not there.
    ASSERT_EQ(chart.GetAllObjects().GetCount(), 1);
    auto* embedded = dynamic_cast<COleObject*>(chart.GetAllObjects().GetObjects().GetAt(0));
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->GetItem()->GetKind(), COleClientItem::Kind::Embedded);
    EXPECT_EQ(embedded->GetItem()->GetDrawAspect(), DVASPECT_CONTENT);
    // The view is asked where it would place an object of this size, and only the centres are
    // compared.
    EXPECT_EQ(embedded->GetBounds().Center(), view->GetInsertRect(embedded->GetBounds().GetSize()).Center())
        << "in the middle of what the view shows";
    EXPECT_EQ(Evaluate("c.DrawPositionX"), "3") << "the draw position is not used";

    // The second argument asks for the icon, the third for a link. Both objects so far are
    // embedded copies that differ in how they are drawn.
    EXPECT_EQ(insert(quoted + Pick(", True, False", ", true, false")), "-1");
    ASSERT_EQ(chart.GetAllObjects().GetCount(), 2);
    auto* iconic = dynamic_cast<COleObject*>(chart.GetAllObjects().GetObjects().GetAt(1));
    ASSERT_NE(iconic, nullptr);
    EXPECT_EQ(iconic->GetItem()->GetDrawAspect(), DVASPECT_ICON);

    // This system makes no links to files; where one is made it is a link.
    const std::string linked = insert(quoted + Pick(", False, True", ", false, true"));
    if (linked == "-1") {
        auto* link = dynamic_cast<COleObject*>(chart.GetAllObjects().GetObjects().GetAt(2));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->GetItem()->GetKind(), COleClientItem::Kind::Link);
    }
    // The link may or may not have been made, so the number of objects is read here and not
    // assumed to be 2 or 3.
    const int count = chart.GetAllObjects().GetCount();
    // An unsuccessful link may have left a message, and the last check counts exactly the three
    // that follow.
    user.shown.clear();
    // A folder, a missing file and an empty name each fail with the same message and add no
    // object.
    for (const std::string& bad : {test::TempPath("plans"), test::TempPath("missing.txt"), std::string{}}) {
        EXPECT_EQ(insert(text(bad)), "0") << bad;
    }
    EXPECT_EQ(chart.GetAllObjects().GetCount(), count);
    EXPECT_EQ(user.shown, std::vector<std::string>(3, LoadResString(IDS_INSERT_OBJECT_FAILED)));
}

TEST_P(ChartWindowsTest, ANewDocumentFromATemplateHasItsContentsButNoFile) {
    const std::string path = WriteDocument("plan.tgt", 2);
    Keep("Opened", "FromTemplate", path);
    EXPECT_EQ(Evaluate("Opened.Valid"), "-1");
    EXPECT_EQ(Evaluate("Opened.HasDiskFile"), "0");
    // With no file behind it the document has no path, so its full name is just its name.
    EXPECT_EQ(Evaluate("Opened.FullName"), Evaluate("Opened.Name"));
    EXPECT_NE(Evaluate("Opened.Name"), "plan.tgt");
    // The contents taken from the template do not count as a change.
    EXPECT_EQ(Evaluate("Opened.Saved"), "-1");
    CGrovDoc* made = ActiveDocument();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetChart(0).GetAllObjects().GetCount(), 2);
    // The new document is an ordinary one; it does not take over the mark of the template it came
    // from.
    EXPECT_FALSE(made->IsTemplate());
    std::filesystem::remove(path);
    EXPECT_FALSE(std::filesystem::exists(path)) << "the template is not held";
}

TEST_P(ChartWindowsTest, TheChartsWindowIsSizedAndActivatedThroughIt) {
    Run(Pick("Set first = App.ActiveChart", "first = App.ActiveChart"));
    // The frame is remembered before a second window exists, because New makes its own window the
    // active one.
    CMDIChildWnd* firstFrame = Frame().MDIGetActive();
    ASSERT_NE(firstFrame, nullptr);
    EXPECT_EQ(Evaluate("first.WindowHandle"), std::to_string(HandleToLong(firstFrame->GetSafeHwnd())));
    Run(Pick("Set another = App.New", "another = App.New()"));
    EXPECT_NE(Frame().MDIGetActive(), firstFrame);

    // The other window is active at this point, so Activate has something to change.
    Call("first.Activate");
    EXPECT_EQ(Frame().MDIGetActive(), firstFrame);
    Call("first.Maximize");
    EXPECT_TRUE(::IsZoomed(firstFrame->GetSafeHwnd()));
    Call("first.Restore");
    EXPECT_FALSE(::IsZoomed(firstFrame->GetSafeHwnd()));
    Call("first.Minimize");
    EXPECT_TRUE(::IsIconic(firstFrame->GetSafeHwnd()));
    // Restore is used both after Maximize and after Minimize, and each time the window returns to
    // its normal state.
    Call("first.Restore");
    EXPECT_FALSE(::IsIconic(firstFrame->GetSafeHwnd()));
}

TEST_P(ChartWindowsTest, TheViewZoomsAndScrollsAsTheScriptSays) {
    CGrovView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    Run("App.ActiveChart.ZoomPercentage = 250");
    EXPECT_DOUBLE_EQ(view->GetZoom(), 2.5);
    EXPECT_EQ(Evaluate("App.ActiveChart.ZoomPercentage"), "250");
    // 0.29 lies a rounding error below 29 %: it reads back as the percentage that was set.
    Run("App.ActiveChart.ZoomPercentage = 29");
    EXPECT_EQ(Evaluate("App.ActiveChart.ZoomPercentage"), "29");
    // The zoom is put back to 250 so that an ignored value can be recognised: each of the three
    // below has to leave 2.5.
    Run("App.ActiveChart.ZoomPercentage = 250");
    for (const char* outside : {"0", "-50", "5000"}) {
        Run(std::string{"App.ActiveChart.ZoomPercentage = "} + outside);
        EXPECT_DOUBLE_EQ(view->GetZoom(), 2.5) << outside << " is not a zoom that the view can show";
    }
    Run("App.ActiveChart.View = 1");
    // The fitted zoom depends on the window's size, so it is measured here and compared later.
    const double fitted = view->GetZoom();
    EXPECT_EQ(Evaluate("App.ActiveChart.View"), "1");
    // Going back to a zoom of 1 in between makes sure that view 2 has to fit the page anew.
    Run("App.ActiveChart.View = 0");
    EXPECT_DOUBLE_EQ(view->GetZoom(), 1.0);
    Run("App.ActiveChart.View = 2");
    EXPECT_DOUBLE_EQ(view->GetZoom(), fitted) << "2 fits as 1 does";

    Run("App.ActiveChart.ZoomPercentage = 100");
    Run(Pick("App.ActiveChart.ScrollPosition 1, 0.5", "App.ActiveChart.ScrollPosition(1, 0.5)"));
    // Scripts give positions in inches, and the view keeps them in its own units, so 1 and 0.5
    // become one whole and one half of kUnitsPerInch.
    EXPECT_EQ(view->GetOrigin(), (Point{kUnitsPerInch, kUnitsPerInch / 2}));
    Run("App.ActiveChart.ScrollTop = 2");
    // ScrollTop moves the view only vertically; the inch set before remains horizontally.
    EXPECT_EQ(view->GetOrigin(), (Point{kUnitsPerInch, 2 * kUnitsPerInch}));
    EXPECT_EQ(Evaluate("App.ActiveChart.ScrollLeft"), "1");
    Run(Pick("App.ActiveChart.ScrollPage 1", "App.ActiveChart.ScrollPage(1)"));
    // Scripts count pages from 1, so page 1 is the page at index 0.
    EXPECT_EQ(view->GetOrigin(), view->GetChart()->GetPageLayout().GetPageRef(0).GetPageRect().TopLeft());
    Run(Pick("App.ActiveChart.ScrollPage 9", "App.ActiveChart.ScrollPage(9)"));
    EXPECT_EQ(view->GetOrigin(), view->GetChart()->GetPageLayout().GetPageRef(0).GetPageRect().TopLeft())
        << "a page that the chart does not have moves nothing";
}

TEST_P(ChartWindowsTest, TheFullScreenPresentationStartsOnceAndEnds) {
    Run(Pick("Set c = App.ActiveChart", "c = App.ActiveChart"));
    // Reading FullScreen is a call that starts the presentation, and its answer tells that it is
    // running. The same call is made again below to show that no second one starts.
    EXPECT_EQ(Evaluate("c.FullScreen"), "-1");
    CFullScreen* shown = CFullScreen::Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Evaluate("c.FullScreen"), "-1");
    EXPECT_EQ(CFullScreen::Get(), shown) << "it runs once";
    Call("c.CancelFullScreen");
    EXPECT_EQ(CFullScreen::Get(), nullptr);
}

TEST_P(ChartWindowsTest, RevertToSavedReadsTheFileAgainAskingNothing) {
    const std::string path = WriteDocument("revert.gro", 2);
    Keep("Opened", "OpenIt", path);
    CGrovDoc* opened = ActiveDocument();
    ASSERT_NE(opened, nullptr);
    // The added shape makes the document differ from its file: three objects against the two that
    // were saved.
    AddShape(opened->GetChart(0), {0, 3000, 1440, 3720});
    ASSERT_EQ(opened->GetChart(0).GetAllObjects().GetCount(), 3);
    Call("Opened.RevertToSaved");
    EXPECT_TRUE(user.shown.empty());
    EXPECT_EQ(Evaluate("Opened.Valid"), "0") << "the chart that it had is gone";
    // The document is fetched again after the revert, and `opened` is not used any more, since the
    // chart the script held is no longer valid.
    CGrovDoc* reverted = ActiveDocument();
    ASSERT_NE(reverted, nullptr);
    EXPECT_EQ(reverted->GetPathName(), path);
    EXPECT_EQ(reverted->GetChart(0).GetAllObjects().GetCount(), 2);
    EXPECT_EQ(Evaluate("App.ActiveChart.FullName"), path);
}

TEST_P(ChartWindowsTest, ASnapSheetOfAKnownGridGoesToTheMiddleOfTheFirstPage) {
    wchar_t* text = nullptr;
    ASSERT_HRESULT_SUCCEEDED(::StringFromCLSID(TablexFormat(8), &text));
    // StringFromCLSID allocates the text, so it is copied into a string of its own before the
    // allocation is freed.
    const std::string format = ToAnsi(text);
    ::CoTaskMemFree(text);
    CChart* chart = ActiveView()->GetChart();
    EXPECT_EQ(Evaluate("App.ActiveChart.InsertZezaDador(\"" + format + "\").Valid"), "-1");
    ASSERT_EQ(chart->GetAllObjects().GetCount(), 1);
    CDiagramObject* sheet = chart->GetAllObjects().GetObjects().GetAt(0);
    EXPECT_NE(dynamic_cast<CSnapSheet*>(sheet), nullptr);
    // With no position given, the sheet's centre has to match the centre of the first page.
    EXPECT_EQ(sheet->GetBounds().Center(), chart->GetPageLayout().GetPageRef(0).GetPageRect().Center());
    EXPECT_EQ(Evaluate("App.ActiveChart.InsertZezaDadorEx(\"" + format + "\").Valid"), "0") << "never placed";
    // The second call answered with a chart object that is not valid, and the count confirms that
    // nothing was added.
    EXPECT_EQ(chart->GetAllObjects().GetCount(), 1);
}

// Tests written with TEST_P have no runs until their parameters are supplied, so a new fixture of
// this kind needs such a line too.
LEDGROVE_EDITOR_SCRIPT_TESTS(ChartWindowsTest);

}  // namespace
}  // namespace ledgrove
