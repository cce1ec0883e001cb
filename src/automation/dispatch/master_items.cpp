// The master items of the dispatch model.
#include "automation/dispatch/master_items.h"

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "automation/dispatch/object.h"

namespace ledgrove {

// Answers scripts that ask for a chart's master items without touching the chart: each item
// requested is a fresh empty object wrapper from NewItem.
const DispatchTable& CAutoMasterItems::ClassDispatchTable() {
    return dispatch_tables::IAutoMasterItems<CAutoMasterItems>();
}

CAutoMasterItems::CAutoMasterItems(CAutoChart* chart) : m_chart{chart} {
    SetInterfaceIDs(&__uuidof(IAutoMasterItems), nullptr);
}

CAutoMasterItems::~CAutoMasterItems() = default;

ComPtr<IDispatch> CAutoMasterItems::GetApplication() const {
    return GetApplicationDispatch();
}

ComPtr<IDispatch> CAutoMasterItems::GetParent() const {
    return m_chart ? m_chart->Share() : nullptr;
}

ComPtr<IDispatch> CAutoMasterItems::NewItem() const {
    // The chart serves only to bind the empty object; without a chart wrapper NewEmpty is called
    // with null all the same.
    return CAutoObject::NewEmpty(m_chart ? m_chart->GetChart() : nullptr);
}

}  // namespace ledgrove
