// The base of documents: a file's name and state, its storage, and the OLE items that it contains.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/com/com_ptr.h"
#include "platform/base/scope.h"
#include "platform/framework/command_target.h"

namespace ledgrove {

class CDocTemplate;
class CFrameWnd;
class COleClientItem;
class CView;

/// It is in the application's document list from construction to destruction.
class CDocument : public CCmdTarget, NonCopyable {
public:
    ~CDocument() override;

    /// Empty until the document has a file.
    const std::string& GetPathName() const { return m_pathName; }
    /// Also makes the file's name the title, and puts the file first in the application's list of recent files.
    void SetPathName(std::string path, bool addToRecentFiles = true);
    const std::string& GetTitle() const { return m_title; }
    /// Also puts the title into the captions of the document's frames.
    void SetTitle(std::string title);

    virtual bool IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    /// Null for a document that has no compound file yet.
    IStorage* GetRootStorage() const { return m_rootStorage.Get(); }
    void SetRootStorage(ComPtr<IStorage> storage) { m_rootStorage = std::move(storage); }

    /// The views that show the document, in the order they were added.
    const std::vector<CView*>& GetViews() const { return m_views; }
    void AddView(CView& view);
    /// Once the last view is gone, a document that a template made is closed (OnChangedViewList).
    void RemoveView(CView& view);
    /// Calls `OnUpdate` of every view but the sender.
    void UpdateAllViews(CView* sender, LPARAM hint = 0);
    /// The frames of the views, each once, in the order of the views.
    std::vector<CFrameWnd*> GetFrames() const;
    /// Numbers the frames of the document (":1", ":2" in their captions when there are several) and updates their
    /// captions.
    virtual void UpdateFrameCounts();
    /// Whether the document is being closed: its views' going does not close it again.
    bool IsClosing() const { return m_closing; }
    /// Null for a document that no template made (one that the render interface opened).
    CDocTemplate* GetDocTemplate() const { return m_docTemplate; }
    void SetDocTemplate(CDocTemplate* docTemplate) { m_docTemplate = docTemplate; }

    /// The steps of the document's life that the framework's templates and frames call.
    virtual bool OnNewDocument() { return true; }
    virtual bool OnOpenDocument(const std::string& /*path*/) { return false; }
    /// Asks to save a modified document; false when the user cancelled.
    virtual bool SaveModified() { return true; }
    /// Whether the frame may close: the last frame of a document asks to save it.
    virtual bool CanCloseFrame(CFrameWnd& frame);
    /// Readies the document for a frame that is about to go: its items that are active in place end their activation.
    virtual void PreCloseFrame(CFrameWnd& frame);
    /// Runs the steps of closing. True when the owner (the template that made it) is to destroy the document.
    [[nodiscard]] virtual bool OnCloseDocument() { return true; }

protected:
    /// A view came or went. By default closes a template's document when its last view has gone, and else numbers
    /// the frames again.
    virtual void OnChangedViewList();

public:
    /// The items belong to the objects that show them.
    const std::vector<COleClientItem*>& GetItems() const { return m_items; }

    /// While the result lives, items are written to and read from storages of their own inside `file`. At all other
    /// times an item's data goes into the archive itself. Items keep nothing of the file open.
    ScopedValue<IStorage*> KeepItemsIn(IStorage& file) { return {m_itemContainer, &file}; }

protected:
    CDocument();

private:
    friend class COleClientItem;
    friend class CDocTemplate;

    std::string m_pathName;
    std::string m_title;
    bool m_modified = false;
    ComPtr<IStorage> m_rootStorage;
    std::vector<COleClientItem*> m_items;
    std::vector<CView*> m_views;
    CDocTemplate* m_docTemplate = nullptr;
    IStorage* m_itemContainer = nullptr;
    bool m_closing = false;
    std::uint32_t m_nextItemNumber = 1;
};

}  // namespace ledgrove
