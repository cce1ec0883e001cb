// The link wrapper of the dispatch model.
#include "automation/dispatch/link.h"

#include "automation/dispatch/dispatch_dispatch.h"
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/document/grov_doc.h"

namespace ledgrove {

// Lets scripts read and change one link through a wrapper that looks the link up again on each
// access, so without a link the getters here give an empty text, false or 0 and the setters do
// nothing. A setter writes to the link first and then calls MarkModified, which passes the change
// on to the link's array and its document.
const DispatchTable& CAutoLink::ClassDispatchTable() {
    return dispatch_tables::IAutoLink<CAutoLink>();
}

CAutoLink::CAutoLink(CLink* link) {
    SetInterfaceIDs(&__uuidof(IAutoLink), &__uuidof(IAutoLinkEvents));
    Link(link, link ? &link->GetWrapperCache() : nullptr);
}

ComPtr<IDispatch> CAutoLink::Make(CLink* link) {
    return MakeRef<CAutoLink>(link)->Share();
}

void CAutoLink::MarkModified() const {
    if (CLink* link = GetLink()) {
        // The array and the document are asked for separately because either may be null: a link
        // in no array still flags its document.
        if (CLinkArray* links = link->GetOwner())
            links->UpdateOwnerShape();
        if (CGrovDoc* document = link->GetDocument())
            document->SetModifiedFlag();
    }
}

std::string CAutoLink::GetName() const {
    const CLink* link = GetLink();
    return link ? link->GetOwnName() : std::string{};
}

void CAutoLink::SetName(const std::string& value) {
    if (CLink* link = GetLink()) {
        link->SetName(value);
        MarkModified();
    }
}

std::string CAutoLink::GetPath() const {
    const CLink* link = GetLink();
    return link ? link->GetPath() : std::string{};
}

void CAutoLink::SetPath(const std::string& value) {
    if (CLink* link = GetLink()) {
        link->SetPath(value);
        MarkModified();
    }
}

bool CAutoLink::GetAccumulateData() const {
    const CLink* link = GetLink();
    return link && link->GetAccumulateData();
}

void CAutoLink::SetAccumulateData(bool value) {
    if (CLink* link = GetLink()) {
        link->SetAccumulateData(value);
        MarkModified();
    }
}

std::int16_t CAutoLink::GetKeys() const {
    const CLink* link = GetLink();
    // Only the low 16 bits reach the script, read as a signed number: stored keys of 0x00018001
    // give 0x8001, which is -32767.
    return link ? static_cast<std::int16_t>(link->GetKeys() & 0xFFFF) : 0;
}

void CAutoLink::SetKeys(std::int16_t value) {
    if (CLink* link = GetLink()) {
        // Sign-extended, as the stored form has always taken it.
        link->SetKeys(static_cast<LinkKeys>(static_cast<std::int32_t>(value)));
        MarkModified();
    }
}

}  // namespace ledgrove
