// Heads, escaping, tables of contents and notes.
#include "filters/web/markup.h"

#include "core/app/system_text.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/web_ids.h"

namespace ledgrove {
namespace {

// Builds the shared pieces of the exported pages by appending HTML to a string. Both escaping
// functions start from this one, which must replace the ampersand first; otherwise the "&lt;" made
// from "<" would turn into "&amp;lt;". The table of a group takes its number of columns from the
// measured width of its labels and leaves each entry to WriteContentsEntry, which chooses between
// a link and bold text.
std::string EscapeMarkup(std::string_view text) {
    return ReplaceChar(ReplaceChar(ReplaceChar(text, '&', "&amp;"), '<', "&lt;"), '>', "&gt;");
}

int CountColumns(std::span<const WebLink> items) {
    constexpr int kTableWidthInPixels = 600;
    constexpr int kMaxColumns = 6;
    // A widest label of 150 pixels gives 4 columns, one of 90 is held to 6, and one of 700 still
    // gets 1. The inner limit avoids a division by zero when the labels are empty.
    return std::clamp(kTableWidthInPixels / std::max(MeasureWidestItemName(items), 1), 1, kMaxColumns);
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
    // A pair of carriage return and line feed is joined before single returns are converted, or it
    // would give two breaks. Escaping comes before the breaks are put in, so their own brackets
    // survive.
    const std::string lines = ReplaceChar(ReplaceAll(EscapeMarkup(text), "\r\n", "\n"), '\r', "\n");
    return ReplaceChar(lines, '\n', "<br>\r\n");
}

std::string EscapeAttribute(std::string_view text) {
    return ReplaceChar(EscapeMarkup(text), '"', "&quot;");
}

void WriteHtmlHead(std::string& page, std::string_view title) {
    page += "<HTML><HEAD>\r\n";
    if (!title.empty())
        page += "<TITLE>" + EscapeHtml(title) + "</TITLE>\r\n";
    page +=
        "<META NAME=\"GENERATOR\" CONTENT=\"Varnholt Orvane Capstan HTML Generator\">\r\n"
        "</HEAD>\r\n"
        "<BODY BGCOLOR=#FFFFFF TEXT=#000000 LINK=#0000FF ALINK=#FF00FF VLINK=#0000FF>\r\n\r\n";
}

void WriteHtmlEnd(std::string& page) {
    page += "</BODY>\r\n</HTML>";
}

void WriteAnchor(std::string& page, const WebLink& link) {
    page += FormatText("<A HREF=\"%s\">%s</A>", {EscapeAttribute(link.target), EscapeHtml(link.label)});
}

void WriteHeading(std::string& page, std::string_view text) {
    page += "<H3>" + EscapeHtml(text) + "</H3>\r\n";
}

int MeasureWidestItemName(std::span<const WebLink> items) {
    constexpr int kPoints = 12;
    const WindowDC screen;
    // A negative height asks for the size of the characters without internal leading: 12 points
    // are 16 pixels at 96 to the inch.
    LOGFONTA description{.lfHeight = -::MulDiv(kPoints, CDrawInfo::ScreenLogPixelsY(), CDrawInfo::kPointsPerInch),
                         .lfCharSet = DEFAULT_CHARSET};
    // The copy adds no terminator, so the last character is left at the zero it was initialised
    // with.
    GetFontFaceForFamily(FF_ROMAN).copy(description.lfFaceName, LF_FACESIZE - 1);
    const GdiFont font{description};
    const ScopedSelect selected{screen, font};

    int widest = 0;
    for (const WebLink& item : items)
        widest = std::max(widest, GetTextWidth(screen, item.label));
    return widest;
}

void WriteGroupTable(std::string& page, std::string_view groupName, std::span<const WebLink> items,
                     std::optional<std::size_t> current) {
    // A page that is itself the only item would get a table without links, so with a current page
    // two items are needed.
    if (items.size() < (current ? 2 : 1))
        return;
    const std::size_t columns = CountColumns(items);
    // The heading takes one cell, and the sum is rounded up to full rows. With 4 columns, 7 items
    // fill 8 cells, while 8 items need 12, of which 3 stay blank.
    const std::size_t cells = (items.size() + columns) / columns * columns;
    const std::size_t width = 100 / columns;

    page += "<TABLE CELLPADDING=5 BGCOLOR=#FFFFFF WIDTH=100%>";
    for (std::size_t cell = 0; cell < cells; ++cell) {
        if (cell % columns == 0)
            page += "<TR>";
        if (cell == 0) {
            page += FormatText("<TH WIDTH=%d%% BGCOLOR=#0000A0><FONT COLOR=#FFFFFF>%s:</FONT>",
                               {width, EscapeHtml(groupName)});
        } else if (const std::size_t index = cell - 1; index < items.size()) {
            page += FormatText("<TD WIDTH=%d%% BGCOLOR=#D0D0D0 ALIGN=CENTER>", {width});
            // Without a current page the optional is empty and equals no index, so all entries
            // become links.
            WriteContentsEntry(page, items[index], index == current);
            page += "\r\n";
        } else {
            page += FormatText("<TD WIDTH=%d%%>", {width});
        }
        if ((cell + 1) % columns == 0)
            page += "</TR>";
    }
    page += "</TABLE>\r\n\r\n";
}

void WriteContentsEntry(std::string& page, const WebLink& link, bool isCurrent) {
    if (isCurrent) {
        page += "<B>" + EscapeHtml(link.label) + "</B>";
    } else {
        WriteAnchor(page, link);
    }
}

void WriteNotesSection(std::string& page, std::span<const std::string> notes) {
    // Room below the last note lets a browser scroll any note to the top of its window.
    constexpr int kTrailingBreaks = 60;
    if (notes.empty())
        return;
    WriteHeading(page, LoadResString(IDS_WEB_NOTES_HEADING));
    // Numbering starts at 1 to match the #NOTE targets that CollectShapeLinks makes from the count
    // of notes.
    for (std::size_t i = 0; i < notes.size(); ++i)
        page += FormatText("%s\r\n<A NAME=\"NOTE%d\">%s</A>\r\n", {i > 0 ? "<HR>" : "", i + 1, EscapeHtml(notes[i])});
    for (int i = 0; i < kTrailingBreaks; ++i)
        page += "<BR>";
    page += "\r\n";
}

}  // namespace ledgrove
