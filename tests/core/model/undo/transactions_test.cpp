// What transactions record, announce and repaint, and the events of undoing them.
#include "core/model/undo/transactions.h"

#include "core/data/legend/legend.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/model/styles/font_style.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/symbol_undo.h"
#include "platform/graphics/symbols/symbol.h"
#include "support/core/chart_test.h"
#include "support/core/event_log.h"

namespace ledgrove {
namespace {

constexpr std::int32_t kRed = RGB(200, 0, 0);

// Counts what the views are asked to do for as long as it lives. A call without rectangles is left
// out, so repaints is the number of calls that had something to paint.
struct CountingViews : ViewPort {
    void RepaintRects(CChart&, std::span<const Rect> rects) override { repaints += rects.empty() ? 0 : 1; }
    void OnTransactionEnded() override { ++ends; }

    int repaints = 0;
    int ends = 0;
    // Declared last, so the counters are ready before the port is installed, and the port is taken
    // out again before they go.
    ScopedPort<ViewPort> installed{*this};
};

// Each test starts with two shapes, their places noted, an event log and an empty history. The
// members are initialised in the order they stand and the constructor body runs last, so it also
// clears the steps of adding the shapes; otherwise a test that expects Undo() to return false
// could undo an insertion instead.
class Transactions : public ChartTest {
protected:
    Transactions() { document.GetUndoManager().RemoveAll(); }

    CShape& first = AddShapeAt(0, 0, "First");
    CShape& second = AddShapeAt(1, 0, "Second");
    const CPosition2D firstPlace = first.GetPosition();
    const CPosition2D secondPlace = second.GetPosition();
    EventLog events;
};

TEST_F(Transactions, NestedOnesAreOneStepWithOneEndEventAndOneRepaint) {
    CountingViews views;
    std::string listeners;
    {
        CChartTransaction outer{chart, kNoUndoLabel};
        // The outer transaction asks for no view updates, yet one repaint is expected at its end,
        // for what the transactions inside it changed.
        outer.SetUpdateViews(false);
        ASSERT_TRUE(outer.Begin());
        MoveObject(first, 100, 0);
        {
            CChartTransaction silent{chart, kNoUndoLabel};
            // On a nested transaction this does not keep the change out of the enclosing step: the
            // Undo() below puts the second shape back too.
            silent.SetNoUndo();
            // Added first but called last, as it waits for the outer transaction to end.
            silent.AddListenerToOutermost([&] { listeners += "outer "; });
            // A listener that throws must neither keep the one added after it from being called
            // nor let its exception out of End().
            silent.AddListener([] { throw std::runtime_error{"listener"}; });
            silent.AddListener([&] { listeners += "inner "; });
            ASSERT_TRUE(silent.Begin());
            MoveObject(second, 0, 100);
            silent.End();
        }
        EXPECT_EQ(views.repaints, 0);
        outer.End();
    }
    EXPECT_EQ(listeners, "inner outer ");
    // The views hear of each end, nested or not: outer, silent and the two moves make four. The
    // chart event below is fired once for them all.
    EXPECT_EQ(views.ends, 4);
    EXPECT_EQ(views.repaints, 1);
    EXPECT_EQ(events.Count({ChartEvent::OnTransactionEnd}), 1);

    EXPECT_TRUE(Undo());
    EXPECT_EQ(first.GetPosition(), firstPlace);
    EXPECT_EQ(second.GetPosition(), secondPlace);
    EXPECT_FALSE(Undo());
}

TEST_F(Transactions, OneThatIsAbandonedStaysUndoable) {
    {
        CObjectTransaction edit{chart, kNoUndoLabel, CObjectSet{first}, Record::Geometry};
        ASSERT_TRUE(edit.Begin());
        first.Offset(300, 0);
    }
    // The transaction was destroyed without End(). That closes it and fires no end event, but the
    // move stays in place and its record stays in the history.
    EXPECT_EQ(document.GetOpenTransaction(), nullptr);
    EXPECT_EQ(events.Count({ChartEvent::OnTransactionEnd}), 0);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(first.GetPosition(), firstPlace);
}

TEST_F(Transactions, ABulkBuildLeavesNoHistory) {
    MoveObject(first, 100, 0);
    {
        const CNoUndoTransaction import{document};
        AddShapeAt(2);
    }
    // Not even the move made before the build can be undone: the build empties the history rather
    // than just staying out of it.
    EXPECT_FALSE(Undo());
}

// Whether an edit marks the document changed is told by its whole step, the actions of the edits nested in it
// included: a nested edit marks nothing alone.
TEST_F(Transactions, OnlyAStepThatChangedSomethingMarksTheDocumentChanged) {
    struct Case {
        const char* what;
        int moveBy;  ///< How far the nested edit moves the first shape.
        bool ended;  ///< The outer edit ends, or is abandoned.
        bool modified;
    };
    const Case cases[] = {
        {"nested edit that moved nothing", 0, true, false},
        {"nested edit that moved the shape", 100, true, true},
        {"abandoned outer edit with a nested move", 100, false, true},
        {"abandoned outer edit that moved nothing", 0, false, false},
    };
    for (const Case& edit : cases) {
        SCOPED_TRACE(edit.what);
        document.SetModifiedFlag(false);
        {
            CChartTransaction outer{chart, kNoUndoLabel};
            ASSERT_TRUE(outer.Begin());
            {
                CObjectTransaction nested{chart, kNoUndoLabel, CObjectSet{first}, Record::Geometry};
                ASSERT_TRUE(nested.Begin());
                first.Offset(edit.moveBy, 0);
                nested.End();
            }
            EXPECT_FALSE(document.IsModified()) << "before the outer edit ends";
            if (edit.ended)
                outer.End();
        }
        // Read after the outer transaction is destroyed, since an abandoned one is closed by its
        // destructor. With moveBy 100 and ended false the document still counts as modified,
        // because the move is not rolled back.
        EXPECT_EQ(document.IsModified(), edit.modified);
    }
    // A step that records nothing may hold a change made without a record, unless the edit records every change.
    for (const bool recordsEveryChange : {false, true}) {
        document.SetModifiedFlag(false);
        CChartTransaction edit{chart, kNoUndoLabel};
        if (recordsEveryChange)
            edit.SetRecordsEveryChange();
        ASSERT_TRUE(edit.Begin());
        edit.End();
        EXPECT_EQ(document.IsModified(), !recordsEveryChange);
    }
}

TEST_F(Transactions, UndoFiresMoveOrSizeEventsAndRefusesEdits) {
    MoveObject(first, 100, 0);
    PlaceObject(first, {0, 0, 3000, 3000});
    // Runs in the middle of an undo, where Begin() must refuse: an edit started there would record
    // into a history that is just being replayed.
    events.On({ObjectEvent::OnSize, &first}, [&](const EventArguments&, EventReply&) {
        EXPECT_FALSE(CChartTransaction(chart, kNoUndoLabel).Begin());
    });
    // Discards what the two edits themselves fired, so that the list below holds the events of the
    // undos alone.
    events.Take();

    Undo();
    Undo();
    EXPECT_EQ(events.Take<ObjectEvent>(), (LoggedEvents{{ObjectEvent::OnSize, &first},
                                                        {ObjectEvent::OnSizeFinished, &first},
                                                        {ObjectEvent::OnMove, &first},
                                                        {ObjectEvent::OnMoveFinished, &first}}));

    // A handler's refusal holds during a redo too: Redo() still reports success, but the shape is
    // left where the undo had put it.
    events.Veto({ObjectEvent::OnMove, &first});
    EXPECT_TRUE(Redo());
    EXPECT_EQ(first.GetPosition(), firstPlace);
}

TEST_F(Transactions, AnUndoInsideAnOpenBlockLeavesTheStepsBeforeItApart) {
    // A script's undo block stays open while it undoes its own steps, one by one.
    CUndoManager& undo = document.GetUndoManager();
    undo.BeginBlock(kNoUndoLabel);
    MoveObject(first, 100, 0);
    const std::uint64_t moved = LastStep();
    MoveObject(first, 100, 0);
    // What the end of the undo brings about, here a handler's move, follows from the step undone, as the lanes laid
    // out again do: it is recorded in no step, as while no block is open.
    events.On({ChartEvent::OnTransactionEnd}, [&](const EventArguments&, EventReply&) { MoveObject(second, 0, 10); });
    EXPECT_TRUE(Undo());
    // Had the handler's move of the second shape been recorded, it would now be the last step, and
    // the next Undo() would take that back instead of the first shape's move.
    EXPECT_EQ(LastStep(), moved);
    EXPECT_EQ(first.GetPosition().x, firstPlace.x + 100);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(first.GetPosition(), firstPlace);
    undo.EndBlock();
}

TEST_F(Transactions, UndoAfterASaveModifiesTheDocument) {
    MoveObject(first, 100, 0);
    // Stands for a save: the moved shape is now the unchanged state, so undoing the move is itself
    // a change.
    document.SetModifiedFlag(false);
    Undo();
    EXPECT_TRUE(document.IsModified());
}

TEST_F(Transactions, AFormatChangeLeavesOutVetoedObjects) {
    CShape& third = AddShapeAt(2);
    events.Veto({ObjectEvent::OnStyleChange, &first});
    events.Veto({ObjectMacroEvent::OnStyleChange, &second});
    {
        CFormatTransaction edit{chart, kNoUndoLabel, SetOf({&first, &second, &third})};
        ASSERT_TRUE(edit.Begin());
        // Begin() asks the handlers and takes the refused objects out, so an edit has to work on
        // GetObjects(), not on the set it passed in.
        EXPECT_EQ(ListOf(edit.GetObjects()), ListOf(CObjectSet{third}));
        edit.End();
    }
    EXPECT_EQ(events.Count({ObjectEvent::OnStyleChangeFinished, &third}), 1);
    EXPECT_EQ(events.Count({ObjectEvent::OnStyleChangeFinished, &first}), 0);
    EXPECT_FALSE(CFormatTransaction(chart, kNoUndoLabel, SetOf({&first, &second})).Begin());
}

TEST_F(Transactions, AFormatChangeOfAGroupIsUndoneForItsMembers) {
    CLine& line = AddLine(first, second);
    CGroup& group = AddGroup(chart, SetOf({&first, &line}));
    const Bytes before = GetRecords(chart);
    {
        // Names the group alone, while the edit below changes its members: the records must reach
        // down to the shape and the line.
        CFormatTransaction edit{chart, kNoUndoLabel, CObjectSet{group}};
        ASSERT_TRUE(edit.Begin());
        first.SetAttributes({{Attribute::LineColor, kRed}});
        line.SetAttributes({{Attribute::LineColor, kRed}});
        edit.End();
    }
    Undo();
    EXPECT_EQ(GetRecords(chart), before);
    // Putting the old colour back is not enough; the shape must again have no symbol of its own.
    EXPECT_EQ(first.GetOwnSymbol(), nullptr);
    Redo();
    EXPECT_EQ(first.GetAttributeValue(Attribute::LineColor), kRed);
    EXPECT_EQ(line.GetAttributeValue(Attribute::LineColor), kRed);
}

// Choosing a 3-D style makes a depth below 1 a depth of 1; a depth below 1 given alone stays. Undo and redo give
// back each state as it was, also one with a style and a depth below 1.
TEST_F(Transactions, AThreeDDepthBelowOneIsUndoneAndRedoneAsItWas) {
    CTextBlock& block = AddTextBlock(chart, {0, 3 * kUnitsPerInch}, "Block");
    for (CDiagramObject* object : {static_cast<CDiagramObject*>(&first), static_cast<CDiagramObject*>(&block)}) {
        SCOPED_TRACE(object->IsKindOf(ObjectType::Shape) ? "shape" : "text block");
        object->SetAttributes({{Attribute::ThreeDKind, 2}, {Attribute::ThreeDDepth, 3}});
        // Applies one change in a step of its own and checks by the records of the whole chart
        // that Undo() and Redo() give back the states before and after it. The object is left as
        // changed, so the second call builds on the first.
        const auto change = [&](const CAttributeSet& attributes) {
            const Bytes before = GetRecords(chart);
            CObjectTransaction edit{chart, kNoUndoLabel, CObjectSet{*object}, Record::Format};
            ASSERT_TRUE(edit.Begin());
            object->SetAttributes(attributes);
            edit.End();
            const Bytes after = GetRecords(chart);
            Undo();
            EXPECT_EQ(GetRecords(chart), before);
            Redo();
            EXPECT_EQ(GetRecords(chart), after);
        };
        change({{Attribute::ThreeDDepth, -1}});
        EXPECT_EQ(object->GetAttributeValue(Attribute::ThreeDDepth), -1);
        // The style raises the depth from -1 to 1. Undo must bring back -1, not the 3 from the
        // start, and must not raise it again while it sets the style back.
        change({{Attribute::ThreeDKind, 4}});
        EXPECT_EQ(object->GetAttributeValue(Attribute::ThreeDDepth), 1);
    }
}

TEST_F(Transactions, AFontChangeIsAnnouncedAfterItsEnd) {
    events.Veto({ObjectEvent::OnFontChange, &second});
    CFontTransaction edit{chart, kNoUndoLabel, SetOf({&first, &second})};
    ASSERT_TRUE(edit.Begin());
    edit.End();
    // Both shapes are asked, but only the one not refused gets a finished event, and that comes
    // after the end of the transaction.
    EXPECT_EQ((events.Take<ObjectEvent, ChartEvent, ClientEvent>()),
              (LoggedEvents{{ObjectEvent::OnFontChange, &first},
                            {ObjectEvent::OnFontChange, &second},
                            {ChartEvent::OnTransactionEnd},
                            {ObjectEvent::OnFontChangeFinished, &first},
                            {ClientEvent::FontChanged}}));
}

TEST_F(Transactions, TheFontOfALegendIsUndone) {
    const auto legend = MakeRef<CLegend>();
    chart.AddObject(*legend);
    // Lays the chart out before the records are taken, so that a layout still due after the
    // insertion cannot make them differ later.
    chart.UpdateLayout();
    const Bytes before = GetRecords(chart);
    CFontStyle style;
    style.size = kUnitsPerInch / 2;
    {
        CFontTransaction edit{chart, kNoUndoLabel, CObjectSet{*legend}};
        ASSERT_TRUE(edit.Begin());
        legend->SetCharFormat(style, 0);
        edit.End();
    }
    Undo();
    EXPECT_EQ(GetRecords(chart), before);
    Redo();
    EXPECT_EQ(legend->GetFontStyle().size, style.size);
}

TEST_F(Transactions, AnInsertionIsUndoneWhateverTheHandlersSay) {
    // The reference keeps the shape alive while the undone insertion has it off the chart.
    const CObjectRef added{&AddShapeAt(2)};
    events.Veto({ObjectEvent::OnQueryDelete, added.Get()});
    Undo();
    EXPECT_EQ(added->GetChart(), nullptr);
    Redo();
    EXPECT_EQ(chart.FindObjectById(added->GetId()), added);
}

TEST_F(Transactions, TheGraphicOfAClassComesBack) {
    CShapeClass& shapeClass = *first.GetShapeClass();
    const SymbolType before = shapeClass.GetSymbol()->GetType();
    {
        CChartTransaction edit{chart, kNoUndoLabel};
        ASSERT_TRUE(edit.Begin());
        // Recorded before SetSymbol(), while the class still has the symbol that Undo() must give
        // back.
        edit.GetUndoManager().Record<CClassSymbolUndo>(shapeClass, document);
        shapeClass.SetSymbol(CreateBitmapSymbol());
        edit.End();
    }
    Undo();
    // Read through the second shape, although the class was reached through the first: the shapes
    // of a class follow its symbol.
    EXPECT_EQ(second.GetSymbol()->GetType(), before);
    Redo();
    EXPECT_EQ(second.GetSymbol()->GetType(), SymbolType::Bitmap);
}

}  // namespace
}  // namespace ledgrove
