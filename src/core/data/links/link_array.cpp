// Keeps a shape's links, and makes their changes undoable.
#include "core/data/links/link_array.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/labels/shape_label.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_action.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/io/file.h"
#include "platform/base/io/record_archive.h"

namespace ledgrove {
namespace {

template <typename Predicate>
CLink* FindFirst(const std::vector<std::unique_ptr<CLink>>& links, Predicate matches) {
    const auto found = std::ranges::find_if(links, [&](const auto& link) { return matches(*link); });
    return found == links.end() ? nullptr : found->get();
}

/// The links as a file stores them, every setting of each included.
Bytes StoredForm(const CLinkArray& links) {
    CMemFile file;
    {
        CArchiveEx ar{file, ArchiveMode::Store};
        links.Write(ar);
    }
    return file.GetBytes();
}

}  // namespace

class CLinkUndoAction final : public CExchangeUndo {
public:
    explicit CLinkUndoAction(CDiagramObject& object)
        : m_object{&object}, m_saved{object.GetDocument()}, m_indicator{IndicatorOf(object)} {
        for (const CLink& link : object.GetLinks()->GetAll())
            m_saved.Append(link.Clone());
    }

    [[nodiscard]] bool ChangedNothing() const override {
        const CLinkArray* const links = m_object ? m_object->GetLinks() : nullptr;
        return links && StoredForm(*links) == StoredForm(m_saved) && IndicatorOf(*m_object) == m_indicator;
    }

private:
    /// Whether a shape shows the link indicator, which its first link turns on.
    static std::optional<bool> IndicatorOf(const CDiagramObject& object) {
        const CShape* shape = object.AsShape();
        return shape ? std::optional{shape->GetUseLinkIndicator()} : std::nullopt;
    }

    void Exchange() override {
        const std::optional<bool> indicator = std::exchange(m_indicator, IndicatorOf(*m_object));
        m_object->Redraw();
        m_object->GetLinks()->SwapLinks(m_saved);
        m_object->GetLinks()->UpdateOwnerShape();
        if (CShape* shape = m_object->AsShape(); shape && indicator && shape->GetUseLinkIndicator() != *indicator) {
            shape->SetUseLinkIndicator(*indicator);
            shape->Recalc();
            shape->Redraw();
        }
    }

    CObjectRef m_object;
    CLinkArray m_saved;
    std::optional<bool> m_indicator;
};

CGrovDoc* CLinkArray::GetDocument() const {
    return m_object ? m_object->GetDocument() : m_document;
}

CLink* CLinkArray::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? m_links[index].get() : nullptr;
}

bool CLinkArray::Contains(const CLink* link) const {
    return FindFirst(m_links, [&](const CLink& candidate) { return &candidate == link; }) != nullptr;
}

CLink* CLinkArray::GetDefaultLink() const {
    return FindFirst(m_links, [](const CLink& link) { return link.IsDefault(); });
}

CLink* CLinkArray::FindDiagramLink() const {
    return FindFirst(m_links, [](const CLink& link) { return link.GetType() == LinkType::File; });
}

CLink* CLinkArray::FindByKeys(LinkKeys keys) const {
    return FindFirst(m_links,
                     [&](const CLink& link) { return NormalizeLinkKeys(link.GetKeys()) == NormalizeLinkKeys(keys); });
}

LinkKeys CLinkArray::GetFreeKeys() const {
    const auto free = std::ranges::find_if(LinkShortcutKeys, [this](LinkKeys keys) { return !FindByKeys(keys); });
    return free == LinkShortcutKeys.end() ? kLinkKeyButton : *free;
}

int CLinkArray::Append(std::unique_ptr<CLink> link) {
    link->m_owner = this;
    m_links.push_back(std::move(link));
    return GetCount() - 1;
}

int CLinkArray::Add(std::unique_ptr<CLink> link) {
    link->m_owner = this;
    if (m_object)
        FireShapeOnLink(*m_object, *link);
    SetDefaultIfNone(*link);
    const int index = Append(std::move(link));
    UpdateOwnerShape();
    return index;
}

void CLinkArray::RemoveAt(int index) {
    if (const CLink* link = GetAt(index))
        Remove(*link);
}

void CLinkArray::Remove(const CLink& link) {
    if (std::erase_if(m_links, [&](const auto& candidate) { return candidate.get() == &link; }) > 0)
        UpdateOwnerShape();
}

void CLinkArray::RemoveAll() {
    if (!std::exchange(m_links, {}).empty())
        UpdateOwnerShape();
}

void CLinkArray::CopyFrom(const CLinkArray& other) {
    if (&other == this)
        return;
    RemoveAll();
    for (const CLink& original : other.GetAll()) {
        // Page ids mean nothing in another document.
        auto link = original.Clone();
        if (other.GetDocument() != GetDocument())
            link->m_data.chartId = 0;
        link->m_owner = this;
        if (m_object)
            FireShapeOnLink(*m_object, *link);
        Append(std::move(link));
    }
    ChooseDefault();
    UpdateOwnerShape();
}

void CLinkArray::SwapLinks(CLinkArray& other) {
    m_links.swap(other.m_links);
    for (CLinkArray* array : {this, &other}) {
        for (CLink& link : array->GetAll())
            link.m_owner = array;
    }
}

void CLinkArray::SetDefaultIfNone(CLink& link) const {
    if (!GetDefaultLink())
        link.SetDefault(link.GetType() == LinkType::Page);
}

/// For links that come all at once: the one that was the default stays so, wherever it stands.
void CLinkArray::ChooseDefault() const {
    if (CLink* page = FindFirst(m_links, [](const CLink& link) { return link.GetType() == LinkType::Page; }))
        SetDefaultIfNone(*page);
}

void CLinkArray::RefreshTargets() const {
    for (const CLink& link : GetAll())
        link.Resolve();
}

void CLinkArray::UpdateOwnerShape() const {
    CShape* shape = m_object ? m_object->AsShape() : nullptr;
    if (!shape || !shape->GetChart())
        return;
    shape->Redraw();
    if (!IsEmpty())
        shape->SetUseLinkIndicator(true);
    if (CShapeLabel* label = shape->GetNumberTextItem())
        label->FreeText();
    shape->Recalc();
    shape->Redraw();
}

void RecordLinkUndo(CDiagramObject& object) {
    if (CUndoManager* undo = object.GetRecordingUndoManager(); undo && object.GetLinks())
        undo->Record<CLinkUndoAction>(object);
}

void ResolvePageLinks(const CGrovDoc& document) {
    for (const CChart& chart : document.GetCharts()) {
        for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers}) {
            if (!object.HasLinks())
                continue;
            for (const CLink& link : object.GetLinks()->GetAll()) {
                if (link.GetType() == LinkType::Page)
                    link.Resolve();
            }
        }
    }
}

}  // namespace ledgrove
