// The five families of records in which documents store a rich text.
#include "core/text/model/rich_text.h"
#include "platform/base/io/record_archive.h"

namespace ledgrove {
namespace {

// Stores a rich text as five families of records, each closed by an end record, and reads them
// back in the same order: header, formats, characters, paragraphs, fields. `CRichText::Write`
// builds one `UsedFormats` and hands it to the writers of formats, characters and paragraphs, so
// that the indexes stored by the last two point into the table stored by the first.
// `CRichText::Read` gathers settings, formats and characters, builds the text from them, and only
// then adds paragraphs and fields. A failed paragraph family is tolerated; a failure in another
// family yields no text.
enum class TextRecord : std::uint32_t {
    Header = 0x21001,
    MinimumEditorHeight = 0x21002,
    HeaderEnd = 0x21FFF,
    Formats = 0x22001,
    FormatsEnd = 0x22FFF,
    Chars = 0x23001,
    CharsEnd = 0x23FFF,
    Paragraphs = 0x24001,
    ParagraphsEnd = 0x24FFF,
    Fields = 0x25001,
    FieldsEnd = 0x25FFF,
};

// Setting these bits turns an id into the end id of its family: 0x21002 becomes 0x21FFF and
// belongs to the header, while 0x22001 becomes 0x22FFF and does not.
constexpr std::uint32_t kPlaceInFamily = 0xFFF;
constexpr std::size_t kStoredFormatSize = 8;
// A format index and an end position, four bytes each.
constexpr std::size_t kStoredRunSize = 8;
constexpr std::size_t kStoredParagraphSize = 18;
/// Two positions, the kind, the tag and an end record.
constexpr std::size_t kSmallestStoredField = 24;

/// False when a record of another family stands before the end record.
template <typename Reader>
bool ReadFamily(CArchiveEx& ar, TextRecord end, Reader&& read) {
    return ar.ReadRecords(end, read, [end](std::uint32_t id) { return (id | kPlaceInFamily) == ToUnderlying(end); });
}

/// For a family with one kind of record.
template <typename Reader>
bool ReadFamily(CArchiveEx& ar, TextRecord body, TextRecord end, Reader&& read) {
    // A family that holds only its end record still counts as read, though `read` never ran.
    // Callers that need the body must check what they have gathered, as `ReadFormats` and
    // `ReadChars` do with their optional tables.
    return ReadFamily(ar, end, [&](TextRecord id) {
        if (id == body) {
            read();
        }
        return id == body;
    });
}

void WriteHeader(CArchiveEx& ar, const RichTextSettings& settings) {
    ar.WriteRecord(TextRecord::Header, [&] {
        ar.Write<std::uint32_t>(settings.flags.ToBits());
        ar.Write<std::int32_t>(settings.width);
        ar.Write<std::int32_t>(settings.height);
        ar.Write<std::uint32_t>(settings.layoutWord);
        ar.Write<std::uint32_t>(settings.indentStep);
    });
    ar.WriteValueRecord<std::int32_t>(TextRecord::MinimumEditorHeight, settings.minimumEditorHeight);
    ar.WriteRecord(TextRecord::HeaderEnd);
}

bool ReadHeader(CArchiveEx& ar, RichTextSettings& settings) {
    // A setting whose record is absent keeps the value that the caller passed in.
    return ReadFamily(ar, TextRecord::HeaderEnd, [&](TextRecord id) {
        switch (id) {
        case TextRecord::Header:
            settings.flags = TextFlags::FromBits(ar.Read<std::uint32_t>());
            settings.width = ar.Read<std::int32_t>();
            settings.height = ar.Read<std::int32_t>();
            // This word and the indent step are stored in 32 bits each, but only the low 16 are
            // kept.
            settings.layoutWord = LOWORD(ar.Read<std::uint32_t>());
            settings.indentStep = LOWORD(ar.Read<std::uint32_t>());
            return true;
        case TextRecord::MinimumEditorHeight:
            settings.minimumEditorHeight = ar.Read<std::int32_t>();
            return true;
        default:
            return false;
        }
    });
}

/// The formats that a text uses, numbered in the order of their first use. Its table also holds those that it has left
/// behind, as it does at every turn of its owner; equal texts are to be stored alike all the same.
class UsedFormats {
public:
    // The parentheses make one zero for each format of the table, the braces a list with the
    // single element 0. Characters in formats 5, 2, 5 then give the indexes {0, 5, 2}, so that 5
    // is stored as 1 and 2 as 2.
    explicit UsedFormats(const CRichText& text) : m_storedIndexes(text.GetFormats().GetCount()), m_indexes{0} {
        for (const CRTChar& character : text.GetChars().GetRange()) {
            Use(character.format);
        }
        // Only the paragraphs that are stored: those that hold characters and differ from a plain one.
        const CRTParagraphArray& paragraphs = text.GetParagraphs();
        // The choice must match that of `WriteParagraphs`. A bullet format that is stored there
        // but not noted here would be turned into 0 by `ToStored`.
        for (const CRTParagraph& paragraph :
             paragraphs.GetAll().first(static_cast<std::size_t>(paragraphs.GetCountWithChars()))) {
            if (!paragraph.IsPlain()) {
                Use(paragraph.bulletFormat);
            }
        }
    }

    /// Into the text's table; the first is always 0.
    std::span<const FormatIndex> GetIndexes() const { return m_indexes; }
    // A format outside the table, or one that was never noted, is stored as 0, so a stored index
    // always points into the stored table.
    FormatIndex ToStored(FormatIndex format) const {
        return format < m_storedIndexes.size() ? m_storedIndexes[format] : FormatIndex{0};
    }

private:
    void Use(FormatIndex format) {
        // In `m_storedIndexes` a 0 means "no number yet". Format 0 is left out because it holds
        // place 0 from the start; otherwise it would be added a second time.
        if (format != 0 && format < m_storedIndexes.size() && m_storedIndexes[format] == 0) {
            m_storedIndexes[format] = static_cast<FormatIndex>(m_indexes.size());
            m_indexes.push_back(format);
        }
    }

    std::vector<FormatIndex> m_storedIndexes;
    std::vector<FormatIndex> m_indexes;
};

void WriteFormats(CArchiveEx& ar, const CRichText& text, const UsedFormats& used) {
    const CRTFormatTable& formats = text.GetFormats();
    ar.WriteRecord(TextRecord::Formats, [&] {
        // Counts the indexed formats only. The default format that follows comes on top, and
        // `ReadFormats` reads it before the others.
        ar.Write<std::uint32_t>(static_cast<std::uint32_t>(used.GetIndexes().size()));
        // An empty text has no character to tell in which format it is to be typed.
        (text.IsEmpty() ? formats.GetAt(text.GetInsertionFormat()) : formats.GetDefault()).Write(ar);
        for (const FormatIndex format : used.GetIndexes()) {
            formats.GetAt(format).Write(ar);
        }
    });
    ar.WriteRecord(TextRecord::FormatsEnd);
}

std::optional<CRTFormatTable> ReadFormats(CArchiveEx& ar) {
    std::optional<CRTFormatTable> table;
    const bool whole = ReadFamily(ar, TextRecord::Formats, TextRecord::FormatsEnd, [&] {
        std::vector<CRTFormat> formats(ar.ReadCheckedCount(kStoredFormatSize));
        const CRTFormat defaultFormat = CRTFormat::Read(ar);
        std::ranges::generate(formats, [&] { return CRTFormat::Read(ar); });
        table.emplace(defaultFormat, std::move(formats));
    });
    return whole ? std::move(table) : std::nullopt;
}

// The codes come first, then the formats as runs, each with the position after its last character.
// Three characters whose stored formats are 1, 1, 2 give the runs (1, 2) and (2, 3); an empty text
// gives none.
void WriteChars(CArchiveEx& ar, const CRTCharTable& chars, const UsedFormats& used) {
    std::vector<CharCode> codes;
    codes.reserve(chars.GetRange().size());
    std::vector<std::uint32_t> formatsAndEnds;
    for (int position = 0; position < chars.GetCount(); ++position) {
        codes.push_back(chars[position].code);
        // The test for the last character must come first, as it keeps `chars[next]` from reading
        // past the table.
        if (const int next = position + 1; next == chars.GetCount() || chars[next].format != chars[position].format) {
            formatsAndEnds.insert(formatsAndEnds.end(),
                                  {used.ToStored(chars[position].format), static_cast<std::uint32_t>(next)});
        }
    }
    ar.WriteRecord(TextRecord::Chars, [&] {
        ar.WriteArray<CharCode>(codes);
        ar.Write<std::uint32_t>(static_cast<std::uint32_t>(formatsAndEnds.size() / 2));
        ar.WriteElements<std::uint32_t>(formatsAndEnds);
    });
    ar.WriteRecord(TextRecord::CharsEnd);
}

std::optional<CRTCharTable> ReadChars(CArchiveEx& ar) {
    std::optional<CRTCharTable> table;
    const bool whole = ReadFamily(ar, TextRecord::Chars, TextRecord::CharsEnd, [&] {
        const std::vector<CharCode> codes = ar.ReadArray<CharCode>();
        // Too long a text throws instead of returning nothing, so `CRichText::Read` can end in an
        // exception as well as in null.
        if (codes.size() > kMaxTextLength) {
            ThrowArchiveException();
        }
        std::vector<CRTChar> chars(codes.size());
        std::ranges::transform(codes, chars.begin(), [](CharCode code) { return CRTChar{code}; });
        std::size_t position = 0;
        for (std::size_t runs = ar.ReadCheckedCount(kStoredRunSize); runs > 0; --runs) {
            const auto format = ar.Read<FormatIndex>();
            // An end past the text is cut to its length. `position` never goes back, so a run that
            // ends at or before it changes nothing, and characters after the last run keep the
            // format they were made with.
            const std::size_t end = std::min<std::size_t>(ar.Read<std::uint32_t>(), chars.size());
            for (; position < end; ++position) {
                chars[position].format = format;
            }
        }
        table.emplace(std::move(chars));
    });
    return whole ? std::move(table) : std::nullopt;
}

void WriteParagraphs(CArchiveEx& ar, const CRTParagraphArray& paragraphs, const UsedFormats& used) {
    const int considered = paragraphs.GetCountWithChars();
    // Plain paragraphs are left out, and each stored one carries its index. Of five paragraphs
    // with only the third not plain, the record holds the count 1, the number 5 and one entry with
    // index 2.
    const auto stored =
        considered -
        std::ranges::count_if(paragraphs.GetAll().first(static_cast<std::size_t>(considered)), &CRTParagraph::IsPlain);
    ar.WriteRecord(TextRecord::Paragraphs, [&] {
        ar.Write<std::uint32_t>(static_cast<std::uint32_t>(stored));
        // `ReadParagraphs` skips this number under the same condition. If only one side changed,
        // the entries would be read four bytes off.
        if (stored > 0) {
            ar.Write<std::int32_t>(considered);
        }
        for (int index = 0; index < considered; ++index) {
            if (const CRTParagraph& paragraph = paragraphs[index]; !paragraph.IsPlain()) {
                ar.Write<std::int32_t>(index);
                ar.Write<CharCode>(paragraph.bulletChar);
                ar.Write<std::uint16_t>(paragraph.level);
                ar.Write<FormatIndex>(used.ToStored(paragraph.bulletFormat));
                ar.Write<HorizontalAlignment>(paragraph.alignment);
                ar.Write<BulletKind>(paragraph.bulletKind);
                ar.Write<std::uint16_t>(paragraph.spacing.value);
                ar.Write<SpacingUnit>(paragraph.spacing.unit);
            }
        }
    });
    ar.WriteRecord(TextRecord::ParagraphsEnd);
}

/// A family that fails costs the text only its paragraph settings.
void ReadParagraphs(CArchiveEx& ar, CRichText& text) {
    // The entries are collected first and applied only once the whole family has been read, so a
    // failure halfway leaves no paragraph changed.
    std::vector<std::pair<int, CRTParagraph>> stored;
    const bool whole = ReadFamily(ar, TextRecord::Paragraphs, TextRecord::ParagraphsEnd, [&] {
        stored.resize(ar.ReadCheckedCount(kStoredParagraphSize));
        if (!stored.empty()) {
            ar.Skip(sizeof(std::int32_t));  // The characters tell the number of paragraphs.
        }
        for (auto& [index, paragraph] : stored) {
            index = ar.Read<std::int32_t>();
            paragraph.bulletChar = ar.Read<CharCode>();
            paragraph.level = ar.Read<std::uint16_t>();
            paragraph.bulletFormat = ar.Read<FormatIndex>();
            paragraph.alignment = ar.Read<HorizontalAlignment>();
            paragraph.bulletKind = ar.Read<BulletKind>();
            // The braces guarantee that the value is read before its unit.
            paragraph.spacing = {ar.Read<std::uint16_t>(), ar.Read<SpacingUnit>()};
        }
    });
    if (whole) {
        for (const auto& [index, paragraph] : stored) {
            text.SetParagraph(index, paragraph, TextUndo::Skip);
        }
    }
}

}  // namespace

void CRichText::Write(CArchiveEx& ar) const {
    WriteHeader(ar, m_settings);
    const UsedFormats used{*this};
    WriteFormats(ar, *this, used);
    WriteChars(ar, m_chars, used);
    WriteParagraphs(ar, m_paragraphs, used);
    m_fields.Write(ar);
}

// Must name the fonts of just those formats that `WriteFormats` stores, including its choice of
// the insertion format for an empty text. `WritePortableRichText` describes only these fonts, so
// one left out here would be missing when the text is read elsewhere.
FontNumberSet CRichText::GetStoredFonts() const {
    const UsedFormats used{*this};
    FontNumberSet fonts{(IsEmpty() ? m_formats.GetAt(m_insertionFormat) : m_formats.GetDefault()).font};
    for (const FormatIndex format : used.GetIndexes()) {
        fonts.insert(m_formats.GetAt(format).font);
    }
    return fonts;
}

std::unique_ptr<CRichText> CRichText::Read(CArchiveEx& ar, CFontTable& fonts) {
    RichTextSettings settings;
    if (!ReadHeader(ar, settings)) {
        return nullptr;
    }
    std::optional<CRTFormatTable> formats = ReadFormats(ar);
    // Without formats the characters are not even read, and the test below covers both failures.
    std::optional<CRTCharTable> chars = formats ? ReadChars(ar) : std::nullopt;
    if (!chars) {
        return nullptr;
    }
    auto text = std::make_unique<CRichText>(fonts, settings, std::move(*formats), std::move(*chars));
    ReadParagraphs(ar, *text);
    // Unlike the paragraphs, a failed field family discards the text that was already built.
    return text->m_fields.Read(ar, text->GetCharCount()) ? std::move(text) : nullptr;
}

void CTextFieldArray::Write(CArchiveEx& ar) const {
    ar.WriteRecord(TextRecord::Fields, [&] {
        ar.Write<std::int32_t>(GetCount());
        for (const CTextFieldRef& ref : m_fields) {
            ar.Write<std::int32_t>(ref.range.first);
            ar.Write<std::int32_t>(ref.range.end);
            ref.field->WriteInline(ar);
        }
    });
    ar.WriteRecord(TextRecord::FieldsEnd);
}

// Fields are kept in the order of the file: one that overlaps a field taken earlier is dropped, as
// is one that could not be read, and neither makes the family fail.
bool CTextFieldArray::Read(CArchiveEx& ar, int length) {
    std::set<std::pair<int, int>> taken;
    // The taken ranges do not overlap, so only the two neighbours need a look. With (2, 5) and (8,
    // 10) taken, (5, 8) is free because it touches both without overlapping, while (4, 6) is not,
    // since its left neighbour ends at 5.
    const auto isFree = [&](TextRange range) {
        const auto after = taken.lower_bound({range.first, range.end});
        return (after == taken.end() || after->first >= range.end) &&
               (after == taken.begin() || std::prev(after)->second <= range.first);
    };
    return ReadFamily(ar, TextRecord::Fields, TextRecord::FieldsEnd, [&] {
        for (std::size_t left = ar.ReadCheckedCount(kSmallestStoredField); left > 0; --left) {
            const TextRange range{ar.Read<std::int32_t>(), ar.Read<std::int32_t>()};
            std::unique_ptr<InlineField> field = ReadInlineField(ar);
            // Clamping changes a range that is negative, reversed or too long: in a text of 10
            // characters (8, 12) becomes (8, 10) and is rejected. The test comes after the field
            // has been read, so that the archive stands at the next entry even when this one is
            // dropped.
            if (field && range.ClampedTo(length) == range && isFree(range)) {
                taken.emplace(range.first, range.end);
                Add({range, std::move(field)});
            }
        }
    });
}

}  // namespace ledgrove
