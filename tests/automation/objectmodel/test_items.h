// Test classes of the dual-interface model: a named item that sends events, and a collection of them, over native
// objects of the test's own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "automation/objectmodel/om_accessors.h"
#include "platform/base/com/variant.h"
#include "tests/automation/objectmodel/automation_objectmodel_classes_dual.h"
#include "tests/automation/objectmodel/automation_objectmodel_classes_events.h"

namespace ledgrove::test {

/// What an item wrapper stands for.
struct NativeItem {
    std::string name;
    Variant value;
    double size = 1;
    bool visible = true;
    /// What the item tells the core it stands for; nothing when it is empty.
    NativeObject described;
    WrapperCache wrappers;
};

struct NativeItems {
    std::vector<std::unique_ptr<NativeItem>> items;
    WrapperCache wrappers;
};

class CTestItem final
    : public OmClass<CTestItem, ITestItemGlue<CTestItem>, COmLinkBase, ITestItemEventsSender<CTestItem>> {
public:
    static const GUID& GetClassId() { return __uuidof(TestItem); }
    static const GUID& GetDefaultSourceId() { return __uuidof(ITestItemEventsDisp); }
    /// How many have been made: a new wrapper is told apart from the old one even at the same address.
    static inline int s_made = 0;

    CTestItem() { ++s_made; }

    std::string GetName() const { return Native().name; }
    /// Asks the sinks first (OnRename); a cancel keeps the old name.
    void SetName(const std::string& name);
    Variant GetValue() const { return Native().value; }
    void SetValue(const VARIANT& value);
    double GetSize() const { return Native().size; }
    /// IDE_OM_NEGATIVE_NUMBER for a negative size.
    void SetSize(double size);
    bool GetVisible() const { return Native().visible; }
    void SetVisible(bool visible) { Native().visible = visible; }
    /// False, changing nothing, for an empty name.
    bool Rename(const std::string& name);
    /// The size times the scale, as width and height; IDE_OM_BAD_ARGUMENT (argument 1) for a scale of 0.
    double Measure(std::int32_t scale, Variant& width) const;
    ComPtr<ITestItem> GetTwin();

    std::optional<NativeObject> DescribeNative() const override;

private:
    NativeItem& Native() const { return *static_cast<NativeItem*>(GetOwnerObject()); }
};

class CTestItems final : public OmClass<CTestItems, ITestItemsGlue<CTestItems>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(TestItems); }

    std::int32_t GetCount() const { return static_cast<std::int32_t>(Native().items.size()); }
    /// By 1-based position or by name; IDE_OM_ITEM_NOT_FOUND otherwise.
    ComPtr<ITestItem> GetItem(const VARIANT& index);
    ComPtr<IUnknown> GetNewEnum();
    ComPtr<ITestItem> Add(const std::string& name, const VARIANT& value);
    /// The argument object of the firing in progress, as the Application hands it out; IDE_OM_NO_EVENT_IN_PROGRESS
    /// when there is none.
    ComPtr<IDispatch> GetEventInfo() const;

private:
    NativeItems& Native() const { return *static_cast<NativeItems*>(GetOwnerObject()); }
};

/// The accessors: one wrapper an object while a client holds it.
HRESULT GetTestItem(ITestItem** result, NativeItem* item);
HRESULT GetTestItems(ITestItems** result, NativeItems* items);

}  // namespace ledgrove::test
