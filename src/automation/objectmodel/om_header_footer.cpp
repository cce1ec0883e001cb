// The header and footer wrapper.
#include "automation/objectmodel/om_header_footer.h"

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_page_setup.h"
#include "automation/objectmodel/om_paragraph.h"
#include "automation/objectmodel/om_text_range.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/page/header_footer.h"
#include "core/model/page/page_layout.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/model/rich_text.h"
#include "resources/object_model_ids.h"
#include "resources/objects_ids.h"

namespace ledgrove {
// The frame addresses the same left, centre or right text as this wrapper, by passing on its area
// number. A failure code is turned into an exception, as in the other getters here.
ComPtr<IOmTextFrame> COmHeaderFooter::GetTextFrame() const {
    ComPtr<IOmTextFrame> frame;
    ThrowIfFailed(GetOmTextFrame(MakeRef(), GetAddress().area, false, kOmModelVersion, frame.Put()));
    return frame;
}

ComPtr<IOmParagraphs> COmHeaderFooter::GetParagraphs() const {
    ComPtr<IOmParagraphs> paragraphs;
    ThrowIfFailed(GetOmParagraphs(MakeRef(), GetAddress().area, false, kOmModelVersion, paragraphs.Put()));
    return paragraphs;
}

ComPtr<IOmTextRange> COmHeaderFooter::TextRange(std::int32_t start, std::int32_t end) const {
    return RangeOfText(start, end);
}

std::string COmHeaderFooter::GetText() const {
    return ReadText(false);
}

std::string COmHeaderFooter::GetTextLF() const {
    return ReadText(true);
}

// SetTextLF ends here too, so the two setters treat line ends alike, while the two getters differ
// in the flag they give ReadText.
void COmHeaderFooter::SetText(const std::string& text) {
    ReplaceText(text);
}

ComPtr<IOmApplication> COmHeaderFooter::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmPageSetup> COmHeaderFooter::GetParent() const {
    // The linked object is the layout's header and footer, not the layout, because
    // GetOmHeaderFooter links it so. The cast is unchecked and holds only while the two agree.
    auto& texts = *static_cast<CPageHeaderFooter*>(GetOwnerObject());
    ComPtr<IOmPageSetup> setup;
    ThrowIfFailed(GetOmPageSetup(&texts.GetLayout(), kOmModelVersion, setup.Put()));
    return setup;
}

HRESULT GetOmHeaderFooter(CPageLayout& layout, PageBand band, int slot, int version, IOmHeaderFooter** result) {
    // A component's layout has no chart, but its texts still belong to the document.
    const CTextAreaRef owner{CTextAreaRef::BandTexts{&layout.GetHeaderFooter(), band}, &layout.GetDocument()};
    // The slot becomes the area of the text address without a range check here: the right text of
    // the footer is the footer's band with area 2. Callers must keep it within 0 to 2.
    return MakeOmText<COmHeaderFooter>(owner, {.area = slot}, version, result);
}

}  // namespace ledgrove
