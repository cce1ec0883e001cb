// The typed views of a graphic: rectangles and their rounding, the poly view, a group's members, arcs, the breaking of
// a picture into parts and the bitmap's settings, each write one undo step of the owner, and the same through scripts.
#include <limits>

#include <gmock/gmock.h>

#include "automation/objectmodel/om_graphic.h"
#include "automation/objectmodel/om_graphic_poly.h"
#include "core/document/grov_doc.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/box_symbols.h"
#include "platform/graphics/symbols/group_symbol.h"
#include "platform/graphics/symbols/picture_symbols.h"
#include "support/automation/script_host.h"
#include "support/core/document_fixture.h"
#include "support/core/event_log.h"
#include "test_pictures.h"

namespace ledgrove::test {
namespace {

// The members of a group answer this for a number outside 1 to their count and for an index given
// as text.
constexpr HRESULT kItemNotFound = static_cast<HRESULT>(0x80050600);

class GraphicViews : public DocumentFixture {
protected:
    // Members are built before this body runs, so whatever the log gathered while the shape was
    // added is taken out here and a test counts from zero.
    GraphicViews() { m_events.Take(); }

    /// The shape's graphic, over a symbol given to it now.
    ComPtr<IOmGraphic> Give(Ref<CSymbol> symbol) {
        // Setting the symbol this way adds no format event of its own: the first test counts five
        // events for its five writes.
        m_shape.SetSymbol(std::move(symbol));
        return Current();
    }
    ComPtr<IOmGraphic> Current() {
        ComPtr<IOmGraphic> graphic;
        // The link names the symbol together with the shape that owns it. That owner is what gives
        // a write through the view its undo step and its event; a link made from a symbol alone
        // has no shape to tell.
        EXPECT_EQ(GetOmGraphic(COmGraphicLink::CreateForObject(m_shape.GetSymbol(), &m_shape), 0, kOmModelVersion,
                               graphic.Put()),
                  S_OK);
        return graphic;
    }
    static ComPtr<IOmGroupGraphicItems> ItemsOf(IOmGraphic* graphic) {
        ComPtr<IOmGroupGraphic> group;
        ComPtr<IOmGroupGraphicItems> items;
        EXPECT_EQ(graphic->get_Group(group.Put()), S_OK);
        EXPECT_EQ(group->get_Items(items.Put()), S_OK);
        return items;
    }
    // The shape is asked for its symbol on each call, so the answer stays right after an undo or a
    // conversion. The cast is unchecked, so the shape must hold a group at that moment.
    CSymGroup& Group() const { return static_cast<CSymGroup&>(*m_shape.GetSymbol()); }
    int FormatEvents() const { return m_events.Count({ObjectEvent::OnFormatChanged, &m_shape}); }

    EventLog m_events;
    CShape& m_shape = AddShapeAt(0);
};

// Places and sizes are fractions of the symbol's coordinate space, here 1000 wide and 500 high.
// Writing a place moves the box and keeps its size, while writing a size moves only the right or
// bottom edge.
TEST_F(GraphicViews, ARectangleMovesAndSizesInFractionsOfItsFrame) {
    Ref<CSymbol> box = CreateRectangle({100, 100, 300, 200});
    box->SetCoordinateSpace({0, 0, 1000, 500});
    ComPtr<IOmGraphicRect> rect;
    ASSERT_EQ(Give(box)->get_Rectangle(rect.Put()), S_OK);
    auto& symbol = static_cast<CSymBox&>(*box);
    double value = 0;
    // The left edge reads as 100 / 1000 = 0.1 and the height as (200 - 100) / 500 = 0.2.
    EXPECT_EQ(rect->get_Left(&value), S_OK);
    EXPECT_EQ(value, 0.1);
    EXPECT_EQ(rect->get_Height(&value), S_OK);
    EXPECT_EQ(value, 0.2);

    const std::uint64_t step = LastStep();
    // The new left is 0.5 * 1000 = 500 and the width of 200 goes along, so right becomes 700. The
    // top below works the same way over the height: 0.5 * 500 = 250, and bottom 350.
    ASSERT_EQ(rect->put_Left(0.5), S_OK);
    EXPECT_NE(LastStep(), step);
    EXPECT_EQ(symbol.GetBox(), (Rect{500, 100, 700, 200}));
    ASSERT_EQ(rect->put_Top(0.5), S_OK);
    EXPECT_EQ(symbol.GetBox(), (Rect{500, 250, 700, 350}));
    // Writing back what was just read must not shift the box by a unit, which an inexact way there
    // and back would do. It still counts as an edit: it is one of the five events below.
    ASSERT_EQ(rect->get_Left(&value), S_OK);
    ASSERT_EQ(rect->put_Left(value), S_OK);
    EXPECT_EQ(symbol.GetBox(), (Rect{500, 250, 700, 350}));
    // 0.0019 * 1000 is 1.9, and the fraction is cut off instead of rounded: the width is 1 and
    // right is 501, not 502.
    ASSERT_EQ(rect->put_Width(0.0019), S_OK);
    EXPECT_EQ(symbol.GetBox().right, 501);
    // A negative size is kept as given: -0.1 * 500 = -50 puts bottom at 200, above the top at 250,
    // and the edges are not swapped.
    ASSERT_EQ(rect->put_Height(-0.1), S_OK);
    EXPECT_EQ(symbol.GetBox().bottom, 200);
    EXPECT_EQ(FormatEvents(), 5);
    // One undo takes back the height alone, so bottom is 350 again while the earlier moves stay.
    // The box is read from the symbol the shape holds now, not through the reference taken before
    // the undo.
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(static_cast<CSymBox&>(*m_shape.GetSymbol()).GetBox().bottom, 350);

    // Inside a group, the frame is the outermost symbol's space.
    Ref<CSymbol> member = CreateEllipse({100, 100, 200, 200});
    Ref<CSymbol> group = CreateGroup({member, CreateEllipse({300, 300, 500, 400})});
    // The space starts at (100, 100) and is 400 by 300, so both its origin and its size take part.
    // The member's width reads as 100 / 400 = 0.25, and a top of 0.5 becomes 100 + 0.5 * 300 =
    // 250.
    group->SetCoordinateSpace({100, 100, 500, 400});
    ComPtr<IOmGraphic> inner;
    ASSERT_EQ(ItemsOf(Give(group).Get())->get_Item(Variant::FromInt(1), inner.Put()), S_OK);
    ASSERT_EQ(inner->get_Rectangle(rect.Put()), S_OK);
    EXPECT_EQ(rect->get_Width(&value), S_OK);
    EXPECT_EQ(value, 0.25);
    ASSERT_EQ(rect->put_Top(0.5), S_OK);
    EXPECT_EQ(static_cast<CSymBox&>(*member).GetBox(), (Rect{100, 250, 200, 350}));
}

// The box reaches from the lowest int to 100, so its width is 2147483748, which no 32-bit int can
// hold. Reading and moving must therefore work in a wider type.
TEST_F(GraphicViews, ARectangleFarOutReadsItsSizeAndMovesInWithoutOverflow) {
    constexpr int kFar = std::numeric_limits<int>::min();
    Ref<CSymbol> box = CreateRectangle({kFar, kFar, 100, 100});
    box->SetCoordinateSpace({0, 0, 1000, 500});
    ComPtr<IOmGraphicRect> rect;
    ASSERT_EQ(Give(box)->get_Rectangle(rect.Put()), S_OK);
    double value = 0;
    // The width is 2147483748 / 1000, about 2.1 million, and the height, over 500, about 4.3
    // million. A difference that wrapped around would come out negative and fail both checks.
    EXPECT_EQ(rect->get_Width(&value), S_OK);
    EXPECT_GT(value, 1e6);
    EXPECT_EQ(rect->get_Height(&value), S_OK);
    EXPECT_GT(value, 1e6);
    ASSERT_EQ(rect->put_Left(0.5), S_OK);
    ASSERT_EQ(rect->put_Top(0.5), S_OK);
    const Rect moved = static_cast<CSymBox&>(*m_shape.GetSymbol()).GetBox();
    EXPECT_EQ(moved.left, 500);
    EXPECT_EQ(moved.top, 250);
    // Left 500 plus the old width passes the largest int, so the right edge stops there instead of
    // wrapping to a negative place.
    EXPECT_EQ(moved.right, std::numeric_limits<int>::max());
}

// The box is 1000 wide, so a fraction of 0.1 is stored as 100 units and the largest allowed, 0.5,
// as 500. Both ends of the range, 0 and 0.5, are valid values.
TEST_F(GraphicViews, RoundingIsAFractionOfTheWidthUpToAHalf) {
    Ref<CSymbol> box = CreateRectangle({0, 0, 1000, 500});
    ComPtr<IOmGraphicRoundedRect> rounded;
    ASSERT_EQ(Give(box)->get_RoundedRectangle(rounded.Put()), S_OK);
    double value = -1;
    EXPECT_EQ(rounded->get_Rounding(&value), S_OK);
    EXPECT_EQ(value, 0.0);
    ASSERT_EQ(rounded->put_Rounding(0.1), S_OK);
    EXPECT_EQ(box->GetRounding(CPosition2D{box->GetCoordinateSpace()}), 100);
    EXPECT_EQ(rounded->get_Rounding(&value), S_OK);
    EXPECT_DOUBLE_EQ(value, 0.1);
    EXPECT_EQ(rounded->put_Rounding(0.5), S_OK);
    const std::uint64_t step = LastStep();
    const int events = FormatEvents();
    // Two values lie just outside the range, one at each end. NaN is a case of its own: each
    // ordered comparison with it is false, so a check that only asks whether the value is too
    // small or too large would let it through.
    for (double bad : {0.500001, -0.000001, std::nan("")})
        EXPECT_EQ(rounded->put_Rounding(bad), static_cast<HRESULT>(0x80050633));
    EXPECT_EQ(box->GetRounding(CPosition2D{box->GetCoordinateSpace()}), 500);
    // A rejected value still ends its edit, which tells the shape.
    EXPECT_EQ(FormatEvents(), events + 3);
    static_cast<void>(step);
    // The rounded view carries the rectangle's size as well, and 0.5 comes back exactly since it
    // is a whole 500 units.
    ASSERT_EQ(rounded->put_Width(0.5), S_OK);
    EXPECT_EQ(rounded->get_Width(&value), S_OK);
    EXPECT_EQ(value, 0.5);
}

// Closed is written through the view but read from the symbol too, so that a view that merely
// remembered its own value would fail.
TEST_F(GraphicViews, APolyViewOpensAndClosesTheWholeOutline) {
    const Point triangle[]{{0, 0}, {100, 0}, {50, 80}};
    ComPtr<IOmGraphicPoly> poly;
    ASSERT_EQ(Give(CreatePolygon(triangle, true))->get_Poly(poly.Put()), S_OK);
    VARIANT_BOOL closed = VARIANT_FALSE;
    EXPECT_EQ(poly->get_Closed(&closed), S_OK);
    EXPECT_EQ(closed, VARIANT_TRUE);
    ASSERT_EQ(poly->put_Closed(VARIANT_FALSE), S_OK);
    EXPECT_EQ(poly->get_Closed(&closed), S_OK);
    EXPECT_EQ(closed, VARIANT_FALSE);
    EXPECT_FALSE(m_shape.GetSymbol()->IsClosed());
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_TRUE(m_shape.GetSymbol()->IsClosed());
    // The view was taken before the edit and its undo and must still find its path and its graphic
    // afterwards.
    ComPtr<IOmGeometryPath> path;
    ComPtr<IOmGraphic> parent;
    EXPECT_EQ(poly->get_Path(path.Put()), S_OK);
    EXPECT_EQ(poly->get_Parent(parent.Put()), S_OK);
}

// Members are numbered from 1 in the order the group holds them, and reordering moves the same
// symbol objects without copying them.
TEST_F(GraphicViews, AGroupsMembersAreCountedReorderedAddedAndRemoved) {
    const Ref<CSymbol> m1 = CreateEllipse({0, 0, 100, 100});
    const Ref<CSymbol> m2 = CreateEllipse({100, 0, 200, 100});
    const Ref<CSymbol> m3 = CreateEllipse({200, 0, 300, 100});
    ComPtr<IOmGroupGraphicItems> items = ItemsOf(Give(CreateGroup({m1, m2, m3})).Get());
    // Lists the members by address, so the comparisons below check which symbols they are and not
    // just that they look alike.
    const auto order = [&] {
        std::vector<const CSymbol*> members;
        for (const Ref<CSymbol>& member : Group().GetMembers())
            members.push_back(member.Get());
        return members;
    };
    LONG count = 0;
    EXPECT_EQ(items->get_Count(&count), S_OK);
    EXPECT_EQ(count, 3);
    ComPtr<IOmGraphic> member;
    // With three members, 0 and 4 are the nearest numbers outside the range. The text "1" is
    // refused as well and not turned into a number, whereas a short integer, tried below, is
    // accepted.
    for (const Variant& bad : {Variant::FromInt(0), Variant::FromInt(4), Variant::FromText("1")}) {
        EXPECT_EQ(items->get_Item(bad, member.Put()), kItemNotFound);
        EXPECT_EQ(items->Remove(bad), kItemNotFound);
    }
    EXPECT_EQ(items->get_Item(Variant::FromShort(3), member.Put()), S_OK);

    // From m1, m2, m3 the third moves to the front: m3, m1, m2. Moving the first to the end then
    // restores the old order, and moving the first to the front succeeds without changing a thing.
    ASSERT_EQ(items->MoveToFirst(Variant::FromInt(3)), S_OK);
    EXPECT_EQ(order(), (std::vector<const CSymbol*>{m3.Get(), m1.Get(), m2.Get()}));
    ASSERT_EQ(items->MoveToLast(Variant::FromInt(1)), S_OK);
    EXPECT_EQ(order(), (std::vector<const CSymbol*>{m1.Get(), m2.Get(), m3.Get()}));
    ASSERT_EQ(items->MoveToFirst(Variant::FromInt(1)), S_OK);
    EXPECT_EQ(order(), (std::vector<const CSymbol*>{m1.Get(), m2.Get(), m3.Get()}));
    ASSERT_EQ(items->Remove(Variant::FromInt(2)), S_OK);
    EXPECT_EQ(order(), (std::vector<const CSymbol*>{m1.Get(), m3.Get()}));
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(Group().GetMembers().size(), 3u);

    // A copy over fractions of the group's own space.
    items = ItemsOf(Current().Get());
    Group().SetCoordinateSpace({0, 0, 1000, 1000});
    const Ref<CSymbol> loose = CreateEllipse({0, 0, 10, 10});
    ComPtr<IOmGraphic> source;
    ASSERT_EQ(GetOmGraphic(COmGraphicLink::Create(loose.Get()), 0, kOmModelVersion, source.Put()), S_OK);
    // The four fractions are left, top, width and height. In a space of 1000 by 1000 the copy gets
    // left 500 and right 500 + 500 = 1000; were the last two read as right and bottom, it would
    // have no size.
    ASSERT_EQ(items->Add(source.Get(), 0.5, 0.5, 0.5, 0.5), S_OK);
    ASSERT_EQ(items->Add(source.Get(), 0, 0, 1, 1), S_OK);
    ASSERT_EQ(items->AddGroup(), S_OK);
    const auto& members = Group().GetMembers();
    // Three members were left after the undo, two copies follow, and AddGroup puts an empty-handed
    // call's new group last, which makes six.
    ASSERT_EQ(members.size(), 6u);
    EXPECT_EQ(members[3]->GetCoordinateSpace(), (Rect{500, 500, 1000, 1000}));
    EXPECT_EQ(members[4]->GetCoordinateSpace(), (Rect{0, 0, 1000, 1000}));
    // The group takes a copy, so the loose symbol stays outside it and can be added again, as it
    // is here.
    EXPECT_NE(members[4].Get(), loose.Get());
    EXPECT_EQ(members[5]->GetType(), SymbolType::Group);
    EXPECT_EQ(Group().GetCoordinateSpace(), (Rect{0, 0, 1000, 1000}));
    EXPECT_EQ(items->Add(nullptr, 0, 0, 1, 1), static_cast<HRESULT>(0x80050608));

    ComPtr<IUnknown> unknown;
    ASSERT_EQ(items->get__NewEnum(unknown.Put()), S_OK);
    ComPtr<IEnumVARIANT> enumerator;
    ASSERT_EQ(unknown->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(enumerator.Put())), S_OK);
    int seen = 0;
    // Next writes over its argument without releasing what it held, so the item is emptied after
    // each round. The count of fetched items may be null because one item is asked for at a time.
    for (Variant item; enumerator->Next(1, &item, nullptr) == S_OK; item = Variant{})
        ++seen;
    EXPECT_EQ(seen, 6);
    EXPECT_EQ(items->get__NewEnum(nullptr), E_POINTER);
}

// The parent of a lone ellipse still answers as a group graphic, and even hands out its items.
// Whether the symbol is a group is decided by each call on the items, which fail with their own
// code, and a failed get_Parent leaves its result null.
TEST_F(GraphicViews, AMembersViewOfAGraphicThatIsNoGroupFails) {
    const Ref<CSymbol> ellipse = CreateEllipse({0, 0, 10, 10});
    ComPtr<IOmGraphic> graphic;
    ASSERT_EQ(GetOmGraphic(COmGraphicLink::Create(ellipse.Get()), 0, kOmModelVersion, graphic.Put()), S_OK);
    ComPtr<IDispatch> parent;
    ASSERT_EQ(graphic->get_Parent(parent.Put()), S_OK);
    ComPtr<IOmGroupGraphic> group;
    ASSERT_EQ(parent->QueryInterface(__uuidof(IOmGroupGraphic), reinterpret_cast<void**>(group.Put())), S_OK);
    ComPtr<IOmGroupGraphicItems> items;
    ASSERT_EQ(group->get_Items(items.Put()), S_OK);
    LONG count = 0;
    EXPECT_EQ(items->get_Count(&count), static_cast<HRESULT>(0x80050619));
    EXPECT_EQ(items->AddGroup(), static_cast<HRESULT>(0x80050619));
    ComPtr<IOmGroupGraphic> back;
    EXPECT_EQ(items->get_Parent(back.Put()), static_cast<HRESULT>(0x80050619));
    EXPECT_EQ(back.Get(), nullptr);
}

// The view reads and writes the arc's own fields as fractions of a space 2000 wide and 1000 high.
TEST_F(GraphicViews, AnArcsPointsAndKindAreItsOwnFields) {
    Ref<CSymbol> arc = CreateArc({0, 0, 2000, 1000}, {2000, 500}, {1000, 0});
    arc->SetCoordinateSpace({0, 0, 2000, 1000});
    ComPtr<IOmArcGraphic> view;
    ASSERT_EQ(Give(arc)->get_Arc(view.Put()), S_OK);
    auto& symbol = static_cast<CSymArc&>(*arc);
    LONG kind = -1;
    // Kinds 0, 1 and 2 are kept and the others tried, 7 and -1, become 0 without an error. Each
    // expected 0 follows a kind other than 0, so a write that was simply ignored would show.
    for (const auto& [given, kept] : {std::pair{2, 2}, {0, 0}, {2, 2}, {7, 0}, {1, 1}, {-1, 0}}) {
        ASSERT_EQ(view->put_ArcKind(given), S_OK);
        EXPECT_EQ(view->get_ArcKind(&kind), S_OK);
        EXPECT_EQ(kind, kept);
    }
    // The third point is the arc's start: 0.25 * 2000 = 500 and 0.25 * 1000 = 250.
    ASSERT_EQ(view->put_X3(0.25), S_OK);
    ASSERT_EQ(view->put_Y3(0.25), S_OK);
    EXPECT_EQ(symbol.GetStart(), (Point{500, 250}));
    double value = 0;
    EXPECT_EQ(view->get_X3(&value), S_OK);
    EXPECT_EQ(value, 0.25);
    // This sets the right edge alone, to 1.5 * 2000 = 3000, with left still 0. A value beyond 1 is
    // not cut back to the space.
    ASSERT_EQ(view->put_X2(1.5), S_OK);
    EXPECT_EQ(symbol.GetBox(), (Rect{0, 0, 3000, 1000}));
    EXPECT_EQ(view->get_Y4(&value), S_OK);
    EXPECT_EQ(value, 0.0);
}

// Breaking the picture up replaces the shape's symbol, all in one undo step and with one event.
// The local reference keeps the picture alive meanwhile, as its space and a second view of it are
// needed later.
TEST_F(GraphicViews, APictureBreaksIntoAGroupOfItsPartsInOneStep) {
    const Ref<CSymbol> picture = MakeMetafileSymbol();
    ComPtr<IOmConvertibleGraphic> view;
    ASSERT_EQ(Give(picture)->get_Convertible(view.Put()), S_OK);
    const int events = FormatEvents();
    const std::uint64_t step = LastStep();
    ASSERT_EQ(view->ConvertToGroup(), S_OK);
    EXPECT_NE(LastStep(), step);
    EXPECT_EQ(FormatEvents(), events + 1);
    LONG type = 0;
    EXPECT_EQ(Current()->get_Type(&type), S_OK);
    EXPECT_EQ(type, 5);
    EXPECT_GE(Group().GetMembers().size(), 2u);
    // The group takes over the picture's coordinate space, so the parts cover the same area in the
    // shape.
    EXPECT_EQ(Group().GetCoordinateSpace(), picture->GetCoordinateSpace());
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(m_shape.GetSymbol()->GetType(), SymbolType::Metafile);

    ComPtr<IOmGraphic> free;
    // A graphic without a shape has no owner whose symbol could be replaced, so the same call
    // fails.
    ASSERT_EQ(GetOmGraphic(COmGraphicLink::Create(picture.Get()), 0, kOmModelVersion, free.Put()), S_OK);
    ASSERT_EQ(free->get_Convertible(view.Put()), S_OK);
    EXPECT_EQ(view->ConvertToGroup(), E_FAIL);
}

TEST_F(GraphicViews, ABitmapsSizeValueAndFlag) {
    // Each pixel is 32 bits wide, so the rows follow one another without padding and 200 * 100
    // values fill the bitmap.
    const std::vector<std::uint32_t> pixels(200 * 100, 0x00FF0000);
    const Ref<CSymBitmap> bitmap = MakeRef<CSymBitmap>();
    ASSERT_TRUE(bitmap->Create(GdiBitmap{CreateBitmap(200, 100, 1, 32, pixels.data())}));
    ComPtr<IOmGraphicType9> view;
    ASSERT_EQ(Give(bitmap)->get_Bitmap(view.Put()), S_OK);
    double size = 0;
    EXPECT_EQ(view->get_ImageWidth(&size), S_OK);
    EXPECT_EQ(size, 200.0);
    EXPECT_EQ(view->get_ImageHeight(&size), S_OK);
    // Only the amount is checked, which leaves the sign of the height open.
    EXPECT_EQ(std::abs(size), 100.0);
    const int events = FormatEvents();
    // The flag is written as 1 and reads back as VARIANT_TRUE, which is -1: it is stored as a
    // truth value and not as the number given.
    ASSERT_EQ(view->put_BitmapFlag(1), S_OK);
    ASSERT_EQ(view->put_BitmapValue(-1), S_OK);
    EXPECT_EQ(FormatEvents(), events + 2);
    VARIANT_BOOL flag = VARIANT_FALSE;
    LONG value = 0;
    EXPECT_EQ(view->get_BitmapFlag(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_TRUE);
    EXPECT_EQ(view->get_BitmapValue(&value), S_OK);
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(bitmap->IsTransparent());

    // A bitmap that was never given an image reports a width of 0 and success, not an error.
    const Ref<CSymBitmap> empty = MakeRef<CSymBitmap>();
    ASSERT_EQ(Give(empty)->get_Bitmap(view.Put()), S_OK);
    EXPECT_EQ(view->get_ImageWidth(&size), S_OK);
    EXPECT_EQ(size, 0.0);
}

// Adds the script language as a parameter to the same fixture, so one test body covers both
// engines.
class ScriptedGraphicViews : public GraphicViews, public testing::WithParamInterface<ScriptLanguage> {};

// After the move m2 is number 1 and m1 number 2, so the script's last two writes reach the members
// in their new order.
TEST_P(ScriptedGraphicViews, ReorderAGroupAndReshapeItsMembers) {
    const Ref<CSymbol> m1 = CreateRectangle({0, 0, 500, 500});
    const Ref<CSymbol> m2 = CreateEllipse({500, 500, 1000, 1000});
    ScriptHost host{GetParam()};
    host.AddObject("Graphic", Give(CreateGroup({m1, m2})).Get());
    const bool vb = GetParam() == ScriptLanguage::VBScript;
    // Each language walks the items in its own way, For Each or Enumerator, and VBScript also
    // calls the default member in items(2), which JScript here spells out as Item(2).
    ASSERT_TRUE(host.Run(vb ? "Set items = Graphic.Group.Items\n"
                              "n = 0\n"
                              "For Each member In items\n"
                              "  n = n + member.Type\n"
                              "Next\n"
                              "items.MoveToFirst 2\n"
                              "items(2).RoundedRectangle.Rounding = 0.25\n"
                              "items.Item(1).Rectangle.Left = 0.1\n"
                            : "var items = Graphic.Group.Items;\n"
                              "var n = 0;\n"
                              "for (var e = new Enumerator(items); !e.atEnd(); e.moveNext()) n += e.item().Type;\n"
                              "items.MoveToFirst(2);\n"
                              "items.Item(2).RoundedRectangle.Rounding = 0.25;\n"
                              "items.Item(1).Rectangle.Left = 0.1;\n"))
        << host.DescribeError();
    EXPECT_EQ(host.Evaluate("n")->ToText(), "3");
    ASSERT_EQ(Group().GetMembers()[0].Get(), m2.Get());
    // Left is 0.1 of the group's 1000 units, so 100, and the width of 500 goes along to 600.
    EXPECT_EQ(static_cast<CSymBox&>(*m2).GetBox(), (Rect{100, 500, 600, 1000}));
    // The rounding is a quarter of the member's own width of 500, hence 125; over the group's
    // width it would be 250.
    EXPECT_EQ(m1->GetRounding(CPosition2D{m1->GetCoordinateSpace()}), 125);
}

INSTANTIATE_TEST_SUITE_P(Engines, ScriptedGraphicViews,
                         testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove::test
