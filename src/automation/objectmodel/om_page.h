// The printed pages of a diagram in the dual model.
#pragma once

#include "automation/objectmodel/model_dual.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CChart;

/// `COmPages`, linked to its chart: the pages of its printed grid, numbered in the layout's page order.
class COmPages final : public OmClass<COmPages, IOmPagesGlue<COmPages>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmPages); }

    std::int32_t GetCount() const;
    /// Without a row (or with -1) the index is a page number; else a column, and the row its row, both from 1.
    ComPtr<IOmPage> GetItem(std::int16_t index, const VARIANT& row) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDiagram> GetParent() const;
    std::int16_t GetPagesAcross() const;
    std::int16_t GetPagesDown() const;

private:
    CChart& Native() const { return *static_cast<CChart*>(GetOwnerObject()); }
};

/// `COmPage`: a column and row of the chart's page grid, from 1. Once the grid no longer has that place, every
/// member answers IDE_OM_ITEM_NOT_FOUND.
class COmPage final : public OmClass<COmPage, IOmPageGlue<COmPage>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmPage); }

    std::int32_t GetLeft() const { return PageRect().left; }
    std::int32_t GetTop() const { return PageRect().top; }
    std::int32_t GetRight() const { return PageRect().right; }
    std::int32_t GetBottom() const { return PageRect().bottom; }
    std::int32_t GetWidth() const;
    std::int32_t GetHeight() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDiagram> GetParent() const;

    void SetPlace(int column, int row) {
        m_column = column;
        m_row = row;
    }

    /// A new set of the objects whose bounds meet the page, on any layer.
    ComPtr<IOmSelection> GetObjects() const;

private:
    CChart& Native() const { return *static_cast<CChart*>(GetOwnerObject()); }
    Rect PageRect() const;

    int m_column = 1;
    int m_row = 1;
};

/// A new collection on every call.
HRESULT GetOmPages(CChart* chart, int version, IOmPages** result);
/// A new object on every call; column and row from 1.
HRESULT GetOmPage(CChart* chart, int column, int row, int version, IOmPage** result);

}  // namespace ledgrove
