// The table of the pens, brushes, fonts and palettes that a metafile creates while it is played.
#pragma once

#include "platform/base/scope.h"
#include "platform/graphics/drawing/gdi.h"

#include <map>
#include <optional>
#include <vector>

namespace ledgrove {

/// Its objects die with it. An index outside the table throws the archive exception.
class MetaObjects : NonCopyable {
public:
    MetaObjects(HDC dc, std::size_t slotCount) : m_dc{dc}, m_slots(std::max<std::size_t>(slotCount, 1)) {}

    /// Takes the object into the first free slot. Null holds the slot for an object that is not created.
    void Add(HGDIOBJ object);
    void Select(std::size_t index);
    void SelectAsPalette(std::size_t index, bool inBackground);
    /// An object that is selected first makes way for the caller's.
    void Delete(std::size_t index);

    /// The palette of the table that is selected, or null.
    HPALETTE GetPalette() const;

private:
    using Slot = std::optional<GdiObject<HGDIOBJ>>;

    struct Selection {
        HGDIOBJ callers;
        HGDIOBJ current;
    };

    Slot& GetSlot(std::size_t index);
    void NoteSelected(HGDIOBJ object, HGDIOBJ replaced);

    HDC m_dc;
    std::vector<Slot> m_slots;
    /// No slot before it is free.
    std::size_t m_firstFree = 0;
    /// By GDI's object type.
    std::map<DWORD, Selection> m_selections;
};

}  // namespace ledgrove
