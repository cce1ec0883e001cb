// One of the three texts of a page layout's header or footer through the dual model.
#pragma once

#include <cstdint>
#include <string>

#include "automation/objectmodel/om_text.h"

namespace ledgrove {

class CPageLayout;
enum class PageBand;

/// `COmHeaderFooter`: the left (0), centre (1) or right (2) text of the header or the footer, linked to the layout's
/// header and footer through its chart's wrapper cache. New on every request. A change is one undo step of the
/// document that repaints its charts; no object event is fired.
class COmHeaderFooter final : public OmClass<COmHeaderFooter, IOmHeaderFooterGlue<COmHeaderFooter>, COmTextLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmHeaderFooter); }

    ComPtr<IOmTextFrame> GetTextFrame() const;
    ComPtr<IOmParagraphs> GetParagraphs() const;
    /// 1-based positions, the end included; an end of 0 is the end. An empty text gives an empty range whatever the
    /// positions; IDE_OM_BAD_TEXT_RANGE outside a text that is not empty.
    ComPtr<IOmTextRange> TextRange(std::int32_t start, std::int32_t end) const;
    std::string GetText() const;
    std::string GetTextLF() const;
    void SetText(const std::string& text);
    void SetTextLF(const std::string& text) { SetText(text); }
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmPageSetup> GetParent() const;
};

/// A new wrapper of a text of the layout's header or footer; E_FAIL for a layout on no chart or a model version
/// other than 8.
HRESULT GetOmHeaderFooter(CPageLayout& layout, PageBand band, int slot, int version, IOmHeaderFooter** result);

}  // namespace ledgrove
