// The macro projects' share of each event: the scope procedures of every owner of the object, in the order of its
// levels, and the document and diagram procedures of the projects that hear them.
#pragma once

#include <string>

#include "automation/scripting/event_pass.h"

namespace ledgrove {

class CMacroHost;

class CMacroPass final : public MacroEventReceiver {
public:
    explicit CMacroPass(CMacroHost& host) : m_host{host} {}

    void OnObjectEvent(CDiagramObject& object, ObjectEvent event, const EventArguments& arguments,
                       EventReply& reply) override;
    void OnObjectMacroEvent(CDiagramObject& object, ObjectMacroEvent event, const EventArguments& arguments,
                            EventReply& reply) override;
    void OnDiagramMacroEvent(CChart& chart, DiagramMacroEvent event, const EventArguments& arguments,
                             EventReply& reply) override;
    void OnDocumentMacroEvent(CGrovDoc& document, DocumentMacroEvent event, const EventArguments& arguments,
                              EventReply& reply) override;
    void OnDocumentOpened(CGrovDoc& document) override;
    [[nodiscard]] bool IsListening() const override;

private:
    CMacroHost& m_host;
};

/// The name by which an object's own procedures in its chart's module start, `Name_OnMove`: its name when that is
/// one word of letters, digits and underscores that starts with a letter, else its kind and id ("Shape12",
/// "Connector4", "Department2", "Control7"). Empty for the kinds that have no procedures of their own.
[[nodiscard]] std::string GetObjectCodeName(const CDiagramObject& object);

}  // namespace ledgrove
