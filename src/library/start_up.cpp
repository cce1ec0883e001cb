// Plugs the layers together when the host first needs the library.
#include "library/start_up.h"

#include "automation/dispatch/application.h"
#include "automation/dispatch/event_clients.h"
#include "automation/dispatch/extension_services.h"
#include "automation/dispatch/menu.h"
#include "automation/macros/macro_host.h"
#include "automation/macros/macro_pass.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_application_events.h"
#include "automation/objectmodel/om_object.h"
#include "automation/objectmodel/wrapper_port.h"
#include "automation/scripting/event_pass.h"
#include "automation/scripting/script_consent.h"
#include "automation/scripting/script_editing.h"
#include "core/app/grov_app.h"
#include "core/app/server_class.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/ports/port.h"
#include "core/ports/user_port.h"
#include "library/filters.h"

namespace ledgrove {
namespace {

/// The system's message box, with no owner, and an empty caption unless the message has one.
class MessageBoxes final : public UserPort {
public:
    Answer Show(const UserMessage& message) override {
        const auto icon = static_cast<UINT>(message.icon);
        if (message.beep)
            ::MessageBeep(icon);
        const UINT style = icon | static_cast<UINT>(message.buttons) | static_cast<UINT>(message.defaultButton);
        const int pressed = ::MessageBoxA(nullptr, message.text.c_str(), message.caption.c_str(), style);
        return pressed > 0 ? static_cast<Answer>(pressed) : UserPort::Show(message);
    }
};

class Library {
public:
    Library() {
        GetGrovApp().InitRenderHost();
        RegisterServerClass();
        AddBuiltInDiagramType();
        MakeModelApplication();
        m_events.SetMacroReceiver(&m_macroPass);
        SetMacroHoldingsCounter(
            [this](const CGrovDoc& document, ScriptHoldings& holdings) { m_macros.CountHoldings(document, holdings); });
    }

private:
    /// The dual model's Application exists before any document is loaded.
    static void MakeModelApplication() {
        SetOmApplicationMaker(MakeOmApplication);
        ComPtr<IDispatch> application;
        GetOmApplication(application.Put(), kOmModelVersion);
    }

    MessageBoxes m_messageBoxes;
    ScopedPort<UserPort> m_userPort{m_messageBoxes};
    Filters m_filters;
    ScopedPort<FilterPort> m_filterPort{m_filters};
    OmWrapperPort m_wrappers;
    ScopedPort<WrapperPort> m_wrapperPort{m_wrappers};
    OmApplicationEventPort m_applicationEvents;
    ScopedPort<ApplicationEventPort> m_applicationEventPort{m_applicationEvents};
    CActiveViewTracker m_activeView{nullptr};
    ScopedAutoApp m_dispatchApplication;
    CEventPass m_events;
    ScopedPort<EventPort> m_eventPort{m_events};
    // The macro projects of documents, classes and extensions, and their share of each event.
    CMacroHost m_macros;
    ScopedPort<MacroPort> m_macroPort{m_macros};
    CMacroPass m_macroPass{m_macros};
    CScriptEditing m_scriptEditing;
    ScopedPort<ScriptEditPort> m_scriptEditPort{m_scriptEditing};
    // The outside programs registered for events hear of them last; add-ons appear on the Add-Ons menu.
    RegisteredClientsPort m_registeredClients;
    ScopedPort<ClientEventPort> m_clientPort{m_registeredClients};
    ScopedAddOnsMenu m_addOnsMenu;
    // After the Add-Ons menu, whose popups the script menus' pass to first.
    ScopedScriptMenus m_scriptMenus;
};

}  // namespace

void StartLibrary() {
    static Library library;
}

}  // namespace ledgrove
