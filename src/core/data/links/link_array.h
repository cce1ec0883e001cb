// The links of one shape.
#pragma once

#include <memory>
#include <ranges>
#include <vector>

#include "core/data/links/link.h"

namespace ledgrove {

class CLinkArray {
public:
    explicit CLinkArray(CDiagramObject& object) : m_object{&object} {}
    /// A working copy, which belongs to no object and fires no events.
    explicit CLinkArray(CGrovDoc* document) : m_document{document} {}
    CLinkArray(const CLinkArray&) = delete;
    CLinkArray& operator=(const CLinkArray&) = delete;

    CDiagramObject* GetOwnerObject() const { return m_object; }
    CGrovDoc* GetDocument() const;
    WrapperCache& GetWrapperCache() { return m_wrappers; }

    int GetCount() const { return static_cast<int>(m_links.size()); }
    bool IsEmpty() const { return m_links.empty(); }
    /// Null for an index outside the array.
    CLink* GetAt(int index) const;
    bool Contains(const CLink* link) const;
    /// All links in order, as references.
    auto GetAll() const {
        return m_links | std::views::transform([](const auto& link) -> CLink& { return *link; });
    }

    // Each answers the first such link, or null.
    CLink* GetFirst() const { return GetAt(0); }
    CLink* GetDefaultLink() const;
    /// A link to a file.
    CLink* FindDiagramLink() const;
    CLink* FindByKeys(LinkKeys keys) const;

    /// The first shortcut that no link uses; `kLinkKeyButton` when all are taken.
    LinkKeys GetFreeKeys() const;

    /// Tells the shape's macros, appends the link and answers its index.
    int Add(std::unique_ptr<CLink> link);
    void RemoveAt(int index);
    void Remove(const CLink& link);
    void RemoveAll();
    void CopyFrom(const CLinkArray& other);
    /// While the array has no default link, a page link becomes it.
    void SetDefaultIfNone(CLink& link) const;
    /// Resolves every link.
    void RefreshTargets() const;
    /// Has the shape lay out and paint its link marker again.
    void UpdateOwnerShape() const;

    /// The body of an object's link record: the count, then each link.
    void Write(CArchiveEx& ar) const;
    /// Appends what `Write` wrote. Only an object that is read for a document takes its links' snap-sheet names.
    void Read(CArchiveEx& ar, CGrovDoc* document);
    /// The body of the link record of versions 6 and 7.
    void ReadLegacy(CArchive& ar);

private:
    friend class CLinkUndoAction;

    int Append(std::unique_ptr<CLink> link);
    void ChooseDefault() const;
    void SwapLinks(CLinkArray& other);

    CDiagramObject* m_object = nullptr;
    CGrovDoc* m_document = nullptr;
    std::vector<std::unique_ptr<CLink>> m_links;
    WrapperCache m_wrappers;
};

/// Call before the object's links change. Does nothing unless its document records undo.
void RecordLinkUndo(CDiagramObject& object);

/// Files know a link's page by its name alone. Call this before a page is renamed, so that the links to it follow.
void ResolvePageLinks(const CGrovDoc& document);

}  // namespace ledgrove
