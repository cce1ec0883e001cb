// The added text areas of a shape or a shape class through the dual model, and one such area.
#pragma once

#include <cstdint>
#include <string>

#include "automation/objectmodel/om_text.h"

namespace ledgrove {

class CTextArea;

/// `COmTextAreas`: the areas after the main one, numbered from 1 as their owner's list numbers them. One wrapper an
/// owner, in the owner's wrapper cache. Adding and removing are layout steps of the person's Define Shape dialog.
class COmTextAreas final : public OmClass<COmTextAreas, IOmTextAreasGlue<COmTextAreas>, COmTextLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmTextAreas); }

    std::int32_t GetCount() const;
    /// IDE_OM_ITEM_NOT_FOUND for an index that is no number from 1 to the count.
    ComPtr<IOmTextArea> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmObject> GetParent() const;
    /// A strip of the size on the side (0 left, 1 top, 2 right, 3 bottom), in logical units; one undo step.
    /// IDE_OM_NO_SUCH_TEXT_AREA for another side, or while a change of the owner's areas is open.
    ComPtr<IOmTextArea> Add(std::int32_t side, std::int16_t size);
    /// The areas after it move down; IDE_OM_ITEM_NOT_FOUND outside 1 to the count.
    void DoRemove(std::int16_t index);
};

/// `COmTextArea`: bound to an index, not to an area, so that after a removal it addresses whatever area has its
/// index now. New on every request; IDE_OM_TEXT_AREA_GONE when no area has the index.
class COmTextArea final : public OmClass<COmTextArea, IOmTextAreaGlue<COmTextArea>, COmTextLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmTextArea); }

    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmObject> GetParent() const;
    std::int16_t GetSize() const;
    /// A size below the area's minimum gives the minimum; IDE_OM_NEGATIVE_NUMBER below 0.
    void SetSize(std::int16_t size);
    /// -1 main area, 0 left, 1 top, 2 right, 3 bottom.
    std::int32_t GetPosition() const;
    ComPtr<IOmTextFrame> GetTextFrame() const;
    std::int16_t GetMargin() const;
    /// IDE_OM_NEGATIVE_NUMBER below 0.
    void SetMargin(std::int16_t margin);
    /// 1-based positions, the end included; an end of 0 is the end. E_FAIL outside the text.
    ComPtr<IOmTextRange> TextRange(std::int32_t start, std::int32_t end) const;
    std::string GetText() const;
    std::string GetTextLF() const;
    /// One undo step; no object event is fired.
    void SetText(const std::string& text);
    void SetTextLF(const std::string& text) { SetText(text); }
    ComPtr<IOmParagraphs> GetParagraphs() const;
    /// 0 logical units; 1 thousandths of the owner's width (sides 0 and 2) or height.
    std::int32_t GetSizeMode() const;
    /// IDE_OM_BAD_VALUE below 0; the stored size is not converted.
    void SetSizeMode(std::int32_t mode);

private:
    const CTextArea& FindArea(const CTextAreaRef& ref) const;
    /// The layout change around `change`, one undo step.
    template <class Change>
    void ChangeLayout(Change&& change);
};

/// The owner's collection, one wrapper an owner; E_FAIL for another owner or model version.
HRESULT GetOmTextAreas(const CTextAreaRef& owner, int version, IOmTextAreas** result);
/// A new wrapper of the owner's area at the index.
HRESULT GetOmTextArea(const CTextAreaRef& owner, int index, int version, IOmTextArea** result);

}  // namespace ledgrove
