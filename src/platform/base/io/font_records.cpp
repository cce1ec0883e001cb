// Each form's fields are listed once, for reading and for writing.
#include "platform/base/io/font_records.h"

#include <cstring>

namespace ledgrove {
namespace {

// Converts font descriptions to and from bytes, with 16-bit or 32-bit numbers. One template per
// structure names the fields in order and passes them to a writer or a reader, so both directions
// follow the same list. The field's type picks the overload: a LONG takes two or four bytes by the
// form, a BYTE takes one in both. Changing the order of a list changes the format of the bytes.
struct FieldWriter {
    void Field(LONG value) const {
        form == FontRecordForm::Bits16 ? out.Write<std::int16_t>(static_cast<std::int16_t>(value))
                                       : out.Write<std::int32_t>(value);
    }
    void Field(BYTE value) const { out.Write<BYTE>(value); }
    // The fold over the comma runs from left to right, so the fields go out in the order of the
    // arguments.
    void operator()(const auto&... values) const { (Field(values), ...); }

    ByteSink& out;
    FontRecordForm form;
};

struct FieldReader {
    void Field(LONG& value) const {
        // Reading as a signed type keeps the sign: a height of -12 stored in two bytes comes back
        // as -12.
        value = form == FontRecordForm::Bits16 ? in.Read<std::int16_t>() : in.Read<std::int32_t>();
    }
    void Field(BYTE& value) const { value = in.Read<BYTE>(); }
    void operator()(auto&... values) const { (Field(values), ...); }

    ByteSource& in;
    FontRecordForm form;
};

void SerializeLogFont(auto& font, const auto& fields) {
    fields(font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight);
    fields(font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision, font.lfClipPrecision,
           font.lfQuality, font.lfPitchAndFamily);
}

void SerializeTextMetric(auto& metrics, const auto& fields) {
    const auto aspect = [&] { fields(metrics.tmOverhang, metrics.tmDigitizedAspectX, metrics.tmDigitizedAspectY); };
    const auto characters = [&] {
        fields(metrics.tmFirstChar, metrics.tmLastChar, metrics.tmDefaultChar, metrics.tmBreakChar);
    };
    const auto styles = [&] { fields(metrics.tmItalic, metrics.tmUnderlined, metrics.tmStruckOut); };
    const auto family = [&] { fields(metrics.tmPitchAndFamily, metrics.tmCharSet); };

    fields(metrics.tmHeight, metrics.tmAscent, metrics.tmDescent, metrics.tmInternalLeading, metrics.tmExternalLeading,
           metrics.tmAveCharWidth, metrics.tmMaxCharWidth, metrics.tmWeight);
    // The forms differ in the order of the last four groups as well as in the width of numbers, so
    // the groups are named once above and only arranged here.
    if (fields.form == FontRecordForm::Bits32) {
        aspect();
        characters();
        styles();
        family();
    } else {
        styles();
        characters();
        family();
        aspect();
    }
}

}  // namespace

void WriteLogFont(ByteSink& out, const LOGFONTA& font, FontRecordForm form) {
    SerializeLogFont(font, FieldWriter{out, form});
    // A face name may fill its array without a terminating zero, so the search for its length
    // stops at LF_FACESIZE.
    out.WriteFixedString({font.lfFaceName, ::strnlen(font.lfFaceName, LF_FACESIZE)}, LF_FACESIZE);
}

LOGFONTA ReadLogFont(ByteSource& in, FontRecordForm form) {
    LOGFONTA font{};
    SerializeLogFont(font, FieldReader{in, form});
    // Copies at most 31 of the 32 characters, and the last one keeps the zero that font{} gave it,
    // so the name is always terminated.
    in.ReadFixedString(LF_FACESIZE).copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

void WriteTextMetric(ByteSink& out, const TEXTMETRICA& metrics, FontRecordForm form) {
    SerializeTextMetric(metrics, FieldWriter{out, form});
}

TEXTMETRICA ReadTextMetric(ByteSource& in, FontRecordForm form) {
    TEXTMETRICA metrics{};
    SerializeTextMetric(metrics, FieldReader{in, form});
    return metrics;
}

}  // namespace ledgrove
