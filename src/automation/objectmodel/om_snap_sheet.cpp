// A diagram's snap-sheet names: their count and list in object order, and the shape that carries one.
#include "automation/objectmodel/om_snap_sheet.h"

#include <vector>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_shape.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/snap_sheet_names.h"
#include "core/model/shapes/shape.h"

namespace ledgrove {

std::int32_t COmSnapSheets::GetCount() const {
    return Native().GetSnapSheetData().CountSnapSheetNames();
}

std::string COmSnapSheets::GetItem(std::int16_t index) const {
    // The names are collected once and both the range test and the read use that one list, so the
    // index cannot run past a list that changed in between. With three names, 1 to 3 are valid and
    // 3 reads element 2; 0 and 4 raise the error.
    const std::vector<std::string> names = Native().GetSnapSheetData().CollectSnapSheetNames();
    if (index < 1 || index > static_cast<int>(names.size()))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return names[static_cast<std::size_t>(index - 1)];
}

ComPtr<IUnknown> COmSnapSheets::GetNewEnum() const {
    // The names are copied into the enumerator's items now, so a running enumeration keeps the
    // list of this moment, whereas GetItem collects afresh each time.
    std::vector<Variant> items;
    for (const std::string& name : Native().GetSnapSheetData().CollectSnapSheetNames())
        items.push_back(Variant::FromText(name));
    return MakeVariantEnumerator(std::move(items));
}

ComPtr<IDispatch> COmSnapSheets::GetApplication() const {
    // The temporary interface pointer lives until the end of the statement, so the raw pointer is
    // still valid while the IDispatch pointer is built from it.
    return ComPtr<IDispatch>{GetOmApplicationInterface().Get()};
}

// The parent is the diagram wrapper of the same chart that owns these names.
ComPtr<IDispatch> COmSnapSheets::GetParent() const {
    ComPtr<IOmDiagram> diagram;
    ThrowIfFailed(GetOmDiagram(&Native(), kOmModelVersion, diagram.Put()));
    return ComPtr<IDispatch>{diagram.Get()};
}

ComPtr<IDispatch> COmSnapSheets::FindShape(const std::string& name) const {
    CShape* shape = Native().GetSnapSheetData().FindShapeBySnapSheet(name);
    // A name that no shape carries is answered with the code alone, without error information.
    if (!shape)
        ThrowOmResultOnly(IDE_OM_NO_SUCH_SNAP_SHEET);
    // Only a found shape reaches this point, so a missing name never produces a wrapper. The
    // result is handed out as IDispatch, like the other objects of this class.
    ComPtr<IOmShape> wrapper;
    ThrowIfFailed(GetOmShape(shape, kOmModelVersion, wrapper.Put()));
    return ComPtr<IDispatch>{wrapper.Get()};
}

HRESULT GetOmSnapSheets(CChart* chart, int version, IOmSnapSheets** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // The cache belongs to the chart, which is why a null chart must bring a null cache instead of
    // being asked for one.
    return GetCachedOm<COmSnapSheets>(result, {chart, chart ? &chart->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
