// Notes one below the other, each under its heading, and continued on the next page where they do not fit.
#include "filters/print/note_printer.h"

#include <algorithm>

#include "core/document/doc_defaults.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/shapes/shape.h"
#include "core/model/shapes/shape_notes.h"
#include "core/model/styles/font_style.h"
#include "core/text/model/rich_text.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/attributes/color.h"
#include "resources/print_ids.h"

namespace ledgrove {

NotePrinter::NotePrinter(CChart& chart, Size page) : m_chart(chart), m_page(page) {
    for (const CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        if (object.GetNote() && object.AsShape())
            m_shapes.push_back(object.AsShape());
    }
    // The sort is stable, so shapes with equal numbers keep the order of the walk.
    std::ranges::stable_sort(m_shapes, {}, &CShape::GetNumberValue);
}

// A shape without a note leaves the list empty, and HasMore is false from the start.
NotePrinter::NotePrinter(CChart& chart, Size page, const CShape& shape) : m_chart(chart), m_page(page) {
    if (shape.GetNote())
        m_shapes.push_back(&shape);
}

std::unique_ptr<CRichText> NotePrinter::MakeHeading() const {
    const CFontDesc font = m_chart.GetDefaultFontStyle(DefaultFont::Shape).GetTextFormat();
    auto heading = CRichText::Create({TextFlag::Left, TextFlag::Top}, m_chart.GetFontTable(), m_page, font, kBlack);
    // Depends on m_nextLine, so the heading must be made before PrintLines moves it on.
    heading->SetText(FormatNoteHeading(&m_chart, m_shapes[m_nextNote]) +
                     (m_nextLine > 0 ? LoadResString(IDS_NOTE_CONTINUED) : ""));
    return heading;
}

int NotePrinter::PrintLines(CDrawInfo& info, int y) {
    // Works on a copy, because the layout is changed to fit the page and the shape's own note must
    // keep its own.
    const std::unique_ptr<CRichText> note = m_shapes[m_nextNote]->GetNote()->Clone();
    note->SetLayout(WithAlignment(note->GetFlags(), VerticalAlignment::Top).Clear(kGrowFlags), m_page.cx, m_page.cy);
    const CRTLineTable& lines = note->GetLines();
    // An empty last line is not printed unless it is the only one: five lines with an empty fifth
    // count as four.
    const int count = lines.GetCount() - (lines.GetCount() > 1 && lines.lines.back().range.IsEmpty() ? 1 : 0);

    const int first = m_nextLine;
    // Shifts the whole text so that the next line lands on y. If that line starts at 2000 and y is
    // 300, top is -1700.
    const int top = y - lines[first].top;
    // The first line is taken without testing whether it fits. Each call thus makes progress, even
    // with a line taller than the page.
    int last = first;
    while (last + 1 < count && top + lines[last + 1].Bottom() <= m_page.cy)
        ++last;
    note->DrawLines(info, {0, top}, first, last);

    // Returning to 0 marks the note as finished, and only then does the next one become current.
    m_nextLine = last + 1 < count ? last + 1 : 0;
    if (m_nextLine == 0)
        ++m_nextNote;
    return top + lines[last].Bottom();
}

void NotePrinter::PrintNotePage(CDrawInfo& info) {
    for (int y = 0; HasMore();) {
        const std::unique_ptr<CRichText> heading = MakeHeading();
        const int headingHeight = heading->GetTextHeight();
        // Below earlier notes, a heading is begun only if more than an inch remains under it. At
        // the top of a page it is always drawn, or printing would never advance.
        if (y > 0 && y + headingHeight + kUnitsPerInch >= m_page.cy)
            return;
        heading->DrawUnrotated(info, Rect::FromSize({0, y}, m_page), kWhite, {});
        // Leaves a gap of one heading line before the next note.
        y = PrintLines(info, y + headingHeight) + heading->GetMaxLineHeight();
        if (m_nextLine > 0)
            return;
    }
}

}  // namespace ledgrove
