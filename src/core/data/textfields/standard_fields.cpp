// The texts, names and options of the standard and the data fields.
#include "core/data/textfields/standard_fields.h"

#include <algorithm>

#include "core/data/fields/field_access.h"
#include "core/data/textfields/field_date_time.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "core/text/model/rich_text.h"
#include "platform/base/io/record_archive.h"
#include "platform/base/text/resource_strings.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

// Computes the texts of standard and data fields. For a standard field control narrows from
// GetText, which knows the object, to GetChartText and then GetDocumentText, each answering the
// kinds it can and passing on the rest. The two data classes override the first two and read the
// object's custom data instead. The one parameter is a format number for dates and a field id for
// a data value.
constexpr int kNoteLabelWidth = 2 * kUnitsPerInch;

struct KindNames {
    TextFieldKind kind;
    ResourceId name;
    ResourceId description;
};

// Searched by kind, so the order of rows is free. A kind without a row gets an empty name;
// DataValue has none because CDataTextField takes its name from the field template.
constexpr KindNames kKindNames[] = {
    {TextFieldKind::PageNumber, IDS_FIELD_PAGE_NUMBER, IDS_FIELD_PAGE_NUMBER_HELP},
    {TextFieldKind::PageCount, IDS_FIELD_PAGE_COUNT, IDS_FIELD_PAGE_COUNT_HELP},
    {TextFieldKind::ChartName, IDS_FIELD_CHART_NAME, IDS_FIELD_CHART_NAME_HELP},
    {TextFieldKind::FileName, IDS_FIELD_FILE_NAME, IDS_FIELD_FILE_NAME_HELP},
    {TextFieldKind::CurrentDate, IDS_FIELD_CURRENT_DATE, IDS_FIELD_CURRENT_DATE_HELP},
    {TextFieldKind::CreationDate, IDS_FIELD_CREATION_DATE, IDS_FIELD_CREATION_DATE_HELP},
    {TextFieldKind::SaveDate, IDS_FIELD_SAVE_DATE, IDS_FIELD_SAVE_DATE_HELP},
    {TextFieldKind::DataValues, IDS_FIELD_DATA_LIST, IDS_FIELD_DATA_LIST_HELP},
    {TextFieldKind::DataNames, IDS_FIELD_DATA_LIST, IDS_FIELD_DATA_LIST_HELP},
    {TextFieldKind::Note, IDS_FIELD_NOTE, IDS_FIELD_NOTE_HELP},
};

}  // namespace

std::unique_ptr<CTextField> CStdTextField::Clone() const {
    return std::make_unique<CStdTextField>(*this);
}

std::string CStdTextField::GetDocumentText(const CGrovDoc* document) const {
    // This and the next test come before the null check because they need no document.
    // GetText(nullptr) on a CurrentDate field passes null all the way down and still shows today's
    // date.
    if (GetKind() == TextFieldKind::CurrentDate)
        return FormatFieldDateTime(GetParameter());
    // A note's text belongs to an object, so GetText answers it before coming here; a request by
    // chart or document gets the question mark.
    if (GetKind() == TextFieldKind::Note || GetKind() == TextFieldKind::ShapeNumber)
        return "?";
    if (!document)
        return {};
    switch (GetKind()) {
    case TextFieldKind::FileName:
        // A document without a path is shown by its title.
        return document->GetPathName().empty() ? document->GetTitle() : document->GetPathName();
    case TextFieldKind::CreationDate:
        return FormatFieldDateTime(GetParameter(), document->GetOptions().creationDate, IDS_DATE_UNKNOWN);
    case TextFieldKind::SaveDate:
        return FormatFieldDateTime(GetParameter(), document->GetOptions().saveDate, IDS_DATE_NEVER_SAVED);
    default:
        return {};
    }
}

std::string CStdTextField::GetChartText(CChart* chart, const Rect& place) const {
    if (!chart)
        return GetDocumentText(nullptr);
    switch (GetKind()) {
    case TextFieldKind::PageNumber:
        // The top left corner decides for an object that spans several pages. The index counts
        // from 0, so the first page shows 1.
        return std::to_string(chart->GetPageLayout().PageFromPoint(place.TopLeft()).GetPageIndex() + 1);
    case TextFieldKind::PageCount:
        return std::to_string(chart->GetPageLayout().GetPageCount());
    case TextFieldKind::ChartName:
        return chart->GetName();
    default:
        return GetDocumentText(&chart->GetDocument());
    }
}

std::string CStdTextField::GetText(CDiagramObject* object) const {
    if (GetKind() == TextFieldKind::Note)
        return object && object->GetNote() ? object->GetNote()->GetText() : std::string{};
    if (!object)
        return GetChartText(nullptr, {});
    // Only the page number depends on the place, so the bounds are fetched for that kind alone.
    return GetChartText(object->GetChart(), GetKind() == TextFieldKind::PageNumber ? object->GetBounds() : Rect{});
}

std::string CStdTextField::GetName(FieldNameVariant variant, CGrovDoc* /*document*/) const {
    const auto* names = std::ranges::find(kKindNames, GetKind(), &KindNames::kind);
    if (names == std::end(kKindNames))
        return {};
    return LoadResString(variant == FieldNameVariant::Description ? names->description : names->name);
}

void CStdTextField::Write(CArchiveEx& ar) const {
    ar.WriteValueRecord<std::int32_t>(TextFieldRecord::Parameter, GetParameter());
}

bool CStdTextField::Read(CArchiveEx& ar) {
    if (ar.RecID<TextFieldRecord>() != TextFieldRecord::Parameter)
        return false;
    // Also serves CDataTextField, which ReadTextField creates with parameter 0: this record then
    // supplies its field id. The number is not checked here; a date format out of range later
    // gives an empty text.
    SetFormat(ar.Read<std::int32_t>());
    return true;
}

bool CStdTextField::IsDate() const {
    // Relies on the date kinds being consecutive in TextFieldKind: a kind added between them would
    // count as a date.
    return GetKind() >= TextFieldKind::CurrentDate && GetKind() <= TextFieldKind::SaveDate;
}

std::vector<std::string> CStdTextField::GetOptionNames() const {
    std::vector<std::string> names;
    // A kind that is not a date ends the loop at once and has no options. Each name is the present
    // time in that format, so its position in the list is the number that GetOption and SetOption
    // use.
    for (int format = 0; IsDate() && format < kDateTimeFormatCount; ++format)
        names.push_back(FormatFieldDateTime(format));
    return names;
}

std::optional<int> CStdTextField::GetOption() const {
    return IsDate() ? std::optional{GetParameter()} : std::nullopt;
}

void CStdTextField::SetOption(int index) {
    if (IsDate())
        SetFormat(index);
}

std::int32_t CStdTextField::GetDefaultLabelOption(LabelOption option) const {
    return option == LabelOption::MaxWidth && GetKind() == TextFieldKind::Note ? kNoteLabelWidth : 0;
}

std::unique_ptr<CTextField> CDataTextField::Clone() const {
    return std::make_unique<CDataTextField>(*this);
}

bool CDataTextField::IsSame(const CTextField& other, bool /*strict*/) const {
    // The parameter is the field id, so it must count even in a loose comparison; otherwise the
    // fields with ids 3 and 7 would be the same.
    return CTextField::IsSame(other, true);
}

std::string CDataTextField::GetChartText(CChart* /*chart*/, const Rect& /*place*/) const {
    return LoadResString(IDS_FIELD_UNAVAILABLE);
}

std::string CDataTextField::GetText(CDiagramObject* object) const {
    return object ? CFieldAccess::GetValueText(*object, GetFieldId()).value_or("") : "";
}

std::string CDataTextField::GetName(FieldNameVariant variant, CGrovDoc* document) const {
    if (variant == FieldNameVariant::Description)
        return LoadResString(IDS_FIELD_DATA_VALUE_HELP);
    // Without a document, or without a template of this id, the name is empty.
    const FieldTemplate* field = document ? CFieldAccess{*document}.FindTemplate(GetFieldId()) : nullptr;
    return field ? field->name : "";
}

std::unique_ptr<CTextField> CDataListTextField::Clone() const {
    return std::make_unique<CDataListTextField>(*this);
}

std::string CDataListTextField::GetChartText(CChart* /*chart*/, const Rect& /*place*/) const {
    return LoadResString(IDS_FIELD_UNAVAILABLE);
}

std::string CDataListTextField::GetText(CDiagramObject* object) const {
    if (!object || !object->GetChart())
        return {};
    std::string lines;
    for (const FieldTemplate& field : VisibleFieldTemplates(object->GetChart()->GetFieldTemplates())) {
        const FieldValue* value = FindFieldValue(object->GetFieldValues(), field.id);
        // The value is tested for DataNames as well, so both lists skip the same fields. With Cost
        // 5, Owner empty and Size 2, the names are "Cost:" and "Size:" and the values "5" and "2".
        if (!value || value->text.empty())
            continue;
        // The break goes before each line but the first, so none trails at the end.
        if (!lines.empty())
            lines += '\r';
        lines += GetKind() == TextFieldKind::DataNames ? field.name + ':' : value->text;
    }
    return lines;
}

std::int32_t CDataListTextField::GetDefaultLabelOption(LabelOption option) const {
    // The comparison converts to 1 for ShowNames and to 0 for the other options.
    return option == LabelOption::ShowNames;
}

}  // namespace ledgrove
