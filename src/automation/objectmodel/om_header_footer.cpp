// The header and footer wrapper.
#include "automation/objectmodel/om_header_footer.h"

#include <algorithm>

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
namespace {

constexpr PlainTextOptions kBandWithSpaces =
    PlainTextOptions{PlainTextOption::ParagraphsAsSpaces} | PlainTextOption::KeepTabs;
constexpr PlainTextOptions kBandWithLineBreaks =
    PlainTextOptions{PlainTextOption::ParagraphsAsLineBreaks} | PlainTextOption::KeepTabs;

}  // namespace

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
    const CTextAreaRef ref = MakeRef();
    const int count = COmTextLinkBase::GetText(ref).GetCharCount();
    // An empty text answers an empty range, whatever was asked.
    const std::optional<TextBounds> bounds = count > 0 ? TextRangeBounds(count, start, end) : TextBounds{};
    if (!bounds)
        ThrowOmError(IDE_OM_BAD_TEXT_RANGE);
    ComPtr<IOmTextRange> range;
    ThrowIfFailed(
        GetOmTextRange(ref, GetAddress().area, bounds->first, bounds->last, false, kOmModelVersion, range.Put()));
    return range;
}

std::string COmHeaderFooter::GetText() const {
    const CTextAreaRef ref = MakeRef();
    return COmTextLinkBase::GetText(ref).GetText(kBandWithSpaces);
}

std::string COmHeaderFooter::GetTextLF() const {
    const CTextAreaRef ref = MakeRef();
    return COmTextLinkBase::GetText(ref).GetText(kBandWithLineBreaks);
}

void COmHeaderFooter::SetText(const std::string& text) {
    CTextAreaRef ref = MakeRef();
    CRichText& target = COmTextLinkBase::GetText(ref);
    if (!BeginChange(ref, IDS_UNDO_TEXT))
        return;
    target.SetText(text);
    EndChange(ref, &target);
}

ComPtr<IOmApplication> COmHeaderFooter::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmPageSetup> COmHeaderFooter::GetParent() const {
    auto& texts = *static_cast<CPageHeaderFooter*>(GetOwnerObject());
    ComPtr<IOmPageSetup> setup;
    ThrowIfFailed(GetOmPageSetup(&texts.GetLayout(), kOmModelVersion, setup.Put()));
    return setup;
}

HRESULT GetOmHeaderFooter(CPageLayout& layout, PageBand band, int slot, int version, IOmHeaderFooter** result) {
    const CChart* chart = layout.GetChart();
    const CTextAreaRef owner{CTextAreaRef::BandTexts{&layout.GetHeaderFooter(), band},
                             chart ? &chart->GetDocument() : nullptr};
    return MakeOmText<COmHeaderFooter>(owner, {.area = slot}, version, result);
}

}  // namespace ledgrove
