// The application events that the program raises, sent through the Application to the sinks of both its points.
#pragma once

#include <string>

#include "core/ports/application_event_port.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/system/win32.h"

namespace ledgrove {

// Each sends nothing while events are switched off.

/// Answers the object that a handler stored, or null.
ComPtr<IDispatch> FireOmQueryObject(const std::string& name);
/// The handlers may change the data.
void FireOmUserEvent(const std::string& name, VARIANT& data);

/// The library installs it: the Application hears what the program reports.
class OmApplicationEventPort final : public ApplicationEventPort {
public:
    void OnUnitsChange() override;
    /// The document's own wrapper travels with the event.
    void OnWorkspaceDocumentOpen(CGrovDoc& document) override;
    void OnOutputWindowNotify(std::int32_t lineId, bool hasFlag) override;
};

}  // namespace ledgrove
