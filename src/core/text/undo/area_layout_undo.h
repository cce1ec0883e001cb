// The undo actions for the text areas of an object or a shape class: their insets, sizes, number and source.
#pragma once

#include "core/model/undo/undo_action.h"
#include "core/text/areas/text_areas.h"
#include "core/text/undo/held_text_owner.h"

namespace ledgrove {

enum class AreaChange { Added, Removed };

/// Has the owners of the areas repainted and laid out around each exchange.
class CTextAreasUndo : public CExchangeUndo {
protected:
    explicit CTextAreasUndo(const CTextAreaRef& owner) : m_owner(owner) {}

    /// The owner's areas as they are now.
    [[nodiscard]] const CTextAreas* GetCurrentAreas() const { return m_owner.MakeRef().GetTextAreas(); }

private:
    void Exchange() final;
    virtual void ExchangeIn(const CTextAreaRef& owner, CTextAreas& areas) = 0;

    HeldTextOwner m_owner;
};

class CTextAreasInsetsUndo final : public CTextAreasUndo {
public:
    explicit CTextAreasInsetsUndo(const CTextAreaRef& owner);

    [[nodiscard]] bool ChangedNothing() const override;

private:
    void ExchangeIn(const CTextAreaRef& owner, CTextAreas& areas) override;

    TextInsets m_saved;
};

/// The size, margin and background of one area.
class CTextAreaFrameUndo final : public CTextAreasUndo {
public:
    CTextAreaFrameUndo(const CTextAreaRef& owner, int index);

    [[nodiscard]] bool ChangedNothing() const override;

private:
    void ExchangeIn(const CTextAreaRef& owner, CTextAreas& areas) override;

    int m_index;
    std::optional<CTextArea> m_saved;
};

/// An area that is about to be added or removed. It comes back at its index, where its texts do.
class CTextAreaPresenceUndo final : public CTextAreasUndo {
public:
    CTextAreaPresenceUndo(const CTextAreaRef& owner, int index, AreaChange change);

private:
    void ExchangeIn(const CTextAreaRef& owner, CTextAreas& areas) override;

    int m_index;
    std::optional<CTextArea> m_absent;
};

/// The text that one shape has in such an area.
class CTextAreaTextUndo final : public CTextAreasUndo {
public:
    CTextAreaTextUndo(CShape& shape, int index, AreaChange change);
    ~CTextAreaTextUndo() override;

private:
    void ExchangeIn(const CTextAreaRef& owner, CTextAreas& areas) override;

    int m_index;
    bool m_present;
    std::unique_ptr<CRichText> m_saved;
};

/// Whether a shape has areas of its own or uses those of its class.
class CTextAreaSourceUndo final : public CTextAreasUndo {
public:
    explicit CTextAreaSourceUndo(CShape& shape);

private:
    void ExchangeIn(const CTextAreaRef& owner, CTextAreas& areas) override;

    std::optional<CTextAreas> m_own;
};

}  // namespace ledgrove
