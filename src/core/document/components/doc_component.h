// A document component: a COM object of an extension's class that lives in a storage of the document's file.
#pragma once

#include "core/model/events/event_ids.h"
#include "core/model/page/page_layout.h"
#include "core/ports/wrapper_link.h"
#include "ledgrove/components.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/scope.h"

#include <map>
#include <memory>
#include <string>

namespace ledgrove {

class CGrovDoc;

/// Made, named and removed through CDocComponents. One whose class is missing has no object, and keeps its data.
class CDocComponent final : public PageLayoutComponent, NonCopyable {
public:
    static constexpr std::string_view kStoragePrefix = "DocComponent";

    CDocComponent(CGrovDoc& document, std::string name, std::int32_t number);
    ~CDocComponent();

    CGrovDoc& GetDocument() const override { return m_document; }
    std::string GetName() const override { return m_name; }
    std::optional<Size> GetPrintExtent() const override { return std::nullopt; }
    std::int32_t GetNumber() const { return m_number; }
    std::string GetStorageName() const;
    const CLSID& GetClassId() const { return m_classId; }
    IDocComponent* GetComponentObject() const { return m_object.Get(); }
    IStorage* GetStorage() const { return m_storage.Get(); }
    /// Null when there is no object, or it offers none.
    ComPtr<IComponentDefinition> GetDefinition() const;
    bool HasNoDefinition() const { return !GetDefinition(); }
    WrapperCache& GetWrapperCache() { return m_wrappers; }
    /// The component's own wrapper of the object model, made on first use and kept while the component lives; null
    /// without a model.
    IDispatch* GetAutomationObject();

    /// Made on first use.
    CPageLayout& GetPageLayout(const CLSID& viewClass);
    CPageLayout& GetDefaultPageLayout();

    void Fire(ComponentMacroEvent event, std::string_view previousName = {});

private:
    friend class CDocComponents;

    // These throw when they fail.
    void CreateObject(const CLSID& classId);
    void CreateStorage(const CLSID& classId, IStorage& root);
    /// As a new component, or as a copy of `source`.
    void InitObject(IStorage* source);
    void Load(IStorage& root);
    void Save(IStorage& root, bool sameAsLoad);

    void SaveCompleted(bool switchStorage);
    void Rename(std::string name);

    CGrovDoc& m_document;
    std::string m_name;
    std::int32_t m_number;
    bool m_removing = false;
    CLSID m_classId{};
    std::map<std::string, std::unique_ptr<CPageLayout>> m_pageLayouts;
    WrapperCache m_wrappers;
    /// Released before the cache, which then tells the clients that still hold it that the component is gone.
    ComPtr<IDispatch> m_automation;
    ComPtr<IStorage> m_storage;
    /// The storage in the file being written, until the save completes.
    ComPtr<IStorage> m_pendingStorage;
    ComPtr<IPersistStorage> m_persist;
    ComPtr<IDocComponent> m_object;
};

}  // namespace ledgrove
