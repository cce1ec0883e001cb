// A move whose OnMove event runs a VBScript handler through the library's event pass.
#include "bench/script_event.h"

#include <string>

#include "automation/scripting/event_pass.h"
#include "automation/scripting/script_consent.h"
#include "automation/scripting/script_site.h"
#include "core/model/events/events.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/scripts/event_script.h"
#include "core/ports/port.h"
#include "platform/base/exceptions.h"

namespace ledgrove::bench {

struct ScriptedMove::Parts {
    CEventPass pass;
    ScopedPort<EventPort> installed{pass};
    ScopedScriptConsentAsker consent{[](CGrovDoc&, const ScriptHoldings&) { return true; }};
};

ScriptedMove::ScriptedMove(CDiagramObject& object) : m_parts(new Parts), m_object(object) {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::string name = "Object" + std::to_string(object.GetId());
    const CEventScriptRef script = NewObjectEventScript(object);
    script->GetItem().Set(
        GetScriptEngineClass(ScriptLanguage::VBScript),
        "Sub " + name + "_OnMove(value, cancel)\r\n  x = " + name + ".Left\r\n  y = " + name + ".Top\r\nEnd Sub\r\n",
        std::nullopt);
    object.SetEventScript(script);
    // The engine starts at the first event, before the timing. (VBScript takes many times as long for a variable
    // that bears the name of one of its functions, such as Left.)
    Before();
}

ScriptedMove::~ScriptedMove() {
    m_object.SetEventScript(nullptr);
    delete m_parts;
}

void ScriptedMove::Before() const {
    if (!QueryObjectEvent(m_object, ObjectEvent::OnMove))
        throw CException{"the handler refused the move"};
}

void ScriptedMove::After() const {
    FireObjectEvent(m_object, ObjectEvent::OnMoveFinished);
}

}  // namespace ledgrove::bench
