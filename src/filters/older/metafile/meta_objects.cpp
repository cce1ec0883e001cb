// Selects and deletes a metafile's objects without losing the caller's.
#include "filters/older/metafile/meta_objects.h"

#include "platform/base/exceptions.h"

namespace ledgrove {

// Keeps the objects of a metafile in numbered slots and moves them in and out of the device
// context. Add fills the lowest free slot, which gives an object the index that later records use.
// NoteSelected remembers, for each object type, what the context held before the first selection.
// Delete puts that back before it destroys an object that is still selected.
MetaObjects::Slot& MetaObjects::GetSlot(std::size_t index) {
    if (index >= m_slots.size())
        ThrowArchiveException();
    return m_slots[index];
}

void MetaObjects::Add(HGDIOBJ object) {
    // Ownership is taken first, so that the object is released if the table is full and GetSlot
    // throws.
    GdiObject<HGDIOBJ> owned{object};
    // A slot that holds null counts as taken, which keeps the later indices in step with the file.
    while (GetSlot(m_firstFree))
        ++m_firstFree;
    m_slots[m_firstFree] = std::move(owned);
}

void MetaObjects::NoteSelected(HGDIOBJ object, HGDIOBJ replaced) {
    // An existing entry keeps its first `replaced`: if B and then C are selected over the caller's
    // A, callers stays A and current becomes C.
    m_selections.try_emplace(GetObjectType(object), Selection{replaced, object}).first->second.current = object;
}

void MetaObjects::Select(std::size_t index) {
    if (const Slot& slot = GetSlot(index); slot && slot->Get() && GetObjectType(*slot) != OBJ_PAL)
        NoteSelected(*slot, SelectObject(m_dc, *slot));
}

void MetaObjects::SelectAsPalette(std::size_t index, bool inBackground) {
    if (const Slot& slot = GetSlot(index); slot && GetObjectType(*slot) == OBJ_PAL)
        NoteSelected(*slot, SelectPalette(m_dc, static_cast<HPALETTE>(slot->Get()), inBackground));
}

void MetaObjects::Delete(std::size_t index) {
    Slot& slot = GetSlot(index);
    for (auto& [type, selection] : m_selections) {
        if (!slot || !slot->Get() || selection.current != slot->Get())
            continue;
        if (type == OBJ_PAL)
            SelectPalette(m_dc, static_cast<HPALETTE>(selection.callers), TRUE);
        else
            SelectObject(m_dc, selection.callers);
        selection.current = nullptr;
    }
    slot.reset();
    // With the first free slot at 5, deleting slot 2 makes 2 the next one filled.
    m_firstFree = std::min(m_firstFree, index);
}

HPALETTE MetaObjects::GetPalette() const {
    const auto found = m_selections.find(OBJ_PAL);
    return found == m_selections.end() ? nullptr : static_cast<HPALETTE>(found->second.current);
}

}  // namespace ledgrove
