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

/// A port's implementation, installed for as long as it lives.
template <class Interface, class Implementation>
struct InstalledPort {
    Implementation implementation;
    ScopedPort<Interface> installed{implementation};
};

class Library {
public:
    Library() {
        GetGrovApp().InitRenderHost();
        RegisterServerClass();
        AddBuiltInDiagramType();
        MakeModelApplication();
        m_events.implementation.SetMacroReceiver(&m_macroPass);
        SetMacroHoldingsCounter([this](const CGrovDoc& document, ScriptHoldings& holdings) {
            m_macros.implementation.CountHoldings(document, holdings);
        });
    }

private:
    /// The dual model's Application exists before any document is loaded.
    static void MakeModelApplication() {
        SetOmApplicationMaker(MakeOmApplication);
        ComPtr<IDispatch> application;
        GetOmApplication(application.Put(), kOmModelVersion);
    }

    InstalledPort<UserPort, MessageBoxes> m_messageBoxes;
    InstalledPort<FilterPort, Filters> m_filters;
    InstalledPort<WrapperPort, OmWrapperPort> m_wrappers;
    InstalledPort<ApplicationEventPort, OmApplicationEventPort> m_applicationEvents;
    ScopedAutoApp m_dispatchApplication;
    InstalledPort<EventPort, CEventPass> m_events;
    // The macro projects of documents, classes and extensions, and their share of each event.
    InstalledPort<MacroPort, CMacroHost> m_macros;
    CMacroPass m_macroPass{m_macros.implementation};
    InstalledPort<ScriptEditPort, CScriptEditing> m_scriptEditing;
    // The outside programs registered for events hear of them last; add-ons appear on the Add-Ons menu.
    InstalledPort<ClientEventPort, RegisteredClientsPort> m_registeredClients;
    ScopedAddOnsMenu m_addOnsMenu;
    // After the Add-Ons menu, whose popups the script menus' pass to first.
    ScopedScriptMenus m_scriptMenus;
};

}  // namespace

void StartLibrary() {
    static Library library;
}

}  // namespace ledgrove
