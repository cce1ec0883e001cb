// Whether a document's scripts may run: only once the person allowed them for that document, or when the person
// installed the document in the template folder.
#pragma once

#include <functional>
#include <string_view>

namespace ledgrove {

class CGrovDoc;

/// What a document holds that would run.
struct ScriptHoldings {
    int objectScripts = 0;
    bool documentScript = false;
    /// The modules of the document's macro projects that hold code.
    int macroModules = 0;
    /// The text fields whose text an expression of the document computes.
    int expressionFields = 0;

    [[nodiscard]] bool IsEmpty() const {
        return objectScripts == 0 && !documentScript && macroModules == 0 && expressionFields == 0;
    }
};

[[nodiscard]] ScriptHoldings FindScriptHoldings(const CGrovDoc& document);

/// Counts what the document holds beside its event scripts; the macro host installs one.
using ScriptHoldingsCounter = std::function<void(const CGrovDoc&, ScriptHoldings&)>;
void SetMacroHoldingsCounter(ScriptHoldingsCounter counter);

/// Whether the file lies in the template folder, whose files the person put there: a document, or a template whose
/// code a document's class took on.
[[nodiscard]] bool IsTrustedPath(std::string_view path);
/// Whether the document lies in the template folder.
[[nodiscard]] bool IsTrustedDocument(const CGrovDoc& document);

/// Whether the document's scripts may run now. The first time a document holds scripts it asks the person, through
/// the asker that the editor installed; without one (the render interface, the viewer, an outside program) nothing
/// of the document runs. A document without scripts needs no question: what the person writes into it runs.
[[nodiscard]] bool MayRunDocumentScripts(CGrovDoc& document);

/// Asks whether the document's scripts may run; true to allow them.
using ScriptConsentAsker = std::function<bool(CGrovDoc&, const ScriptHoldings&)>;
/// The editor's question, installed for as long as it lives.
class ScopedScriptConsentAsker {
public:
    explicit ScopedScriptConsentAsker(ScriptConsentAsker asker);
    ~ScopedScriptConsentAsker();
    ScopedScriptConsentAsker(const ScopedScriptConsentAsker&) = delete;
    ScopedScriptConsentAsker& operator=(const ScopedScriptConsentAsker&) = delete;

private:
    ScriptConsentAsker m_previous;
};

/// The question as the editor puts it, in a message box through the user port.
[[nodiscard]] bool AskScriptConsentInMessageBox(CGrovDoc& document, const ScriptHoldings& holdings);

}  // namespace ledgrove
