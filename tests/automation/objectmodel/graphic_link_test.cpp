// The link behind the graphic wrappers: its edit scope as one undo step of the symbol's owner, the owner's death, and
// the relative coordinates of a symbol and of a group's member.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_graphic_link.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "platform/graphics/symbols/symbol.h"
#include "support/core/calling_undo.h"
#include "support/core/document_fixture.h"
#include "support/core/event_log.h"

namespace ledgrove::test {
namespace {

// Gives each test a document with one shape whose graphic is a 100 by 100 rectangle, and watches
// what an edit through a link does. The edit tests make a link, begin a CGraphicEditScope on it,
// change the symbol and let the scope end. They then compare LastStep() with the value read
// before, look at the logged events or undo the edit. Symbols owned by a shape, by a shape class
// and by nothing go through the same path, so their differences show in the context, the step and
// the events.
class GraphicLinks : public DocumentFixture {
protected:
    GraphicLinks() {
        m_shape.SetSymbol(CreateRectangle({0, 0, 100, 100}));
        m_events.Take();
    }

    // Changes a copy of the attributes and writes it back. It begins no edit itself, so any step
    // comes from the scope that the caller has open.
    static void Recolour(CSymbol& symbol, std::int32_t colour) {
        CAttributeSet attributes = symbol.GetAttributes();
        attributes.SetAttribute(Attribute::FillColor, colour);
        symbol.SetAttributes(attributes);
    }
    static std::int32_t FillOf(const CSymbol& symbol) {
        return symbol.GetAttributes().GetAttribute(Attribute::FillColor);
    }

    // Declared before m_shape, so the log exists when AddShapeAt runs; the constructor then takes
    // out what the setup logged, and the counts start from zero.
    EventLog m_events;
    CShape& m_shape = AddShapeAt(0);
};

TEST_F(GraphicLinks, AnEditOfAShapesGraphicIsOneStepThatUndoTakesBack) {
    const std::int32_t before = FillOf(*m_shape.GetSymbol());
    auto link = COmGraphicLink::CreateForObject(m_shape.GetSymbol(), &m_shape);
    const std::uint64_t step = LastStep();
    {
        CGraphicEditScope outer{*link};
        ASSERT_TRUE(outer.Begin());
        // A scope begins once: a second Begin on it is refused, but the edit stays open.
        EXPECT_FALSE(outer.Begin());
        Recolour(*link->GetSymbol(), 0x0000FF);
        // A method called from inside joins the same step.
        CGraphicEditScope inner{*link};
        ASSERT_TRUE(inner.Begin());
        Recolour(*link->GetSymbol(), 0x00FF00);
    }
    EXPECT_NE(LastStep(), step);
    EXPECT_EQ(FillOf(*m_shape.GetSymbol()), 0x00FF00);
    // One step, yet two events: two scopes began and each recoloured once.
    EXPECT_EQ(m_events.Count({ObjectEvent::OnFormatChanged, &m_shape}), 2);
    // A single undo goes from 0x00FF00 past 0x0000FF to the colour before both changes.
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(FillOf(*m_shape.GetSymbol()), before);
}

TEST_F(GraphicLinks, AnEditRefusedWhileTheHistoryIsBusyLeavesNoTransactionBehind) {
    auto link = COmGraphicLink::CreateForObject(m_shape.GetSymbol(), &m_shape);
    // Both start as true, so a false can only have been written by the callback.
    bool begun = true;
    bool left = true;
    ASSERT_TRUE(CallWhileUndoing(document, [&] {
        CGraphicEditScope scope{*link};
        begun = scope.Begin();
        // Read while the scope is still alive, so that its end cannot have tidied up what the
        // refused Begin left.
        left = link->HasOpenEdit();
    }));
    EXPECT_FALSE(begun);
    EXPECT_FALSE(left) << "a transaction that did not begin is not kept";
    EXPECT_EQ(m_events.Count({ObjectEvent::OnFormatChanged, &m_shape}), 0);
    // The next edit begins as usual.
    CGraphicEditScope scope{*link};
    EXPECT_TRUE(scope.Begin());
}

TEST_F(GraphicLinks, AShapeClassEditIsAStepOfItsDocumentWithoutObjectEvents) {
    Ref<CShapeClass> shapeClass = MakeRef<CShapeClass>();
    shapeClass->SetSymbol(CreateEllipse({0, 0, 50, 50}));
    const std::int32_t before = FillOf(*shapeClass->GetSymbol());
    auto link = COmGraphicLink::CreateForShapeClass(shapeClass->GetSymbol(), shapeClass.Get(), &document);
    // The document is passed in by hand for a shape class, and it is the context in which the step
    // is made.
    EXPECT_EQ(link->GetContext(), &document);
    const std::uint64_t step = LastStep();
    {
        CGraphicEditScope scope{*link};
        ASSERT_TRUE(scope.Begin());
        Recolour(*link->GetSymbol(), 0x123456);
    }
    EXPECT_NE(LastStep(), step);
    EXPECT_EQ(m_events.Take<ObjectEvent>(), LoggedEvents{});
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(FillOf(*shapeClass->GetSymbol()), before);
}

// A deleted object lies in the history, which alone may change it: undoing the deletion gives it back as it was.
TEST_F(GraphicLinks, AnEditOfADeletedObjectsGraphicIsRefused) {
    const std::int32_t before = FillOf(*m_shape.GetSymbol());
    auto link = COmGraphicLink::CreateForObject(m_shape.GetSymbol(), &m_shape);
    DeleteObject(m_shape);
    {
        CGraphicEditScope scope{*link};
        const bool begun = scope.Begin();
        EXPECT_FALSE(begun);
        // Runs only if the edit was wrongly let through; the colour check after the undo would
        // then fail too.
        if (begun)
            Recolour(*m_shape.GetSymbol(), 0x0000FF);
    }
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(m_shape.GetChart(), &chart);
    EXPECT_EQ(FillOf(*m_shape.GetSymbol()), before);
    CGraphicEditScope scope{*link};
    EXPECT_TRUE(scope.Begin());
}

TEST_F(GraphicLinks, ASymbolWithoutOwnerChangesWithoutAStep) {
    Ref<CSymbol> free = CreateRectangle({0, 0, 10, 10});
    auto link = COmGraphicLink::Create(free.Get());
    EXPECT_EQ(link->GetContext(), nullptr);
    const std::uint64_t step = LastStep();
    {
        CGraphicEditScope scope{*link};
        ASSERT_TRUE(scope.Begin());
        // Begin answers true without a transaction, as there is no owner whose history could
        // record the change.
        EXPECT_FALSE(link->HasOpenEdit());
        Recolour(*free, 0x00AA00);
    }
    EXPECT_EQ(LastStep(), step);
    EXPECT_EQ(m_events.Take<ObjectEvent>(), LoggedEvents{});
}

TEST_F(GraphicLinks, TheSymbolIsGoneWithItsOwnerAndWithItself) {
    auto link = COmGraphicLink::CreateForObject(m_shape.GetSymbol(), &m_shape);
    auto copy = link->Clone();
    EXPECT_EQ(copy->GetSymbol(), m_shape.GetSymbol());
    // Replacing the symbol is enough to empty the link, although the shape itself lives on.
    m_shape.SetSymbol(CreateRectangle({0, 0, 5, 5}));
    EXPECT_EQ(link->GetSymbol(), nullptr);

    auto current = COmGraphicLink::CreateForObject(m_shape.GetSymbol(), &m_shape);
    {
        CObjectSet deleted{m_shape};
        chart.DeleteObjects(deleted);
    }
    // Until now the history still held the deleted shape. Emptying it lets the shape go, so
    // m_shape must not be used from here on.
    document.GetUndoManager().RemoveAll();
    EXPECT_EQ(current->GetSymbol(), nullptr);
    EXPECT_EQ(current->Clone()->GetSymbol(), nullptr);
}

TEST_F(GraphicLinks, RelativeCoordinatesAreFractionsOfTheOutermostSpace) {
    Ref<CSymbol> box = CreateRectangle({0, 0, 101, 50});
    EXPECT_EQ(ToRelativeX(*box, 0), 0.0);
    EXPECT_EQ(ToRelativeX(*box, 101), 1.0);
    // 101 * 0.5 is 50.5 and gives 50, and the negative half gives -50, not -51: the fraction is
    // cut toward zero.
    EXPECT_EQ(FromRelativeX(*box, 0.5), 50);
    EXPECT_EQ(FromRelativeX(*box, -0.5), -50);
    EXPECT_EQ(FromRelativeWidth(*box, 0.999), 100);
    EXPECT_EQ(ToRelativeHeight(*box, 25), 0.5);
    // A value beyond 32 bits stops at the largest one, and a NaN becomes 0.
    EXPECT_EQ(FromRelativeY(*box, 1e300), 2147483647);
    EXPECT_EQ(FromRelativeY(*box, std::nan("")), 0);

    Ref<CSymbol> member = CreateRectangle({100, 100, 200, 200});
    Ref<CSymbol> other = CreateRectangle({300, 300, 500, 400});
    Ref<CSymbol> group = CreateGroup({member, other});
    group->SetCoordinateSpace({100, 100, 500, 400});
    // Measured in the group's space, (300 - 100) / 400 is 0.5, where the member's own width of 100
    // would give 2. The way back is 100 + 0.5 * 300 = 250.
    EXPECT_EQ(ToRelativeX(*member, 300), 0.5);
    EXPECT_EQ(FromRelativeY(*member, 0.5), 250);

    Ref<CSymbol> flat = CreateRectangle({0, 0, 10, 10});
    flat->SetCoordinateSpace({5, 5, 5, 5});
    // A space without width answers 0 instead of dividing by it.
    EXPECT_EQ(ToRelativeX(*flat, 7), 0.0);
}

}  // namespace
}  // namespace ledgrove::test
