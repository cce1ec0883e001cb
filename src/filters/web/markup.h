// The pieces of HTML that all exported pages share. Every text given to them is escaped.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ledgrove {

struct WebLink {
    std::string target;
    std::string label;
};

/// For the content of an element: line ends become breaks.
std::string EscapeHtml(std::string_view text);
/// For a value between double quotes.
std::string EscapeAttribute(std::string_view text);

// Each appends to a page.

void WriteHtmlHead(std::string& page, std::string_view title);
void WriteHtmlEnd(std::string& page);
void WriteAnchor(std::string& page, const WebLink& link);
/// A link, or in bold the label of the page that it stands on.
void WriteContentsEntry(std::string& page, const WebLink& link, bool isCurrent);
void WriteHeading(std::string& page, std::string_view text);
/// The pages of one group. The `current` one is shown in bold and is no link.
void WriteGroupTable(std::string& page, std::string_view groupName, std::span<const WebLink> items,
                     std::optional<std::size_t> current);
/// The anchors are NOTE1, NOTE2 and so on.
void WriteNotesSection(std::string& page, std::span<const std::string> notes);

/// In screen pixels, in a browser's usual font.
int MeasureWidestItemName(std::span<const WebLink> items);

}  // namespace ledgrove
