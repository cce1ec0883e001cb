// The test model's wrappers and their tables.
#include "test_classes.h"

#include "automation/dispatch/auto_value.h"
#include "automation/dispatch/coercion.h"
#include "tests/automation/dispatch/automation_dispatch_classes_dispatch.h"

namespace ledgrove::test {

// Implements scriptable wrappers over a plain list of named items. Of reuses the wrapper found in
// the item's cache and makes one only when there is none. A wrapper reaches its item through the
// link set in its constructor, and its members test that link before use and fall back to a
// default. Rename and Change fire their event first and write only if it was delivered and not
// cancelled.
Ref<CAutoTestItem> CAutoTestItem::Of(TestModelItem& item) {
    if (CAutoTestItem* wrapper = item.wrappers.Find<CAutoTestItem>())
        return Ref<CAutoTestItem>{wrapper};
    return Ref<CAutoTestItem>{new CAutoTestItem{item}};
}

CAutoTestItem::CAutoTestItem(TestModelItem& item) {
    SetInterfaceIDs(&__uuidof(IAutoTestItem), &__uuidof(IAutoTestItemEvents));
    // Ties the wrapper to its item and the item's cache; Item() reads the owner from this link,
    // and Of searches that cache.
    Link(&item, &item.wrappers);
}

const DispatchTable& CAutoTestItem::ClassDispatchTable() {
    return dispatch_tables::IAutoTestItem<CAutoTestItem>();
}

std::string CAutoTestItem::GetName() const {
    return Item() ? Item()->name : std::string{};
}

void CAutoTestItem::SetName(const std::string& name) {
    if (Item())
        Item()->name = name;
}

std::int32_t CAutoTestItem::GetSize() const {
    return Item() ? Item()->size : 0;
}

void CAutoTestItem::SetSize(std::int32_t size) {
    if (Item())
        Item()->size = size;
}

double CAutoTestItem::GetWidth(const VARIANT& metric) const {
    // The -1.0 tells a missing item from one whose size is 0.
    return Item() ? AutoInternalToUserUnits(Item()->size, AutoVariantToBool(metric, 0) != 0) : -1.0;
}

bool CAutoTestItem::Rename(const std::string& name, const VARIANT& reason) {
    if (!Item() || name.empty())
        return false;
    std::int32_t cancel = 0;
    // Handlers write through the pointer to the local flag while the event is fired, so the flag
    // is read only afterwards.
    FireEvent(kOnRename, {name, EventArgument::Flag{&cancel}});
    if (!WasDelivered() || cancel != 0)
        return false;
    lastReason = AutoVariantToString(reason, "unsaid");
    Item()->name = name;
    return true;
}

bool CAutoTestItem::Change(std::int32_t size) {
    if (!Item())
        return false;
    const Ref<CAuto7Value> cancel = MakeRef<CAuto7Value>();
    FireEvent(kOnChange, {size, cancel->GetDispatch()});
    // Stored before the checks, so the answer can be read even when the change is refused.
    lastAnswer = *cancel->GetVariant();
    if (!WasDelivered() || cancel->GetBool())
        return false;
    // A handler may have deleted the item.
    if (!Item())
        return false;
    Item()->size = size;
    ++m_changes;
    return true;
}

CAutoTestItems::CAutoTestItems(TestModel& model) : m_model(model) {
    m_bNamed = true;
    // Takes the items present now; later ones join only through this class's own Add, which
    // extends the model and the collection together.
    for (TestModelItem& item : model.items)
        CAutoCollection::Add(CAutoTestItem::Of(item)->GetDispatch());
}

const DispatchTable& CAutoTestItems::ClassDispatchTable() {
    return dispatch_tables::IAutoTestItems<CAutoTestItems>();
}

ComPtr<IDispatch> CAutoTestItems::Add(const std::string& name) {
    const Ref<CAutoTestItem> wrapper = CAutoTestItem::Of(m_model.Add(name));
    CAutoCollection::Add(wrapper->GetDispatch());
    return ComPtr<IDispatch>{wrapper->GetDispatch()};
}

std::string CAutoTestItems::GetItemName(IDispatch* element) const {
    // An element of another class gives null here and so an empty name.
    const auto* item = CDispatchTarget::FromDispatch<CAutoTestItem>(element);
    return item ? item->GetName() : std::string{};
}

}  // namespace ledgrove::test
