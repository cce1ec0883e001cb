// The classes that the tests of the dispatch model drive, over a small model of named items that can die.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "automation/dispatch/collection.h"
#include "automation/dispatch/event_source.h"
#include "core/ports/wrapper_link.h"
#include "tests/automation/dispatch/automation_dispatch_classes_idl.h"

namespace ledgrove::test {

/// An object of the test model. Its wrapper learns of its death through the cache.
struct TestModelItem {
    std::string name;
    std::int32_t size = 0;
    WrapperCache wrappers;
};

/// The items of the test model, in their order.
struct TestModel {
    std::list<TestModelItem> items;

    TestModelItem& Add(std::string name, std::int32_t size = 0) {
        return items.emplace_back(TestModelItem{.name = std::move(name), .size = size});
    }
};

/// Stands for one item: answers the defaults once the item is gone, and fires events before it changes.
class CAutoTestItem : public CEventSource, public WrapperLink {
public:
    static constexpr DISPID kOnChange = 1;
    static constexpr DISPID kOnRename = 2;

    /// The item's one wrapper, made on first request.
    static Ref<CAutoTestItem> Of(TestModelItem& item);

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    std::string GetName() const;
    void SetName(const std::string& name);
    std::int32_t GetSize() const;
    void SetSize(std::int32_t size);
    bool GetValid() const { return Item() != nullptr; }
    /// The size (logical units) in inches, or centimetres when `metric` says so.
    double GetWidth(const VARIANT& metric) const;
    /// Asks the handlers of OnRename first, which may cancel through their by-reference flag.
    bool Rename(const std::string& name, const VARIANT& reason);
    /// Asks the handlers of OnChange first, which may cancel through the value holder.
    bool Change(std::int32_t size);
    std::int32_t GetChanges() const { return m_changes; }

    /// What the last Rename gave as its reason.
    std::string lastReason;
    /// What the handlers answered through the value holder at the last Change.
    Variant lastAnswer;
    /// The sinks connected to the event point now, as the point told.
    int advised = 0;

private:
    void OnEventAdvise(bool advise) override { advised += advise ? 1 : -1; }
    explicit CAutoTestItem(TestModelItem& item);
    TestModelItem* Item() const { return static_cast<TestModelItem*>(GetOwner()); }

    std::int32_t m_changes = 0;
};

/// The model's items, by position or name.
class CAutoTestItems : public CAutoCollection {
public:
    using DispatchBase = CAutoCollection;

    explicit CAutoTestItems(TestModel& model);

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    ComPtr<IDispatch> Add(const std::string& name);

private:
    std::string GetItemName(IDispatch* element) const override;

    TestModel& m_model;
};

}  // namespace ledgrove::test
