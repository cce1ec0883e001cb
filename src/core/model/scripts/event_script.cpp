// The records of an event script, and which password guards it.
#include "core/model/scripts/event_script.h"

#include "core/data/simulation/runplan_data.h"
#include "core/document/grov_doc.h"
#include "core/model/objects/diagram_object.h"
#include "platform/base/io/record_archive.h"

namespace ledgrove {
namespace {

enum class ScriptRecord : std::uint32_t {
    OldItem = 0xA000001,
    Password = 0xA000002,
    Item = 0xA000003,
    End = 0xA000FFF,
};

const ScriptPassword* FindOwnPassword(const CEventScript* script) {
    return script && !script->GetPassword().IsEmpty() ? &script->GetPassword() : nullptr;
}

/// The script's own password, else that of the owning object's document.
const ScriptPassword* FindPassword(const CEventScript* script, const CDiagramObject* owner) {
    if (const ScriptPassword* own = FindOwnPassword(script))
        return own;
    const CGrovDoc* document = owner ? owner->GetDocument() : nullptr;
    return document ? FindScriptPassword(*document) : nullptr;
}

}  // namespace

CScriptItem& CEventScript::GetItem() {
    return m_item ? *m_item : m_item.emplace();
}

void CEventScript::Write(CArchiveEx& ar) const {
    if (m_item)
        ar.WriteRecord(ScriptRecord::Item, [&] { m_item->Write(ar); });
    if (const ScriptPassword* password = FindPassword(this, m_object))
        ar.WriteRecord(ScriptRecord::Password, [&] { password->Write(ar); });
    ar.WriteRecord(ScriptRecord::End);
}

void CEventScript::Read(CArchiveEx& ar) {
    ar.ReadFamily(ScriptRecord::End, [&](ScriptRecord id) {
        switch (id) {
        case ScriptRecord::OldItem:
            m_item = CScriptItem::ReadOldLayout(ar);
            return true;
        case ScriptRecord::Item:
            m_item = CScriptItem::Read(ar);
            return true;
        case ScriptRecord::Password:
            m_password = ScriptPassword::Read(ar);
            if (!m_password.HasKnownForm())
                ar.OnBadRecord();
            return true;
        default:
            return false;
        }
    });
}

CEventScriptRef NewObjectEventScript(CDiagramObject& object) {
    return MakeRef<CEventScript>(object);
}

CEventScriptRef NewDocumentEventScript(CGrovDoc& document) {
    return MakeRef<CEventScript>(document);
}

const ScriptPassword* FindScriptPassword(const CGrovDoc& document) {
    return FindOwnPassword(document.GetSimulationData().GetEventScripts());
}

const ScriptPassword* FindScriptPassword(const CDiagramObject& object) {
    return FindPassword(object.GetEventScript(), &object);
}

void DropInheritedScriptPassword(CDiagramObject& object, const CGrovDoc& document) {
    CEventScript* script = object.GetEventScript();
    const ScriptPassword* inherited = FindScriptPassword(document);
    if (script && inherited && script->GetPassword() == *inherited)
        script->SetPassword({});
}

}  // namespace ledgrove
