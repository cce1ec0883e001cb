// The undo actions that keep a copy of a whole text: of a text area, or of a shape's note.
#pragma once

#include "core/model/undo/undo_action.h"
#include "core/text/undo/held_text_owner.h"

#include <memory>

namespace ledgrove {

/// Fires the events of a text edit, whose answers it does not heed. Having no text is a state like any other.
class CTextAreaUndo final : public CExchangeUndo {
public:
    CTextAreaUndo(CDiagramObject& object, int area, TextSnapshot snapshot = TextSnapshot::Whole);
    ~CTextAreaUndo() override;

    [[nodiscard]] bool ChangedNothing() const override;
    [[nodiscard]] std::optional<UndoTextId> GetWholeText() const override;

private:
    void Exchange() override;

    CObjectRef m_object;
    int m_area;
    TextSnapshot m_snapshot;
    std::unique_ptr<CRichText> m_saved;
};

/// For a change of an area's formats. A handler of the font-change event can refuse it.
class CFontStyleUndo final : public CExchangeUndo {
public:
    CFontStyleUndo(const CTextAreaRef& owner, int area);
    ~CFontStyleUndo() override;

private:
    void Exchange() override;

    HeldTextOwner m_owner;
    int m_area;
    std::unique_ptr<CRichText> m_saved;  ///< A style could not tell which characters had which format.
};

class CNoteUndo final : public CExchangeUndo {
public:
    explicit CNoteUndo(CShape& shape, TextSnapshot snapshot = TextSnapshot::Whole);
    ~CNoteUndo() override;

    [[nodiscard]] bool ChangedNothing() const override;
    [[nodiscard]] std::optional<UndoTextId> GetWholeText() const override;

private:
    void Exchange() override;

    Ref<CShape> m_shape;
    TextSnapshot m_snapshot;
    std::unique_ptr<CRichText> m_saved;
    bool m_printNote;
};

}  // namespace ledgrove
