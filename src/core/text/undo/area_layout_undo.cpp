// The undo actions for the text areas of an object or a shape class.
#include "core/text/undo/area_layout_undo.h"

#include "core/model/shapes/shape.h"
#include "core/text/model/rich_text.h"

namespace ledgrove {
namespace {

template <typename Value>
std::optional<Value> CopyOf(const Value* value) {
    return value ? std::optional{*value} : std::nullopt;
}

// Gives nothing both for an owner without areas and for an index at which there is none.
std::optional<CTextArea> CopyArea(const CTextAreaRef& owner, int index) {
    return owner.GetTextAreas() ? CopyOf(owner.GetTextAreas()->GetAt(index)) : std::nullopt;
}

std::unique_ptr<CRichText> CopyText(const CShape& shape, int index) {
    return shape.HasTextArea(index) ? shape.GetTextArea(index)->Clone() : nullptr;
}

}  // namespace

// Undo and redo are the same step: ExchangeIn puts the saved state in and keeps the current one
// for the next call. An owner that has no areas now is left alone, without notifications.
void CTextAreasUndo::Exchange() {
    const CTextAreaRef owner = m_owner.MakeRef();
    if (CTextAreas* areas = owner.GetTextAreas()) {
        owner.BeforeOwnersChange();
        ExchangeIn(owner, *areas);
        owner.AfterOwnersChanged();
    }
}

CTextAreasInsetsUndo::CTextAreasInsetsUndo(const CTextAreaRef& owner)
    : CTextAreasUndo(owner), m_saved(owner.GetTextAreas() ? owner.GetTextAreas()->GetInsets() : TextInsets{}) {}

bool CTextAreasInsetsUndo::ChangedNothing() const {
    const CTextAreas* const areas = GetCurrentAreas();
    return areas && areas->GetInsets() == m_saved;
}

void CTextAreasInsetsUndo::ExchangeIn(const CTextAreaRef&, CTextAreas& areas) {
    // The current insets are read before m_saved is overwritten. With A saved and B in place, the
    // areas get A and B is saved.
    areas.SetInsets(std::exchange(m_saved, areas.GetInsets()));
}

CTextAreaFrameUndo::CTextAreaFrameUndo(const CTextAreaRef& owner, int index)
    : CTextAreasUndo(owner), m_index(index), m_saved(CopyArea(owner, index)) {}

bool CTextAreaFrameUndo::ChangedNothing() const {
    const CTextAreas* const areas = GetCurrentAreas();
    const CTextArea* const area = areas ? areas->GetAt(m_index) : nullptr;
    // An area missing on both sides counts as unchanged, one missing on a single side as a change.
    if (!area || !m_saved)
        return !area && !m_saved;
    return area->IsEqual(*m_saved) && area->GetSizeMode() == m_saved->GetSizeMode() &&
           area->GetMinimumSize() == m_saved->GetMinimumSize();
}

void CTextAreaFrameUndo::ExchangeIn(const CTextAreaRef&, CTextAreas& areas) {
    if (CTextArea* area = areas.GetAt(m_index); area && m_saved) {
        std::swap(*area, *m_saved);
    }
}

// For a removal the action must be made while the area is still there to copy. For an addition it
// starts empty, since the area will be in place when it is first undone.
CTextAreaPresenceUndo::CTextAreaPresenceUndo(const CTextAreaRef& owner, int index, AreaChange change)
    : CTextAreasUndo(owner),
      m_index(index),
      m_absent(change == AreaChange::Removed ? CopyArea(owner, index) : std::nullopt) {}

void CTextAreaPresenceUndo::ExchangeIn(const CTextAreaRef& owner, CTextAreas& areas) {
    // Whether m_absent holds an area decides the direction. Undoing a removal inserts the copy and
    // empties m_absent, so that the redo takes the other branch.
    if (m_absent) {
        areas.InsertArea(m_index, *std::exchange(m_absent, std::nullopt));
    } else {
        // The copy has to be taken before the area goes, or nothing could bring it back.
        m_absent = CopyArea(owner, m_index);
        areas.RemoveAt(m_index);
    }
}

// The initialiser of m_saved reads m_present, so m_present must stay declared before it in the
// class.
CTextAreaTextUndo::CTextAreaTextUndo(CShape& shape, int index, AreaChange change)
    : CTextAreasUndo(shape),
      m_index(index),
      m_present(change == AreaChange::Added),
      m_saved(m_present ? nullptr : CopyText(shape, index)) {}

// Defined here because destroying the unique_ptr needs the complete CRichText.
CTextAreaTextUndo::~CTextAreaTextUndo() = default;

void CTextAreaTextUndo::ExchangeIn(const CTextAreaRef& owner, CTextAreas&) {
    CShape& shape = *owner.GetObject()->AsShape();
    // The direction has a flag of its own, because a null m_saved can also mean that the shape had
    // no text at this index.
    if (std::exchange(m_present, !m_present)) {
        m_saved = CopyText(shape, m_index);
        shape.RemoveTextArea(m_index);
    } else {
        shape.InsertTextArea(std::move(m_saved), m_index);
    }
}

CTextAreaSourceUndo::CTextAreaSourceUndo(CShape& shape)
    : CTextAreasUndo(shape), m_own(CopyOf(shape.GetOwnTextAreas())) {}

// The set passed in is not used, because it is the source of the areas that changes, not their
// contents.
void CTextAreaSourceUndo::ExchangeIn(const CTextAreaRef& owner, CTextAreas&) {
    CShape& shape = *owner.GetObject()->AsShape();
    const std::optional<CTextAreas> own = std::exchange(m_own, CopyOf(shape.GetOwnTextAreas()));
    // The shape must have a set of its own before the saved one can be assigned to it. Without a
    // saved set it goes back to the areas of its class.
    shape.SetOwnTextAreas(own.has_value());
    if (own) {
        *shape.GetOwnTextAreas() = *own;
    }
}

}  // namespace ledgrove
