// Rich Text Format: the characters of a text with their faces, sizes, colours and styles, and its paragraphs' settings.
#pragma once

#include "core/text/fonts/font_desc.h"
#include "core/text/model/paragraph_array.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledgrove {

class CRichText;

std::string RTFWriteDocument(const CRichText& text, TextRange range);

/// What the data leaves open is empty, and is taken from the text that receives it.
struct RtfFormat {
    std::string face;
    int points = 0;
    COLORREF color = 0;
    FontEffects effects;

    bool operator==(const RtfFormat&) const = default;
};

struct RtfRun {
    std::optional<RtfFormat> format;  ///< None for what stands before the first group and format word.
    std::string bytes;
};

/// Only what our own writer says of a paragraph is read. The layout of other programs, made for pages, is not.
struct RtfParagraph {
    int index = 0;
    CRTParagraph settings;  ///< Without a range and a bullet format.
    RtfFormat bulletFormat;
};

struct RtfContent {
    std::vector<RtfRun> runs;
    std::vector<RtfParagraph> paragraphs;  ///< Those that are not plain.
    bool skippedObject = false;            ///< The data also holds a picture or an embedded object.
};

/// Reads over unknown words and unbalanced braces. Nothing for no data, and for data that ends inside a binary block.
std::optional<RtfContent> RTFReadDocument(std::string_view rtf);

}  // namespace ledgrove
