// The graphic of an object: its type and typed views, its coordinate space, protection, picture and replacement, its
// owner's formats and its parent, each change one undo step of the owner that tells it, and the same through scripts.
#include <gmock/gmock.h>

#include <olectl.h>

#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_fill_format.h"
#include "automation/objectmodel/om_graphic.h"
#include "automation/objectmodel/om_graphic_poly.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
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

// Drives the graphic wrappers through their COM interfaces and checks the result on the core
// symbols beneath. Wrap turns a link into an IOmGraphic, and the kind of link decides whether a
// shape, a shape class or nothing owns the symbol. Most tests change something through a wrapper,
// then read the symbol, the step number, the logged events or the state after an undo. Because a
// change or an undo can give the owner another symbol, the tests fetch symbols and wrappers anew
// where they need the current one. The last suite runs one such sequence from VBScript and
// JScript.
constexpr HRESULT kNotRectangle = static_cast<HRESULT>(0x80050614);
// Expected from two different calls: get_Type of a symbol that has no type number, and get_Parent
// of a shape's whole graphic.
constexpr HRESULT kUnknownGraphic = static_cast<HRESULT>(0x80050617);

// Fills the bitmap with one colour. At 32 bits a pixel is exactly one array element and the rows
// need no padding, so 4 by 2 takes eight values.
Ref<CSymbol> MakeBitmapSymbol(int width, int height) {
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), 0x00FF0000);
    const Ref<CSymBitmap> bitmap = MakeRef<CSymBitmap>();
    bitmap->Create(GdiBitmap{CreateBitmap(width, height, 1, 32, pixels.data())});
    return bitmap;
}

// Its shape starts with a 1000 by 1000 rectangle, so that a fraction such as 0.5 becomes a round
// 500. As the log is declared before the shape, it is there when the shape is added.
class Graphics : public DocumentFixture {
protected:
    Graphics() {
        m_shape.SetSymbol(CreateRectangle({0, 0, 1000, 1000}));
        m_events.Take();
    }

    // Uses up the link. The check is an EXPECT because an ASSERT cannot stand in a function that
    // returns a value; after a failure the caller goes on with whatever pointer came back.
    static ComPtr<IOmGraphic> Wrap(std::unique_ptr<COmGraphicLink> link) {
        ComPtr<IOmGraphic> graphic;
        EXPECT_EQ(GetOmGraphic(std::move(link), 0, kOmModelVersion, graphic.Put()), S_OK);
        return graphic;
    }
    // Takes the symbol that the shape has at this moment. After the shape gets another one, call
    // this again: the earlier wrapper answers E_UNEXPECTED.
    ComPtr<IOmGraphic> GraphicOf(CShape& shape) {
        return Wrap(COmGraphicLink::CreateForObject(shape.GetSymbol(), &shape));
    }
    // Makes a graphic without an owner, so it has no history to record in. The caller keeps its
    // own reference to the symbol for as long as the test reads it.
    static ComPtr<IOmGraphic> FreeGraphic(CSymbol& symbol) { return Wrap(COmGraphicLink::Create(&symbol)); }
    // Goes the way a client would, from the group view through its items. Positions count from 1,
    // so position 2 is GetMembers()[1].
    static ComPtr<IOmGraphic> Member(IOmGraphic* group, int position) {
        ComPtr<IOmGroupGraphic> view;
        ComPtr<IOmGroupGraphicItems> items;
        ComPtr<IOmGraphic> member;
        EXPECT_EQ(group->get_Group(view.Put()), S_OK);
        EXPECT_EQ(view->get_Items(items.Put()), S_OK);
        EXPECT_EQ(items->get_Item(Variant::FromInt(position), member.Put()), S_OK);
        return member;
    }
    // Counts without emptying the log, so the number covers everything since the constructor's
    // Take.
    int FormatEvents() const { return m_events.Count({ObjectEvent::OnFormatChanged, &m_shape}); }

    EventLog m_events;
    CShape& m_shape = AddShapeAt(0);
};

TEST_F(Graphics, EachSymbolTypeAnswersItsTypeAndOnlyItsOwnView) {
    // Pairs a symbol with the type number that its wrapper must report.
    struct Case {
        Ref<CSymbol> symbol;
        LONG type;
    };
    const Point triangle[]{{0, 0}, {100, 0}, {50, 80}};
    CPolyGeometry twoFigures{CGeometry{triangle, true}};
    twoFigures.Add(CGeometry{triangle, false});
    // The rows stand in the order of their type numbers, 0 to 7, and each of these has a row.
    const Case cases[]{
        {CreateEllipse({0, 0, 100, 50}), 0}, {CreatePolygon(triangle, true), 1},
        {CreatePolyShape(twoFigures), 2},    {CreateRectangle({0, 0, 100, 50}, 10), 3},
        {MakeBitmapSymbol(4, 2), 4},         {CreateGroup({CreateEllipse({0, 0, 10, 10})}), 5},
        {MakeMetafileSymbol(), 6},           {CreateArc({0, 0, 100, 100}, {100, 50}, {50, 0}), 7},
    };
    for (const Case& c : cases) {
        ComPtr<IOmGraphic> graphic = FreeGraphic(*c.symbol);
        // Not 0, which is the ellipse's number: a call that wrote nothing would otherwise pass for
        // one.
        LONG type = -1;
        EXPECT_EQ(graphic->get_Type(&type), S_OK);
        EXPECT_EQ(type, c.type);
        ComPtr<IOmGraphicRect> rect;
        ComPtr<IOmGraphicPoly> poly;
        ComPtr<IOmGraphicRoundedRect> rounded;
        ComPtr<IOmGraphicType9> bitmap;
        ComPtr<IOmGroupGraphic> group;
        ComPtr<IOmPolyGeometry> geometry;
        ComPtr<IOmArcGraphic> arc;
        ComPtr<IOmConvertibleGraphic> convertible;
        // The rectangle view serves both box symbols: a rectangle of this library is the kind that may round.
        EXPECT_EQ(graphic->get_Rectangle(rect.Put()), type == 0 || type == 3 ? S_OK : kNotRectangle);
        // The codes do not all differ: a refused group and a refused poly geometry share one, as
        // do a refused bitmap and a refused convertible. A caller cannot tell from the code alone
        // which view it asked for.
        EXPECT_EQ(graphic->get_Poly(poly.Put()), type == 1 ? S_OK : static_cast<HRESULT>(0x80050615));
        EXPECT_EQ(graphic->get_RoundedRectangle(rounded.Put()), type == 3 ? S_OK : static_cast<HRESULT>(0x80050616));
        EXPECT_EQ(graphic->get_Bitmap(bitmap.Put()), type == 4 ? S_OK : static_cast<HRESULT>(0x80050618));
        EXPECT_EQ(graphic->get_Group(group.Put()), type == 5 ? S_OK : static_cast<HRESULT>(0x80050619));
        EXPECT_EQ(graphic->get_PolyGeometry(geometry.Put()), type == 2 ? S_OK : static_cast<HRESULT>(0x80050619));
        EXPECT_EQ(graphic->get_Arc(arc.Put()), type == 7 ? S_OK : static_cast<HRESULT>(0x80050613));
        EXPECT_EQ(graphic->get_Convertible(convertible.Put()), type == 6 ? S_OK : static_cast<HRESULT>(0x80050618));
    }
    // A text symbol can be wrapped, but it has no type number, so the failure comes from get_Type
    // and not from making the wrapper.
    const Ref<CSymbol> text = MakeRef<CTextSymbol>();
    LONG type = 0;
    EXPECT_EQ(FreeGraphic(*text)->get_Type(&type), kUnknownGraphic);
}

TEST_F(Graphics, TheCoordinateSpaceAndTheProtectionChangeAsOneStepThatTellsTheShape) {
    ComPtr<IOmGraphic> graphic = GraphicOf(m_shape);
    CSymbol& symbol = *m_shape.GetSymbol();
    // Set on the symbol directly, not through the wrapper, so it adds nothing to the three events
    // counted below.
    symbol.SetCoordinateSpace({0, 0, 1000, 1000});
    // The arguments are left, top, width and height as fractions of the present space, so 0, 0, 1,
    // 1 leaves it as it is.
    ASSERT_EQ(graphic->SetCoordinateSpace(0, 0, 1, 1), S_OK);
    EXPECT_EQ(symbol.GetCoordinateSpace(), (Rect{0, 0, 1000, 1000}));
    std::uint64_t step = LastStep();
    // Left and top become 500, and a width and height of 0.5 add 500 to them, which gives 1000 and
    // 1000.
    ASSERT_EQ(graphic->SetCoordinateSpace(0.5, 0.5, 0.5, 0.5), S_OK);
    EXPECT_NE(LastStep(), step);
    EXPECT_EQ(symbol.GetCoordinateSpace(), (Rect{500, 500, 1000, 1000}));
    // The space is now 500 wide, and 0.0019 * 500 is 0.95. Left and width are each cut to 0, so
    // both edges land on 500. Added before the cut they would make 1.9 and put the right edge on
    // 501.
    ASSERT_EQ(graphic->SetCoordinateSpace(0.0019, 0, 0.0019, 1), S_OK);
    EXPECT_EQ(symbol.GetCoordinateSpace(), (Rect{500, 500, 500, 1000}));
    // One event for each call through the wrapper, the first included although it moved nothing.
    EXPECT_EQ(FormatEvents(), 3);
    // Takes back the third call and the second. The first changed no coordinate, so the space is
    // whole again.
    ASSERT_TRUE(UndoLastEdit(document));
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(m_shape.GetSymbol()->GetCoordinateSpace(), (Rect{0, 0, 1000, 1000}));

    // Taken again after the undos, which may have given the shape another symbol than the one
    // wrapped before.
    graphic = GraphicOf(m_shape);
    VARIANT_BOOL on = VARIANT_FALSE;
    ASSERT_EQ(graphic->put_ProtectionFlag1(VARIANT_TRUE), S_OK);
    // Anything but zero counts as true: 5 goes in and VARIANT_TRUE, which is -1, comes out.
    ASSERT_EQ(graphic->put_ProtectionFlag2(5), S_OK);
    EXPECT_EQ(graphic->get_ProtectionFlag2(&on), S_OK);
    EXPECT_EQ(on, VARIANT_TRUE);
    ASSERT_EQ(graphic->put_ProtectionFlag1(VARIANT_FALSE), S_OK);
    EXPECT_EQ(graphic->get_ProtectionFlag1(&on), S_OK);
    EXPECT_EQ(on, VARIANT_FALSE);
    // Turning the first flag off must leave the second one on; each has its own bit in the
    // symbol's protection.
    EXPECT_TRUE(m_shape.GetSymbol()->GetProtection().Has(Protection::Line));
    EXPECT_FALSE(m_shape.GetSymbol()->GetProtection().Has(Protection::Fill));
}

TEST_F(Graphics, ReplaceInstallsACopyWhereTheOwnerLetsIt) {
    ComPtr<IOmGraphic> graphic = GraphicOf(m_shape);
    const Ref<CSymbol> ellipse = CreateEllipse({0, 0, 300, 300});
    ComPtr<IOmGraphic> source = FreeGraphic(*ellipse);
    ASSERT_EQ(graphic->Replace(source.Get()), S_OK);
    // The shape holds a copy, so later changes to the ellipse given here do not reach it.
    ASSERT_NE(m_shape.GetSymbol(), ellipse.Get());
    EXPECT_EQ(m_shape.GetSymbol()->GetType(), SymbolType::Ellipse);
    // The wrapper stood for the symbol that the shape let go.
    LONG type = 0;
    EXPECT_EQ(graphic->get_Type(&type), E_UNEXPECTED);
    EXPECT_EQ(GraphicOf(m_shape)->get_Type(&type), S_OK);
    EXPECT_EQ(type, 0);
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(m_shape.GetSymbol()->GetType(), SymbolType::Rectangle);

    // A member is replaced in its own place, the others staying in order.
    const Ref<CSymbol> first = CreateEllipse({0, 0, 10, 10});
    const Ref<CSymbol> last = CreateEllipse({20, 0, 30, 10});
    m_shape.SetSymbol(CreateGroup({first, CreateRectangle({10, 0, 20, 10}), last}));
    ComPtr<IOmGraphic> member = Member(GraphicOf(m_shape).Get(), 2);
    ASSERT_EQ(member->Replace(source.Get()), S_OK);
    // Read after the replacement, and the cast holds because the shape's symbol was set to a group
    // just above.
    const auto& members = static_cast<CSymGroup*>(m_shape.GetSymbol())->GetMembers();
    ASSERT_EQ(members.size(), 3u);
    // The neighbours are compared by address: they are the very same symbols, not equal copies.
    EXPECT_EQ(members[0].Get(), first.Get());
    EXPECT_EQ(members[1]->GetType(), SymbolType::Ellipse);
    // The source is 300 by 300, but the copy takes over the space of the member that it replaces.
    EXPECT_EQ(members[1]->GetCoordinateSpace(), (Rect{10, 0, 20, 10}));
    EXPECT_EQ(members[2].Get(), last.Get());

    // A shape class takes it too; a symbol that nothing owns has no place to take it, nor does a wrong argument.
    Ref<CShapeClass> shapeClass = MakeRef<CShapeClass>();
    shapeClass->SetSymbol(CreateRectangle({0, 0, 50, 50}));
    ComPtr<IOmGraphic> classGraphic =
        Wrap(COmGraphicLink::CreateForShapeClass(shapeClass->GetSymbol(), shapeClass.Get(), &document));
    ASSERT_EQ(classGraphic->Replace(source.Get()), S_OK);
    EXPECT_EQ(shapeClass->GetSymbol()->GetType(), SymbolType::Ellipse);
    const Ref<CSymbol> loose = CreateRectangle({0, 0, 5, 5});
    // The failure is due to the missing owner, as the same source was accepted by the shape, the
    // member and the class.
    EXPECT_EQ(FreeGraphic(*loose)->Replace(source.Get()), E_FAIL);
    ComPtr<IOmObject> notAGraphic;
    ASSERT_EQ(GetOmObject(&m_shape, kOmModelVersion, notAGraphic.Put()), S_OK);
    const std::uint64_t step = LastStep();
    // An object of another kind and no object at all get the same answer, and the shape keeps its
    // group.
    EXPECT_EQ(GraphicOf(m_shape)->Replace(notAGraphic.Get()), static_cast<HRESULT>(0x80050608));
    EXPECT_EQ(GraphicOf(m_shape)->Replace(nullptr), static_cast<HRESULT>(0x80050608));
    EXPECT_EQ(m_shape.GetSymbol()->GetType(), SymbolType::Group);
    static_cast<void>(step);
}

TEST_F(Graphics, APictureIsDrawnFromTheSymbolAndABitmapPictureReplacesIt) {
    // Colours have red in the lowest byte, so 0x0000FF is the red that GetPixel must find below.
    m_shape.GetSymbol()->SetAttributes({{Attribute::FillColor, 0x0000FF}});
    ComPtr<IOmGraphic> graphic = GraphicOf(m_shape);
    ComPtr<IPictureDisp> picture;
    // A width of 0 is refused; no picture is made for an empty size.
    EXPECT_EQ(graphic->GetPicture(0, 50, picture.Put()), static_cast<HRESULT>(0x80050608));
    ASSERT_EQ(graphic->GetPicture(100, 50, picture.Put()), S_OK);
    ComPtr<IPicture> bitmap;
    // IPictureDisp offers its properties through IDispatch alone, so the typed getters need
    // IPicture.
    ASSERT_EQ(picture->QueryInterface(IID_IPicture, reinterpret_cast<void**>(bitmap.Put())), S_OK);
    OLE_HANDLE handle = 0;
    SHORT kind = 0;
    ASSERT_EQ(bitmap->get_Type(&kind), S_OK);
    EXPECT_EQ(kind, PICTYPE_BITMAP);
    ASSERT_EQ(bitmap->get_Handle(&handle), S_OK);
    BITMAP info{};
    // OLE_HANDLE is an unsigned 32-bit value. Going through INT first extends the sign when the
    // pointer is wider, as a 64-bit process needs to get the handle back.
    auto* hbitmap = reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(static_cast<INT>(handle)));
    ASSERT_NE(GetObjectA(hbitmap, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 100);
    EXPECT_EQ(info.bmHeight, 50);
    {
        // The block ends the selection before the picture is used again, as GDI lets a bitmap be
        // selected into one device context at a time. The point (50, 25) is the middle of the 100
        // by 50 image, well away from the outline.
        const MemoryDC dc;
        const ScopedSelect selected{dc, hbitmap};
        EXPECT_EQ(GetPixel(dc, 50, 25), RGB(255, 0, 0));
    }

    const std::uint64_t step = LastStep();
    ASSERT_EQ(graphic->SetPicture(picture.Get()), S_OK);
    EXPECT_NE(LastStep(), step);
    // The old wrapper stood for the rectangle that the picture has replaced, so the shape's
    // graphic is fetched anew.
    ComPtr<IOmGraphic> replaced = GraphicOf(m_shape);
    LONG type = 0;
    EXPECT_EQ(replaced->get_Type(&type), S_OK);
    EXPECT_EQ(type, 4);
    ComPtr<IOmGraphicType9> view;
    ASSERT_EQ(replaced->get_Bitmap(view.Put()), S_OK);
    double width = 0;
    EXPECT_EQ(view->get_ImageWidth(&width), S_OK);
    // The size in pixels that GetPicture was asked for, not the 1000 units of the rectangle it was
    // drawn from.
    EXPECT_EQ(width, 100.0);

    // LoadIcon gives a shared system icon that nobody may destroy, hence the FALSE below: the
    // picture does not own it.
    PICTDESC icon{.cbSizeofstruct = sizeof(PICTDESC), .picType = PICTYPE_ICON};
    icon.icon.hicon = LoadIcon(nullptr, IDI_APPLICATION);
    ComPtr<IPictureDisp> iconPicture;
    ASSERT_EQ(OleCreatePictureIndirect(&icon, IID_IPictureDisp, FALSE, reinterpret_cast<void**>(iconPicture.Put())),
              S_OK);
    // No picture at all is reported; a picture of another kind answers its failure alone.
    ComPtr<IErrorInfo> information;
    // Both calls answer E_FAIL, so only the error object tells them apart. GetErrorInfo hands it
    // over and clears it, which keeps the first report from being seen again by the second query.
    EXPECT_EQ(replaced->SetPicture(nullptr), E_FAIL);
    EXPECT_EQ(::GetErrorInfo(0, information.Put()), S_OK);
    EXPECT_EQ(replaced->SetPicture(iconPicture.Get()), E_FAIL);
    EXPECT_EQ(::GetErrorInfo(0, information.Put()), S_FALSE);
    EXPECT_EQ(m_shape.GetSymbol()->GetType(), SymbolType::Bitmap);
}

TEST_F(Graphics, AMembersFormatsAndParentAreThoseOfTheWholeShape) {
    m_shape.SetSymbol(CreateGroup({CreateEllipse({0, 0, 10, 10}), CreateRectangle({10, 0, 20, 10})}));
    // One wrapper of the first member serves for all the format changes below, as they alter the
    // shape's symbol without replacing it.
    ComPtr<IOmGraphic> member = Member(GraphicOf(m_shape).Get(), 1);
    ComPtr<IOmFillFormat> fill;
    ASSERT_EQ(member->get_Fill(fill.Put()), S_OK);
    const std::uint64_t step = LastStep();
    ASSERT_EQ(fill->put_FillColor(0x00AA00), S_OK);
    EXPECT_NE(LastStep(), step);
    // Set through the ellipse's fill but read from the group: a member has no separate format
    // here.
    EXPECT_EQ(m_shape.GetSymbol()->GetAttributes().GetAttribute(Attribute::FillColor), 0x00AA00);

    // A line brings the other's line alone, and a fill its fill alone.
    CShape& other = AddShapeAt(1);
    other.SetSymbol(CreateRectangle({0, 0, 10, 10}));
    // Fill and line both differ from this shape's, so a putref that copied too much would show.
    other.GetSymbol()->SetAttributes({{Attribute::FillColor, 0x123456}, {Attribute::LineWidth, 40}});
    ComPtr<IOmLineFormat> line;
    ASSERT_EQ(GraphicOf(other)->get_Line(line.Put()), S_OK);
    ASSERT_EQ(line->put_Color(0x0000AA), S_OK);
    ASSERT_EQ(member->putref_Line(line.Get()), S_OK);
    EXPECT_EQ(m_shape.GetSymbol()->GetAttributes().GetAttribute(Attribute::LineColor), 0x0000AA);
    // Still 0x00AA00 and not the other shape's 0x123456: the line came without the fill.
    EXPECT_EQ(m_shape.GetSymbol()->GetAttributes().GetAttribute(Attribute::FillColor), 0x00AA00);
    ComPtr<IOmFillFormat> otherFill;
    ASSERT_EQ(GraphicOf(other)->get_Fill(otherFill.Put()), S_OK);
    ASSERT_EQ(member->putref_Fill(otherFill.Get()), S_OK);
    EXPECT_EQ(m_shape.GetSymbol()->GetAttributes().GetAttribute(Attribute::FillColor), 0x123456);
    EXPECT_EQ(m_shape.GetSymbol()->GetAttributes().GetAttribute(Attribute::LineColor), 0x0000AA);
    EXPECT_EQ(member->putref_Fill(nullptr), static_cast<HRESULT>(0x8005065C));

    ComPtr<IDispatch> parent;
    ComPtr<IOmShape> shape;
    ASSERT_EQ(GetOmShape(&m_shape, kOmModelVersion, shape.Put()), S_OK);
    ASSERT_EQ(member->get_Parent(parent.Put()), S_OK);
    // Compared by address: the parent is the same wrapper that GetOmShape gave out, which the test
    // still holds.
    EXPECT_EQ(parent.Get(), static_cast<IDispatch*>(shape.Get()));
    // The group itself, owned by nothing that takes it, has no parent; a free member answers its group.
    EXPECT_EQ(GraphicOf(m_shape)->get_Parent(parent.Put()), kUnknownGraphic);
    const Ref<CSymbol> group = CreateGroup({CreateEllipse({0, 0, 10, 10})});
    ComPtr<IOmGraphic> loose = Member(FreeGraphic(*group).Get(), 1);
    ASSERT_EQ(loose->get_Parent(parent.Put()), S_OK);
    ComPtr<IOmGroupGraphic> asGroup;
    // The parent is a graphic, not a shape, and the group view can be queried from it directly.
    EXPECT_EQ(parent->QueryInterface(__uuidof(IOmGroupGraphic), reinterpret_cast<void**>(asGroup.Put())), S_OK);
}

// Without an owner a format still works on the symbol itself. Its parent is a graphic, and
// GetSymbolOfGraphic leads from there back to the same symbol.
TEST_F(Graphics, AFreeGraphicsFormatsChangeItsSymbolAndAnswerItAsTheirParent) {
    const Ref<CSymbol> loose = CreateEllipse({0, 0, 10, 10});
    ComPtr<IOmGraphic> graphic = FreeGraphic(*loose);
    ComPtr<IOmFillFormat> fill;
    ASSERT_EQ(graphic->get_Fill(fill.Put()), S_OK);
    ASSERT_EQ(fill->put_FillColor(0x0000FF), S_OK);
    EXPECT_EQ(loose->GetAttributes().GetAttribute(Attribute::FillColor), 0x0000FF);
    ComPtr<IDispatch> parent;
    ASSERT_EQ(fill->get_Parent(parent.Put()), S_OK);
    EXPECT_EQ(GetSymbolOfGraphic(parent.Get()), loose.Get());
}

TEST_F(Graphics, AShapeClassGraphicsFormatsAndTheirParentChangeItAsStepsOfItsDocument) {
    // Its shapes may all be deleted, so that no chart shows the change: only the history can give it back.
    Ref<CShapeClass> shapeClass = MakeRef<CShapeClass>();
    shapeClass->SetSymbol(CreateRectangle({0, 0, 100, 100}));
    shapeClass->GetSymbol()->SetAttributes({{Attribute::FillColor, 0x123456}});
    ComPtr<IOmShapeClass> wrapper;
    // The class is wrapped together with the document, whose history takes the steps checked
    // below.
    ASSERT_EQ(GetOmShapeClass(shapeClass.Get(), &document, kOmModelVersion, wrapper.Put()), S_OK);
    // Walks from the class wrapper to a fill each time, so that the result belongs to the symbol
    // the class has at the call.
    const auto classFill = [&] {
        ComPtr<IOmGraphic> graphic;
        ComPtr<IOmFillFormat> fill;
        EXPECT_EQ(wrapper->get_Graphic(graphic.Put()), S_OK);
        EXPECT_EQ(graphic->get_Fill(fill.Put()), S_OK);
        return fill;
    };
    const ComPtr<IOmFillFormat> fill = classFill();
    // Asks the class for its symbol at each call; a pointer kept from before could miss the one
    // that an undo puts in.
    const auto fillColor = [&] { return shapeClass->GetSymbol()->GetAttributes().GetAttribute(Attribute::FillColor); };
    ASSERT_TRUE(MakesStep([&] { return fill->put_FillColor(0x00AA00); }));
    EXPECT_EQ(fillColor(), 0x00AA00);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(fillColor(), 0x123456);

    ComPtr<IDispatch> parent;
    ASSERT_EQ(classFill()->get_Parent(parent.Put()), S_OK);
    ComPtr<IOmGraphicRect> box;
    // From the fill to its parent graphic and on to the rectangle view, the class and its document
    // must be carried along, or the width would change without a step.
    ASSERT_EQ(QueryAs<IOmGraphic>(parent.Get())->get_Rectangle(box.Put()), S_OK);
    const auto width = [&] { return static_cast<CSymBox*>(shapeClass->GetSymbol())->GetBox().Width(); };
    // Half of the present width of 100, which gives 50.
    ASSERT_TRUE(MakesStep([&] { return box->put_Width(0.5); }));
    EXPECT_EQ(width(), 50);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(width(), 100);
}

// An undo gives the class a copy of the symbol that it had: what was taken of its graphic before reaches the copy.
TEST_F(Graphics, AShapeClassGraphicTakenBeforeAnUndoChangesTheSymbolThatTheClassHasAfterIt) {
    Ref<CShapeClass> shapeClass = MakeRef<CShapeClass>();
    shapeClass->SetSymbol(CreateGroup({CreateRectangle({0, 0, 100, 100}), CreateEllipse({0, 0, 50, 50})}));
    ComPtr<IOmShapeClass> wrapper;
    ASSERT_EQ(GetOmShapeClass(shapeClass.Get(), &document, kOmModelVersion, wrapper.Put()), S_OK);
    const auto classGraphic = [&] {
        ComPtr<IOmGraphic> graphic;
        EXPECT_EQ(wrapper->get_Graphic(graphic.Put()), S_OK);
        return graphic;
    };
    const ComPtr<IOmGraphic> before = classGraphic();
    ComPtr<IOmFillFormat> fill;
    // The fills and the member are all taken before the undo, so that each can be tried on the
    // symbol that comes after it.
    ASSERT_EQ(before->get_Fill(fill.Put()), S_OK);
    const ComPtr<IOmGraphic> member = Member(before.Get(), 1);
    ComPtr<IOmFillFormat> memberFill;
    ASSERT_EQ(member->get_Fill(memberFill.Put()), S_OK);
    ComPtr<IOmFillFormat> laterFill;
    ASSERT_EQ(classGraphic()->get_Fill(laterFill.Put()), S_OK);
    // This edit is here to be undone: the undo is what makes the class change its symbol.
    ASSERT_TRUE(MakesStep([&] { return laterFill->put_FillColor(0x0000AA); }));
    const CSymbol* const changed = shapeClass->GetSymbol();
    ASSERT_TRUE(Undo());
    // The rest of the test means nothing unless the undo really put in another symbol, so it stops
    // here if not.
    ASSERT_NE(shapeClass->GetSymbol(), changed);

    const auto fillColor = [&] { return shapeClass->GetSymbol()->GetAttributes().GetAttribute(Attribute::FillColor); };
    // Reaches the new symbol through a fill taken from the old one: the graphic of a class finds
    // its symbol by way of the class.
    ASSERT_TRUE(MakesStep([&] { return fill->put_FillColor(0x00AA00); }));
    EXPECT_EQ(fillColor(), 0x00AA00);
    ComPtr<IDispatch> parent;
    ASSERT_EQ(fill->get_Parent(parent.Put()), S_OK);
    EXPECT_EQ(GetSymbolOfGraphic(parent.Get()), shapeClass->GetSymbol());
    EXPECT_EQ(GetSymbolOfGraphic(before.Get()), shapeClass->GetSymbol());
    ASSERT_TRUE(Undo());
    // Compared with the new colour only, as the test never set the group's first one.
    EXPECT_NE(fillColor(), 0x00AA00);

    // A member of the symbol that the class gave up stands for nothing; the class's own member is reached anew.
    const std::uint64_t step = LastStep();
    EXPECT_EQ(memberFill->put_FillColor(0x00AA00), E_UNEXPECTED);
    LONG type = -1;
    EXPECT_EQ(member->get_Type(&type), E_UNEXPECTED);
    // The refused calls must not leave an empty step behind.
    EXPECT_EQ(LastStep(), step);
    // The old wrapper of the whole graphic still leads to the present members; the first of them
    // is the rectangle, type 3.
    ASSERT_EQ(Member(before.Get(), 1)->get_Type(&type), S_OK);
    EXPECT_EQ(type, 3);
}

TEST_F(Graphics, AWrapperWhoseSymbolHasGoneAnswersUnexpected) {
    ComPtr<IOmGraphic> graphic = GraphicOf(m_shape);
    m_shape.SetSymbol(CreateEllipse({0, 0, 10, 10}));
    // Empties the history as well, so nothing there can keep the former symbol for the wrapper.
    document.GetUndoManager().RemoveAll();
    LONG type = 0;
    EXPECT_EQ(graphic->get_Type(&type), E_UNEXPECTED);
    EXPECT_EQ(graphic->SetCoordinateSpace(0, 0, 1, 1), E_UNEXPECTED);
    ComPtr<IOmGraphic> wrongVersion;
    // The symbol is alive in this call, so the refusal is due to the version number 7 alone.
    EXPECT_EQ(GetOmGraphic(COmGraphicLink::Create(m_shape.GetSymbol()), 0, 7, wrongVersion.Put()), E_FAIL);
}

TEST_F(Graphics, AShapeHandsOutAGraphicOfItsOwnAndTakesACopyOfAnother) {
    Ref<CShapeClass> shapeClass = MakeRef<CShapeClass>();
    shapeClass->SetSymbol(CreateEllipse({0, 0, 100, 100}));
    CShape& classed = AddShapeAt(1);
    classed.SetShapeClass(shapeClass.Get());
    // Drops the shape's own symbol, so that it shows the class's, as the next check makes sure.
    classed.ReleaseSymbol();
    ASSERT_EQ(classed.GetSymbol(), shapeClass->GetSymbol());
    ComPtr<IOmShape> shape;
    ASSERT_EQ(GetOmShape(&classed, kOmModelVersion, shape.Put()), S_OK);
    ComPtr<IOmGraphic> graphic;
    ASSERT_EQ(shape->get_Graphic(graphic.Put()), S_OK);
    // Asking for the graphic is enough to give the shape a symbol of its own. Otherwise the change
    // that follows would reach the class and the other shapes that show it.
    ASSERT_NE(classed.GetOwnSymbol(), nullptr);
    ASSERT_EQ(graphic->SetCoordinateSpace(0, 0, 0.5, 0.5), S_OK);
    EXPECT_EQ(shapeClass->GetSymbol()->GetCoordinateSpace(), (Rect{0, 0, 100, 100}));
    EXPECT_EQ(classed.GetOwnSymbol()->GetCoordinateSpace(), (Rect{0, 0, 50, 50}));

    const Ref<CSymbol> box = CreateRectangle({0, 0, 20, 20});
    std::uint64_t step = LastStep();
    ASSERT_EQ(shape->putref_Graphic(FreeGraphic(*box).Get()), S_OK);
    EXPECT_NE(LastStep(), step);
    ASSERT_NE(classed.GetOwnSymbol(), box.Get());
    // Equal in content but not the same object: the shape took a duplicate of the box.
    EXPECT_TRUE(classed.GetOwnSymbol()->IsEqual(*box));
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(classed.GetOwnSymbol()->GetType(), SymbolType::Ellipse);
    // A graphic equal to the class's makes the shape show the class's again.
    const Ref<CSymbol> same = shapeClass->GetSymbol()->Duplicate();
    ASSERT_EQ(shape->putref_Graphic(FreeGraphic(*same).Get()), S_OK);
    // No symbol of its own means that the class's is shown.
    EXPECT_EQ(classed.GetOwnSymbol(), nullptr);
    step = LastStep();
    EXPECT_EQ(shape->putref_Graphic(nullptr), static_cast<HRESULT>(0x80050608));
    // A shape is an object of the model but no graphic, and it is refused like a null. Neither
    // refusal makes a step.
    EXPECT_EQ(shape->putref_Graphic(shape.Get()), static_cast<HRESULT>(0x80050608));
    EXPECT_EQ(LastStep(), step);
}

TEST_F(Graphics, AShapeClassTakesACopyOfAGraphicAsOneStep) {
    Ref<CShapeClass> shapeClass = MakeRef<CShapeClass>();
    shapeClass->SetSymbol(CreateEllipse({0, 0, 100, 100}));
    ComPtr<IOmShapeClass> wrapper;
    ASSERT_EQ(GetOmShapeClass(shapeClass.Get(), &document, kOmModelVersion, wrapper.Put()), S_OK);
    ComPtr<IOmGraphic> graphic;
    ASSERT_EQ(wrapper->get_Graphic(graphic.Put()), S_OK);
    // A shape given the class's own graphic shows the class's.
    CShape& classed = AddShapeAt(1);
    classed.SetShapeClass(shapeClass.Get());
    ComPtr<IOmShape> shape;
    ASSERT_EQ(GetOmShape(&classed, kOmModelVersion, shape.Put()), S_OK);
    ASSERT_EQ(shape->putref_Graphic(graphic.Get()), S_OK);
    EXPECT_EQ(classed.GetOwnSymbol(), nullptr);
    LONG type = -1;
    // Giving the class's graphic to the shape has not used up the wrapper, which still answers for
    // the ellipse.
    EXPECT_EQ(graphic->get_Type(&type), S_OK);
    EXPECT_EQ(type, 0);
    const Ref<CSymbol> box = CreateRectangle({0, 0, 20, 20});
    const std::uint64_t step = LastStep();
    ASSERT_EQ(wrapper->putref_Graphic(FreeGraphic(*box).Get()), S_OK);
    EXPECT_NE(LastStep(), step);
    EXPECT_EQ(shapeClass->GetSymbol()->GetType(), SymbolType::Rectangle);
    EXPECT_NE(shapeClass->GetSymbol(), box.Get());
    // Unlike a shape, a class accepts a null and keeps the symbol it has.
    ASSERT_EQ(wrapper->putref_Graphic(nullptr), S_OK);
    EXPECT_EQ(shapeClass->GetSymbol()->GetType(), SymbolType::Rectangle);
    // One undo leads straight back to the ellipse, so the null before it made no step.
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(shapeClass->GetSymbol()->GetType(), SymbolType::Ellipse);
}

// Takes over the shape, the log and the helpers, and adds the script language as parameter.
class ScriptedGraphics : public Graphics, public testing::WithParamInterface<ScriptLanguage> {};

TEST_P(ScriptedGraphics, ReadAGraphicAndReshapeIt) {
    ScriptHost host{GetParam()};
    host.AddObject("Graphic", GraphicOf(m_shape).Get());
    const bool vb = GetParam() == ScriptLanguage::VBScript;
    // VBScript goes on after errors only from the line before Poly, so a failure in the earlier
    // lines still stops the run. Hex shows the error number as unsigned, while JScript has it as a
    // negative number: -2147154411 + 0x100000000 is 2147812885, which is 80050615 in base 16.
    ASSERT_TRUE(
        host.Run(vb ? "kind = Graphic.Type\n"
                      "Graphic.SetCoordinateSpace 0, 0, 0.5, 0.5\n"
                      "Graphic.ProtectionFlag2 = True\n"
                      "Graphic.Fill.FillColor = &HFF&\n"
                      "On Error Resume Next\n"
                      "Set p = Graphic.Poly\n"
                      "bad = Hex(Err.Number)\n"
                    : "var kind = Graphic.Type;\n"
                      "Graphic.SetCoordinateSpace(0, 0, 0.5, 0.5);\n"
                      "Graphic.ProtectionFlag2 = true;\n"
                      "Graphic.Fill.FillColor = 0xFF;\n"
                      "var bad = 0;\n"
                      "try { var p = Graphic.Poly; } catch (e) { bad = (e.number + 0x100000000).toString(16); }\n"))
        << host.DescribeError();
    EXPECT_EQ(host.Evaluate("kind")->ToText(), "3");
    EXPECT_EQ(host.Evaluate("bad")->ToText(), vb ? "80050615" : "80050615");
    EXPECT_EQ(m_shape.GetSymbol()->GetCoordinateSpace(), (Rect{0, 0, 500, 500}));
    // The script's True arrives as the second protection flag, which is the line's.
    EXPECT_TRUE(m_shape.GetSymbol()->GetProtection().Has(Protection::Line));
    EXPECT_EQ(m_shape.GetSymbol()->GetAttributes().GetAttribute(Attribute::FillColor), 0xFF);
}

// Runs the test once for each engine, with a host and a document of its own.
INSTANTIATE_TEST_SUITE_P(Engines, ScriptedGraphics, testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove::test
