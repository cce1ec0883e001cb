// Cutting, copying and pasting in a rich text.
#include "core/text/clipboard/native_text.h"
#include "core/text/clipboard/text_formats.h"
#include "platform/base/com/data_source.h"
#include "platform/base/exceptions.h"

namespace ledgrove {
namespace {

/// Of the control characters only the paragraph end stays.
std::string FilterPlainText(ByteSpan data, CLIPFORMAT format) {
    // The block may go on after the terminator, so the text ends at the first null. Without one,
    // find gives npos and the whole block is taken.
    std::string plain{AsText(data).substr(0, AsText(data).find('\0'))};
    // The byte is taken as unsigned, because a signed one from 128 up would be negative, count as
    // less than a space, and accented letters would be lost.
    std::erase_if(plain, [](unsigned char byte) { return byte < ' ' && byte != kParagraphEnd; });
    if (format == CF_OEMTEXT) {
        OemToCharBuffA(plain.data(), plain.data(), static_cast<DWORD>(plain.size()));
    }
    return plain;
}

/// The data as a text of its own, so that nothing has changed when it turns out to be damaged. What brings no format
/// along gets that of the characters it replaces.
PortableText Decode(ByteSpan data, CLIPFORMAT format, const CRichText& target) {
    if (format == GetNativeTextFormat() || format == GetNativeCharsFormat()) {
        try {
            // Both native formats share one reader; the comparison is true only for the one with
            // paragraphs.
            return ReadNativeText(data, NativeParagraphs{format == GetNativeTextFormat()});
        } catch (const CArchiveException&) {
            // The empty result has no text, which Paste reports as false.
            return {};
        }
    }
    // With a selection the format comes from its first character, even if the rest of it differs.
    const FormatIndex typed =
        target.HasSelection() ? target.GetFormatAt(target.GetSelection().first) : target.GetInsertionFormat();
    auto text = std::make_unique<CRichText>(target.GetFontTable(), RichTextSettings{},
                                            CRTFormatTable{target.GetFormats().GetAt(typed)});
    if (format == GetRTFClipboardFormat()) {
        text->ReadRTF(AsText(data));
    } else {
        text->InsertChars(0, FilterPlainText(data, format));
    }
    // No font table comes along, since this text was built on the target's own.
    return {nullptr, std::move(text)};
}

CLIPFORMAT ChooseFormat(IDataObject& data) {
    for (const CLIPFORMAT format : GetTextFormats()) {
        if (HasGlobalData(data, format)) {
            return format;
        }
    }
    return 0;
}

}  // namespace

bool CRichText::PutOnClipboard(CLIPFORMAT format) const {
    // 0 stands for all the text formats. Another format that is not one of text is refused before
    // the clipboard is touched.
    if (format != 0 && !IsTextFormat(format)) {
        return false;
    }
    const auto source = MakeRef<DataSource>();
    for (const CLIPFORMAT offered : GetTextFormats()) {
        if (format == 0 || format == offered) {
            // The bytes are made at once, so later edits do not change what was copied.
            source->CacheData(offered, RenderTextFormat(*this, offered));
        }
    }
    return source->SetClipboard();
}

bool CRichText::Cut() {
    // The characters go only once the clipboard has them, so a failed copy loses nothing.
    if (!PutOnClipboard()) {
        return false;
    }
    DeleteSelection();
    return true;
}

bool CRichText::Paste(IDataObject& data, CLIPFORMAT format, int maxWidth) {
    format = format != 0 ? format : ChooseFormat(data);
    // A format that the caller asks for and that is not one of text yields no bytes, and the paste
    // ends in false.
    const std::optional<Bytes> bytes = IsTextFormat(format) ? GetGlobalData(data, format) : std::nullopt;
    const PortableText pasted = bytes ? Decode(*bytes, format, *this) : PortableText{};
    if (!pasted.text || pasted.text->IsEmpty()) {
        return false;
    }
    // The transaction opens only after the data has been decoded and found not to be empty, so the
    // early return above needs no End.
    CTextChangeTransaction change{*this, TextUndo::Record, TextChange::Paste};
    // Without a selection the range is empty and lies at the caret, so nothing is replaced.
    const TextRange replaced = HasSelection() ? m_selection : TextRange{m_caret.position, m_caret.position};
    // The result is empty when the characters could not be put in; then everything up to End is
    // passed over and the caller gets false.
    const std::optional<TextRange> inserted =
        ReplaceRange(replaced, ImportChars(*pasted.text, kWholeText), TextUndo::Record);
    if (inserted) {
        change.RecordFlags();
        // Only the native format can tell that its paragraphs are meant to be plain.
        const bool isNative = format == GetNativeTextFormat();
        if (isNative || !std::ranges::all_of(pasted.text->GetParagraphs().GetAll(), &CRTParagraph::IsPlain)) {
            ImportParagraphs(*pasted.text, *inserted);
        }
        if (isNative) {
            // The step belongs to the text as a whole, so paragraphs that were there before the
            // paste take it on too.
            m_settings.indentStep = pasted.text->m_settings.indentStep;
        }
        Reformat();
        // The width is compared after Reformat, so that it includes the pasted characters. A
        // maxWidth of 0 sets no limit. With a limit of 600, a box that has grown to 900 is set
        // back to 600 and loses the flag that lets it grow in width.
        if (maxWidth > 0 && GetBoxWidth() > maxWidth) {
            SetLayout(GetFlags().Clear(TextFlag::GrowWidth), maxWidth, GetHeight());
        }
        MoveCaret(inserted->end);
    }
    change.End();
    return inserted.has_value();
}

void CRichText::ImportParagraphs(const CRichText& source, TextRange inserted) {
    const TextRange touched = GetParagraphsOf(inserted);
    for (int index = touched.first; index < touched.end; ++index) {
        // A paragraph that also has characters from before the paste stays as it was.
        const TextRange range = m_paragraphs[index].range;
        if (range.first >= inserted.first && range.end <= inserted.end) {
            // The source counts its paragraphs from 0, the target from the first one touched: if
            // the paste touches paragraphs 4 to 6, paragraph 5 takes its settings from the
            // source's paragraph 1.
            CRTParagraph settings = source.m_paragraphs[index - touched.first];
            // The index refers to the source's format table, so it has to be translated into one
            // of this text's table. Without a bullet it is set to 0, and no unneeded format is
            // imported.
            settings.bulletFormat = settings.HasBullet() ? ImportFormat(source, settings.bulletFormat) : 0;
            SetParagraph(index, settings);
        }
    }
}

}  // namespace ledgrove
