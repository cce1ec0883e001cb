// The first lane of the order process drawn by a script through the dual model in the editor's own frame, with the
// shapes of the Flowchart palette, routed connectors with arrowheads, a text of two formatted paragraphs, a link to the
// second page and a landscape page: saved, the viewer draws it as it draws the same lane that a person draws with the
// editor's own operations, and one Undo takes back each change of the script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_palette.h"
#include "core/app/grov_app.h"
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/document/grov_doc.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/lines/commands/connectors.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/styles/font_style.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/editing/formatter.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "platform/base/io/file.h"
#include "platform/framework/doc_template.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/script_host.h"
#include "support/program_run.h"
#include "ui/dialogs/page_setup.h"
#include "ui/palettes/palettes_fixture.h"
#include "ui/palettes/shape_palette.h"

namespace ledgrove {
namespace {

using test::AddOmDiagram;
using test::AddOmDocument;
using test::ScriptLanguage;

// The cast drops any fraction of a unit. Both drawings place their shapes by the constants made
// here, so the rounding cannot make the two pictures differ.
constexpr std::int32_t At(double inches) {
    return static_cast<std::int32_t>(inches * kUnitsPerInch);
}

// The lane's row of steps.
constexpr std::int32_t kRow = At(0.85);
// The horizontal places of the three steps, from left to right as the connectors join them. The
// shapes are created in another order: placed, closed, then pay.
constexpr std::int32_t kPlaced = At(1.85);
constexpr std::int32_t kPay = At(4.1);
constexpr std::int32_t kClosed = At(6.4);
constexpr const char* kSecondPage = "Credit check";
constexpr const char* kFirstParagraph = "Pay invoice";
constexpr const char* kSecondParagraph = "by card or transfer";
constexpr std::int32_t kPayFill = 0xF5EEE9;
// In points, as the script sets it. The person's drawing converts it with PointsToSize, because
// the font style holds its size in another unit.
constexpr std::int32_t kSmallPoints = 7;

// Holds two ways to draw the same lane. DrawThroughTheModel sends script statements through
// Change, which notes the undo step before each one. DrawAsAPerson calls the editor's own
// operations in a new document. The test saves both, compares the viewer's pictures of them, then
// walks the noted steps backwards with Undo. The two drawings must stay alike in order, places and
// formats, so a change to one needs the same change in the other.
class OrderLane : public Palettes, public testing::WithParamInterface<ScriptLanguage> {
protected:
    void SetUp() override {
        Start();
        // The test takes back the whole drawing, so no early step may be dropped from the history.
        SetUndoLevels(kUnlimitedUndoLevels);
        scripted = view()->GetChart();
        ASSERT_NE(scripted, nullptr);
        // The page that the link names. It is added before the test notes its starting step, so
        // the undo walk leaves it in place.
        scripted->GetDocument().AddChart(kSecondPage, nullptr, AnnounceChart::Yes);
        ComPtr<IOmPalette> palette;
        ASSERT_EQ(GetOmPalette(host()->GetPaletteAt(0), kOmModelVersion, palette.Put()), S_OK);
        AddOmDiagram(script, "Page", *scripted);
        AddOmDocument(script, "Doc", scripted->GetDocument());
        script.AddObject("Flowchart", palette.Get());
        // The palette's entry of that name.
        ASSERT_TRUE(script.Run(IsVBScript() ? "Function Entry(name)\n"
                                              "  For Each shape In Flowchart\n"
                                              "    If shape.Name = name Then Set Entry = shape\n"
                                              "  Next\n"
                                              "End Function\n"
                                            : "function Entry(name) {\n"
                                              "  for (var n = 1; n <= Flowchart.Count; n++)\n"
                                              "    if (Flowchart.Item(n).Name == name) return Flowchart.Item(n);\n"
                                              "}\n"))
            << script.DescribeError();
    }
    void TearDown() override {
        EndTextEdit();
        // The undo limit is set outside any one document, so it is put back for the tests that
        // follow.
        SetUndoLevels(kDefaultUndoLevels);
    }

    bool IsVBScript() const { return GetParam() == ScriptLanguage::VBScript; }
    // Identifies the newest step that is done and not undone. The test relies on an Undo bringing
    // back the earlier value.
    std::uint64_t LastStep() const { return scripted->GetUndoManager().GetLastDoneStep(); }
    /// Runs statements that are one change, which must be one step of the document's history.
    void Change(const std::string& vbscript, const std::string& jscript) {
        // The inequality below shows only that something was recorded. That it was exactly one
        // step comes out later, when a single Undo must bring back this value.
        const std::uint64_t before = LastStep();
        ASSERT_TRUE(script.Run(IsVBScript() ? vbscript + "\n" : jscript + ";\n")) << script.DescribeError();
        EXPECT_NE(LastStep(), before) << vbscript;
        // Kept in drawing order, since the undo walk reads the list from its end. The VBScript
        // text labels the change in messages for both engines.
        changes.push_back({before, vbscript});
    }
    /// Statements that change nothing of the document.
    void Run(const std::string& vbscript, const std::string& jscript) {
        // A step recorded here would be missing from the list of changes, and the undo walk would
        // then be one step off.
        const std::uint64_t before = LastStep();
        ASSERT_TRUE(script.Run(IsVBScript() ? vbscript + "\n" : jscript + ";\n")) << script.DescribeError();
        EXPECT_EQ(LastStep(), before) << vbscript;
    }

    /// The script's whole lane.
    void DrawThroughTheModel() {
        // Numbers go into the scripts in decimal, which both languages read alike, while their
        // hexadecimal notations differ. The fill 0xF5EEE9 is sent as 16117481.
        const auto number = [](std::int32_t value) { return std::to_string(value); };
        const std::string row = number(kRow);
        // Makes a statement such as Set pay = Page.Objects.AddShape(x, y, Entry("Process"),
        // False). The variable is global in the engine, so statements run later can use the shape
        // by this name.
        const auto add = [&](const char* name, const char* entry, std::int32_t x) {
            const std::string at = number(x) + ", " + row + ", Entry(\"" + entry + "\"), ";
            Change(std::string{"Set "} + name + " = Page.Objects.AddShape(" + at + "False)",
                   std::string{"var "} + name + " = Page.Objects.AddShape(" + at + "false)");
        };
        add("placed", "Terminator", kPlaced);
        Change("placed.Text = \"Order placed\"", "placed.Text = 'Order placed'");
        // The end is drawn before the payment here and in DrawAsAPerson, so both charts hold their
        // shapes in the same order.
        add("closed", "Terminator", kClosed);
        Change("closed.Text = \"Order closed\"", "closed.Text = 'Order closed'");
        add("pay", "Process", kPay);
        // The JScript text carries the escapes \r\n for the engine to read, because a real line
        // break inside its quotes would be a syntax error. VBScript has no such escapes and joins
        // the lines with vbCrLf.
        Change(
            std::string{"pay.ObjectText.TextLF = \""} + kFirstParagraph + "\" & vbCrLf & \"" + kSecondParagraph + "\"",
            std::string{"pay.ObjectText.TextLF = '"} + kFirstParagraph + "\\r\\n" + kSecondParagraph + "'");
        // Fetched after the text is set, when there are two paragraphs to format. Reading them
        // must not record a step.
        Run("Set paragraphs = pay.ObjectText.Paragraphs", "var paragraphs = pay.ObjectText.Paragraphs");
        // VBScript reaches a paragraph through the collection's default member, JScript through
        // Item, and both count from 1. The person's drawing formats the whole paragraph where this
        // says Range(1, 0).
        Change("paragraphs(1).Range(1, 0).Font.Bold = 1", "paragraphs.Item(1).Range(1, 0).Font.Bold = 1");
        Change("paragraphs(2).Range(1, 0).Font.Italic = 1", "paragraphs.Item(2).Range(1, 0).Font.Italic = 1");
        Change("paragraphs(2).Range(1, 0).Font.Size = " + number(kSmallPoints),
               "paragraphs.Item(2).Range(1, 0).Font.Size = " + number(kSmallPoints));
        Change("pay.FillColor = " + number(kPayFill), "pay.FillColor = " + number(kPayFill));

        // Right angle from the right of the start to the left of the payment; curved from there to the end.
        Change("Set toPay = Page.Objects.AddConnector(1, 0, placed, 2, -1, -1, -1, pay, 4, -1, -1, -1)",
               "var toPay = Page.Objects.AddConnector(1, 0, placed, 2, -1, -1, -1, pay, 4, -1, -1, -1)");
        Change("toPay.SourceArrowStyle = 5", "toPay.SourceArrowStyle = 5");
        // The first argument matches the routing in DrawAsAPerson: 1 for RightAngle, 2 for Curved.
        // The 2 after the source and the 4 after the target match its Side::Right and Side::Left.
        Change("Set toEnd = Page.Objects.AddConnector(2, 0, pay, 2, -1, -1, -1, closed, 4, -1, -1, -1)",
               "var toEnd = Page.Objects.AddConnector(2, 0, pay, 2, -1, -1, -1, closed, 4, -1, -1, -1)");
        // Three statements make three steps here, while DrawAsAPerson gives the same arrow values
        // in one call. Only the result has to agree, not the history.
        Change("toEnd.DestArrowStyle = 7", "toEnd.DestArrowStyle = 7");
        Change("toEnd.DestArrowSize = 3", "toEnd.DestArrowSize = 3");
        Change("toEnd.SourceArrowStyle = 5", "toEnd.SourceArrowStyle = 5");

        Change(std::string{"pay.Links.AddDiagramLink \""} + kSecondPage + "\"",
               std::string{"pay.Links.AddDiagramLink('"} + kSecondPage + "')");
        // The last of eighteen changes, and so the first that the undo walk takes back.
        Change("Page.PageSetup.Orientation = 1", "Page.PageSetup.Orientation = 1");
    }

    /// The same lane as a person draws it in another document of the editor, with the operations of the editor's
    /// tools, text edit, Format and Page Setup.
    CChart& DrawAsAPerson() {
        // Opening without a file name makes a new document. From then on view() means its view and
        // no longer the scripted one, which the check on the chart confirms.
        EXPECT_NE(GetGrovApp().GetDocTemplates().front()->OpenDocumentFile(std::nullopt), nullptr);
        test::PumpMessages();
        CChart& chart = *view()->GetChart();
        EXPECT_NE(&chart, scripted);
        chart.GetDocument().AddChart(kSecondPage, nullptr, AnnounceChart::Yes);
        const auto place = [&](const char* name, std::int32_t x) -> CShape& {
            // DrawShape takes the palette's current shape, so the entry has to be selected first.
            EXPECT_TRUE(host()->SelectShapeByName(name, true)) << name;
            CShape* shape = chart.DrawShape({x, kRow}, &host()->GetCurrentPaletteShape());
            EXPECT_NE(shape, nullptr) << name;
            return *shape;
        };
        // Typed into the shape and formatted while the edit is open; the edit's end fits the shape to its text.
        const auto type = [&](CShape& shape, const std::string& text,
                              const std::function<void(CRichText&)>& format = {}) {
            chart.GetSelection().SelectOnly(shape);
            // The fatal assertion needs a lambda that returns nothing, and it leaves only this
            // lambda. With all the text selected, the new text takes the place of the old.
            ASSERT_TRUE(BeginTextEdit(chart, {.selectAll = true}));
            CRichText& editor = *GetActiveTextEditor();
            ReplacePlainText(editor, text);
            // An empty function tests as false, so the two plain labels skip the formatting.
            if (format)
                format(editor);
            EndTextEdit();
        };
        const auto format = [&](CDiagramObject& object, std::initializer_list<std::pair<Attribute, std::int32_t>> set) {
            CAttributeSet attributes;
            for (const auto& [id, value] : set)
                attributes.SetAttribute(id, value);
            // A temporary selection of this one object gives access to the command, so the chart's
            // own selection does not matter.
            CSelection{object}.GetCmdTarget().ApplyAttributes(attributes);
        };

        CShape& placed = place("Terminator", kPlaced);
        type(placed, "Order placed");
        CShape& closed = place("Terminator", kClosed);
        type(closed, "Order closed");
        CShape& pay = place("Process", kPay);
        // "Pay invoice" has 11 characters and the single \r after it takes one more, so the second
        // paragraph starts at 12. Bold covers 0 to 12, the break included, and the italic small
        // text runs from 12 to the end.
        const int second = static_cast<int>(std::string_view{kFirstParagraph}.size()) + 1;
        type(pay, std::string{kFirstParagraph} + "\r" + kSecondParagraph, [&](CRichText& text) {
            CFontStyle bold;
            // Clears every field first, so that applying the style changes only the ones set
            // afterwards.
            bold.MakeUnset();
            bold.bold = OnOff::On;
            CRTFormatter{text}.ApplyFontStyle(bold, TextRange{0, second});
            CFontStyle small;
            small.MakeUnset();
            small.italic = OnOff::On;
            small.size = PointsToSize(kSmallPoints);
            CRTFormatter{text}.ApplyFontStyle(small, TextRange{second, text.GetCharCount()});
        });
        format(pay, {{Attribute::FillColor, kPayFill}});

        const auto connect = [&](CShape& from, CShape& to, RoutingStyle routing) -> CLine& {
            CChartTransaction edit{chart, 0};
            EXPECT_TRUE(edit.Begin());
            CLine& line = CreateConnector(chart, FillEndsBetweenObjects(from, to, Side::Right, Side::Left), routing);
            // The route is worked out while the transaction is open, so it belongs to the same
            // step as the new line.
            line.Recalc();
            edit.End();
            return line;
        };
        CLine& toPay = connect(placed, pay, RoutingStyle::RightAngle);
        format(toPay, {{Attribute::SourceArrowStyle, 5}});
        CLine& toEnd = connect(pay, closed, RoutingStyle::Curved);
        format(toEnd,
               {{Attribute::DestArrowStyle, 7}, {Attribute::DestArrowSize, 3}, {Attribute::SourceArrowStyle, 5}});

        // Insert Link, to the second page.
        {
            // The transaction is told to record nothing by itself, so RecordLinkUndo has to keep
            // the old links before the new one is added. The shape is updated after that, still
            // inside the step.
            CObjectTransaction edit{chart, 0, CObjectSet{pay}, Record::Nothing, Repaint::AndNotify};
            EXPECT_TRUE(edit.Begin());
            RecordLinkUndo(pay);
            auto link = std::make_unique<CLink>();
            link->SetChartName(kSecondPage);
            pay.GetLinks()->Add(std::move(link));
            pay.GetLinks()->UpdateOwnerShape();
            edit.End();
        }
        // Page Setup, landscape.
        CPageLayout& layout = chart.GetPageLayout();
        // The change is made on a copy and then applied to the chart's layout. Swapping gives
        // landscape because the new page starts as portrait.
        CPageLayout working{layout};
        working.SwapOrientation();
        ApplyPageSetup(layout, working, false);
        // Typing left a shape selected. The scripted chart is also deselected before it is saved.
        chart.GetSelection().DeselectAll();
        return chart;
    }

    /// The viewer's picture of the file's first page.
    static std::string Viewed(const std::string& file) {
        // The viewer gets bare file names, while the picture is read from the temporary folder, so
        // the program has to run with that folder as its current one.
        const std::string picture = file + ".png";
        EXPECT_EQ(test::ProgramRun{file + " --png " + picture + " --width 800"}.WaitForExitCode(), 0U) << file;
        return std::string{AsText(ReadWholeFile(test::TempPath(picture)))};
    }

    /// The size of a picture, from its header.
    static std::uint32_t WidthOf(std::string_view png) { return BigEndianAt(png, 16); }
    static std::uint32_t HeightOf(std::string_view png) { return BigEndianAt(png, 20); }
    static std::uint32_t BigEndianAt(std::string_view png, std::size_t at) {
        EXPECT_GE(png.size(), at + 4);
        std::uint32_t value = 0;
        // Takes the highest byte first: 00 00 03 20 gives 3 * 256 + 32 = 800. The second bound
        // keeps a short file from being read past its end, and the cast keeps bytes from 0x80 up
        // from turning negative.
        for (std::size_t i = at; i < at + 4 && i < png.size(); ++i)
            value = value << 8 | static_cast<std::uint8_t>(png[i]);
        return value;
    }

    CChart* scripted = nullptr;
    test::ScriptHost script{GetParam()};
    /// The step before each change, and the change.
    std::vector<std::pair<std::uint64_t, std::string>> changes;
};

TEST_P(OrderLane, DrawnThroughTheModelItIsSavedAndViewedAsAPersonsAndEachChangeUndoesInOneStep) {
    const std::uint64_t start = LastStep();
    // A fatal failure inside Change leaves only Change, so the test has to ask for it here before
    // it goes on.
    ASSERT_NO_FATAL_FAILURE(DrawThroughTheModel());
    scripted->GetSelection().DeselectAll();
    Run(
        "Doc.SaveAs \"" + test::TempPath("scripted.gro") + "\"", "Doc.SaveAs('" + [] {
            std::string path = test::TempPath("scripted.gro");
            // JScript reads a backslash as an escape, so each one is doubled. In a\b the one at 1
            // becomes two, at 1 and 2, and the search goes on at 3, past both.
            for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 2))
                path.insert(at, 1, '\\');
            return path;
        }() + "')");
    CChart& person = DrawAsAPerson();
    ASSERT_TRUE(person.GetDocument().DoSave(test::TempPath("person.gro")));

    const std::string viewed = Viewed("scripted.gro");
    // Compared inside EXPECT_TRUE so that a failure does not print two whole pictures.
    EXPECT_TRUE(viewed == Viewed("person.gro")) << "the viewer draws the script's lane as the person's";
    EXPECT_GT(WidthOf(viewed), HeightOf(viewed)) << "a landscape page";

    // Each change was one step, which one Undo takes back, down to the empty portrait page.
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        ASSERT_TRUE(UndoLastEdit(scripted->GetDocument())) << change->second;
        // If a change had recorded two steps, one Undo would stop short of the value noted before
        // it, and this names the statement.
        ASSERT_EQ(LastStep(), change->first) << change->second;
    }
    EXPECT_EQ(LastStep(), start);
    EXPECT_FALSE(scripted->GetPageLayout().IsLandscape());
    EXPECT_EQ(scripted->GetObjectCount(), 0);
    ASSERT_TRUE(scripted->GetDocument().DoSave(test::TempPath("undone.gro")));
    const std::string undone = Viewed("undone.gro");
    EXPECT_LT(WidthOf(undone), HeightOf(undone));
    // The signature's 8 bytes and the header chunk's 25 make 33, so this compares what follows the
    // size fields.
    EXPECT_NE(undone.substr(33), viewed.substr(33));
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderLane, testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove
