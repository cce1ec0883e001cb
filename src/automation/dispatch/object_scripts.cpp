// A drawing object's event script, its user events, named property lists and links, and the duration constants.
#include "automation/dispatch/object.h"

#include <cctype>

#include "automation/dispatch/coercion.h"
#include "automation/dispatch/entities.h"
#include "automation/dispatch/field_values.h"
#include "automation/dispatch/link.h"
#include "automation/dispatch/paths.h"
#include "automation/dispatch/property_list.h"
#include "automation/dispatch/shape_dialog.h"
#include "automation/dispatch/undo_block.h"
#include "automation/scripting/script_editing.h"
#include "automation/scripting/script_procedures.h"
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/properties/property_lists.h"
#include "core/model/scripts/event_script.h"
#include "core/model/undo/transactions.h"
#include "core/ports/document_port.h"
#include "core/ports/port.h"
#include "platform/base/text/strings.h"
#include "resources/properties_ids.h"

namespace ledgrove {
namespace {

// Gives automation clients an object's event script, along with its user event, property lists,
// links and working-time constants. The script methods first get the model object from the
// wrapper, then ask MayUseScript, and only then read or change the script item. Link methods go
// through GetShapeLinks, which gives null for anything but a shape. A wrapper without an object
// answers with an empty, zero, false or null result, or does nothing, except that the time
// constants fall back on fixed values. Changes made directly to the script, lists or links set the
// chart's modified flag or run in a transaction.
constexpr double kMillisecondsPerHour = 3600000.0;
/// The tries that a person gets at a protected script's password.
constexpr int kPasswordTries = 3;

/// The number in a handler's name such as Object7_OnClick: after the letters and spaces at the start of what comes
/// before the first underscore; 0 when there is none.
std::int32_t HandlerNumber(std::string_view code) {
    // Without an underscore the whole code is the head. "Sub Object7_OnClick" has the head "Sub
    // Object7", the letters and the space are skipped, and the digits give 7.
    const std::string_view head = code.substr(0, code.find('_'));
    std::size_t at = 0;
    while (at < head.size() &&
           (std::isalpha(static_cast<unsigned char>(head[at])) || std::isspace(static_cast<unsigned char>(head[at]))))
        ++at;
    std::int32_t number = 0;
    // Testing the limit before each step keeps the result within nine digits: at most 99999999 *
    // 10 + 9 = 999999999, which fits 32 bits. Further digits are left unread.
    for (; at < head.size() && std::isdigit(static_cast<unsigned char>(head[at])) && number < 100000000; ++at)
        number = number * 10 + (head[at] - '0');
    return number;
}

}  // namespace

// The checks run from the least intrusive to the most: no script, no password, the given password,
// the document's password, and last a prompt. The prompt makes this call modal, so callers must
// expect it to wait for a person.
bool CAutoObject::MayUseScript(const VARIANT& password, bool openWithoutScript, bool documentPassword) const {
    const CDiagramObject* object = GetDiagramObject();
    if (!object)
        return false;
    const CEventScript* script = object->GetEventScript();
    // With no script there is nothing to protect, so the caller decides through
    // `openWithoutScript` what that case means.
    if (!script)
        return openWithoutScript;
    const ScriptPassword& own = script->GetPassword();
    if (own.IsEmpty())
        return true;
    const std::string given = AutoVariantPeekString(password);
    if (!given.empty() && own.Matches(given))
        return true;
    CGrovDoc* document = GetDocument();
    // The document's password opens the script only for callers that allow it; SetScriptText does
    // not. An empty given password is never tried here.
    if (documentPassword && document && !given.empty()) {
        if (const ScriptPassword* ofDocument = FindScriptPassword(*document);
            ofDocument && !ofDocument->IsEmpty() && ofDocument->Matches(given))
            return true;
    }
    // The person may type it.
    for (int attempt = 0; document && attempt < kPasswordTries; ++attempt) {
        // A cancelled prompt refuses at once, without using up the remaining tries. Only the
        // script's own password is accepted from the prompt.
        const std::optional<std::string> typed = Port<DocumentPort>::Get().AskPassword(*document);
        if (!typed)
            return false;
        if (own.Matches(*typed))
            return true;
    }
    return false;
}

// Null stands for three cases alike: no object, access refused, or no script. The text and
// language getters turn each of them into an empty string.
CEventScript* CAutoObject::FindUsableScript(const VARIANT& password) const {
    CDiagramObject* object = GetDiagramObject();
    if (!object || !MayUseScript(password, true, true))
        return nullptr;
    return object->GetEventScript();
}

std::string CAutoObject::GetScriptText(const VARIANT& password) {
    CEventScript* script = FindUsableScript(password);
    return script ? script->GetItem().GetScriptText() : std::string{};
}

std::string CAutoObject::GetScriptLanguage(const VARIANT& password) {
    CEventScript* script = FindUsableScript(password);
    if (!script)
        return {};
    LPOLESTR progId = nullptr;
    if (FAILED(::ProgIDFromCLSID(script->GetItem().GetEngine(), &progId)) || !progId)
        return {};
    // The name is copied here because the buffer from ProgIDFromCLSID belongs to the caller and is
    // freed next.
    const std::string name = ToAnsi(progId);
    ::CoTaskMemFree(progId);
    // The JScript engine's class is known to scripts by the language's name.
    return EqualsNoCase(name, "JScript") ? "JavaScript" : name;
}

// Replaces the whole script, where AddEventHandler merges one procedure into it. The language may
// be a number, a ProgID or left out, which means VBScript.
bool CAutoObject::SetScriptText(const std::string& code, const VARIANT& password, const VARIANT& language) {
    CDiagramObject* object = GetDiagramObject();
    if (!object)
        return false;
    // An object without a script gets one first, so the code below has an item to fill.
    if (!object->GetEventScript())
        object->SetEventScript(NewObjectEventScript(*object));
    if (!MayUseScript(password, true, false))
        return false;
    // The item's id is set twice, and the order matters. For code with Object7_OnClick put on
    // object 12, the item holds 7 while it takes the text and moves to 12 afterwards.
    CScriptItem& item = object->GetEventScript()->GetItem();
    // Handlers written for another object's number name this one's once the item takes its id.
    if (code.find('_') != std::string::npos && code.find('(') != std::string::npos)
        item.SetId(HandlerNumber(code));
    std::string progId = "VBScript";
    const std::int32_t number = AutoVariantPeekLong(language);
    if (number != kMissingLong) {
        // The numbers are 0 for VBScript and 1 for JavaScript; any other number is refused instead
        // of falling back on a default.
        if (number != 0 && number != 1)
            return false;
        progId = number == 0 ? "VBScript" : "JavaScript";
    } else if (const std::string text = AutoVariantPeekString(language); !text.empty()) {
        progId = text;
    }
    CLSID engine{};
    // The engine's class must be found before the item's text and engine are replaced, so an
    // unknown ProgID leaves both as they were.
    if (FAILED(::CLSIDFromProgID(ToWide(progId).c_str(), &engine)))
        return false;
    item.Set(engine, code, std::nullopt);
    // This must follow Set: the text has to be in the item under its old number before the
    // object's own id is given.
    item.SetId(static_cast<std::int32_t>(object->GetId()));
    // The script is saved with the document, which must not close without asking.
    if (CChart* chart = object->GetChart())
        chart->SetModifiedFlag();
    // Run once now, its handlers are active and its top level has run.
    LoadObjectEventScript(*object);
    // True means that the text was stored; how the loading of the script went is not reported.
    return true;
}

// The event's name is not used: the handler's name has to be in `code` itself. True says that
// access was granted and the edit was handed on.
bool CAutoObject::AddEventHandler(const std::string& /*event*/, const std::string& code, const VARIANT& password,
                                  const VARIANT& /*unused*/) {
    CDiagramObject* object = GetDiagramObject();
    if (!object || !MayUseScript(password, true, true))
        return false;
    // Whether the script is connected afterwards depends on the person's consent to its running, not on the merge.
    EditObjectScript(object, -1, -1, code, true);
    return true;
}

std::string CAutoObject::GetEventHandler(const std::string& event, const VARIANT& password, const VARIANT& /*unused*/) {
    CDiagramObject* object = GetDiagramObject();
    if (!object || !object->GetChart() || !object->GetEventScript() || !MayUseScript(password, true, true))
        return {};
    CScriptItem& item = object->GetEventScript()->GetItem();
    // The item gets the object's id before its object name is read for the search below.
    item.SetId(static_cast<std::int32_t>(object->GetId()));
    const std::string& text = item.GetScriptText();
    // An engine of neither known language is searched by VBScript's rules.
    const std::optional<ScriptProcedure> found = FindEventProcedure(
        text, LanguageOfEngine(item.GetEngine()).value_or(ScriptLanguage::VBScript), item.GetObjectName(), event);
    return found ? text.substr(found->begin, found->end - found->begin) : std::string{};
}

bool CAutoObject::RemoveEventHandler(const std::string& event, const VARIANT& password, const VARIANT& /*unused*/) {
    CDiagramObject* object = GetDiagramObject();
    if (!object || !object->GetEventScript() || !MayUseScript(password, true, true))
        return false;
    // The result comes from the removal itself, so false can also mean that access was refused or
    // that there is no script.
    return RemoveObjectEventScript(object, event);
}

void CAutoObject::EditScript(const VARIANT& password) {
    CDiagramObject* object = GetDiagramObject();
    // Empty code and a false last argument set this call apart from AddEventHandler, which passes
    // code to be merged.
    if (object && MayUseScript(password, true, true))
        EditObjectScript(object, -1, -1, {}, false);
}

double CAutoObject::GetmsDay() const {
    const CChart* chart = GetOwnerChart();
    // An eight-hour day gives 8 * 3600000 = 28800000 ms, which is also the answer without a chart.
    return chart ? chart->GetSettings().hoursPerDay * kMillisecondsPerHour : 8 * kMillisecondsPerHour;
}

double CAutoObject::GetmsWeek() const {
    const CChart* chart = GetOwnerChart();
    // Built on GetmsDay, so a change to the hours per day moves the week too. The fallback is 5 *
    // 28800000 = 144000000 ms.
    return GetmsDay() * (chart ? chart->GetSettings().daysPerWeek : 5);
}

void CAutoObject::UserEvent(const VARIANT& first, const VARIANT& second, const VARIANT& third, const VARIANT& fourth,
                            const VARIANT& fifth) {
    // The event gets pointers to the caller's variants, not copies, so the arguments hold only
    // while this call runs.
    if (CDiagramObject* object = GetDiagramObject())
        FireObjectEvent(*object, ObjectEvent::OnUserEvent,
                        UserEventArguments{{&first, &second, &third, &fourth, &fifth}});
}

ComPtr<IDispatch> CAutoObject::GetBasic() const {
    return CAutoBasic::GetShared();
}

ComPtr<IDispatch> CAutoObject::CreateShapeDialog() {
    CDiagramObject* object = GetDiagramObject();
    if (!object || !object->IsKindOf(ObjectType::Shape))
        return nullptr;
    return MakeRef<CAuto7ShapeDialog>()->Share();
}

ComPtr<IDispatch> CAutoObject::GetEntities() {
    CDiagramObject* object = GetDiagramObject();
    return object ? MakeRef<CAuto7EntityCollection>(*object)->Share() : nullptr;
}

ComPtr<IDispatch> CAutoObject::GetAvailablePaths() {
    CDiagramObject* object = GetDiagramObject();
    if (!object || !object->IsKindOf(ObjectType::Shape))
        return nullptr;
    return MakeRef<CAuto7PathCollection>(object)->Share();
}

ComPtr<IDispatch> CAutoObject::GetFieldValues() {
    return MakeRef<CAutoFieldValues>(GetDispatch())->Share();
}

ComPtr<IDispatch> CAutoObject::GetPropertyList(const std::string& name) {
    CDiagramObject* object = GetDiagramObject();
    return object ? CAutoPropertyList::Make(object->GetPropertyLists().GetList(name)) : nullptr;
}

std::string CAutoObject::GetPropertyListName(std::int16_t index) const {
    CDiagramObject* object = GetDiagramObject();
    // FindPropertyLists may give null for an object without lists, which reads here as an empty
    // name and in GetPropertyListCount as 0.
    const CPropertyLists* lists = object ? object->FindPropertyLists() : nullptr;
    const CPropertyList* list = lists ? lists->GetListAt(index) : nullptr;
    return list ? std::string{list->GetName()} : std::string{};
}

std::int16_t CAutoObject::GetPropertyListCount() const {
    const CDiagramObject* object = GetDiagramObject();
    const CPropertyLists* lists = object ? object->FindPropertyLists() : nullptr;
    return static_cast<std::int16_t>(lists ? lists->GetCount() : 0);
}

bool CAutoObject::RemovePropertyList(const VARIANT& which) {
    CDiagramObject* object = GetDiagramObject();
    CPropertyLists* lists = object ? object->FindPropertyLists() : nullptr;
    if (!lists)
        return false;
    // A number is taken as a position and passed on unchanged; only when there is none is the
    // value read as a name.
    const std::int32_t number = AutoVariantPeekLong(which);
    bool removed = false;
    if (number != kMissingLong) {
        removed = lists->RemoveListAt(number);
    } else if (const std::string name = AutoVariantPeekString(which); !name.empty()) {
        removed = lists->RemoveList(name);
    }
    // The document counts as changed only when a list really went.
    if (removed && object->GetChart())
        object->GetChart()->SetModifiedFlag();
    return removed;
}

// The one gate for the link methods. A result that isn't null also proves that there is an object,
// which AddLink and DeleteLink rely on when they use `object` unchecked.
CLinkArray* CAutoObject::GetShapeLinks() const {
    CDiagramObject* object = GetDiagramObject();
    return object && object->IsKindOf(ObjectType::Shape) ? object->GetLinks() : nullptr;
}

ComPtr<IDispatch> CAutoObject::GetLink(std::int16_t n) {
    CLinkArray* links = GetShapeLinks();
    // Scripts count links from 1 and the array from 0, so n = 1 reads element 0.
    CLink* link = links && n >= 1 ? links->GetAt(n - 1) : nullptr;
    return link ? CAutoLink::Make(link) : nullptr;
}

ComPtr<IDispatch> CAutoObject::AddLink(std::int16_t kind, const std::string& target, const VARIANT& name,
                                       const VARIANT& accumulate, const VARIANT& keys) {
    constexpr std::int16_t kFirstKind = 1;
    constexpr std::int16_t kLastKind = 5;
    CDiagramObject* object = GetDiagramObject();
    CLinkArray* links = GetShapeLinks();
    if (!links || kind < kFirstKind || kind > kLastKind || target.empty())
        return CAutoLink::Make(nullptr);
    auto link = std::make_unique<CLink>();
    link->SetPath(target);
    // The target serves as the link's name when the caller gives none.
    link->SetName(AutoVariantToString(name, target));
    // Automation's true is -1, so a missing argument leaves accumulation off.
    link->SetAccumulateData(AutoVariantPeekBool(accumulate) == -1);
    const std::int32_t givenKeys = AutoVariantPeekLong(keys);
    // Free keys are asked for before the new link joins the array, so it can't count among those
    // in use.
    link->SetKeys(givenKeys == kMissingLong ? links->GetFreeKeys() : static_cast<LinkKeys>(givenKeys));
    // The reference is taken before the pointer is moved away. The link itself stays where it is
    // on the heap, so the wrapper made below refers to the one in the array.
    CLink& added = *link;
    links->Add(std::move(link));
    if (object->GetChart())
        object->GetChart()->SetModifiedFlag();
    return CAutoLink::Make(&added);
}

void CAutoObject::DeleteLink(std::int16_t n) {
    CDiagramObject* object = GetDiagramObject();
    CLinkArray* links = GetShapeLinks();
    if (!links || n < 1 || n > links->GetCount() || !object->GetChart())
        return;
    CObjectTransaction edit{*object->GetChart(), IDS_LINK_EDIT_CAPTION, CObjectSet{*object}};
    if (!edit.Begin())
        return;
    // Recorded while the link is still in the array and after Begin, so that undo can bring it
    // back.
    RecordLinkUndo(*object);
    links->RemoveAt(n - 1);
    links->UpdateOwnerShape();
    edit.End();
}

std::int16_t CAutoObject::GetLinkCount() const {
    const CLinkArray* links = GetShapeLinks();
    return static_cast<std::int16_t>(links ? links->GetCount() : 0);
}

bool CAutoObject::ExecuteLink(std::int16_t n) {
    CLinkArray* links = GetShapeLinks();
    CLink* link = links && n >= 1 ? links->GetAt(n - 1) : nullptr;
    if (!link)
        return false;
    // True tells that there was such a link, not that running it succeeded.
    link->Execute(true);
    return true;
}

}  // namespace ledgrove
