// The engine's own clipboard data: a font table, then blocks of characters, formats and paragraphs.
#pragma once

#include "core/text/records/portable_text.h"
#include "platform/base/io/bytes.h"

namespace ledgrove {

enum class NativeParagraphs : bool { Without, With };

Bytes WriteNativeText(const CRichText& text, TextRange range, NativeParagraphs paragraphs);

/// Throws the archive exception for damaged data.
PortableText ReadNativeText(ByteSpan data, NativeParagraphs paragraphs);

}  // namespace ledgrove
