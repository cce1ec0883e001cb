// The connector points collection and one connector point.
#include "automation/objectmodel/om_connector_points.h"

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_variants.h"
#include "resources/object_model_ids.h"

namespace ledgrove {

// COmConnectorPoints

void COmConnectorPoints::Add(std::int32_t x, std::int32_t y, const VARIANT& /*reserved*/) {
    // An append can move the vector's storage, so the point wrappers keep the shared list and an
    // index, and look the point up on each access.
    m_list->points.push_back({x, y});
}

std::int32_t COmConnectorPoints::GetCount() const {
    return static_cast<std::int32_t>(m_list->points.size());
}

ComPtr<IOmConnectorPoint> COmConnectorPoints::GetItem(const VARIANT& index) const {
    std::int32_t number = 0;
    // The result of the conversion is not looked at: `number` starts at 0, below the first valid
    // number, so an index that yields no number ends in the not-found error.
    VariantToLong(index, number);
    if (number < 1 || number > GetCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    ComPtr<IOmConnectorPoint> point;
    // Callers count from 1 and the list from 0: with three points, item 3 reads index 2 and item 4
    // is refused above.
    ThrowIfFailed(GetOmConnectorPoint(m_list, number - 1, kOmModelVersion, point.Put()));
    return point;
}

ComPtr<IUnknown> COmConnectorPoints::GetNewEnum() const {
    // The last index is worked out at this call; an empty list passes the range 0 to -1.
    return MakeObjectEnumerator(0, GetCount() - 1, [&](int index) {
        ComPtr<IOmConnectorPoint> point;
        ThrowIfFailed(GetOmConnectorPoint(m_list, index, kOmModelVersion, point.Put()));
        return point;
    });
}

ComPtr<IOmApplication> COmConnectorPoints::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmApplication> COmConnectorPoints::GetParent() const {
    return GetOmApplicationInterface();
}

HRESULT GetOmConnectorPoints(std::shared_ptr<ConnectorPointList> list, int version, IOmConnectorPoints** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    if (!list)
        return E_FAIL;
    if (const HRESULT made = CreateOmObject<COmConnectorPoints>(result); FAILED(made))
        return made;
    // The cast holds because `CreateOmObject` has just made this very class. The list goes in
    // before any caller sees the object, as the methods use it without a null test.
    static_cast<COmConnectorPoints&>(**result).SetList(std::move(list));
    return S_OK;
}

// COmConnectorPoint

Point& COmConnectorPoint::GetPoint() const {
    // The list only grows, so an index once valid stays so.
    return m_list->points.at(static_cast<std::size_t>(m_index));
}

std::int32_t COmConnectorPoint::GetX() const {
    return GetPoint().x;
}

void COmConnectorPoint::SetX(std::int32_t x) {
    // Writes into the shared list, so the collection and other wrappers of the same index read the
    // new value.
    GetPoint().x = x;
}

std::int32_t COmConnectorPoint::GetY() const {
    return GetPoint().y;
}

void COmConnectorPoint::SetY(std::int32_t y) {
    GetPoint().y = y;
}

ComPtr<IOmApplication> COmConnectorPoint::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmApplication> COmConnectorPoint::GetParent() const {
    return GetOmApplicationInterface();
}

HRESULT GetOmConnectorPoint(std::shared_ptr<ConnectorPointList> list, int index, int version,
                            IOmConnectorPoint** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // The one place where the index is tested against the list; later reads and writes through the
    // wrapper rely on it.
    if (!list || index < 0 || index >= static_cast<int>(list->points.size()))
        return E_FAIL;
    if (const HRESULT made = CreateOmObject<COmConnectorPoint>(result); FAILED(made))
        return made;
    static_cast<COmConnectorPoint&>(**result).SetPoint(std::move(list), index);
    return S_OK;
}

}  // namespace ledgrove
