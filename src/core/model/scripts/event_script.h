// The script that handles the events of one object or one document.
#pragma once

#include "core/model/scripts/script_item.h"
#include "core/model/scripts/script_password.h"
#include "platform/base/ref.h"

#include <memory>
#include <optional>

namespace ledgrove {

class CDiagramObject;
class CGrovDoc;

/// What runs a script: made by the layer that runs scripts, and gone with the script.
class EventScriptRuntime {
public:
    virtual ~EventScriptRuntime() = default;
};

/// The owner holds the script, and the script does not keep its owner alive.
class CEventScript final : public RefCounted {
public:
    explicit CEventScript(CDiagramObject& owner) : m_object{&owner} {}
    explicit CEventScript(CGrovDoc& owner) : m_document{&owner} {}

    // Exactly one of them is set.
    [[nodiscard]] CDiagramObject* GetOwnerObject() const { return m_object; }
    [[nodiscard]] CGrovDoc* GetOwnerDocument() const { return m_document; }

    /// Made on first use.
    [[nodiscard]] CScriptItem& GetItem();

    /// The script's own password.
    [[nodiscard]] const ScriptPassword& GetPassword() const { return m_password; }
    void SetPassword(ScriptPassword password) { m_password = std::move(password); }

    /// An object's script without a password is written with that of its document's script.
    void Write(CArchiveEx& ar) const;
    void Read(CArchiveEx& ar);

    /// Null until the script is first run.
    [[nodiscard]] EventScriptRuntime* GetRuntime() const { return m_runtime.get(); }
    void SetRuntime(std::unique_ptr<EventScriptRuntime> runtime) { m_runtime = std::move(runtime); }

private:
    CDiagramObject* m_object = nullptr;
    CGrovDoc* m_document = nullptr;
    std::optional<CScriptItem> m_item;
    ScriptPassword m_password;
    std::unique_ptr<EventScriptRuntime> m_runtime;
};

using CEventScriptRef = Ref<CEventScript>;

// The caller gives the new script to its owner.
[[nodiscard]] CEventScriptRef NewObjectEventScript(CDiagramObject& object);
[[nodiscard]] CEventScriptRef NewDocumentEventScript(CGrovDoc& document);

/// The password that guards the document's scripts, or null.
[[nodiscard]] const ScriptPassword* FindScriptPassword(const CGrovDoc& document);
/// That of the object's script, else that of its document's; null when the script is open to all.
[[nodiscard]] const ScriptPassword* FindScriptPassword(const CDiagramObject& object);

/// For an object that was read into a document: a copy of the document's password is no password of its own.
void DropInheritedScriptPassword(CDiagramObject& object, const CGrovDoc& document);

}  // namespace ledgrove
