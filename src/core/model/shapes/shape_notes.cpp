// Setting a note from plain text, and the heading under which it is shown.
#include "core/model/shapes/shape_notes.h"

#include "core/document/doc_defaults.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/model/styles/font_style.h"
#include "core/text/model/rich_text.h"
#include "platform/base/paths/paths.h"
#include "platform/base/text/resource_strings.h"
#include "resources/objects_ids.h"
#include "resources/print_ids.h"

namespace ledgrove {
// Sets, replaces and removes a shape's note as plain text, and builds the heading for it.
// SetShapeNoteText calls CreateEmptyNote only if the shape has no note; an existing one keeps its
// object and takes the new text.
std::unique_ptr<CRichText> CreateEmptyNote(const CChart& chart) {
    constexpr Size kFirstSize{100, 100};
    constexpr TextFlags kFlags{TextFlag::Left, TextFlag::Top, TextFlag::MayScroll, TextFlag::ObjectText};
    const CFontStyle& style = chart.GetDefaultFontStyle(DefaultFont::Shape);
    return CRichText::Create(kFlags, chart.GetFontTable(), kFirstSize, style.GetTextFormat(), style.color);
}

void SetShapeNoteText(CChart& chart, CDiagramObject& object, std::string_view text) {
    CShape* shape = object.AsShape();
    if (!shape)
        return;
    const bool hadNote = shape->GetNote() != nullptr;
    if (text.empty()) {
        shape->SetNote(nullptr);
    } else {
        if (!hadNote)
            shape->SetNote(CreateEmptyNote(chart));
        shape->GetNote()->SetText(text);
    }
    // True just when a note has appeared or gone. New text in an existing note, or an empty text
    // where there was none, causes no redraw.
    if (hadNote == text.empty())
        shape->Redraw();
}

std::string FormatNoteHeading(const CChart* chart, const CShape* shape) {
    std::string heading = LoadResString(IDS_NOTE);
    // Without a shape the heading ends here, so the chart is not named either, even if one is
    // given.
    if (!shape)
        return heading;
    heading += ": " + LoadResString(IDS_KIND_SHAPE) + " " + shape->FormatNumber();
    return chart ? heading + ", " + CopyFileNamePart(chart->GetName(), MAX_PATH) : heading;
}

}  // namespace ledgrove
