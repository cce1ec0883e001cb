// The OLE object: what its server says of itself, and its verbs, run as a double-click on it runs them.
#include "automation/objectmodel/om_ole_object.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_view.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

/// Takes over a text that COM allocated.
std::string TakeTaskText(LPOLESTR text) {
    // The copy has to come before the free, which ends the life of the buffer. A null text gives
    // an empty string, and CoTaskMemFree accepts null.
    std::string taken = text ? ToAnsi(text) : std::string{};
    ::CoTaskMemFree(text);
    return taken;
}

}  // namespace

ComPtr<IOmObject> COmOleObject::GetDiagramObject() const {
    ComPtr<IOmObject> object;
    ThrowIfFailed(GetOmObject(&Native(), kOmModelVersion, object.Put()));
    return object;
}

// An object without an item gives null here, whereas GetObjectType and GetProgID throw E_FAIL in
// that case.
ComPtr<IDispatch> COmOleObject::GetObject() const {
    const CGrovCntrItem* item = Native().GetItem();
    return item ? item->GetDispatch() : nullptr;
}

std::string COmOleObject::GetObjectType() const {
    const CGrovCntrItem* item = Native().GetItem();
    if (!item)
        ThrowOmError(E_FAIL);
    LPOLESTR type = nullptr;
    // Compares with S_OK because GetUserType can return OLE_S_USEREG, a success code that supplies
    // no text and refers the caller to the registry. SUCCEEDED would take that for an answer.
    if (IOleObject* object = item->GetOleObject();
        object && object->GetUserType(USERCLASSTYPE_FULL, &type) == S_OK && type)
        return TakeTaskText(type);
    // A server that leaves it to the registry, or one that is not loaded.
    ThrowIfFailed(::OleRegGetUserType(item->GetClassID(), USERCLASSTYPE_FULL, &type));
    return TakeTaskText(type);
}

// Works from the item's class identifier alone, so the server need not be running.
std::string COmOleObject::GetProgID() const {
    const CGrovCntrItem* item = Native().GetItem();
    if (!item)
        ThrowOmError(E_FAIL);
    LPOLESTR progId = nullptr;
    // A class without a ProgID: the look-up's own code, unreported.
    if (const HRESULT found = ::ProgIDFromCLSID(item->GetClassID(), &progId); FAILED(found))
        ThrowOmResultOnly(found);
    return TakeTaskText(progId);
}

// The common path of the four verb methods. An object without a chart is run with a null view. The
// result tells whether the verb was carried out, and DoDoVerb is the one caller that looks at it.
bool COmOleObject::RunVerb(std::int32_t verb, bool tellFailure) {
    COleObject& object = Native();
    CChart* chart = object.GetChart();
    return object.RunVerb(verb, chart ? FindFirstViewOf(*chart) : nullptr, tellFailure);
}

void COmOleObject::DoActivate(std::int32_t verb) {
    RunVerb(verb, false);
}

void COmOleObject::DoDoVerb(std::int32_t verb) {
    if (!RunVerb(verb, true))
        ThrowOmError(IDE_OM_VERB_FAILED);
}

// OLE's predefined verbs for showing and opening are negative, -1 and -2, so they do not collide
// with the verbs a server numbers from 0.
void COmOleObject::DoShow() {
    RunVerb(OLEIVERB_SHOW, false);
}

void COmOleObject::DoOpen() {
    RunVerb(OLEIVERB_OPEN, false);
}

ComPtr<IOmApplication> COmOleObject::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDiagram> COmOleObject::GetParent() const {
    ComPtr<IOmDiagram> diagram;
    ThrowIfFailed(GetOmDiagram(Native().GetChart(), kOmModelVersion, diagram.Put()));
    return diagram;
}

// Document and chart are both null for an object that belongs to no chart, while the object itself
// is still filled in.
std::optional<NativeObject> COmOleObject::DescribeNative() const {
    COleObject& object = Native();
    CChart* chart = object.GetChart();
    return NativeObject{.document = chart ? &chart->GetDocument() : nullptr, .chart = chart, .object = &object};
}

HRESULT GetOmOleObject(COleObject* object, int version, IOmOleObject** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // The cache belongs to the object, so a null object brings a null cache instead of being
    // dereferenced.
    return GetCachedOm<COmOleObject>(result, {object, object ? &object->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
