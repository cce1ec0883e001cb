// A detached copy of the points of a connector line through the dual model, and one of its points.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "automation/objectmodel/model_dual.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// The points that a connector's points getter copied, in the line's logical units. Shared by the collection and its
/// point wrappers, it only grows, and reaches the line only through the connector's points setter.
struct ConnectorPointList {
    std::vector<Point> points;
};

/// `COmConnectorPoints`: stands for no model object, so it has no owner to lose. New on every request.
class COmConnectorPoints final : public OmClass<COmConnectorPoints, IOmConnectorPointsGlue<COmConnectorPoints>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmConnectorPoints); }

    void SetList(std::shared_ptr<ConnectorPointList> list) { m_list = std::move(list); }

    /// Appends the point; the third argument is not used.
    void Add(std::int32_t x, std::int32_t y, const VARIANT& reserved);
    std::int32_t GetCount() const;
    /// IDE_OM_ITEM_NOT_FOUND for an index that is no number from 1 to the count.
    ComPtr<IOmConnectorPoint> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const;

private:
    std::shared_ptr<ConnectorPointList> m_list;
};

/// `COmConnectorPoint`: the point at an index of the list, which it keeps alive. New on every request.
class COmConnectorPoint final : public OmClass<COmConnectorPoint, IOmConnectorPointGlue<COmConnectorPoint>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmConnectorPoint); }

    void SetPoint(std::shared_ptr<ConnectorPointList> list, int index) {
        m_list = std::move(list);
        m_index = index;
    }

    std::int32_t GetX() const;
    void SetX(std::int32_t x);
    std::int32_t GetY() const;
    void SetY(std::int32_t y);
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const;

private:
    Point& GetPoint() const;

    std::shared_ptr<ConnectorPointList> m_list;
    int m_index = 0;
};

/// A new collection over the list; E_FAIL for a model version other than 8.
HRESULT GetOmConnectorPoints(std::shared_ptr<ConnectorPointList> list, int version, IOmConnectorPoints** result);
HRESULT GetOmConnectorPoint(std::shared_ptr<ConnectorPointList> list, int index, int version,
                            IOmConnectorPoint** result);

}  // namespace ledgrove
