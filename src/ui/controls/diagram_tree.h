// The tree of a document's components: its pages grouped by diagram class, by the links between them or by the
// departments they hold, and its document components grouped by category; a combo box chooses the view, and the owner
// reads the user's choice as a set of keys.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/controls/checked_tree.h"

namespace ledgrove {

class CChart;
struct IComponentDefinition;
class CDocComponent;
class CGrovDoc;
struct CDiagramType;

/// A page is {null, chart}; a document component {component, null}.
struct DiagramTreeKey {
    const CDocComponent* component = nullptr;
    const CChart* chart = nullptr;
    auto operator<=>(const DiagramTreeKey&) const = default;
};

/// The keys of the items that a user chose, each with a value of the dialog's.
using CCheckedItemMap = std::map<DiagramTreeKey, std::int32_t>;

enum class DiagramTreeView : int {
    None = 0,
    ByClass = 1,       ///< pages by diagram class, and document components by category
    PagesByClass = 2,  ///< pages only
    Links = 3,         ///< pages as the hierarchy of the links between them
    Departments = 4,   ///< departments, each with the pages that hold it
};

/// The type's small icon, which the caller destroys: that of its icon file, or the page picture of the component tree
/// for a type without one; none at index -1.
HICON LoadDiagramTypeIcon(const CDiagramType& type);

class CDiagramTree : public CCheckedTreeCtrl {
public:
    /// The images of the items.
    enum Image { kChartImage = 0, kSharedChartImage = 1, kCycleImage = 2, kDepartmentImage = 3 };
    /// The images of the resource library's bitmap; a group's icon is added after them.
    static constexpr int kFixedImages = 4;
    /// Answers whether the page or component is shown.
    using Filter = std::function<bool(const DiagramTreeKey&)>;

    /// Loads the items' images; call once the control exists.
    void InitImages();
    /// The picture that the tree shows for a page, as an icon that the caller destroys; null when it cannot be loaded.
    static HICON LoadChartIcon();
    void SetDocument(CGrovDoc* document);
    CGrovDoc* GetDocument() const { return m_document; }
    /// Keeps the user's ticks and selection where the new view shows the same items.
    void SetView(DiagramTreeView view);
    DiagramTreeView GetView() const { return m_view; }
    virtual void SetFilter(Filter filter);

    CCheckedItemMap GetCheckedKeys() const;
    void SetCheckedKeys(const CCheckedItemMap& keys);
    CCheckedItemMap GetSelectedKeys() const;
    CCheckedItemMap GetAllKeys() const;
    void RestoreSelection(const CCheckedItemMap& keys);
    /// The key of an item; nothing for a group.
    std::optional<DiagramTreeKey> GetKey(HTREEITEM item) const;

private:
    void Refill();
    bool Passes(const DiagramTreeKey& key) const { return !m_filter || m_filter(key); }
    HTREEITEM InsertKeyed(const std::string& text, int image, const DiagramTreeKey& key, HTREEITEM parent);
    void AddCharts(HTREEITEM parent, bool basic, bool typed);
    void AddComponents(HTREEITEM parent);
    /// The image of a kind of component's group: its definition's icon, added to the list, or a chart's.
    int AddGroupIcon(IComponentDefinition& definition);
    /// Adds the icon to the images and destroys it; `fallback` when there is none or it cannot be added.
    int AddIconImage(HICON icon, int fallback);
    void AddLinkHierarchy();
    void AddDepartments();

    CGrovDoc* m_document = nullptr;
    DiagramTreeView m_view = DiagramTreeView::None;
    Filter m_filter;
    /// Item data is an index here; a refill frees them all.
    std::vector<DiagramTreeKey> m_keys;
};

/// Switches the view of its tree.
class CTreeViewCombo : public CWnd {
public:
    /// The first call fills the entries and applies the first one.
    void BindTree(CDiagramTree& tree);
    /// The second entry shows the pages by class under the document's diagram type name, rather than everything.
    void SetTypedFirstView(bool typed) { m_typed = typed; }
    bool OnChildNotify(Message& reflected) override;

private:
    CDiagramTree* m_tree = nullptr;
    bool m_typed = false;
};

}  // namespace ledgrove
