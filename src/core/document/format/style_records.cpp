// The records of a document's default format and named styles, in the forms of every version.
#include "core/document/grov_doc.h"
#include "core/model/records/memory_archive.h"
#include "core/model/styles/font_style.h"
#include "core/model/styles/shape_or_line_style.h"
#include "core/model/styles/style_list.h"

namespace ledgrove {
namespace {

// Stores the default font, the default format and the named text, shape and line styles as a
// family of records that ends with End. A table ties each format record to its destination and its
// form, and both directions use it: the writer picks the rows that suit the archive's version, the
// reader finds a row by id. Style lists are written as headers first and their styles after, an
// order that reading depends on.
enum class StyleRecord : std::uint32_t {
    DefaultFontV6 = 0x11001,
    DefaultShapeV6 = 0x11002,
    DefaultLineV6 = 0x11003,
    TextList = 0x11004,
    ShapeList = 0x11005,
    LineList = 0x11006,
    TextStyleV6 = 0x11007,
    ShapeStyleV6 = 0x11008,
    LineStyleV6 = 0x11009,
    DefaultFont = 0x11101,
    DefaultFormatV7 = 0x11102,
    TextStyle = 0x11107,
    ShapeStyleV7 = 0x11108,
    LineStyleV7 = 0x11109,
    ShapeListV6 = 0x1110A,
    LineListV6 = 0x1110B,
    DefaultFontV81 = 0x11200,
    DefaultFormat = 0x11201,
    ShapeStyle = 0x11202,
    LineStyle = 0x11203,
    End = 0x11FFF,
};

/// Before version 7 a style has a shape's half and a line's half.
enum class Form { ShapeV6, LineV6, V7, Current };
// Where a format record goes when read: onto the document's default attributes, or into one of the
// two style lists.
enum class Target { Default, ShapeList, LineList };

struct FormatRecord {
    StyleRecord id;
    Target target;
    Form form;
};

// The rows' order is the order of writing where several match, as for a default format before
// version 7. Reading takes the first row with the id, so each id may stand here only once.
constexpr FormatRecord kFormatRecords[] = {
    {StyleRecord::DefaultShapeV6, Target::Default, Form::ShapeV6},
    {StyleRecord::DefaultLineV6, Target::Default, Form::LineV6},
    {StyleRecord::DefaultFormatV7, Target::Default, Form::V7},
    {StyleRecord::DefaultFormat, Target::Default, Form::Current},
    {StyleRecord::ShapeStyleV6, Target::ShapeList, Form::ShapeV6},
    {StyleRecord::ShapeStyleV7, Target::ShapeList, Form::V7},
    {StyleRecord::ShapeStyle, Target::ShapeList, Form::Current},
    {StyleRecord::LineStyleV6, Target::LineList, Form::LineV6},
    {StyleRecord::LineStyleV7, Target::LineList, Form::V7},
    {StyleRecord::LineStyle, Target::LineList, Form::Current},
};

// The first version that keeps a style whole, in one record.
constexpr int kWholeStyleVersion = 7;
/// What a text style's paragraph fields add to its record.
constexpr std::size_t kParagraphFieldsSize = 5 * sizeof(std::int32_t);

bool IsHalf(Form form) {
    return form == Form::ShapeV6 || form == Form::LineV6;
}

// Version 6 takes both halves, version 7 only V7, and version 8 only Current.
bool IsWrittenIn(Form form, int version) {
    if (version < kWholeStyleVersion)
        return IsHalf(form);
    return form == (version == kWholeStyleVersion ? Form::V7 : Form::Current);
}

// ReadForm must pair each form with the matching reader; a new form needs a case in both.
void WriteForm(CMemoryArchive& ar, const CShapeOrLineStyle& style, Form form) {
    switch (form) {
    case Form::ShapeV6:
        return style.WriteShapeV6(ar);
    case Form::LineV6:
        return style.WriteLineV6(ar);
    case Form::V7:
        return style.WriteV7(ar);
    case Form::Current:
        return style.Write(ar);
    }
}

void ReadForm(CMemoryArchive& ar, CShapeOrLineStyle& style, Form form) {
    switch (form) {
    case Form::ShapeV6:
        return style.ReadShapeV6(ar);
    case Form::LineV6:
        return style.ReadLineV6(ar);
    case Form::V7:
        return style.ReadV7(ar);
    case Form::Current:
        return style.Read(ar);
    }
}

// For version 6 a default format gives two records, DefaultShapeV6 and DefaultLineV6, while a list
// style gives just the half that belongs to its list. From version 7 on one row matches each
// target.
void WriteFormat(CMemoryArchive& ar, const CShapeOrLineStyle& style, Target target) {
    for (const FormatRecord& record : kFormatRecords) {
        if (record.target == target && IsWrittenIn(record.form, ar.GetVersion()))
            ar.WriteRecord(record.id, [&] { WriteForm(ar, style, record.form); });
    }
}

void ReadFormat(CGrovDoc& document, CMemoryArchive& ar, const FormatRecord& record) {
    // Halves in an archive of version 7 or later are passed over. The caller still reports the
    // record as known.
    if (IsHalf(record.form) && ar.GetVersion() >= kWholeStyleVersion)
        return;
    CAttributeSet& defaults = document.GetDefaultAttributes(DefaultAttributes::Shape);
    // A default starts from the present attributes, so the second half of an older format adds to
    // what the first one set. A list style starts from an empty set and takes nothing from the
    // defaults.
    CShapeOrLineStyle style{record.target == Target::Default ? defaults : CAttributeSet{}};
    ReadForm(ar, style, record.form);
    if (record.target == Target::Default) {
        style.GetAttributes().ApplyTo(defaults);
    } else if (record.target == Target::ShapeList) {
        style.StripForLineStyle();
        document.GetShapeStyles().SetStyle(style);
    } else {
        document.GetLineStyles().SetStyle(style);
    }
}

/// Not every writer has put the paragraph fields into these records.
void ReadTextStyle(CMemoryArchive& ar, CFontStyle& style) {
    // Remembered because the record may have to be read twice.
    const std::size_t start = ar.GetFile().GetPosition();
    style.Read(ar, FontStyleVersion::Rotation);
    // The shorter form is tried first. If at least 20 bytes are left, enough for five 32-bit
    // fields, the paragraph fields are there and the style is read again from the start in the
    // longer form; with 12 left the first reading stands.
    if (ar.BytesLeft() >= kParagraphFieldsSize) {
        ar.GetFile().SeekTo(start);
        style.Read(ar, FontStyleVersion::Paragraphs);
    }
}

/// The list's built-in style makes way for the stored ones.
void ReadListHeader(CMemoryArchive& ar, CStyleList& list) {
    // Removes whatever stands first, so a list's header has to come before its styles, as
    // WriteStyleLists arranges.
    list.RemoveAt(0);
    list.Read(ar);
}

// Returns false, with nothing read, for an id that it does not know.
bool ReadStyleRecord(CGrovDoc& document, CMemoryArchive& ar, StyleRecord id) {
    CFontStyle& defaultFont = document.GetDefaultFontStyle(DefaultFont::Shape);
    switch (id) {
    case StyleRecord::DefaultFontV6:
        defaultFont.Read(ar, FontStyleVersion::Basic);
        return true;
    case StyleRecord::DefaultFont:
        ReadTextStyle(ar, defaultFont);
        return true;
    // This id has a fixed form, unlike DefaultFont, whose form is worked out from the bytes that
    // are left.
    case StyleRecord::DefaultFontV81:
        defaultFont.Read(ar, FontStyleVersion::BulletSize);
        return true;
    case StyleRecord::TextList:
        ReadListHeader(ar, document.GetTextStyles());
        return true;
    case StyleRecord::ShapeList:
    case StyleRecord::ShapeListV6:
        ReadListHeader(ar, document.GetShapeStyles());
        return true;
    case StyleRecord::LineList:
    case StyleRecord::LineListV6:
        ReadListHeader(ar, document.GetLineStyles());
        return true;
    case StyleRecord::TextStyleV6:
    case StyleRecord::TextStyle: {
        auto style = std::make_unique<CFontStyle>();
        // The older id settles the form; under the newer one the paragraph fields may or may not
        // be present.
        if (id == StyleRecord::TextStyleV6)
            style->Read(ar, FontStyleVersion::Basic);
        else
            ReadTextStyle(ar, *style);
        // The list takes ownership of the style, and adding at the tail keeps the order of the
        // file.
        document.GetTextStyles().AddTail(std::move(style));
        return true;
    }
    default:
        // The remaining known ids are format records, all handled through the table.
        const auto* record = std::ranges::find(kFormatRecords, id, &FormatRecord::id);
        if (record == std::end(kFormatRecords))
            return false;
        ReadFormat(document, ar, *record);
        return true;
    }
}

}  // namespace

void CGrovDoc::WriteDefaultFormats(CMemoryArchive& ar) const {
    // The font has the same id and form in every version; only the format record after it depends
    // on the archive's version.
    ar.WriteRecord(StyleRecord::DefaultFont,
                   [&] { GetDefaultFontStyle(DefaultFont::Shape).Write(ar, FontStyleVersion::Paragraphs); });
    WriteFormat(ar, CShapeOrLineStyle{GetDefaultAttributes(DefaultAttributes::Shape)}, Target::Default);
    ar.WriteRecord(StyleRecord::End);
}

void CGrovDoc::WriteStyleLists(CMemoryArchive& ar) const {
    // Before version 7 the shape and line lists have header ids of their own, though the reader
    // treats both ids of a list alike.
    const bool halves = ar.GetVersion() < kWholeStyleVersion;
    ar.WriteRecord(StyleRecord::TextList, [&] { GetTextStyles().Write(ar); });
    ar.WriteRecord(halves ? StyleRecord::ShapeListV6 : StyleRecord::ShapeList, [&] { GetShapeStyles().Write(ar); });
    ar.WriteRecord(halves ? StyleRecord::LineListV6 : StyleRecord::LineList, [&] { GetLineStyles().Write(ar); });
    for (const auto& style : GetTextStyles().GetStyles()) {
        // Casting to a reference throws std::bad_cast if the list holds a style of another class.
        ar.WriteRecord(StyleRecord::TextStyle,
                       [&] { dynamic_cast<const CFontStyle&>(*style).Write(ar, FontStyleVersion::Paragraphs); });
    }
    for (const auto& style : GetShapeStyles().GetStyles())
        WriteFormat(ar, dynamic_cast<const CShapeOrLineStyle&>(*style), Target::ShapeList);
    for (const auto& style : GetLineStyles().GetStyles())
        WriteFormat(ar, dynamic_cast<const CShapeOrLineStyle&>(*style), Target::LineList);
    // Ends the family; ReadStyleRecords reads up to this id.
    ar.WriteRecord(StyleRecord::End);
}

void CGrovDoc::ReadStyleRecords(CMemoryArchive& ar) {
    // Called once for the default formats and once for the style lists. Each of them is a complete
    // family with its own End, and either may hold any of the style records.
    ar.ReadFamily(StyleRecord::End, [&](StyleRecord id) { return ReadStyleRecord(*this, ar, id); });
}

}  // namespace ledgrove
