// The graphic of an object: its typed views, its picture, its place in its owner and its owner's formats.
#include "automation/objectmodel/om_graphic.h"

#include <olectl.h>

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_fill_format.h"
#include "automation/objectmodel/om_format.h"
#include "automation/objectmodel/om_graphic_arc.h"
#include "automation/objectmodel/om_graphic_bitmap.h"
#include "automation/objectmodel/om_graphic_geometry.h"
#include "automation/objectmodel/om_graphic_poly.h"
#include "automation/objectmodel/om_graphic_rect.h"
#include "automation/objectmodel/om_line_format.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_text_block.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/group_symbol.h"
#include "platform/graphics/symbols/picture_symbols.h"

namespace ledgrove {
namespace {

/// The largest side of a picture that GetPicture draws.
constexpr std::int32_t kLargestPictureSide = 16384;

/// The graphic type that scripts see for a symbol type; nothing for the symbols that have no view.
std::optional<std::int32_t> GraphicTypeOf(SymbolType type) {
    // Scripts receive these numbers through COmGraphic::GetType, so changing one changes what they
    // see. Path and Curve share 1, just as GetPoly accepts both.
    switch (type) {
    case SymbolType::Path:
    case SymbolType::Curve:
        return 1;
    case SymbolType::Arc:
        return 7;
    case SymbolType::Ellipse:
        return 0;
    case SymbolType::Rectangle:
        return 3;
    case SymbolType::Group:
        return 5;
    case SymbolType::Bitmap:
        return 4;
    case SymbolType::Paths:
        return 2;
    case SymbolType::Metafile:
        return 6;
    // Has no number, so it ends in nullopt, which GetType reports as IDE_OM_UNKNOWN_GRAPHIC.
    case SymbolType::Text:
        break;
    }
    return std::nullopt;
}

/// Fails with `code` unless the symbol is of one of the types.
void RequireType(const CSymbol& symbol, std::initializer_list<SymbolType> types, HRESULT code) {
    for (SymbolType type : types) {
        if (symbol.GetType() == type)
            return;
    }
    ThrowOmError(code);
}

}  // namespace

COmGraphicViewBase::~COmGraphicViewBase() = default;

// Resolves the link again on each call and throws if it leads to no symbol any more, so callers
// may use the reference without a null test.
CSymbol& COmGraphicViewBase::GetSymbol() const {
    CSymbol* symbol = GetLink().GetSymbol();
    if (!symbol)
        ThrowOmError(E_UNEXPECTED);
    return *symbol;
}

// Puts `replacement` where `symbol` stands now: in its group, its shape, its text block or its
// shape class. The parent group is asked first, so a member is replaced inside its group even when
// the link names an owning object. Returns false when the symbol is not found in the expected
// place.
bool InstallSymbol(const COmGraphicLink& link, CSymbol& symbol, Ref<CSymbol> replacement, std::int32_t memberPosition) {
    if (CSymGroup* group = symbol.GetParent()) {
        // The position is where the symbol was when its graphic was made; members may have moved since.
        const auto& members = group->GetMembers();
        // The remembered position is only a hint and counts if that very symbol is still there. If
        // a graphic was made at position 2 and another member was later put in front of it, slot 2
        // holds a different symbol and IndexOf finds 3. A negative position goes straight to the
        // search.
        std::optional<std::size_t> index;
        if (memberPosition >= 0 && static_cast<std::size_t>(memberPosition) < members.size() &&
            members[static_cast<std::size_t>(memberPosition)].Get() == &symbol)
            index = static_cast<std::size_t>(memberPosition);
        else
            index = group->IndexOf(symbol);
        if (!index)
            return false;
        // Both lines must come before ReplaceSymbol: afterwards the old symbol may be gone and
        // `replacement` has been moved from, so the place and the new symbol could not be reached
        // through them.
        const CPosition2D place{symbol.GetCoordinateSpace()};
        CSymbol& placed = *replacement;
        if (!group->ReplaceSymbol(*index, std::move(replacement)))
            return false;
        // Gives the newcomer the coordinate space of the old member, so it fills the same box
        // whatever size it had before.
        placed.ApplyPosition(place);
        return true;
    }
    if (CDiagramObject* object = link.GetOwningObject()) {
        // The comparison makes sure that the shape still shows this symbol and has not been given
        // another one since. No position is applied here, unlike for group members and text
        // blocks.
        if (CShape* shape = object->AsShape(); shape && shape->GetSymbol() == &symbol) {
            shape->SetSymbol(std::move(replacement));
            return true;
        }
        if (CTextBlock* block = object->AsTextBlock(); block && block->GetSymbol() == &symbol) {
            const CPosition2D place{symbol.GetCoordinateSpace()};
            CSymbol& placed = *replacement;
            block->SetSymbol(std::move(replacement));
            placed.ApplyPosition(place);
            return true;
        }
        // An object that does not hold the symbol ends the search; the shape class is tried only
        // when the link has no owning object.
        return false;
    }
    if (CShapeClass* shapeClass = link.GetShapeClass(); shapeClass && shapeClass->GetSymbol() == &symbol) {
        shapeClass->SetSymbol(std::move(replacement));
        return true;
    }
    return false;
}

// The typed getters share one pattern: test the symbol's type, fail with the error code chosen for
// that view, then build the view on what CopyLink gives instead of on the symbol itself.
ComPtr<IOmGraphicRect> COmGraphic::GetRectangle() const {
    // Both box symbols keep their rectangle as four edges; a rectangle here is always the kind that may round.
    RequireType(GetSymbol(), {SymbolType::Ellipse, SymbolType::Rectangle}, IDE_OM_NOT_RECTANGLE);
    ComPtr<IOmGraphicRect> view;
    ThrowIfFailed(GetOmGraphicRect(CopyLink(), kOmModelVersion, view.Put()));
    return view;
}

ComPtr<IOmGraphicPoly> COmGraphic::GetPoly() const {
    RequireType(GetSymbol(), {SymbolType::Path, SymbolType::Curve}, IDE_OM_NOT_POLY);
    ComPtr<IOmGraphicPoly> view;
    ThrowIfFailed(GetOmGraphicPoly(CopyLink(), 0, kOmModelVersion, view.Put()));
    return view;
}

// Narrower than GetRectangle: an ellipse passes there but is refused here.
ComPtr<IOmGraphicRoundedRect> COmGraphic::GetRoundedRectangle() const {
    RequireType(GetSymbol(), {SymbolType::Rectangle}, IDE_OM_NOT_ROTATED_RECTANGLE);
    ComPtr<IOmGraphicRoundedRect> view;
    ThrowIfFailed(GetOmGraphicRoundedRect(CopyLink(), kOmModelVersion, view.Put()));
    return view;
}

std::int32_t COmGraphic::GetType() const {
    const std::optional<std::int32_t> type = GraphicTypeOf(GetSymbol().GetType());
    if (!type)
        ThrowOmError(IDE_OM_UNKNOWN_GRAPHIC);
    return *type;
}

ComPtr<IOmApplication> COmGraphic::GetApplication() const {
    return GetOmApplicationInterface();
}

// A graphic that is no group answers with the shape or text block that owns it. A group raises
// IDE_OM_UNKNOWN_GRAPHIC even when an object owns it, and whatever remains gets a group view built
// from its own link.
ComPtr<IDispatch> COmGraphic::GetParent() const {
    const CSymbol& symbol = GetSymbol();
    const bool isGroup = symbol.GetType() == SymbolType::Group;
    CDiagramObject* owner = GetLink().GetOwningObject();
    if (owner && !isGroup && owner->IsKindOf(ObjectType::Shape)) {
        ComPtr<IOmShape> shape;
        ThrowIfFailed(GetOmShape(owner->AsShape(), kOmModelVersion, shape.Put()));
        return ComPtr<IDispatch>{shape.Get()};
    }
    if (owner && !isGroup && owner->IsKindOf(ObjectType::TextBlock)) {
        ComPtr<IOmTextBlock> block;
        ThrowIfFailed(GetOmTextBlock(owner->AsTextBlock(), kOmModelVersion, block.Put()));
        return ComPtr<IDispatch>{block.Get()};
    }
    if (isGroup)
        ThrowOmError(IDE_OM_UNKNOWN_GRAPHIC);
    ComPtr<IOmGroupGraphic> group;
    ThrowIfFailed(GetOmGroupGraphic(CopyLink(), kOmModelVersion, group.Put()));
    return ComPtr<IDispatch>{group.Get()};
}

ComPtr<IPictureDisp> COmGraphic::GetPicture(std::int32_t width, std::int32_t height) const {
    // Holds a reference to the symbol for the length of the drawing.
    Ref<CSymbol> symbol{&GetSymbol()};
    // The number in braces tells the script which argument was refused: width 0 names argument 1,
    // height 16385 names argument 2.
    if (width < 1 || width > kLargestPictureSide)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    if (height < 1 || height > kLargestPictureSide)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {2});
    const WindowDC screen;
    // Made to match the screen and not the memory DC, because a new memory DC holds a monochrome
    // bitmap and a match to it would lose the colours.
    GdiBitmap bitmap{::CreateCompatibleBitmap(screen, width, height)};
    MemoryDC memory{screen};
    if (!bitmap || !memory)
        ThrowOmError(E_OUTOFMEMORY);
    {
        // The inner block deselects the bitmap before the picture gets it; a bitmap still selected
        // into one DC cannot be selected into another.
        const ScopedSelect selected{memory, bitmap.Get()};
        ::PatBlt(memory, 0, 0, width, height, WHITENESS);
        // The same rectangle serves as logical area, output area and symbol position, so the
        // symbol is stretched over the whole bitmap: a square symbol asked for at 200 by 100 comes
        // out twice as wide as high.
        const Rect whole{0, 0, width, height};
        CDrawInfo info{memory, std::nullopt, 100};
        info.SetLogicalRect(whole);
        info.SetOutputRect(whole);
        CSymbolDrawInfo how;
        how.position = CPosition2D{whole};
        symbol->Draw(info, how);
    }
    PICTDESC description{.cbSizeofstruct = sizeof(PICTDESC), .picType = PICTYPE_BITMAP};
    description.bmp.hbitmap = bitmap.Get();
    description.bmp.hpal = nullptr;
    ComPtr<IPictureDisp> picture;
    // TRUE makes the picture the owner of the handle. When the call fails, `bitmap` has not been
    // detached and still deletes it, which is why Detach waits until after this test.
    if (FAILED(::OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE,
                                          reinterpret_cast<void**>(picture.Put()))) ||
        !picture)
        ThrowOmError(E_OUTOFMEMORY);
    // The picture owns the bitmap from now on.
    static_cast<void>(bitmap.Detach());
    return picture;
}

void COmGraphic::DoSetPicture(IUnknown* picture) {
    // Called only for its throw, so that a graphic whose symbol is gone fails before Edit is
    // entered.
    GetSymbol();
    Edit([&] {
        ComPtr<IPicture> given;
        if (!picture || FAILED(picture->QueryInterface(IID_IPicture, reinterpret_cast<void**>(given.Put()))) || !given)
            ThrowOmError(E_FAIL);
        // A picture of another kind is refused without error information.
        SHORT type = PICTYPE_NONE;
        OLE_HANDLE handle = 0;
        if (FAILED(given->get_Type(&type)) || type != PICTYPE_BITMAP || FAILED(given->get_Handle(&handle)))
            ThrowOmResultOnly(E_FAIL);
        // The handle crosses as 32 bits; a bitmap handle is sign-extended.
        auto* bitmap = reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(static_cast<INT>(handle)));
        // A working symbol only: ReplaceWith installs a duplicate of it, and this one is released
        // at the end of the block.
        Ref<CSymBitmap> made = MakeRef<CSymBitmap>();
        if (!made->Create(bitmap))
            ThrowOmError(E_FAIL);
        ReplaceWith(*made);
    });
}

ComPtr<IOmGraphicType9> COmGraphic::GetBitmap() const {
    RequireType(GetSymbol(), {SymbolType::Bitmap}, IDE_OM_NOT_GRAPHIC_TYPE_9);
    ComPtr<IOmGraphicType9> view;
    ThrowIfFailed(GetOmGraphicType9(CopyLink(), kOmModelVersion, view.Put()));
    return view;
}

ComPtr<IOmGroupGraphic> COmGraphic::GetGroup() const {
    RequireType(GetSymbol(), {SymbolType::Group}, IDE_OM_NOT_GROUP_GRAPHIC);
    ComPtr<IOmGroupGraphic> view;
    ThrowIfFailed(GetOmGroupGraphic(CopyLink(), kOmModelVersion, view.Put()));
    return view;
}

ComPtr<IOmPolyGeometry> COmGraphic::GetPolyGeometry() const {
    RequireType(GetSymbol(), {SymbolType::Paths}, IDE_OM_NOT_GROUP_GRAPHIC);
    ComPtr<IOmPolyGeometry> view;
    ThrowIfFailed(GetOmPolyGeometry(CopyLink(), kOmModelVersion, view.Put()));
    return view;
}

void COmGraphic::DoNormalizeCoordinateSpace() {
    CSymbol& symbol = GetSymbol();
    Edit([&] { symbol.NormalizeCoordinateSpace(); });
}

// The arguments are fractions of the present space, with width and height measured from the new
// corner. For a space from 100 to 300 across, left 0.25 and width 0.5 give w = 200, a new left
// edge of 150 and a right edge of 250.
void COmGraphic::DoSetCoordinateSpace(double left, double top, double width, double height) {
    CSymbol& symbol = GetSymbol();
    Edit([&] {
        const Rect space = symbol.GetCoordinateSpace();
        // Widened to 64 bits before subtracting, since the distance between two 32-bit edges may
        // not fit in 32 bits.
        const double w = static_cast<double>(std::int64_t{space.right} - space.left);
        const double h = static_cast<double>(std::int64_t{space.bottom} - space.top);
        const std::int32_t newLeft = FractionToUnits(space.left + w * left);
        const std::int32_t newTop = FractionToUnits(space.top + h * top);
        // The far edges start from the rounded corner, so rounding the corner does not alter the
        // size as well.
        symbol.SetCoordinateSpace(
            {newLeft, newTop, FractionToUnits(newLeft + w * width), FractionToUnits(newTop + h * height)});
    });
}

// An argument that yields no symbol is refused as argument 1. Otherwise the source is duplicated,
// so the given graphic keeps its own symbol and a graphic may even be replaced by itself.
void COmGraphic::DoReplace(IDispatch* graphic) {
    GetSymbol();
    Edit([&] {
        CSymbol* source = GetSymbolOfGraphic(graphic);
        if (!source)
            ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
        ReplaceWith(*source);
    });
}

// The duplicate is made before InstallSymbol changes anything. A refusal there, such as a symbol
// that is no longer in its group, reaches the script as E_FAIL.
void COmGraphic::ReplaceWith(const CSymbol& symbol) {
    if (!InstallSymbol(GetLink(), GetSymbol(), symbol.Duplicate(), m_memberPosition))
        ThrowOmError(E_FAIL);
}

bool COmGraphic::HasProtection(Protection bit) const {
    return GetSymbol().GetProtection().Has(bit);
}

void COmGraphic::SetProtection(Protection bit, bool on) {
    CSymbol& symbol = GetSymbol();
    Edit([&] {
        // The whole set is read and written back with one bit changed, so the other protections
        // stay as they are.
        Flags<Protection> protection = symbol.GetProtection();
        symbol.SetProtection(protection.Set(bit, on));
    });
}

// Flag 1 stands for the fill protection and flag 2 below for the line protection; both pairs work
// through HasProtection and SetProtection.
bool COmGraphic::GetProtectionFlag1() const {
    return HasProtection(Protection::Fill);
}

void COmGraphic::SetProtectionFlag1(bool on) {
    SetProtection(Protection::Fill, on);
}

bool COmGraphic::GetProtectionFlag2() const {
    return HasProtection(Protection::Line);
}

void COmGraphic::SetProtectionFlag2(bool on) {
    SetProtection(Protection::Line, on);
}

namespace {

/// Attaches a format object to the graphic's owning object, or to the symbol itself when nothing owns it.
void AttachGraphicFormat(COmAttributeHolder& holder, const COmGraphicLink& link, CSymbol& symbol, FormatKind kind) {
    // An owning object takes precedence over the symbol. The graphic kinds work either way:
    // ApplyToObject reaches the symbol through GetObjectSymbol, and the graphic branch of
    // ApplyToOwner through the link.
    if (CDiagramObject* object = link.GetOwningObject())
        holder.AttachToObject(*object, kind);
    else
        holder.AttachToGraphic(link, symbol, kind);
}

}  // namespace

ComPtr<IOmFillFormat> COmGraphic::GetFill() const {
    CSymbol& symbol = GetSymbol();
    ComPtr<IOmFillFormat> fill;
    // The first callback ties the holder to the graphic, the second wraps it as a fill format;
    // GetLine does the same with the line kind.
    ThrowIfFailed(MakeOmFormat(
        [&](COmAttributeHolder& holder) { AttachGraphicFormat(holder, GetLink(), symbol, FormatKind::GraphicFill); },
        [&](COmAttributeHolder* holder) { return GetOmFillFormat(holder, kOmModelVersion, fill.Put()); }));
    return fill;
}

ComPtr<IOmLineFormat> COmGraphic::GetLine() const {
    CSymbol& symbol = GetSymbol();
    ComPtr<IOmLineFormat> line;
    ThrowIfFailed(MakeOmFormat(
        [&](COmAttributeHolder& holder) { AttachGraphicFormat(holder, GetLink(), symbol, FormatKind::GraphicLine); },
        [&](COmAttributeHolder* holder) { return GetOmLineFormat(holder, kOmModelVersion, line.Put()); }));
    return line;
}

// Does the work of SetFill and SetLine. The flag picks both the kind the holder is attached with
// and the part taken from the source, and the two must agree or a fill would be written as a line.
void COmGraphic::CopyFormat(IDispatch* source, bool fill) {
    CSymbol& symbol = GetSymbol();
    Edit([&] {
        const FormatKind kind = fill ? FormatKind::GraphicFill : FormatKind::GraphicLine;
        // The fill or line of the source alone: a whole format assigned to the fill leaves the line as it was.
        AssignOmFormat([&](COmAttributeHolder& holder) { AttachGraphicFormat(holder, GetLink(), symbol, kind); },
                       [&](COmAttributeHolder& holder) {
                           ApplyFormatPart(source, holder, fill ? FormatPart::Fill : FormatPart::Line);
                       });
    });
}

void COmGraphic::SetFill(IDispatch* fill) {
    CopyFormat(fill, true);
}

void COmGraphic::SetLine(IDispatch* line) {
    CopyFormat(line, false);
}

ComPtr<IOmArcGraphic> COmGraphic::GetArc() const {
    RequireType(GetSymbol(), {SymbolType::Arc}, IDE_OM_NOT_ARC);
    ComPtr<IOmArcGraphic> view;
    ThrowIfFailed(GetOmArcGraphic(CopyLink(), kOmModelVersion, view.Put()));
    return view;
}

// Fails with the same code as GetBitmap, so the code alone does not tell a script which of the two
// views was refused.
ComPtr<IOmConvertibleGraphic> COmGraphic::GetConvertible() const {
    RequireType(GetSymbol(), {SymbolType::Metafile}, IDE_OM_NOT_GRAPHIC_TYPE_9);
    ComPtr<IOmConvertibleGraphic> view;
    ThrowIfFailed(GetOmConvertibleGraphic(CopyLink(), kOmModelVersion, view.Put()));
    return view;
}

HRESULT GetOmGraphic(std::unique_ptr<COmGraphicLink> link, std::int32_t memberPosition, int version,
                     IOmGraphic** result) {
    // The position is stored on the new graphic for InstallSymbol to use later as its first guess;
    // the link is moved in, so the caller's pointer is empty afterwards.
    return MakeOmGraphicView<COmGraphic>(std::move(link), version, result,
                                         [&](COmGraphic& graphic) { graphic.SetMemberPosition(memberPosition); });
}

}  // namespace ledgrove
