// The lifetime, identity and chart membership of a diagram object, and what it carries.
#include "core/model/objects/diagram_object.h"

#include "core/data/fields/field_value_list.h"
#include "core/data/links/link_array.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_extras.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "resources/objects_ids.h"

namespace ledgrove {

// Tracks which chart an object stands on and stores its optional data. Members that few objects
// need sit in a block allocated on the first change from a default; until then, reads go to one
// shared default block. SetChart and RemoveFromChart bind and unbind the property lists, if there
// are some, and the Detached flag carries the history between them. Removal for good sets it, a
// return to a chart clears it and marks the lists as restored, and destruction while it is set
// marks them as destroyed.
CDiagramObject::CDiagramObject(ObjectType type) : m_type{type} {}

CDiagramObject::~CDiagramObject() {
    m_wrappers.UnlinkAll();
    if (CPropertyLists* lists = FindPropertyLists(); lists && HasFlag(ObjectFlag::Detached))
        lists->SetBindState(BindState::Destroyed);
}

const CDiagramObject::Extras& CDiagramObject::GetExtras() const {
    // Shared by the objects that have no block. A reference taken from it keeps showing the
    // defaults after EditExtras has given the object a block of its own.
    static const Extras kDefaults;
    return m_extras ? *m_extras : kDefaults;
}

CDiagramObject::Extras& CDiagramObject::EditExtras() {
    if (!m_extras)
        m_extras = std::make_unique<Extras>();
    return *m_extras;
}

// Readers set every member, mostly to its default; that must not allocate.
template <typename Value>
void CDiagramObject::SetExtra(Value Extras::*member, Value value) {
    // For an object without a block this compares with the shared defaults, so storing a default
    // ends here.
    if (GetExtras().*member != value)
        EditExtras().*member = std::move(value);
}

bool CDiagramObject::HasCapability(Capability capability) const {
    switch (capability) {
    case Capability::Selected:
        return IsSelected();
    case Capability::HasText:
        // A text in area 0 counts even when it is empty; HasTextFields below searches every area
        // for a text with content.
        return GetTextCount() > 0 && HasTextArea(0);
    case Capability::HasLinks:
        return HasLinks();
    case Capability::HasFieldValues:
        return HasFieldValues();
    case Capability::Selectable:
        return true;
    case Capability::OnChart:
        return m_chart != nullptr;
    case Capability::FixedTextSize:
        return m_textSizing != TextSizing::GrowToFit;
    case Capability::Attached:
        return IsAttached();
    case Capability::HasLinkArray:
        return GetLinks() != nullptr;
    case Capability::Empty:
        return IsEmpty();
    case Capability::Marked:
        return HasFlag(ObjectFlag::Marked);
    case Capability::HasTextFields:
        return std::ranges::any_of(std::views::iota(0, GetTextCount()), [this](int area) {
            const CRichText* text = GetTextArea(area);
            return text && !text->IsEmpty();
        });
    default:
        return false;
    }
}

std::uint32_t CDiagramObject::GetExternalId() const {
    return GetExtras().externalId;
}

void CDiagramObject::SetExternalId(std::uint32_t id) {
    SetExtra(&Extras::externalId, id);
}

const std::string& CDiagramObject::GetString(ObjectString which) const {
    return GetExtras().strings[ToUnderlying(which)];
}

void CDiagramObject::SetString(ObjectString which, std::string text) {
    // SetExtra takes a pointer to a whole member, not to one element of an array, so its test
    // before allocating is repeated here.
    if (text != GetString(which))
        EditExtras().strings[ToUnderlying(which)] = std::move(text);
}

void CDiagramObject::ClickSelect() {
    if (m_chart)
        m_chart->GetSelection().ClickSelect(*this, false);
}

CGrovDoc* CDiagramObject::GetDocument() const {
    return m_chart ? &m_chart->GetDocument() : nullptr;
}

CUndoManager* CDiagramObject::GetRecordingUndoManager() const {
    return m_chart && m_chart->GetUndoManager().IsRecording() ? &m_chart->GetUndoManager() : nullptr;
}

void CDiagramObject::SetChart(CChart& chart, bool /*loading*/) {
    m_chart = &chart;
    // Read before the flag is cleared, since it decides whether the lists are told of a return.
    // The chart is set even earlier because GetDocument goes through it.
    const bool wasDetached = HasFlag(ObjectFlag::Detached);
    SetFlag(ObjectFlag::Detached, false);
    if (CPropertyLists* lists = FindPropertyLists()) {
        lists->Bind(GetDocument(), m_chart, this);
        if (wasDetached)
            lists->SetBindState(BindState::Restored);
    }
}

void CDiagramObject::RemoveFromChart(bool forGood) {
    if (CPropertyLists* lists = FindPropertyLists()) {
        // Set while the lists are still bound to their document and chart; the Bind below takes
        // both away.
        if (forGood)
            lists->SetBindState(BindState::Removed);
        lists->Bind(nullptr, nullptr, nullptr);  // The object may outlive its chart.
    }
    m_chart = nullptr;
    m_wrappers.UnlinkChartBound();
    if (forGood)
        SetFlag(ObjectFlag::Detached);
}

int CDiagramObject::GetLayerIndex() const {
    return m_ownerList ? m_ownerList->GetLayerIndex() : kNoLayer;
}

std::int32_t CDiagramObject::GetAttributeValue(Attribute attribute) const {
    CAttributeSet attributes;
    GetAttributes(attributes);
    return attributes.GetAttribute(attribute, 0);
}

void CDiagramObject::SetAttributeValue(Attribute attribute, std::int32_t value, UndoMode mode, unsigned label) {
    const CAttributeSet attributes{{attribute, value}};
    // JoinOpenTransaction with no transaction open goes on to make an undo step of its own.
    if (!m_chart || mode == UndoMode::None ||
        (mode == UndoMode::JoinOpenTransaction && m_chart->GetOpenTransaction())) {
        SetAttributes(attributes);
        return;
    }
    CObjectTransaction edit{*m_chart, label != kNoUndoLabel ? label : IDS_UNDO_FORMAT, CObjectSet{*this},
                            Record::Format};
    // When Begin refuses, the attribute keeps its old value.
    if (!edit.Begin())
        return;
    SetAttributes(attributes);
    edit.End();
}

std::unique_ptr<FieldValueList> CDiagramObject::SetFieldValues(std::unique_ptr<FieldValueList> values) {
    return std::exchange(m_fieldValues, std::move(values));
}

bool CDiagramObject::HasFieldValues() const {
    // Qualified because the plain name would find this member, which hides the free function.
    return ledgrove::HasFieldValues(m_fieldValues.get());
}

Rect CDiagramObject::GetIndicatorRect() const {
    return GetExtras().indicatorRect;
}

void CDiagramObject::SetIndicatorRect(const Rect& rect) {
    SetExtra(&Extras::indicatorRect, rect);
    NoteBoundsChanged();
}

const CLinkArray* CDiagramObject::GetLinks() const {
    // The cast reaches the virtual overload, so a kind needs to override only that one. HasLinks
    // goes through FindLinks instead, which may give null for a kind that has no list yet.
    return const_cast<CDiagramObject*>(this)->GetLinks();
}

bool CDiagramObject::HasLinks() const {
    return GetFirstLink() != nullptr;
}

const CLink* CDiagramObject::GetFirstLink() const {
    const CLinkArray* links = FindLinks();
    return links ? links->GetFirst() : nullptr;
}

CPropertyLists& CDiagramObject::GetPropertyLists() {
    std::unique_ptr<CPropertyLists>& lists = EditExtras().propertyLists;
    // Without a chart all three arguments are null, the same unbound state that RemoveFromChart
    // leaves; SetChart binds the lists later.
    if (!lists)
        lists = std::make_unique<CPropertyLists>(GetDocument(), m_chart, m_chart ? this : nullptr);
    return *lists;
}

CPropertyLists* CDiagramObject::FindPropertyLists() const {
    return GetExtras().propertyLists.get();
}

CEventScript* CDiagramObject::GetEventScript() const {
    // The object keeps its own reference and hands out a plain pointer, so a caller that may
    // outlast a change of script must hold a reference itself.
    return GetExtras().eventScript.Get();
}

void CDiagramObject::SetEventScript(CEventScriptRef script) {
    SetExtra(&Extras::eventScript, std::move(script));
}

std::int32_t CDiagramObject::GetVbaObjectId() const {
    return GetExtras().vbaObjectId;
}

void CDiagramObject::SetVbaObjectId(std::int32_t id) {
    SetExtra(&Extras::vbaObjectId, id);
}

}  // namespace ledgrove
