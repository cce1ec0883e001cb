// The graphic of an object, a shape class or a builder through the dual model, and what every view of a graphic shares:
// a link object of its own over one symbol and its owner.
#pragma once

#include <cstdint>
#include <memory>

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_graphic_link.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {

/// The base of the graphic and of each of its views: linked element 0 is a `COmGraphicLink` that the wrapper owns and
/// deletes with itself. Every view is new on every request, over a copy of its maker's link.
class COmGraphicViewBase : public COmLinkBase {
public:
    COmGraphicLink& GetLink() const { return *static_cast<COmGraphicLink*>(GetOwnerObject()); }
    /// E_UNEXPECTED once the symbol, or the owner that it had, is gone.
    CSymbol& GetSymbol() const;
    /// The same symbol and owner for a new view.
    std::unique_ptr<COmGraphicLink> CopyLink() const { return GetLink().Clone(); }

protected:
    COmGraphicViewBase() = default;
    ~COmGraphicViewBase();

    /// Runs a change as one graphic edit: E_FAIL without error information when it may not be made. The edit ends,
    /// and tells and repaints, also when the change throws.
    template <class Change>
    void Edit(Change&& change) const {
        CGraphicEditScope scope{GetLink()};
        if (!scope.Begin())
            ThrowOmResultOnly(E_FAIL);
        change();
    }

private:
    template <class Class, class Interface, class SetUp>
    friend HRESULT MakeOmGraphicView(std::unique_ptr<COmGraphicLink> link, int version, Interface** result,
                                     SetUp&& setUp);

    std::unique_ptr<COmGraphicLink> m_link;
};

/// A new view of `Class` that owns `link`; E_FAIL for a model version other than 8, E_INVALIDARG without a link.
template <class Class, class Interface, class SetUp>
HRESULT MakeOmGraphicView(std::unique_ptr<COmGraphicLink> link, int version, Interface** result, SetUp&& setUp) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    if (!link)
        return E_INVALIDARG;
    COmGraphicLink* native = link.get();
    return MakeOm<Class>(result, {native, &native->GetWrapperCache()}, {}, [&](Class& view) {
        static_cast<COmGraphicViewBase&>(view).m_link = std::move(link);
        setUp(view);
    });
}

template <class Class, class Interface>
HRESULT MakeOmGraphicView(std::unique_ptr<COmGraphicLink> link, int version, Interface** result) {
    return MakeOmGraphicView<Class>(std::move(link), version, result, [](Class&) {});
}

/// `COmGraphic`: the symbol's type, its typed views, its picture, its coordinate space, its protection and its owner's
/// fill and line. The member position is the place among its group's members that a group's collection made it for.
class COmGraphic final : public OmClass<COmGraphic, IOmGraphicGlue<COmGraphic>, COmGraphicViewBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmGraphic); }

    void SetMemberPosition(std::int32_t position) { m_memberPosition = position; }

    /// The views check the symbol's type: each fails with its own code for a symbol of another.
    ComPtr<IOmGraphicRect> GetRectangle() const;
    ComPtr<IOmGraphicPoly> GetPoly() const;
    ComPtr<IOmGraphicRoundedRect> GetRoundedRectangle() const;
    std::int32_t GetType() const;
    ComPtr<IOmApplication> GetApplication() const;
    /// The owning shape or text block for a symbol that is no group, else a group view of it.
    ComPtr<IDispatch> GetParent() const;
    /// The symbol stretched over a new white bitmap of that many pixels.
    ComPtr<IPictureDisp> GetPicture(std::int32_t width, std::int32_t height) const;
    /// Puts a bitmap symbol made from the picture's bitmap in the symbol's place.
    void DoSetPicture(IUnknown* picture);
    ComPtr<IOmGraphicType9> GetBitmap() const;
    ComPtr<IOmGroupGraphic> GetGroup() const;
    ComPtr<IOmPolyGeometry> GetPolyGeometry() const;
    void DoNormalizeCoordinateSpace();
    /// Fractions of the current space.
    void DoSetCoordinateSpace(double left, double top, double width, double height);
    /// Puts a copy of the other graphic's symbol in this one's place.
    void DoReplace(IDispatch* graphic);
    bool GetProtectionFlag1() const;
    void SetProtectionFlag1(bool on);
    bool GetProtectionFlag2() const;
    void SetProtectionFlag2(bool on);
    /// The fill and line of the owning object, or of the symbol when nothing owns it.
    ComPtr<IOmFillFormat> GetFill() const;
    void SetFill(IDispatch* fill);
    ComPtr<IOmLineFormat> GetLine() const;
    void SetLine(IDispatch* line);
    ComPtr<IOmArcGraphic> GetArc() const;
    ComPtr<IOmConvertibleGraphic> GetConvertible() const;

private:
    bool HasProtection(Protection bit) const;
    void SetProtection(Protection bit, bool on);
    void CopyFormat(IDispatch* source, bool fill);
    /// Puts a copy of `symbol` in this symbol's place, where its owner lets it.
    void ReplaceWith(const CSymbol& symbol);

    std::int32_t m_memberPosition = 0;
};

/// A new graphic over the link, which it owns; E_FAIL for a model version other than 8.
HRESULT GetOmGraphic(std::unique_ptr<COmGraphicLink> link, std::int32_t memberPosition, int version,
                     IOmGraphic** result);

/// Puts `replacement` in the place of `symbol`: the top-level symbol of its shape, text block or shape class, or a
/// member of its group, found at `memberPosition` when it is still there. False, and nothing changed, where nothing
/// lets it be replaced (a top-level symbol that nothing owns).
bool InstallSymbol(const COmGraphicLink& link, CSymbol& symbol, Ref<CSymbol> replacement,
                   std::int32_t memberPosition = -1);

}  // namespace ledgrove
