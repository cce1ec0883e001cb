// Loading and connecting the event script of an object or a document, and what it keeps while it runs: its engine's
// site, its load state and the text that it loaded.
#pragma once

#include <cstdint>
#include <string>

#include "automation/scripting/script_site.h"
#include "core/model/scripts/event_script.h"

namespace ledgrove {

class CChart;
class CGrovDoc;

/// The name pattern and id of a document's script, which sees the first chart of its document as "Chart1".
inline constexpr std::int32_t kDocumentScriptId = 1;

class CEventScriptHost final : public EventScriptRuntime {
public:
    ~CEventScriptHost() override;

    /// The script's host, made now when it has none.
    static CEventScriptHost& Of(CEventScript& script);
    /// Null when the script was never run.
    static CEventScriptHost* Find(const CEventScript& script);

    /// The item's site, made for the item's language on first use, and made again when the language changed. Throws
    /// COleException for a class that is no script engine.
    CScriptSite& GetSite(const CScriptItem& item);
    /// Null until the script was first loaded.
    CScriptSite* FindSite() const { return m_site.Get(); }

    /// Whether the script's text, as it stands, is loaded and connected.
    [[nodiscard]] bool IsConnected(const CScriptItem& item) const;
    [[nodiscard]] bool HasFailed() const { return m_failed; }
    [[nodiscard]] bool IsBusy() const { return m_busy; }
    /// The next event loads the text again.
    void Disconnect() { m_connected = false; }

private:
    friend bool RunEventScript(CEventScript& script, IDispatch* owner, std::int32_t eventId);

    Ref<CScriptSite> m_site;
    CLSID m_siteEngine{};
    bool m_connected = false;
    bool m_busy = false;
    bool m_failed = false;
    /// What was connected: an edit of either loads the script again.
    std::string m_loadedText;
    CLSID m_loadedEngine{};
};

/// The wrapper that the script's procedures see: the object's dispatch wrapper, or that of the document's first chart.
/// Made on first request; null when the owner has none (an object on no chart). With a reference for the caller.
[[nodiscard]] ComPtr<IDispatch> GetScriptOwnerDispatch(const CEventScript& script);
/// The document's first chart's wrapper, with a reference for the caller; null for a document without charts.
[[nodiscard]] ComPtr<IDispatch> GetChartDispatch(CGrovDoc& document);

/// Whether the wrapper of the script's owner is firing an event; a missing wrapper is not.
[[nodiscard]] bool IsOwnerFiring(const CEventScript& script);

/// Renumbers the item to its owner: the object's unique id, or 1 with the pattern "Chart%u" for a document's script.
void RenumberToOwner(CEventScript& script);

/// Loads and connects the script for an event about to be fired to the owner's wrapper, unless it is so already.
/// Event 0 loads it whatever it handles. False when it is not loaded: busy, its owner firing, or no handler for the
/// event. A text that does not parse throws COleException with the code 0 (the site has the error); an engine that
/// cannot be made throws COleException with its code.
bool RunEventScript(CEventScript& script, IDispatch* owner, std::int32_t eventId);

/// Whether the item's script has a procedure for the event, as the owner's event interface names it: its list is
/// built from the text the first time it is asked for (and kept in the item).
[[nodiscard]] bool HasHandler(CScriptItem& item, IDispatch* owner, std::int32_t eventId);
/// The ids of the owner's events that the text has procedures for; nothing when the owner tells no events or the
/// item has no language.
[[nodiscard]] CScriptItem::HandlerIds BuildHandlerList(const CScriptItem& item, IDispatch* owner);

}  // namespace ledgrove
