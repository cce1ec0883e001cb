// The base of documents: a file's name and state, its storage, and the OLE items that it contains.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/com/com_ptr.h"
#include "platform/base/scope.h"
#include "platform/framework/command_target.h"

namespace ledgrove {

class COleClientItem;

/// It is in the application's document list from construction to destruction.
class CDocument : public CCmdTarget, NonCopyable {
public:
    ~CDocument() override;

    /// Empty until the document has a file.
    const std::string& GetPathName() const { return m_pathName; }
    /// Also makes the file's name the title.
    void SetPathName(std::string path);
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(std::string title) { m_title = std::move(title); }

    virtual bool IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    /// Null for a document that has no compound file yet.
    IStorage* GetRootStorage() const { return m_rootStorage.Get(); }
    void SetRootStorage(ComPtr<IStorage> storage) { m_rootStorage = std::move(storage); }

    /// The items belong to the objects that show them.
    const std::vector<COleClientItem*>& GetItems() const { return m_items; }

    /// While the result lives, items are written to and read from storages of their own inside `file`. At all other
    /// times an item's data goes into the archive itself. Items keep nothing of the file open.
    ScopedValue<IStorage*> KeepItemsIn(IStorage& file) { return {m_itemContainer, &file}; }

protected:
    CDocument();

private:
    friend class COleClientItem;

    std::string m_pathName;
    std::string m_title;
    bool m_modified = false;
    ComPtr<IStorage> m_rootStorage;
    std::vector<COleClientItem*> m_items;
    IStorage* m_itemContainer = nullptr;
    std::uint32_t m_nextItemNumber = 1;
};

}  // namespace ledgrove
