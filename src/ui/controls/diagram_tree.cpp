// Filling the component tree in each of its views, and the keys of what the user chose.
#include "ui/controls/diagram_tree.h"

#include <algorithm>
#include <map>

#include <shellapi.h>

#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/components/doc_component.h"
#include "core/document/components/doc_components.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "platform/base/text/resource_strings.h"
#include "resources/palettes_ids.h"

namespace ledgrove {
namespace {

// Fills a tree control with a document's pages and components, grouped by class, by link or by
// department, and lets a combo box choose among these views. Each change of document, filter or
// view goes through Refill, which empties the tree and builds it anew. Items standing for a page
// or component carry a position in the key list, while group items carry 0. Item handles do not
// survive a refill, so a change of view carries checks and selection over as keys. Keys hold plain
// pointers into the document.
constexpr int kImageWidth = 16;
// Pixels of this colour in the bitmap become transparent in the image list.
constexpr COLORREF kTransparent = RGB(255, 0, 255);

/// A page in the link hierarchy: a page may stand in several places, and a copy closes a cycle.
struct LinkNode {
    enum class Kind { Plain, Copy, Cycled };
    CChart* chart;
    Kind kind = Kind::Plain;
    std::vector<HTREEITEM> placements;
    std::vector<LinkNode*> children;
    std::vector<LinkNode*> parents;
    bool placed = false;
};

// Searches depth first for a path of at least one link from `from` to `target`, so a page linking
// to itself reaches itself. `seen` keeps the search from running round a cycle for ever, and the
// caller passes it empty.
bool Reaches(const LinkNode& from, const LinkNode& target, std::vector<const LinkNode*>& seen) {
    for (const LinkNode* child : from.children) {
        if (child == &target)
            return true;
        if (std::ranges::find(seen, child) != seen.end())
            continue;
        seen.push_back(child);
        if (Reaches(*child, target, seen))
            return true;
    }
    return false;
}

}  // namespace

void CDiagramTree::InitImages() {
    SetNaturalSort(true);
    LoadImages(IDB_COMPONENT_TREE, kImageWidth, kTransparent);
}

HICON CDiagramTree::LoadChartIcon() {
    HIMAGELIST images = ImageList_LoadImageA(GetResourceModule(), MAKEINTRESOURCEA(IDB_COMPONENT_TREE), kImageWidth, 0,
                                             kTransparent, IMAGE_BITMAP, LR_CREATEDIBSECTION);
    if (!images)
        return nullptr;
    // The icon is a new one, independent of the list, which can therefore be destroyed at once.
    // The caller owns the icon.
    HICON icon = ImageList_GetIcon(images, kChartImage, ILD_NORMAL);
    ImageList_Destroy(images);
    return icon;
}

void CDiagramTree::SetDocument(CGrovDoc* document) {
    if (document == m_document)
        return;
    m_document = document;
    Refill();
}

// Refills even for an equal filter, and does not carry over checks or selection as SetView does.
void CDiagramTree::SetFilter(Filter filter) {
    m_filter = std::move(filter);
    Refill();
}

void CDiagramTree::SetView(DiagramTreeView view) {
    if (view == m_view)
        return;
    // The view is kept even without a document, so that a later SetDocument fills the tree in it.
    m_view = view;
    if (!m_document)
        return;
    // Both sets must be read before Refill, which deletes the items and clears the keys they point
    // to.
    const CCheckedItemMap checked = GetCheckedKeys();
    const CCheckedItemMap selected = GetSelectedKeys();
    Refill();
    RestoreSelection(selected);
    SetCheckedKeys(checked);
}

// The item's number is its key's position plus one: 1 means m_keys[0]. A group's 0 fails the range
// test and so has no key, which lets the callers walk the whole tree without telling groups apart.
std::optional<DiagramTreeKey> CDiagramTree::GetKey(HTREEITEM item) const {
    TVITEMA data{};
    data.mask = TVIF_PARAM;
    data.hItem = item;
    if (!item || !::SendMessageA(m_hWnd, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data)) || data.lParam <= 0 ||
        static_cast<std::size_t>(data.lParam) > m_keys.size())
        return std::nullopt;
    return m_keys[static_cast<std::size_t>(data.lParam) - 1];
}

// A page that stands in several places gives one key, and it counts as checked when any of its
// items is checked.
CCheckedItemMap CDiagramTree::GetCheckedKeys() const {
    CCheckedItemMap keys;
    for (HTREEITEM item = GetChildItem(TVI_ROOT); item; item = GetNextItemDeep(item)) {
        if (const auto key = GetKey(item); key && HasCheckBox(item) && IsChecked(item))
            keys[*key] = 1;
    }
    return keys;
}

// Only sets checks and never removes one. Every item with a matching key is checked, so a page
// that had one place before may now be checked in several.
void CDiagramTree::SetCheckedKeys(const CCheckedItemMap& keys) {
    for (HTREEITEM item = GetChildItem(TVI_ROOT); item; item = GetNextItemDeep(item)) {
        if (const auto key = GetKey(item); key && keys.contains(*key))
            SetCheckQuiet(item, true, false);
    }
}

CCheckedItemMap CDiagramTree::GetSelectedKeys() const {
    CCheckedItemMap keys;
    for (HTREEITEM item = GetFirstSelected(); item; item = GetNextSelected(item)) {
        if (const auto key = GetKey(item))
            keys[*key] = 1;
    }
    return keys;
}

CCheckedItemMap CDiagramTree::GetAllKeys() const {
    CCheckedItemMap keys;
    for (HTREEITEM item = GetChildItem(TVI_ROOT); item; item = GetNextItemDeep(item)) {
        if (const auto key = GetKey(item))
            keys[*key] = 1;
    }
    return keys;
}

void CDiagramTree::RestoreSelection(const CCheckedItemMap& keys) {
    std::vector<HTREEITEM> found;
    for (HTREEITEM item = GetChildItem(TVI_ROOT); item; item = GetNextItemDeep(item)) {
        if (const auto key = GetKey(item); key && keys.contains(*key))
            found.push_back(item);
    }
    // With single selection only the first match in tree order can be chosen. When there is none,
    // no selection message is sent, so the owner is told directly.
    if (!HasMultipleSelection()) {
        // The tree's own choice of the item selects it, shows it and tells the owner.
        if (!found.empty())
            SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(found.front()));
        else
            NotifySelChanged();
        return;
    }
    ClearSelection();
    if (!found.empty()) {
        // The caret's branch opens, so that what is chosen is seen; items in closed branches stay unselected.
        SetSelectedBit(found.front(), true);
        MoveCaret(found.front());
        for (const HTREEITEM item : found) {
            if (IsVisibleItem(item))
                SetSelectedBit(item, true);
        }
    }
    NotifySelChanged();
}

HTREEITEM CDiagramTree::InsertKeyed(const std::string& text, int image, const DiagramTreeKey& key, HTREEITEM parent) {
    // The key goes in first, so the list's new size is the item's number.
    m_keys.push_back(key);
    return InsertItem(text, image, static_cast<LPARAM>(m_keys.size()), parent);
}

void CDiagramTree::Refill() {
    if (!IsWindow())
        return;
    // The items go before the keys that their numbers refer to.
    SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    m_keys.clear();
    // The groups' icons of the last fill go with their items.
    for (int index = ImageList_GetImageCount(GetImageList()) - 1; index >= kFixedImages; --index)
        ImageList_Remove(GetImageList(), index);
    if (!m_document)
        return;
    switch (m_view) {
    case DiagramTreeView::ByClass:
        // With the built-in type alone, every page is of the basic class.
        if (GetDiagramTypes().size() == 1) {
            AddCharts(TVI_ROOT, true, false);
            AddComponents(TVI_ROOT);
        } else {
            AddCharts(TVI_ROOT, false, true);
            AddComponents(TVI_ROOT);
            AddCharts(TVI_ROOT, true, false);
        }
        SortAll();
        ExpandAll();
        break;
    case DiagramTreeView::PagesByClass:
        AddCharts(TVI_ROOT, true, true);
        SortAll();
        ExpandAll();
        break;
    case DiagramTreeView::Links:
        AddLinkHierarchy();
        SortAll();
        ExpandAll();
        break;
    case DiagramTreeView::Departments:
        AddDepartments();
        SortAll();
        CollapseAll();
        break;
    case DiagramTreeView::None:
        break;
    }
}

void CDiagramTree::AddCharts(HTREEITEM parent, bool basic, bool typed) {
    // A class whose type is not registered shows the document's type.
    const CDiagramType* documentType = m_document->GetDiagramType();
    // Added once for each call and shared by the groups of the document's own type; the plain page
    // image stands in when no icon can be had.
    const int documentImage =
        AddIconImage(documentType ? LoadDiagramTypeIcon(*documentType) : LoadChartIcon(), kChartImage);
    // A group is a class's name within its type: the document's class and a template page's class, both basic, show
    // as one.
    std::map<std::pair<const CDiagramType*, std::string>, std::pair<HTREEITEM, int>> groups;
    for (CChart& chart : m_document->GetCharts()) {
        const DiagramTreeKey key{nullptr, &chart};
        if (!Passes(key))
            continue;
        const CDiagramClass& diagramClass = chart.GetDiagramClass();
        const bool isBasic = diagramClass.GetTypeGuid() == GUID{};
        // The two flags work separately: true and false take only basic pages, false and true only
        // the others, and true twice takes both.
        if ((isBasic && !basic) || (!isBasic && !typed))
            continue;
        // A new map entry starts with a null item, so the group is made when its first page passes
        // the filter, and a class without such pages shows no group. The binding is a reference:
        // the item and image set below stay in the map for the group's next pages.
        auto& [group, image] = groups[{diagramClass.GetDiagramType(), diagramClass.GetName()}];
        if (!group) {
            const CDiagramType* type = diagramClass.GetDiagramType();
            image =
                type && type != documentType ? AddIconImage(LoadDiagramTypeIcon(*type), documentImage) : documentImage;
            group = InsertItem(diagramClass.GetName(), image, 0, parent, TVI_SORT, kNoCheckBox);
        }
        InsertKeyed(chart.GetName(), image, key, group);
    }
}

// Answers null for a negative index, which makes AddIconImage use its fallback. A file without a
// usable icon gives the plain page icon instead. The caller owns the result.
HICON LoadDiagramTypeIcon(const CDiagramType& type) {
    if (type.iconIndex < 0)
        return nullptr;
    HICON small = nullptr;
    if (!type.iconFile.empty() && ::ExtractIconExA(type.iconFile.c_str(), type.iconIndex, nullptr, &small, 1) > 0 &&
        small)
        return small;
    return CDiagramTree::LoadChartIcon();
}

// Takes over the icon. The image list keeps its own copy, so the icon is destroyed whether or not
// adding it worked; a failed addition answers -1 and gives the fallback.
int CDiagramTree::AddIconImage(HICON icon, int fallback) {
    if (!icon)
        return fallback;
    const int added = ImageList_AddIcon(GetImageList(), icon);
    ::DestroyIcon(icon);
    return added >= 0 ? added : fallback;
}

int CDiagramTree::AddGroupIcon(IComponentDefinition& definition) {
    HICON icon = nullptr;
    // Anything but S_OK, other success codes included, counts as having no icon.
    if (definition.GetIcon(kImageWidth, &icon) != S_OK)
        icon = nullptr;
    return AddIconImage(icon, kChartImage);
}

void CDiagramTree::AddComponents(HTREEITEM parent) {
    std::map<std::string, std::pair<HTREEITEM, int>> groups;
    for (const auto& component : m_document->GetComponents().GetAll()) {
        const DiagramTreeKey key{component.get(), nullptr};
        const ComPtr<IComponentDefinition> definition = component->GetDefinition();
        if (!definition || !Passes(key))
            continue;
        // The string is ours to free. SysFreeString accepts null, so one call after the test
        // serves both outcomes.
        BSTR name = nullptr;
        std::string category;
        if (definition->GetName(ComponentNameKind::Plural, &name) == S_OK && name) {
            // The length includes the terminator: "Parts" gives 6 and the string is sized to 5.
            // The second call then writes its sixth byte over the string's own terminator. A
            // failed call gives 0, which the max keeps from turning into a negative size.
            const int length = ::WideCharToMultiByte(CP_ACP, 0, name, -1, nullptr, 0, nullptr, nullptr);
            category.resize(static_cast<std::size_t>(std::max(length - 1, 0)));
            ::WideCharToMultiByte(CP_ACP, 0, name, -1, category.data(), length, nullptr, nullptr);
        }
        ::SysFreeString(name);
        // Components are grouped by the plural name's text, so two definitions with the same
        // plural name share a group and the icon of the first one met.
        auto& [group, image] = groups[category];
        if (!group) {
            image = AddGroupIcon(*definition);
            group = InsertItem(category, image, 0, parent, TVI_SORT, kNoCheckBox);
        }
        InsertKeyed(component->GetName(), image, key, group);
    }
}

// Builds a graph of the pages that pass the filter, then places each page under every place of its
// parents, parents first. When no page can be placed, a cycle is in the way; one link of it is
// replaced by a copy and the placing goes on.
void CDiagramTree::AddLinkHierarchy() {
    // The nodes are held by pointer, so the references and links between them stay valid when a
    // copy is added and the vector grows.
    std::vector<std::unique_ptr<LinkNode>> nodes;
    for (CChart& chart : m_document->GetCharts()) {
        if (Passes({nullptr, &chart}))
            nodes.push_back(std::make_unique<LinkNode>(LinkNode{&chart}));
    }
    const auto nodeOf = [&](const CChart* chart) -> LinkNode* {
        const auto found = std::ranges::find(nodes, chart, [](const auto& node) { return node->chart; });
        return found == nodes.end() ? nullptr : found->get();
    };
    // A link leads to its page, not to the first page of that name.
    for (const auto& node : nodes) {
        for (CDiagramObject& object : CObjectIterator{*node->chart, IteratorKind::MasterAndLayers}) {
            const CLinkArray* links = object.GetLinks();
            for (int index = 0; links && index < links->GetCount(); ++index) {
                const CLink* link = links->GetAt(index);
                if (!link || link->GetType() != LinkType::Page)
                    continue;
                LinkNode* target = nodeOf(m_document->GetChartById(link->GetChartId()));
                // A page left out by the filter has no node, so links to it are dropped. Several
                // links from one page to another count as one.
                if (!target || std::ranges::find(node->children, target) != node->children.end())
                    continue;
                node->children.push_back(target);
                target->parents.push_back(node.get());
            }
        }
    }
    std::size_t remaining = nodes.size();
    while (remaining > 0) {
        bool placedAny = false;
        for (std::size_t index = 0; index < nodes.size(); ++index) {
            LinkNode& node = *nodes[index];
            // A page waits until all its parents stand, because it needs all their places. Pages
            // without parents pass at once and become roots.
            if (node.placed || !std::ranges::all_of(node.parents, &LinkNode::placed))
                continue;
            // Two parents with one place each make 2, so the page is inserted twice and shows the
            // shared image.
            std::size_t parentPlaces = 0;
            for (const LinkNode* parent : node.parents)
                parentPlaces += parent->placements.size();
            const int image = node.kind == LinkNode::Kind::Copy     ? kCycleImage
                              : node.kind == LinkNode::Kind::Cycled ? kSharedChartImage
                              : parentPlaces > 1                    ? kSharedChartImage
                                                                    : kChartImage;
            const DiagramTreeKey key{nullptr, node.chart};
            if (node.parents.empty()) {
                node.placements.push_back(InsertKeyed(node.chart->GetName(), image, key, TVI_ROOT));
            } else {
                for (const LinkNode* parent : node.parents) {
                    for (const HTREEITEM place : parent->placements)
                        node.placements.push_back(InsertKeyed(node.chart->GetName(), image, key, place));
                }
            }
            node.placed = true;
            placedAny = true;
            --remaining;
        }
        if (placedAny)
            continue;
        // A cycle: the parent's link to the node is shown as a copy of the node, and the cycle opens there.
        bool broken = false;
        // Take A and B linking to each other. A is found first: it reaches its parent B, so B gets
        // a copy of A as child and A loses B as parent. The next pass puts A at the root, B under
        // A and the copy under B.
        for (std::size_t index = 0; index < nodes.size() && !broken; ++index) {
            LinkNode& node = *nodes[index];
            if (node.placed)
                continue;
            for (LinkNode* parent : node.parents) {
                std::vector<const LinkNode*> seen;
                // A parent that the node cannot reach is not on a cycle with it, but only waits
                // for one above, so that link is kept.
                if (parent->placed || !Reaches(node, *parent, seen))
                    continue;
                auto copy = std::make_unique<LinkNode>(LinkNode{node.chart, LinkNode::Kind::Copy});
                copy->parents.push_back(parent);
                std::ranges::replace(parent->children, &node, copy.get());
                // This changes the list that the loop is walking, so the loop must be left before
                // its next step, as the break below does.
                std::erase(node.parents, parent);
                node.kind = LinkNode::Kind::Cycled;
                nodes.push_back(std::move(copy));
                // The copy has to be placed as well, so it counts among the remaining nodes.
                ++remaining;
                broken = true;
                break;
            }
        }
        // Ends the outer loop when a round neither places a page nor opens a cycle, since another
        // round would find the same.
        if (!broken)
            break;
    }
}

void CDiagramTree::AddDepartments() {
    std::map<std::string, HTREEITEM> groups;
    for (CChart& chart : m_document->GetCharts()) {
        const DiagramTreeKey key{nullptr, &chart};
        if (!Passes(key))
            continue;
        CDepartments& lanes = chart.GetDepartments();
        // A page is listed once for each of its lanes, under the group of the lane's name. Lanes
        // of the same name on different pages share a group, and a page without lanes does not
        // appear.
        for (int index = 0; index < lanes.GetLaneCount(); ++index) {
            const CDepartment* lane = lanes.GetAt(index);
            if (!lane)
                continue;
            HTREEITEM& group = groups[lane->GetName()];
            if (!group)
                group = InsertItem(lane->GetName(), kDepartmentImage, 0, TVI_ROOT, TVI_SORT, kNoCheckBox);
            InsertKeyed(chart.GetName(), kChartImage, key, group);
        }
    }
}

// The combo box.

void CTreeViewCombo::BindTree(CDiagramTree& tree) {
    // The first tree stays bound; a later call would otherwise add the rows a second time.
    if (m_tree)
        return;
    m_tree = &tree;
    const auto add = [&](const std::string& text, DiagramTreeView view) {
        // The view is stored with the row that the box reports, so reading it back does not depend
        // on the order of the rows.
        const auto row = SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessage(CB_SETITEMDATA, row, static_cast<LPARAM>(view));
    };
    if (m_typed && tree.GetDocument()) {
        add(tree.GetDocument()->GetDiagramTypePluralName(), DiagramTreeView::PagesByClass);
    } else {
        add(LoadResString(IDS_TREE_VIEW_ALL), DiagramTreeView::ByClass);
    }
    add(LoadResString(IDS_TREE_VIEW_LINKS), DiagramTreeView::Links);
    add(LoadResString(IDS_TREE_VIEW_DEPARTMENTS), DiagramTreeView::Departments);
    SendMessage(CB_SETCURSEL, 0, 0);
    // Setting the selection from code sends no CBN_SELCHANGE, so the tree is given the first row's
    // view here.
    tree.SetView(static_cast<DiagramTreeView>(SendMessage(CB_GETITEMDATA, 0, 0)));
}

bool CTreeViewCombo::OnChildNotify(Message& reflected) {
    if (reflected.id != WM_COMMAND || HIWORD(reflected.wParam) != CBN_SELCHANGE || !m_tree)
        return CWnd::OnChildNotify(reflected);
    const auto row = SendMessage(CB_GETCURSEL, 0, 0);
    // With no row selected the view is None, which empties the tree. Choosing the row of the
    // present view again changes nothing, because SetView returns early.
    m_tree->SetView(row == CB_ERR ? DiagramTreeView::None
                                  : static_cast<DiagramTreeView>(SendMessage(CB_GETITEMDATA, row, 0)));
    return true;
}

}  // namespace ledgrove
