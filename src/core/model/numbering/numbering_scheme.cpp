// The text, the name and the record of the shape number field.
#include "core/model/numbering/numbering_scheme.h"

#include <algorithm>

#include "core/model/shapes/shape.h"
#include "core/ports/port.h"
#include "core/ports/user_port.h"
#include "platform/base/io/record_archive.h"
#include "platform/base/text/resource_strings.h"
#include "resources/data_ids.h"
#include "resources/shapes_ids.h"

namespace ledgrove {

std::unique_ptr<CTextField> NumberingScheme::Clone() const {
    return std::make_unique<NumberingScheme>(*this);
}

bool NumberingScheme::IsSame(const CTextField& other, bool strict) const {
    const auto* scheme = dynamic_cast<const NumberingScheme*>(&other);
    // Any two numbering fields are the same when the comparison is not strict; a strict one also
    // wants equal formats.
    return scheme && (!strict || scheme->m_format == m_format);
}

std::string NumberingScheme::GetText(CDiagramObject* object) const {
    // The value comes from the shape and only the format from the field, so the text follows a
    // renumbering without a change here. No object, or one that is not a shape, gives the text for
    // an unavailable field.
    const CShape* shape = object ? object->AsShape() : nullptr;
    return shape ? m_format.Format(shape->GetNumberValue()) : LoadResString(IDS_FIELD_UNAVAILABLE);
}

std::string NumberingScheme::GetName(FieldNameVariant variant, CGrovDoc* /*document*/) const {
    if (variant == FieldNameVariant::Long)
        return LoadResString(IDS_SHAPE_NUMBER_PREFIX);
    return LoadResString(variant == FieldNameVariant::Description ? IDS_SHAPE_NUMBER_DESCRIPTION
                                                                  : IDS_SHAPE_NUMBER_NAME);
}

void NumberingScheme::Write(CArchiveEx& ar) const {
    ar.WriteRecord(TextFieldRecord::Data, [&] { m_format.Write(ar); });
}

bool NumberingScheme::Read(CArchiveEx& ar) {
    // A record of another kind is refused before anything is read, and the format stays as it was.
    if (ar.RecID<TextFieldRecord>() != TextFieldRecord::Data)
        return false;
    m_format.Read(ar);
    return true;
}

bool NumberingScheme::Edit(HWND parent, std::span<CTextField* const> fields) {
    // Fields of other kinds are passed over; with no numbering field among them the edit ends
    // before the user is asked.
    std::vector<NumberingScheme*> schemes;
    for (CTextField* field : fields) {
        if (auto* scheme = dynamic_cast<NumberingScheme*>(field))
            schemes.push_back(scheme);
    }
    if (schemes.empty())
        return false;

    // The user starts from the format that the fields share. When they differ, the format is
    // cleared first, so that no single field's format is offered as if it were common to them.
    CShapeNumber format = schemes.front()->m_format;
    if (!std::ranges::all_of(schemes, [&](const NumberingScheme* scheme) { return scheme->m_format == format; }))
        format.Clear();
    // The port works on a copy. If it answers false or leaves an empty format text, no field has
    // been touched.
    if (!Port<UserPort>::Get().EditNumberFormat(parent, format) || format.GetText().empty())
        return false;
    // True is returned from here on even when the chosen format equals the old one.
    for (NumberingScheme* scheme : schemes)
        scheme->m_format = format;
    return true;
}

}  // namespace ledgrove
