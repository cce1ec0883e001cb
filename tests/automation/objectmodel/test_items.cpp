// The behaviour of the test classes; the glue around it is generated from the test IDL.
#include "test_items.h"

#include "automation/com/enumerator.h"
#include "automation/objectmodel/event_info.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_variants.h"

namespace ledgrove::test {

// Implements the test wrappers over native objects: a wrapper keeps no item data itself but
// reaches it through Native(), so all wrappers of one item see the same state. Wrappers come from
// GetTestItem and GetTestItems, which use the cache stored in the native object. Setters that send
// events fire before they write: here the name is stored only if the sinks leave cancel at
// VARIANT_FALSE.
void CTestItem::SetName(const std::string& name) {
    const UniqueBstr text = MakeBstr(name);
    VARIANT_BOOL cancel = VARIANT_FALSE;
    OnRename(text.get(), &cancel);
    if (cancel == VARIANT_FALSE)
        Native().name = name;
}

// The sinks get a pointer to a copy, so they can replace the value before it is stored; the
// caller's VARIANT stays untouched.
void CTestItem::SetValue(const VARIANT& value) {
    Variant changed{value};
    OnValue(&changed);
    Native().value = std::move(changed);
}

void CTestItem::SetSize(double size) {
    if (size < 0)
        ThrowOmError(IDE_OM_NEGATIVE_NUMBER);
    Native().size = size;
}

bool CTestItem::Rename(const std::string& name) {
    if (name.empty())
        return false;
    Native().name = name;
    return true;
}

// A negative scale is accepted: size 3 with scale -2 gives -6, both in width and as the result.
double CTestItem::Measure(std::int32_t scale, Variant& width) const {
    if (scale == 0)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    width.vt = VT_R8;
    width.dblVal = Native().size * scale;
    return Native().size * scale;
}

ComPtr<ITestItem> CTestItem::GetTwin() {
    ComPtr<ITestItem> twin;
    ThrowIfFailed(GetTestItem(twin.Put(), &Native()));
    return twin;
}

std::optional<NativeObject> CTestItem::DescribeNative() const {
    const NativeObject& described = Native().described;
    if (!described.document && !described.chart && !described.object)
        return std::nullopt;
    return described;
}

ComPtr<ITestItem> CTestItems::GetItem(const VARIANT& index) {
    NativeItems& native = Native();
    std::int32_t position = 0;
    std::string name;
    NativeItem* found = nullptr;
    // An index that converts to a number is only ever a position: when out of range it is not
    // tried as a name.
    if (VariantToLong(index, position)) {
        if (position >= 1 && position <= GetCount())
            found = native.items[static_cast<std::size_t>(position - 1)].get();
    } else if (VariantToCString(index, name)) {
        for (const auto& item : native.items)
            if (item->name == name)
                found = item.get();
    }
    if (!found)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    ComPtr<ITestItem> item;
    ThrowIfFailed(GetTestItem(item.Put(), found));
    return item;
}

ComPtr<IUnknown> CTestItems::GetNewEnum() {
    std::vector<Variant> items;
    for (const auto& native : Native().items) {
        ComPtr<ITestItem> item;
        ThrowIfFailed(GetTestItem(item.Put(), native.get()));
        Variant value;
        value.vt = VT_DISPATCH;
        // Detach hands the wrapper's reference to the Variant, which releases it when cleared.
        value.pdispVal = item.Detach();
        items.push_back(std::move(value));
    }
    // The enumerator gets a finished list, so items added later do not appear in a walk already
    // begun.
    return MakeVariantEnumerator(std::move(items));
}

ComPtr<ITestItem> CTestItems::Add(const std::string& name, const VARIANT& value) {
    auto item = std::make_unique<NativeItem>();
    item->name = name;
    // An omitted optional argument arrives as VT_ERROR; the item then keeps its default value.
    if (value.vt != VT_ERROR)
        item->value = Variant{value};
    // The vector holds pointers, so an item keeps its address when the vector grows, and wrappers
    // that refer to it stay valid.
    Native().items.push_back(std::move(item));
    ComPtr<ITestItem> added;
    ThrowIfFailed(GetTestItem(added.Put(), Native().items.back().get()));
    return added;
}

ComPtr<IDispatch> CTestItems::GetEventInfo() const {
    IOmEventInfo* current = GetCurrentOmEventInfo();
    if (!current)
        ThrowOmError(IDE_OM_NO_EVENT_IN_PROGRESS);
    return ComPtr<IDispatch>{current};
}

HRESULT GetTestItem(ITestItem** result, NativeItem* item) {
    return GetCachedOm<CTestItem>(result, {item, item ? &item->wrappers : nullptr});
}

HRESULT GetTestItems(ITestItems** result, NativeItems* items) {
    return GetCachedOm<CTestItems>(result, {items, items ? &items->wrappers : nullptr});
}

}  // namespace ledgrove::test
