// The text area's fill and border sheet over a square sample.
#include "ui/dialogs/define/text_area_format_sheet.h"

#include "core/text/areas/text_areas.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/define_shape_ids.h"
#include "ui/dialogs/format/fill_page.h"
#include "ui/dialogs/format/format_preview.h"
#include "ui/dialogs/format/line_page.h"

namespace ledgrove {

// Runs a modal Fill and Line sheet on a private copy of one text area's attributes. Both pages and
// the sample square work on that copy, and Apply writes it to the area looked up by index at that
// moment, or does nothing if the lookup gives null.
CTextAreaPropSheet::CTextAreaPropSheet(std::string caption, CTextAreas& areas, int index, CWnd* parent, UINT startPage)
    : CGrovPropertySheet(std::move(caption), parent, startPage), m_areas(areas), m_index(index) {}

void CTextAreaPropSheet::Apply() {
    if (CTextArea* area = m_areas.GetAt(m_index))
        area->SetAttributes(m_attributes);
}

INT_PTR DoTextAreaFormatSheet(CTextAreas& areas, int index, CWnd* parent, UINT startPage) {
    CTextAreaPropSheet sheet{LoadResString(IDS_TEXT_AREA_FORMAT), areas, index, parent, startPage};
    // The copy is filled before the sample and the pages are built on it, so they start from the
    // area's present look.
    if (const CTextArea* area = areas.GetAt(index))
        sheet.GetAttributes() = area->GetAttributes();
    const Ref<CSymbol> square = CreateRectangle({0, 0, 100, 100});
    CPreviewSample sample{square.Get(), {100, 100}};
    sample.SetAttributes(sheet.GetAttributes());
    CFillPage fill{&sheet.GetAttributes(), &sample, &sheet};
    CLinePage line{&sheet.GetAttributes(), &sample, &sheet, false};
    sheet.AddPage(fill);
    sheet.AddPage(line);
    return sheet.DoModal();
}

}  // namespace ledgrove
