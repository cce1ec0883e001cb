// Makes text fields by their kind, and stores them in their envelope.
#include "core/data/textfields/text_field.h"

#include "core/data/textfields/component_field.h"
#include "core/data/textfields/expression_field.h"
#include "core/data/textfields/standard_fields.h"
#include "core/model/numbering/numbering_scheme.h"
#include "platform/base/io/record_archive.h"

namespace ledgrove {
namespace {

// Creates fields by kind and stores each as its kind, its tag, its own records and an End record.
// WriteTextField and ReadTextField must keep the same order. The kind is read first because
// CreateTextField uses it to choose the class whose Read then takes the records.
bool IsTextFieldRecord(std::uint32_t id) {
    constexpr std::uint32_t kFirst = 0x25000;
    return id >= kFirst && id <= static_cast<std::uint32_t>(TextFieldRecord::End);
}

}  // namespace

// Two CurrentDate fields with formats 0 and 2 are the same loosely but differ strictly.
bool CTextField::IsSame(const CTextField& other, bool strict) const {
    return m_kind == other.m_kind && (!strict || m_parameter == other.m_parameter);
}

void CTextField::WriteInline(CArchiveEx& ar) const {
    WriteTextField(*this, ar);
}

std::unique_ptr<CTextField> CreateTextField(TextFieldKind kind, std::int32_t parameter, std::uint32_t tag) {
    switch (kind) {
    case TextFieldKind::PageNumber:
    case TextFieldKind::PageCount:
    case TextFieldKind::ChartName:
    case TextFieldKind::FileName:
    case TextFieldKind::CurrentDate:
    case TextFieldKind::CreationDate:
    case TextFieldKind::SaveDate:
    case TextFieldKind::Note:
        return std::make_unique<CStdTextField>(kind, parameter, tag);
    case TextFieldKind::DataValue:
        return std::make_unique<CDataTextField>(static_cast<FieldId>(parameter));
    case TextFieldKind::DataValues:
    case TextFieldKind::DataNames:
        return std::make_unique<CDataListTextField>(kind);
    case TextFieldKind::Expression:
        // The parameter has no use here; the expression arrives later through Read or
        // SetExpression.
        return std::make_unique<CExpressionTextField>();
    case TextFieldKind::Component:
        return std::make_unique<CComponentTextField>();
    case TextFieldKind::ShapeNumber:
        return std::make_unique<NumberingScheme>();
    }
    // Reached when a file holds a number that is no known kind, so callers must expect null.
    return nullptr;
}

void WriteTextField(const CTextField& field, CArchiveEx& ar) {
    ar.Write<TextFieldKind>(field.GetKind());
    ar.Write<std::uint32_t>(field.GetTag());
    field.Write(ar);
    ar.WriteRecord(TextFieldRecord::End);
}

std::unique_ptr<CTextField> ReadTextField(CArchiveEx& ar) {
    const auto kind = ar.Read<TextFieldKind>();
    const auto tag = ar.Read<std::uint32_t>();
    // Parameter 0 only fills the place until the field's own Parameter record is read.
    auto field = CreateTextField(kind, 0, tag);
    // Runs even if the kind was unknown and `field` is null; the callback then answers false for
    // each record, and the result is null.
    ar.ReadRecords(
        TextFieldRecord::End, [&](TextFieldRecord) { return field && field->Read(ar); }, IsTextFieldRecord);
    return field;
}

std::unique_ptr<InlineField> ReadInlineField(CArchiveEx& ar) {
    return ReadTextField(ar);
}

}  // namespace ledgrove
