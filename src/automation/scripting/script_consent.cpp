// The person's consent to a document's scripts, asked once a document.
#include "automation/scripting/script_consent.h"

#include <optional>

#include "core/app/messages.h"
#include "core/app/preferences.h"
#include "core/data/simulation/runplan_data.h"
#include "core/data/textfields/text_field.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/labels/shape_label.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/scripts/event_script.h"
#include "core/model/shapes/shape.h"
#include "core/text/model/rich_text.h"
#include "platform/base/io/file_checks.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/outside_calls.h"
#include "resources/scripts_ids.h"

namespace ledgrove {
namespace {

// Decides whether a document's scripts may run and keeps the answer in the document's options.
// MayRunDocumentScripts goes from the stored answer to the document's path, then to a count of
// what it holds, and asks a person last. The asker and the counter that it calls are
// function-local statics shared by all documents and installed from outside.
// AskScriptConsentInMessageBox can serve as such an asker, turning the counts into a yes-or-no
// question.
ScriptConsentAsker& InstalledAsker() {
    static ScriptConsentAsker asker;
    return asker;
}

// Made on first use, so it can be set from another file's static initialization; empty until a
// counter is installed.
ScriptHoldingsCounter& InstalledCounter() {
    static ScriptHoldingsCounter counter;
    return counter;
}

/// The expression fields in the texts and the labels of an object.
int CountExpressionFields(const CDiagramObject& object) {
    // Each field in a text area counts, but a label counts once. Two text areas with 2 and 1
    // expression fields and one label showing an expression give 4.
    int count = 0;
    for (int area = 0; area < object.GetTextCount(); ++area) {
        if (const CRichText* text = object.GetTextArea(area)) {
            const CTextFieldArray& fields = text->GetFields();
            for (int index = 0; index < fields.GetCount(); ++index)
                count += fields[index].field->GetKind() == TextFieldKind::Expression ? 1 : 0;
        }
    }
    if (const auto* shape = dynamic_cast<const CShape*>(&object)) {
        if (const CShapeLabelList* labels = shape->FindNumberTextItems()) {
            for (const CShapeLabel& label : labels->GetLabels())
                count += label.Shows(TextFieldKind::Expression) ? 1 : 0;
        }
    }
    return count;
}

bool HasText(const CEventScript* script) {
    // Whitespace alone is no script. The cast is there because GetItem is called on a non-const
    // script; the text is only read.
    return script && !Trim(const_cast<CEventScript*>(script)->GetItem().GetScriptText()).empty();
}

/// The folder with a separator at its end, in one case.
std::string FolderKey(std::string_view folder) {
    std::string key = ToLower(folder);
    for (char& character : key) {
        if (character == '/')
            character = '\\';
    }
    // The closing separator makes a prefix match end at a folder border: "C:/Templates" becomes
    // "c:\templates\", which does not match "c:\templates2\a\". An empty folder stays empty.
    if (!key.empty() && !key.ends_with('\\'))
        key += '\\';
    return key;
}

}  // namespace

ScriptHoldings FindScriptHoldings(const CGrovDoc& document) {
    ScriptHoldings holdings;
    holdings.documentScript = HasText(document.GetSimulationData().GetEventScripts());
    for (int index = 0; index < document.GetChartCount(); ++index) {
        for (const auto& [id, object] : document.GetChart(index).GetIdMap()) {
            // The id map can hold null entries, hence the test here and below.
            if (object && HasText(object->GetEventScript()))
                ++holdings.objectScripts;
            if (object)
                holdings.expressionFields += CountExpressionFields(*object);
        }
    }
    // Macro modules are not counted above; the installed counter gets the holdings last, with the
    // other totals already in them.
    if (const ScriptHoldingsCounter& counter = InstalledCounter())
        counter(document, holdings);
    return holdings;
}

void SetMacroHoldingsCounter(ScriptHoldingsCounter counter) {
    // Replaces the counter set before; an empty one turns that step off.
    InstalledCounter() = std::move(counter);
}

bool IsTrustedPath(std::string_view path) {
    const std::string& folder = GetPreferences().GetTemplateDirectory();
    // An empty folder has an empty key, which every path starts with, so it must be turned away
    // here. A document without a path fails too.
    if (folder.empty() || path.empty())
        return false;
    // A path that a file gives may climb out of the folder with "..": it is judged by where it leads.
    const std::optional<std::string> full = ParseFileName(path);
    // A path that cannot be parsed gives false. Both sides go through FolderKey, so case and the
    // kind of slash make no difference.
    return full && FolderKey(*full).starts_with(FolderKey(folder));
}

bool IsTrustedDocument(const CGrovDoc& document) {
    return IsTrustedPath(document.GetPathName());
}

bool MayRunDocumentScripts(CGrovDoc& document) {
    // A reference into the document's options: each assignment below is the stored answer, and
    // later calls return at the next test.
    ScriptConsent& consent = document.GetOptions().scriptConsent;
    if (consent != ScriptConsent::Unasked)
        return consent == ScriptConsent::Allowed;
    // Tested before the holdings, so a document from the template folder is not searched at all.
    if (IsTrustedDocument(document)) {
        consent = ScriptConsent::Allowed;
        return true;
    }
    const ScriptHoldings holdings = FindScriptHoldings(document);
    // Nothing to run means nothing to ask; this is stored as well, so the objects are not searched
    // again at the next event.
    if (holdings.IsEmpty()) {
        consent = ScriptConsent::Allowed;
        return true;
    }
    // Opened by a call of another program: there is nobody to ask, and nothing of the document runs.
    if (IsServingOutsideCall()) {
        consent = ScriptConsent::Refused;
        return false;
    }
    // A copy, so the call goes on with the same asker even if another is installed while the
    // question is open.
    const ScriptConsentAsker asker = InstalledAsker();
    // The answer stays Unasked here, unlike in the branches above, so a later call can still ask
    // once an asker is installed.
    if (!asker)
        return false;
    // Asked once: an event that the question itself sets off finds the answer pending as a refusal.
    consent = ScriptConsent::Refused;
    // If the asker throws, the refusal set above remains.
    consent = asker(document, holdings) ? ScriptConsent::Allowed : ScriptConsent::Refused;
    return consent == ScriptConsent::Allowed;
}

// Puts the new asker in place and keeps the old one in a single step.
ScopedScriptConsentAsker::ScopedScriptConsentAsker(ScriptConsentAsker asker)
    : m_previous(std::exchange(InstalledAsker(), std::move(asker))) {}

ScopedScriptConsentAsker::~ScopedScriptConsentAsker() {
    // Nested scopes must end in reverse order, or an asker whose scope is over would be put back.
    InstalledAsker() = std::move(m_previous);
}

bool AskScriptConsentInMessageBox(CGrovDoc& document, const ScriptHoldings& holdings) {
    // One line for each kind of holding, with a line break only between two. Two object scripts, a
    // document script and one expression field give three lines; a kind with a count of 0 adds
    // none.
    std::string holds;
    if (holdings.objectScripts > 0)
        holds = FormatResString(holdings.objectScripts == 1 ? IDS_SCRIPTS_ONE_OBJECT : IDS_SCRIPTS_OBJECTS,
                                std::to_string(holdings.objectScripts).c_str());
    if (holdings.documentScript) {
        if (!holds.empty())
            holds += "\n";
        holds += LoadResString(IDS_SCRIPTS_DOCUMENT);
    }
    if (holdings.macroModules > 0) {
        if (!holds.empty())
            holds += "\n";
        holds += holdings.macroModules == 1
                     ? LoadResString(IDS_SCRIPTS_ONE_MACRO_MODULE)
                     : FormatResString(IDS_SCRIPTS_MACRO_MODULES, std::to_string(holdings.macroModules).c_str());
    }
    if (holdings.expressionFields > 0) {
        if (!holds.empty())
            holds += "\n";
        holds += holdings.expressionFields == 1 ? LoadResString(IDS_SCRIPTS_ONE_EXPRESSION_FIELD)
                                                : FormatResString(IDS_SCRIPTS_EXPRESSION_FIELDS,
                                                                  std::to_string(holdings.expressionFields).c_str());
    }
    // A document without a path, such as one not saved yet, is named by its title.
    const std::string name = document.GetPathName().empty() ? document.GetTitle() : document.GetPathName();
    // Macros and expressions are no event scripts: the question names what runs by the word that covers it all.
    const bool scriptsAlone = holdings.macroModules == 0 && holdings.expressionFields == 0;
    // The wording varies, but both forms carry the same message id. The second button, No, is the
    // default.
    const UserMessage question{.text = FormatResString(scriptsAlone ? IDS_SCRIPTS_CONSENT : IDS_SCRIPTS_CONSENT_CODE,
                                                       holds.c_str(), name.c_str()),
                               .id = IDS_SCRIPTS_CONSENT,
                               .icon = MessageIcon::Warning,
                               .buttons = MessageButtons::YesNo,
                               .defaultButton = DefaultButton::Second};
    // Any answer other than Yes is a refusal.
    return ShowMessage(question) == Answer::Yes;
}

}  // namespace ledgrove
