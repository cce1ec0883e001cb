// The raising sites of the application events: each asks the Application for its event interface and calls it. The
// handlers reach the event argument object through the Application's EventInfo while the event is sent.
#include "automation/objectmodel/om_application_events.h"

#include <float.h>

#include "automation/objectmodel/event_info.h"
#include "automation/objectmodel/om_application_object.h"
#include "core/ports/wrapper_port.h"

namespace ledgrove {
namespace {

/// The Application's sending side; null while events are off or there is no Application.
ComPtr<IOmApplicationEvents> Sender() {
    // A handler's floating-point faults of an earlier event do not reach this one.
    _clearfp();
    if (AreEventsOff())
        return nullptr;
    ComPtr<IDispatch> application;
    if (FAILED(GetOmApplication(application.Put(), kOmModelVersion)))
        return nullptr;
    return application.As<IOmApplicationEvents>();
}

}  // namespace

ComPtr<IDispatch> FireOmQueryObject(const std::string& name) {
    ComPtr<IDispatch> answer;
    if (const auto events = Sender()) {
        const ScopedOmEvent firing;
        const UniqueBstr text = MakeBstr(name);
        events->OnQueryObject(text.get(), answer.Put());
    }
    return answer;
}

void FireOmUserEvent(const std::string& name, VARIANT& data) {
    if (const auto events = Sender()) {
        const ScopedOmEvent firing;
        const UniqueBstr text = MakeBstr(name);
        events->OnUserEvent(text.get(), &data);
    }
}

void OmApplicationEventPort::OnUnitsChange() {
    if (const auto events = Sender()) {
        const ScopedOmEvent firing;
        events->OnUnitsChange();
    }
}

void OmApplicationEventPort::OnWorkspaceDocumentOpen(CGrovDoc& document) {
    const auto events = Sender();
    const ComPtr<IDispatch> wrapper = events ? Port<WrapperPort>::Get().GetOmDocument(document) : nullptr;
    if (wrapper) {
        const ScopedOmEvent firing;
        events->OnWorkspaceDocumentOpen(wrapper.Get());
    }
}

void OmApplicationEventPort::OnOutputWindowNotify(std::int32_t lineId, bool hasFlag) {
    if (const auto events = Sender()) {
        const ScopedOmEvent firing;
        events->OnOutputWindowNotify(lineId, hasFlag ? VARIANT_TRUE : VARIANT_FALSE);
    }
}

}  // namespace ledgrove
