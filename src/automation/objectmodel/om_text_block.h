// A free text block through the dual model: its text, ranges and paragraphs, its frame's and leader line's formats,
// attaching it to a host and converting it into a shape.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CTextBlock;
enum class FormatKind : std::int32_t;
enum class FormatPart;

/// `COmTextBlock`, linked to its text block with the block's wrapper cache: one wrapper a block. Every change is one
/// undo step of the block's chart.
class COmTextBlock final : public OmClass<COmTextBlock, IOmTextBlockGlue<COmTextBlock>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmTextBlock); }

    ComPtr<IOmTextFrame> GetTextFrame() const;
    ComPtr<IOmParagraphs> GetParagraphs() const;
    /// Paragraph ends as spaces, or as a carriage return and line feed; tabs stay.
    std::string GetText() const;
    std::string GetTextLF() const;
    /// Replaces the whole text as the person's edit does: OnTextEdit may refuse it, OnTextChange follows.
    void SetText(const std::string& text);
    void SetTextLF(const std::string& text) { SetText(text); }
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDiagram> GetParent() const;
    /// 1-based positions, the end included; an end of 0 is the end of the text. E_FAIL outside the text, and always
    /// for an empty one.
    ComPtr<IOmTextRange> TextRange(std::int32_t start, std::int32_t end) const;
    /// The frame's symbol, through a new graphic wrapper on every call.
    ComPtr<IOmGraphic> GetGraphic() const;
    /// The frame becomes a copy of the graphic's symbol, as one undo step; anything but a graphic changes nothing.
    void SetGraphic(IUnknown* graphic);
    /// Frees the block from the host that it labels; nothing for a free block.
    void DoUnattachFromLine();
    /// Makes the block the label of an object of its chart; nothing for anything else, or for a host that hangs on
    /// the block.
    void DoAttachTo(IDispatch* object);
    ComPtr<IOmFillFormat> GetFill() const;
    /// The put methods take another format's attributes of the property; IDE_OM_FORMAT_FAILED for no format.
    void SetFill(IUnknown* format);
    ComPtr<IOmLineFormat> GetLine() const;
    void SetLine(IUnknown* format);
    ComPtr<IOmShadowFormat> GetShadow() const;
    void SetShadow(IUnknown* format);
    ComPtr<IOmThreeDFormat> GetThreeD() const;
    void SetThreeD(IUnknown* format);
    ComPtr<IOmLineFormat> GetLeaderLine() const;
    void SetLeaderLine(IUnknown* format);
    /// The arrowheads at the leader line's ends; a put takes only the arrowhead of its own end.
    ComPtr<IOmArrowheadFormat> GetSourceArrowhead() const;
    void SetSourceArrowhead(IUnknown* format);
    ComPtr<IOmArrowheadFormat> GetDestArrowhead() const;
    void SetDestArrowhead(IUnknown* format);
    /// A shape in the block's place, made from its frame and carrying its text; IDE_OM_MAKE_SHAPE_FAILED when none
    /// was made. The block leaves its chart.
    ComPtr<IOmShape> ConvertToShape();
    ComPtr<IOmObject> GetObject() const;
    STDMETHODIMP Reserved(LONG) override { return E_NOTIMPL; }

    std::optional<NativeObject> DescribeNative() const override;

private:
    CTextBlock& Native() const { return *static_cast<CTextBlock*>(GetOwnerObject()); }
    void CopyFormat(IUnknown* format, FormatKind kind, FormatPart part);
    ComPtr<IOmArrowheadFormat> GetArrowhead(bool sourceEnd) const;
    void SetArrowhead(IUnknown* format, bool sourceEnd);
};

/// The block's wrapper: the one in its cache, or a new one; E_FAIL for a model version other than 8.
HRESULT GetOmTextBlock(CTextBlock* block, int version, IOmTextBlock** result);

}  // namespace ledgrove
