// Undoing changes of texts, notes and text areas, and the in-place edit that is one step.
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/editing/format/text_format_target.h"
#include "core/lines/connections/connection.h"
#include "core/lines/line.h"
#include "core/model/objects/text_block.h"
#include "core/model/page/header_footer.h"
#include "core/model/page/page_layout.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/ports/port.h"
#include "core/ports/text_editor_port.h"
#include "core/text/areas/text_areas.h"
#include "core/text/clipboard/text_formats.h"
#include "core/text/editing/text_edit.h"
#include "core/text/undo/text_area_undo.h"
#include "platform/base/com/data_source.h"
#include "support/core/chart_test.h"
#include "support/core/event_log.h"
#include "text_test.h"

#include <functional>

namespace ledgrove {
namespace {

using testing::ElementsAre;

// Runs changes against a chart that holds one shape with two paragraphs of text, then compares the
// state after Undo and Redo with a snapshot taken earlier. Changes come by three routes: calls on
// the rich text itself, a CTextAreaRef between BeginChange and CommitChange, and an in-place edit
// between BeginTextEdit and EndTextEdit. On the second route the Record call comes before the
// change it covers, because the step has to hold the old state. The event log both collects
// text-change events and vetoes others, and small editor ports take the place of a view where the
// opening of the editor is itself under test.
class TextUndoTest : public ChartTest {
protected:
    CRichText& Text() { return *shape.GetTextArea(0); }

    // Makes one undo step out of whatever the callback does. The second BeginChange has to be
    // refused while the first is open, so each caller also checks that changes do not nest. A
    // failed ASSERT leaves just this helper: the test goes on without its change, and its later
    // checks fail as well.
    template <typename Change>
    static void Edit(CTextAreaRef&& ref, Change change) {
        ASSERT_TRUE(ref.BeginChange(kNoUndoLabel));
        EXPECT_FALSE(ref.BeginChange(kNoUndoLabel));
        change(ref);
        ref.CommitChange();
    }

    // Needs an open edit, as the active editor is used without a check. A '\r' goes in like any
    // other key and starts a paragraph, so "a\rb" leaves two.
    static void Type(std::string_view keys) {
        for (const char key : keys) {
            GetActiveTextEditor()->TypeChar(static_cast<CharCode>(key));
        }
    }

    /// Collects the two texts of each text-change event of an object.
    std::vector<std::string>& WatchTextChanges(const CDiagramObject& object) {
        // The handler appends to the fixture's own vector, so the reference returned here keeps
        // filling while the test runs, and one call at the start is enough.
        log.On({ObjectEvent::OnTextChange, &object}, [this](const EventArguments& arguments, EventReply&) {
            const auto [first, second] = std::get<TextChangeArguments>(arguments);
            changes.push_back(std::string{first} + "|" + std::string{second});
        });
        return changes;
    }

    // Index 3 of this text is the paragraph break, so position 5 used below lies inside "two", and
    // a range from 2 on crosses the break.
    CShape& shape = AddShapeAt(0, 0, "one\rtwo");
    EventLog log;
    std::vector<std::string> changes;
};

TEST_F(TextUndoTest, AChangeOfAFooterTextCanBeTakenBack) {
    CPageHeaderFooter& texts = chart.GetPageLayout().GetHeaderFooter();
    Edit({CTextAreaRef::BandTexts{&texts, PageBand::Footer}, &document}, [](CTextAreaRef& footer) {
        // Recorded while the footer is still empty, which is the state that Undo must return to.
        // Area 0 of a band is its left part, as the checks with BandPart::Left show.
        footer.RecordTextUndo(0);
        footer.SetAreaText(0, "draft");
    });
    ASSERT_TRUE(Undo());
    EXPECT_EQ(texts.GetPlainText(PageBand::Footer, BandPart::Left), "");
    ASSERT_TRUE(Redo());
    EXPECT_EQ(texts.GetPlainText(PageBand::Footer, BandPart::Left), "draft");
}

TEST_F(TextUndoTest, EachChangeOfATextIsAStepThatCanBeTakenBackAndMadeAgain) {
    std::string value = "field";
    const auto data = MakeRef<DataSource>();
    // Each entry must add exactly one undo step, even where it makes two calls: moving the caret
    // or selecting may not count as a step, or the loops below would fall out of line. The entries
    // build on each other, so their order matters.
    const std::function<void()> kChanges[] = {
        [&] { Text().SetBullets(1); },
        [&] { Text().MoveCaret(5), Text().EnterKey(); },
        [&] { Text().InsertField(std::make_unique<VariableField>(value), TextUndo::Record); },
        [&] {
            // The text serves as its own clipboard content: rendered in the native format into a
            // data source of the test and pasted back, with no use of the system clipboard.
            data->CacheData(GetNativeTextFormat(), RenderTextFormat(Text(), GetNativeTextFormat())),
                Text().Paste(*data);
        },
        [&] { Text().SetSelection(2, 8), Text().TypeChar('x'); },
        [&] { Text().SetText("all new", TextUndo::Record); },
    };
    // Three views are compared together, so a step that restores the characters but loses a
    // paragraph's settings or a field does not pass.
    const auto getState = [&] {
        return std::tuple{DescribeRuns(Text()), Text().GetParagraphs(), Text().GetFields().GetCount()};
    };
    std::vector states{getState()};
    for (const auto& change : kChanges) {
        change();
        // A change without effect would leave two equal neighbours in the list, and an Undo that
        // does nothing would then go unnoticed.
        ASSERT_NE(getState(), states.back());
        states.push_back(getState());
    }
    // Six changes give seven states. Undoing step 6 must show states[5], and undoing step 1 shows
    // states[0]. Stopping at 0 keeps the unsigned index from wrapping.
    for (std::size_t step = states.size() - 1; step > 0; --step) {
        Undo();
        EXPECT_EQ(getState(), states[step - 1]) << step;
    }
    for (std::size_t step = 1; step < states.size(); ++step) {
        Redo();
        EXPECT_EQ(getState(), states[step]) << step;
    }
}

TEST_F(TextUndoTest, UndoOfAFontChangeBringsMixedFormatsBackUnlessRefused) {
    CFontStyle bold;
    bold.bold = OnOff::On;
    // Applied straight to the text and outside Edit, so that the mixed runs are the starting point
    // of the test and the single Undo below ends there.
    CRTFormatter{Text()}.ApplyFontStyle(bold, {0, 2});
    const auto mixed = DescribeRuns(Text());
    // Given a font, RecordLayoutUndo also applies it to the whole text: nothing else in this
    // change touches the text, yet one run is left.
    Edit(shape, [&](CTextAreaRef& ref) { ref.RecordLayoutUndo(0, &bold); });
    EXPECT_EQ(DescribeRuns(Text()).size(), 1u);
    Undo();
    EXPECT_EQ(DescribeRuns(Text()), mixed);
    // Set after the first Undo, so that the veto meets the Redo alone. A refused redo must leave
    // the mixed runs as they are.
    log.Veto({ObjectEvent::OnFontChange, &shape});
    Redo();
    EXPECT_EQ(DescribeRuns(Text()), mixed);
}

TEST_F(TextUndoTest, HavingNoTextOrNoteIsAStateInBothDirections) {
    // Takes the default text away first, so that the step begins with neither text nor note.
    shape.SetTextArea(nullptr, 0);
    Edit(shape, [&](CTextAreaRef& ref) {
        ref.RecordTextUndo(0);
        // Joins the step that Edit has open. Both records are taken while their object is absent,
        // and it is this absence that Undo has to restore.
        chart.GetUndoManager().Record<CNoteUndo>(shape);
        shape.InitDefaultText(0);
        ref.SetAreaText(0, "new");
        // Cloned after the text was set, so text and note both read "new" and the joined check
        // expects "newnew".
        shape.SetNote(Text().Clone());
    });
    // The second round shows that a step can be run repeatedly: what Undo takes away must be there
    // for the next Redo.
    for (int round = 0; round < 2; ++round) {
        Undo();
        EXPECT_FALSE(shape.HasTextArea(0) || shape.GetNote());
        Redo();
        // An assertion, since the next line dereferences the note.
        ASSERT_TRUE(shape.HasTextArea(0) && shape.GetNote());
        EXPECT_EQ(Text().GetText() + shape.GetNote()->GetText(), "newnew");
    }
}

TEST_F(TextUndoTest, ARemovedAreaComesBackAtItsPlaceWithItsText) {
    Edit(shape, [&](CTextAreaRef& ref) {
        // From here on the shape has a list of areas of its own, which is why undoing the whole
        // change must leave GetOwnTextAreas null.
        ref.SetUseDefinitionAreas(false);
        // The main area has index 0, so the top area becomes 1 and the left area 2.
        for (const TextAreaSide side : {TextAreaSide::Top, TextAreaSide::Left}) {
            ref.RecordAreaAdded();
            ref.GetTextAreas()->AddArea(side, 200);
        }
        ref.SetAreaText(1, "top");
        ref.SetAreaText(2, "left");
    });
    const auto getState = [&] {
        const CTextAreaRef ref{shape};
        return std::tuple{ref.GetTextAreas()->GetAt(1)->GetSide(), ref.GetAreaText(1), ref.GetAreaText(2)};
    };
    // Recorded while area 1 still has its side and text. Removal moves the left area from 2 to 1
    // and leaves index 2 empty, so Undo has to insert at 1 and push "left" back to 2; appending
    // would swap the two.
    Edit(shape, [&](CTextAreaRef& ref) { ref.RecordAreaRemoved(1), ref.GetTextAreas()->RemoveAt(1); });
    EXPECT_EQ(getState(), std::tuple(TextAreaSide::Left, "left", ""));
    Undo();
    EXPECT_EQ(getState(), std::tuple(TextAreaSide::Top, "top", "left"));
    // The second Undo takes back the whole first change at once: both areas, their texts and the
    // list itself.
    Undo();
    EXPECT_EQ(shape.GetOwnTextAreas(), nullptr);
    EXPECT_FALSE(shape.HasTextArea(1));
    Redo();
    EXPECT_EQ(getState(), std::tuple(TextAreaSide::Top, "top", "left"));
}

TEST_F(TextUndoTest, AChangeOfAClassReachesItsShapes) {
    const int width = Text().GetBoxWidth();
    Edit(CTextAreaRef{*shape.GetShapeClass()}, [&](CTextAreaRef& ref) {
        ref.RecordLayoutUndo(0);
        CTextArea& area = ref.GetTextAreas()->GetMainArea();
        // The margin counts on the left and on the right, so 100 more takes 200 from the width of
        // the box. The width is read from the shape, although the change is made on its class.
        area.SetMargin(area.GetMargin() + 100);
    });
    EXPECT_EQ(Text().GetBoxWidth(), width - 200);
    Undo();
    EXPECT_EQ(Text().GetBoxWidth(), width);
}

TEST_F(TextUndoTest, AnEditIsOneStepAndOneEventEvenWhenReopened) {
    const CPosition2D frame = shape.GetPosition();
    const auto& events = WatchTextChanges(shape);
    chart.GetSelection().SelectOnly(shape);
    ASSERT_TRUE(BeginTextEdit(chart));
    // The edit opens with the whole text selected, so the first key replaces "one\rtwo".
    Type("a\rb\rc");
    ReopenTextEdit(0, 0);
    // "a\rb\rc" has five characters, so position 5 is its end and the next keys are appended after
    // the reopening.
    GetActiveTextEditor()->MoveCaret(5);
    Type("\rd\re");
    EndTextEdit();
    EXPECT_FALSE(IsTextEditActive());
    // Five paragraphs need more height than two. The growth belongs to the same step as the text,
    // so Undo must bring the old frame back too.
    EXPECT_GT(shape.GetPosition().height, frame.height);
    EXPECT_THAT(events, ElementsAre("a b c d e|one two"));

    // Each way, the handlers are told the text that the step leaves, then the one that it found.
    Undo();
    EXPECT_EQ(Text().GetText(), "one\rtwo");
    EXPECT_EQ(shape.GetPosition(), frame);
    Redo();
    EXPECT_EQ(Text().GetText(), "a\rb\rc\rd\re");
    EXPECT_THAT(events, ElementsAre("a b c d e|one two", "one\rtwo|a\rb\rc\rd\re", "a\rb\rc\rd\re|one\rtwo"));
    Undo();
    EXPECT_EQ(Text().GetText(), "one\rtwo");
}

TEST_F(TextUndoTest, AnEditThatChangedNothingLeavesNoStepAndKeepsRedo) {
    CTextBlock& block = AddTextBlock(chart, {0, 3 * kUnitsPerInch}, "Note");
    // Moving the caret drops the selection that the edit opens with. "xy" then goes in after two
    // characters, as in "Noxyte", and two deletions restore the text exactly; without the move,
    // typing would have replaced it.
    const auto typeAndDeleteBack = [] {
        GetActiveTextEditor()->MoveCaret(2);
        Type("xy");
        GetActiveTextEditor()->DeleteKey(TextStep::Backward);
        GetActiveTextEditor()->DeleteKey(TextStep::Backward);
    };
    const struct {
        const char* what;
        std::function<void()> edit;
        bool changes;
    } cases[] = {
        {"opened and closed", [] {}, false},
        {"typed into and deleted back", typeAndDeleteBack, false},
        {"typed into", [] { Type("z"); }, true},
    };
    for (CDiagramObject* const object : {static_cast<CDiagramObject*>(&shape), static_cast<CDiagramObject*>(&block)}) {
        for (const auto& [what, edit, changes] : cases) {
            SCOPED_TRACE(what);
            const std::string text = object->GetText();
            // A move that is made and undone leaves something to redo. An edit that records a step
            // discards it, and one that changed nothing must not.
            MoveObject(shape, 100, 0);
            ASSERT_TRUE(Undo());
            const CUndoManager& undo = document.GetUndoManager();
            const std::uint64_t lastStep = undo.GetLastDoneStep();
            chart.GetSelection().SelectOnly(*object);
            ASSERT_TRUE(BeginTextEdit(chart));
            edit();
            EndTextEdit();

            EXPECT_EQ(undo.CanRedo(), !changes);
            EXPECT_EQ(undo.GetLastDoneStep() != lastStep, changes);
            if (changes) {
                EXPECT_EQ(undo.GetUndoText(), "&Undo Text Edit\tCtrl+Z");
                ASSERT_TRUE(Undo());
                EXPECT_EQ(object->GetText(), text);
            } else {
                EXPECT_EQ(object->GetText(), text);
                const CPosition2D before = shape.GetPosition();
                ASSERT_TRUE(Redo());
                EXPECT_EQ(shape.GetPosition().x, before.x + 100) << "the move undone before the edit is redone";
                // Puts the shape back, so that the next case starts from the same position.
                ASSERT_TRUE(Undo());
            }
        }
    }
}

/// Stands for a view that cannot show an editor.
class RefusingEditorPort final : public TextEditorPort {
public:
    bool OpenEditor(CChart&, CRichText&, const Rect&, COLORREF, bool) override { return false; }

private:
    // Installs the port as the object is constructed, so declaring a local variable is enough to
    // put it in force.
    ScopedPort<TextEditorPort> m_installed{*this};
};

TEST_F(TextUndoTest, AnEditorThatCannotOpenLeavesTheTextSizedAsItWas) {
    CTextBlock& block = AddTextBlock(chart, {0, 3 * kUnitsPerInch}, "Note");
    for (CDiagramObject* const object : {static_cast<CDiagramObject*>(&block), static_cast<CDiagramObject*>(&shape)}) {
        // Copied before the attempt, because an edit may alter how the text sizes itself while it
        // is open. A refused one must restore every bit.
        const TextFlags flags = object->GetTextArea(0)->GetFlags();
        chart.GetSelection().SelectOnly(*object);
        const RefusingEditorPort refusing;
        EXPECT_FALSE(BeginTextEdit(chart));
        EXPECT_FALSE(IsTextEditActive());
        EXPECT_EQ(object->GetTextArea(0)->GetFlags().ToBits(), flags.ToBits());
    }
}

/// Stands for the editor window's colour behind the text.
class BackgroundEditorPort final : public TextEditorPort {
public:
    bool OpenEditor(CChart&, CRichText&, const Rect&, COLORREF color, bool) override {
        background = color;
        // Accepting without creating a window is enough to make the edit active.
        return true;
    }
    std::optional<COLORREF> GetEditorBackground() const override { return background; }
    void SetEditorBackground(COLORREF color) override { background = color; }

    // Holds the latest colour, whether it came with the opening or from SetEditorBackground.
    COLORREF background = 0;

private:
    ScopedPort<TextEditorPort> m_installed{*this};
};

TEST_F(TextUndoTest, OpaqueTextTurnedOffInAnEditShowsTheFillBehindItAgain) {
    constexpr COLORREF kRed = RGB(255, 0, 0);
    CAttributeSet fill;
    fill.SetAttribute(Attribute::FillColor, kRed);
    fill.SetAttribute(Attribute::FillKind, FillKind::Solid);
    shape.SetAttributes(fill);
    chart.GetSelection().SelectOnly(shape);
    const BackgroundEditorPort editor;
    ASSERT_TRUE(BeginTextEdit(chart));
    ASSERT_EQ(editor.background, kRed);
    // Each Off follows an On, so the fill colour has to be found again from the shape: the
    // background in force just before is the window colour.
    for (const OnOff opaque : {OnOff::On, OnOff::Off, OnOff::On, OnOff::Off}) {
        CTextFormatTarget target{chart, false};
        // With an edit open, the format goes to the editor's text and not to the selected shape as
        // a whole.
        ASSERT_EQ(target.GetKind(), TextFormatKind::Editor);
        target.GetStyle().opaque = opaque;
        EXPECT_TRUE(ApplyTextFormat(target));
        EXPECT_EQ(editor.background, opaque == OnOff::On ? ::GetSysColor(COLOR_WINDOW) : kRed);
    }
    EndTextEdit();
}

TEST_F(TextUndoTest, AnEditNeedsOneWillingObject) {
    CShape& other = AddShapeAt(1);
    chart.GetSelection().SelectOnly(shape);
    // Three refusals follow, each with its own cause: a key that does not start an edit, two
    // selected objects, and a handler that vetoes the edit.
    EXPECT_FALSE(BeginTextEditOnKey(chart, VK_RETURN));
    chart.GetSelection().Add(other);
    EXPECT_FALSE(BeginTextEditOnKey(chart, 'x'));
    chart.GetSelection().SelectOnly(other);
    log.Veto({ObjectEvent::OnTextEdit, &other});
    EXPECT_FALSE(BeginTextEditOnKey(chart, 'x'));
    // A transaction left open by a refused start would gather the steps that come after it.
    EXPECT_EQ(chart.GetOpenTransaction(), nullptr);
}

TEST_F(TextUndoTest, TypingOnAConnectorMakesALabelThatGoesWhenEmptied) {
    CLine& line = AddLine(shape, AddShapeAt(1));
    chart.GetSelection().SelectOnly(line);
    // The key that starts the edit is also its first character: 'Y' here and "es" from Type make
    // "Yes".
    ASSERT_TRUE(BeginTextEditOnKey(chart, 'Y'));
    Type("es");
    EndTextEdit();
    ASSERT_EQ(HostedConnections(line).size(), 1u);
    // Kept as a CObjectRef because the label is removed and brought back before it is read again.
    const CObjectRef label{&HostedConnections(line)[0]->GetAttached()};
    EXPECT_EQ(label->GetText(), "Yes");
    EXPECT_LT(CPosition2D::CalcDistance(label->GetBounds().Center(), line.GetBounds().Center()), 3);

    chart.GetSelection().SelectOnly(line);
    ASSERT_TRUE(BeginTextEdit(chart));
    // The edit of the line opens its label with all of the text selected, so one deletion empties
    // it. Ending the edit with an empty label removes the label and its connection.
    GetActiveTextEditor()->DeleteKey(TextStep::Forward);
    EndTextEdit();
    EXPECT_THAT(HostedConnections(line), testing::IsEmpty());

    Undo();
    ASSERT_EQ(HostedConnections(line).size(), 1u);
    EXPECT_EQ(label->GetText(), "Yes");
    // The first Undo restored the emptied label; this one takes back its creation, which leaves
    // two shapes and the line.
    Undo();
    EXPECT_EQ(chart.GetObjectCount(), 3);
}

TEST_F(TextUndoTest, ALabelTypedOnAConnectorKeepsItsPlaceThroughTheUndoOfAMoveOfTheLine) {
    CLine& line = AddLine(shape, AddShapeAt(1, 2));
    chart.GetSelection().SelectOnly(line);
    ASSERT_TRUE(BeginTextEditOnKey(chart, 'Y'));
    EndTextEdit();
    const Bytes before = GetRecords(chart);

    MoveObject(shape, 100, 300);
    Undo();
    // Compares the stored bytes of the whole chart, so even a rounding difference of one unit in
    // the label's place would show.
    EXPECT_EQ(GetRecords(chart), before);
}

}  // namespace
}  // namespace ledgrove
