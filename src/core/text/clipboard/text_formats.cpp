// The clipboard formats of text.
#include "core/text/clipboard/text_formats.h"

#include "core/text/clipboard/native_text.h"
#include "platform/base/com/data_source.h"

namespace ledgrove {
namespace {

// Names the clipboard formats in which text is exchanged and turns a text into the bytes of each.
// The lists set the order for copying and pasting, and the other checks go through them, so a new
// format needs both a place in the list and a branch in the rendering. Registered formats get
// their number on first use and keep it while the program runs.
Bytes WithTerminator(std::string_view text) {
    ByteWriter writer;
    writer.WriteTerminatedString(text);
    return writer.TakeBytes();
}

}  // namespace

CLIPFORMAT GetNativeTextFormat() {
    // Programs that register the same name get the same number, so a changed name would no longer
    // match what another running copy has put on the clipboard.
    static const CLIPFORMAT format = RegisterClipFormat("Ledgrove 8 Text");
    return format;
}

CLIPFORMAT GetNativeCharsFormat() {
    static const CLIPFORMAT format = RegisterClipFormat("Ledgrove 8 Characters");
    return format;
}

CLIPFORMAT GetRTFClipboardFormat() {
    static const CLIPFORMAT format = RegisterClipFormat("Rich Text Format");
    return format;
}

std::array<CLIPFORMAT, 5> GetTextFormats() {
    // Richest first: the second loses the paragraph settings against the first, and the last two
    // lose all formatting. ChooseFormat takes the first one that is present.
    return {GetNativeTextFormat(), GetNativeCharsFormat(), GetRTFClipboardFormat(), CF_TEXT, CF_OEMTEXT};
}

std::array<CLIPFORMAT, 4> GetObjectTextFormats() {
    return {GetNativeTextFormat(), GetRTFClipboardFormat(), CF_TEXT, CF_OEMTEXT};
}

bool IsTextFormat(CLIPFORMAT format) {
    return std::ranges::count(GetTextFormats(), format) > 0;
}

bool IsTextPasteAvailable(IDataObject& data) {
    // Only the presence of a format is tested, so Paste can still fail when the data turns out to
    // be damaged.
    return std::ranges::any_of(GetTextFormats(), [&](CLIPFORMAT format) { return HasGlobalData(data, format); });
}

std::optional<std::string> GetRTFData(IDataObject& data) {
    const std::optional<Bytes> block = GetGlobalData(data, GetRTFClipboardFormat());
    if (!block)
        return std::nullopt;
    std::string rtf(block->begin(), block->end());
    // The memory block can be larger than its contents, so what follows the first null is cut off.
    // Without a null the whole block counts.
    if (const std::size_t end = rtf.find('\0'); end != std::string::npos)
        rtf.resize(end);
    return rtf;
}

Bytes RenderTextFormat(const CRichText& text, CLIPFORMAT format) {
    if (format == GetNativeTextFormat() || format == GetNativeCharsFormat()) {
        return WriteNativeText(text, text.GetCopiedRange(), NativeParagraphs{format == GetNativeTextFormat()});
    }
    if (format == GetRTFClipboardFormat()) {
        // The terminator lets a reader find the end in a block that may be larger than the text.
        return WithTerminator(text.WriteRTF());
    }
    if (format != CF_TEXT && format != CF_OEMTEXT) {
        return {};
    }
    std::string plain = text.GetChars().GetText(text.GetCopiedRange(), PlainTextOption::ParagraphsAsSpaces);
    if (format == CF_OEMTEXT) {
        // The conversion works in place, as each character stays one byte, and comes before the
        // terminator is added.
        CharToOemBuffA(plain.data(), plain.data(), static_cast<DWORD>(plain.size()));
    }
    return WithTerminator(plain);
}

}  // namespace ledgrove
