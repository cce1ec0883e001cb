// Reads the parameter of each kind of text field out of a VARIANT.
#include "core/data/textfields/variant_fields.h"

#include <utility>

#include "core/data/fields/field_access.h"
#include "core/data/textfields/component_field.h"
#include "core/data/textfields/expression_field.h"
#include "core/data/textfields/standard_fields.h"
#include "platform/base/com/variant.h"

namespace ledgrove {
namespace {

// Turns a VARIANT into the text field that a given kind asks for. CreateTextFieldFromVariant picks
// the reader by kind: a data field is looked up in the chart, an expression takes a string, a
// component takes an interface pointer, and the other kinds hand a number to CreateTextField.
// Integers count only as VT_I4 or VT_I2; nothing is coerced from other types.
std::optional<std::int32_t> GetInteger(const VARIANT& value) {
    if (value.vt == VT_I4)
        return value.lVal;
    return value.vt == VT_I2 ? std::optional<std::int32_t>{value.iVal} : std::nullopt;
}

std::unique_ptr<CTextField> CreateDataFieldFromVariant(const VARIANT& value, const CChart& chart) {
    const CFieldAccess fields{chart};
    const FieldTemplate* field = nullptr;
    // A name is resolved to its template's id here, so the field keeps the id and not the name. An
    // integer outside the range of FieldId is refused before the cast could wrap it onto another
    // field's id.
    if (value.vt == VT_BSTR)
        field = fields.FindTemplateByName(BstrToAnsi(value.bstrVal));
    else if (const auto id = GetInteger(value); id && std::in_range<FieldId>(*id))
        field = fields.FindTemplate(static_cast<FieldId>(*id));
    return field ? std::make_unique<CDataTextField>(field->id) : nullptr;
}

std::unique_ptr<CTextField> CreateExpressionFieldFromVariant(const VARIANT& value) {
    return value.vt == VT_BSTR ? std::make_unique<CExpressionTextField>(BstrToAnsi(value.bstrVal)) : nullptr;
}

std::unique_ptr<CTextField> CreateComponentFieldFromVariant(const VARIANT& value) {
    // IDispatch derives from IUnknown and shares the union's storage, so punkVal serves both
    // types. Other types go in as a null pointer.
    auto component =
        QueryAs<IFieldComponent>(value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH ? value.punkVal : nullptr);
    return component ? std::make_unique<CComponentTextField>(std::move(component)) : nullptr;
}

}  // namespace

std::unique_ptr<CTextField> CreateTextFieldFromVariant(TextFieldKind kind, const VARIANT& value, const CChart* chart) {
    switch (kind) {
    case TextFieldKind::DataValue:
        return chart ? CreateDataFieldFromVariant(value, *chart) : nullptr;
    case TextFieldKind::Expression:
        return CreateExpressionFieldFromVariant(value);
    case TextFieldKind::Component:
        return CreateComponentFieldFromVariant(value);
    default:
        // Here a value that is no integer does not refuse the field; it counts as parameter 0.
        return CreateTextField(kind, GetInteger(value).value_or(0));
    }
}

}  // namespace ledgrove
