// A link from a shape to a page of its document, to a file, or to an internet address.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/data/links/link_keys.h"
#include "core/document/file_ref.h"
#include "core/ports/wrapper_link.h"

namespace ledgrove {

class CArchive;
class CArchiveEx;
class CChart;
class CDiagramObject;
class CGrovDoc;
class CLinkArray;

/// Older files may hold other values; such a link has no target.
enum class LinkType : std::int32_t { File = 0, Page = 1 };

/// What following a link does with a document of the program's that is not there: fail, or make it.
enum class MissingDocument { Fail, Create };

/// A link resolves lazily: the queries that say so first bring its target up to date with its document. That is how it
/// follows a page that is renamed, and files that are moved together with the document.
class CLink {
public:
    /// A page link without a target.
    CLink() = default;
    /// The copy belongs to no array.
    CLink(const CLink& other);
    CLink& operator=(const CLink&) = delete;
    std::unique_ptr<CLink> Clone() const { return std::make_unique<CLink>(*this); }
    /// The link stays in its array.
    void CopyFrom(const CLink& other) { m_data = other.m_data; }

    // The target

    LinkType GetType() const { return m_data.type; }
    /// Makes this a file link. A relative path is taken from the folder of the file `base`.
    void SetPath(const std::string& path, const std::string& base = {});
    /// These make it a page link.
    void SetChartName(std::string_view name);
    void SetChart(const CChart& chart);
    /// Keeps the type.
    void SetTarget(const std::string& target, const std::string& base = {});

    void Resolve() const;
    /// Resolves, and answers the target's text.
    std::string GetPath() const;
    /// Resolves, and answers the sequence number of the target page; 0 when it was never found.
    std::uint32_t GetChartId() const;
    /// The full path or the page's name, as last resolved.
    std::string GetTargetText() const;
    /// The path as it was entered.
    std::string GetDisplayPath() const;
    const CFileRef& GetFile() const { return m_data.file; }
    bool IsEmpty() const { return GetTargetText().empty(); }
    bool HasDocumentExtension() const;
    /// Whether both lead to the same place.
    bool IsSame(const CLink& other) const;

    // Settings

    /// The link's own name, or else its target.
    std::string GetName() const;
    const std::string& GetOwnName() const { return m_data.name; }
    void SetName(std::string name) { m_data.name = std::move(name); }
    LinkKeys GetKeys() const { return m_data.keys; }
    void SetKeys(LinkKeys keys) { m_data.keys = keys; }
    std::string GetKeysText() const { return LinkKeysToText(m_data.keys); }
    std::string GetMenuText() const;
    bool IsDefault() const { return m_data.isDefault; }
    void SetDefault(bool isDefault) { m_data.isDefault = isDefault; }

    /// Whether the shape takes on the accumulated data of the target.
    bool GetAccumulateData() const { return m_data.accumulateData; }
    bool CanAccumulate() const;
    /// Without `force`, only a link that can accumulate takes the value.
    void SetAccumulateData(bool accumulate, bool force = false);

    const std::string& GetSnapSheetName() const { return m_data.snapSheetName; }
    void SetSnapSheetName(std::string name) { m_data.snapSheetName = std::move(name); }
    /// Gives the link's snap-sheet name, if it has one, to a shape that is being read.
    void ApplySnapSheetName(CDiagramObject& object) const;

    // Where the link belongs

    CLinkArray* GetOwner() const { return m_owner; }
    /// Its array's document, or else the one that was set.
    CGrovDoc* GetDocument() const;
    /// Null is ignored.
    void SetDocument(CGrovDoc* document);
    WrapperCache& GetWrapperCache() { return m_wrappers; }

    // Following

    /// Asks the shape's macros, and opens the target. With `activate`, a window that shows the page comes to the front.
    /// With `MissingDocument::Create`, a path of the program's own documents that no file has yet opens a new document
    /// that is to be saved there.
    bool Execute(bool activate, MissingDocument missing = MissingDocument::Fail);
    /// The last `Execute` failed because a macro refused it.
    bool IsCancelled() const { return m_cancelled; }
    /// Executes, and tells the user when the target cannot be opened.
    void Follow(bool activate);

    // Records

    void Write(CArchiveEx& ar) const;
    static std::unique_ptr<CLink> Read(CArchiveEx& ar);
    /// The two parts of a link in versions 6 and 7. The second answers false for a link that is to be dropped.
    static std::unique_ptr<CLink> ReadLegacy(CArchive& ar);
    bool ReadLegacyTail(CArchive& ar);

private:
    friend class CLinkArray;

    /// All that a copy takes over.
    struct Data {
        LinkType type = LinkType::Page;
        mutable std::uint32_t chartId = 0;
        mutable std::string chartName;
        mutable CFileRef file;
        LinkKeys keys = kNoLinkKeys;
        bool accumulateData = false;
        bool isDefault = false;
        std::string name;
        std::string snapSheetName;
        CGrovDoc* document = nullptr;
    };

    CChart* FindTargetChart() const;
    void ChangeLegacyType(LinkType type);

    Data m_data;
    CLinkArray* m_owner = nullptr;
    bool m_cancelled = false;
    WrapperCache m_wrappers;
};

}  // namespace ledgrove
