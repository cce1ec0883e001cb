// The components of one document: creating, naming, loading, saving and removing them.
#pragma once

#include "core/document/components/doc_component.h"

#include <functional>
#include <vector>

namespace ledgrove {

/// The base without its trailing digits, and a number above all that the taken names put after that.
std::string MakeNumberedName(std::string_view base, const std::vector<std::string>& taken);

/// A name is unique within its class, with regard to case. The operations that can fail throw COleException.
class CDocComponents : NonCopyable {
public:
    explicit CDocComponents(CGrovDoc& document);
    ~CDocComponents();

    /// In the order in which they were added.
    const std::vector<std::unique_ptr<CDocComponent>>& GetAll() const { return m_components; }
    std::vector<CDocComponent*> GetOfClass(const CLSID& classId) const;
    CDocComponent* Find(const CLSID& classId, std::string_view name) const;
    CDocComponent* FindByObject(const IDocComponent& object) const;
    std::string MakeUniqueName(std::string_view base, const CLSID& classId) const;
    /// The interface for extensions. It fails every call once the document is gone.
    ComPtr<IDocComponentList> GetListInterface();

    /// A new component, or with `source` a copy.
    CDocComponent& Add(const CLSID& classId, std::string name, IStorage* source = nullptr);
    /// For importers: a component without an object, whose storage they fill before they call Load.
    CDocComponent& AddStorage(const CLSID& classId, std::string name);
    void Remove(const CLSID& classId, std::string_view name);
    /// By the component itself, which a file may have listed under the name of another of its class.
    void Remove(CDocComponent& component);
    void Rename(const CLSID& classId, std::string_view oldName, std::string newName);
    void Rename(CDocComponent& component, std::string newName);
    /// Destroys them without events, and leaves their storages.
    void RemoveAll();

    /// Gives an object to each component that has none. False when one is left without, so that it cannot be edited.
    bool Load(IStorage& root);
    void Save(IStorage& root, bool sameAsLoad);
    /// Ends every Save. With `switchStorages` the components go on in the file that was written.
    void SaveCompleted(bool switchStorages);

    void FireForAll(ComponentMacroEvent event);

private:
    class ListInterface;

    void ReadInfo(IStorage& root);
    CDocComponent& Require(const CLSID& classId, std::string_view name) const;
    /// Appends a component with a new storage once `fill` has succeeded on it.
    CDocComponent& Create(const CLSID& classId, std::string name, const std::function<void(CDocComponent&)>& fill);

    CGrovDoc& m_document;
    std::vector<std::unique_ptr<CDocComponent>> m_components;
    /// Wider than a component's number, which comes from the file. It never goes down.
    std::int64_t m_nextNumber = 0;
    bool m_infoRead = false;
    Ref<ListInterface> m_listInterface;
};

}  // namespace ledgrove
