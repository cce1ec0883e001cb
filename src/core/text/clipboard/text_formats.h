// The clipboard formats of text, and a text's characters as the bytes of each.
#pragma once

#include "platform/base/io/bytes.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace ledgrove {

class CRichText;

/// Characters, formats and paragraphs.
CLIPFORMAT GetNativeTextFormat();
/// The same without the paragraphs.
CLIPFORMAT GetNativeCharsFormat();
CLIPFORMAT GetRTFClipboardFormat();

/// In the order in which a copy offers them and a paste prefers them.
std::array<CLIPFORMAT, 5> GetTextFormats();
/// Those in which a copied object offers its text.
std::array<CLIPFORMAT, 4> GetObjectTextFormats();
bool IsTextFormat(CLIPFORMAT format);
bool IsTextPasteAvailable(IDataObject& data);
/// The Rich Text Format that the data offers, up to its terminator; none when it offers none.
std::optional<std::string> GetRTFData(IDataObject& data);

/// The selection, or without one the whole text. Empty for a format that is not one of text.
Bytes RenderTextFormat(const CRichText& text, CLIPFORMAT format);

}  // namespace ledgrove
