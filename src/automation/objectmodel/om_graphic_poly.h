// The poly and group views of a graphic: one poly outline and its path, a group and the collection of its members.
#pragma once

#include "automation/objectmodel/om_graphic.h"

namespace ledgrove {

class CSymGroup;

/// `COmGraphicPoly`: one figure of a poly symbol, the first for a poly symbol, the figure's own for a member of a poly
/// geometry. Its closed state is that of the whole symbol.
class COmGraphicPoly final : public OmClass<COmGraphicPoly, IOmGraphicPolyGlue<COmGraphicPoly>, COmGraphicViewBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmGraphicPoly); }

    void SetFigure(std::int32_t figure) { m_figure = figure; }

    ComPtr<IOmGeometryPath> GetPath() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmGraphic> GetParent() const;
    bool GetClosed() const;
    void SetClosed(bool closed);

private:
    std::int32_t m_figure = 0;
};

/// `COmGroupGraphic`: a graphic whose symbol is a group.
class COmGroupGraphic final
    : public OmClass<COmGroupGraphic, IOmGroupGraphicGlue<COmGroupGraphic>, COmGraphicViewBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmGroupGraphic); }

    ComPtr<IOmGroupGraphicItems> GetItems() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmGraphic> GetGraphic() const;
};

/// `COmGroupGraphicItems`: the members of a group, read from the group at every call, 1-based. Every member but
/// Application fails with IDE_OM_NOT_GROUP_GRAPHIC when the symbol is no group; an index that is no VT_I4 or VT_I2
/// or lies outside the members, with IDE_OM_ITEM_NOT_FOUND.
class COmGroupGraphicItems final
    : public OmClass<COmGroupGraphicItems, IOmGroupGraphicItemsGlue<COmGroupGraphicItems>, COmGraphicViewBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmGroupGraphicItems); }

    /// A copy of the graphic's symbol as the last member, over fractions of the group's own coordinate space.
    void DoAdd(IDispatch* graphic, double left, double top, double width, double height);
    std::int32_t GetCount() const;
    ComPtr<IOmGraphic> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmGroupGraphic> GetParent() const;
    /// An empty group as the last member.
    void DoAddGroup();
    void Remove(const VARIANT& index);
    void MoveToLast(const VARIANT& index);
    /// The others keep their order after it.
    void MoveToFirst(const VARIANT& index);

private:
    CSymGroup& GetGroupSymbol() const;
    /// The 0-based position that the index names.
    std::size_t FindMember(const CSymGroup& group, const VARIANT& index) const;
    ComPtr<IOmGraphic> MakeMember(const CSymGroup& group, std::size_t position) const;
};

/// New views over the link, which they own; E_FAIL for a model version other than 8.
HRESULT GetOmGraphicPoly(std::unique_ptr<COmGraphicLink> link, std::int32_t figure, int version,
                         IOmGraphicPoly** result);
HRESULT GetOmGroupGraphic(std::unique_ptr<COmGraphicLink> link, int version, IOmGroupGraphic** result);
HRESULT GetOmGroupGraphicItems(std::unique_ptr<COmGraphicLink> link, int version, IOmGroupGraphicItems** result);

}  // namespace ledgrove
