// Each firing installs a fresh argument object and puts the previous one back when it ends.
#include "automation/objectmodel/event_info.h"

#include "automation/objectmodel/om_application.h"

namespace ledgrove {
namespace {

/// A plain pointer, saved and restored by each firing in strict nesting order; it holds no reference.
IOmEventInfo* g_current = nullptr;

}  // namespace

ComPtr<IDispatch> COmEventInfo::GetApplication() const {
    ComPtr<IDispatch> application;
    ThrowIfFailed(GetOmApplication(application.Put(), kOmModelVersion));
    return application;
}

HRESULT CreateOmEventInfo(IOmEventInfo** result) {
    // The object is made afresh: its flag starts false whatever its memory held before.
    return CreateOmObject<COmEventInfo>(result);
}

IOmEventInfo* GetCurrentOmEventInfo() {
    return g_current;
}

ScopedOmEvent::ScopedOmEvent() : m_previous(g_current) {
    if (FAILED(CreateOmEventInfo(m_info.Put())))
        throw CMemoryException{};
    g_current = m_info.Get();
}

ScopedOmEvent::~ScopedOmEvent() {
    g_current = m_previous.Get();
}

bool ScopedOmEvent::IsCancelled() const {
    VARIANT_BOOL cancel = VARIANT_FALSE;
    m_info->get_Cancel(&cancel);
    return cancel != VARIANT_FALSE;
}

}  // namespace ledgrove
