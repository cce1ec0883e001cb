// Evaluates, names and stores expression fields.
#include "core/data/textfields/expression_field.h"

#include "core/model/chart/chart.h"
#include "core/ports/edit_dialog_port.h"
#include "core/ports/macro_port.h"
#include "core/ports/port.h"
#include "platform/base/io/record_archive.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

// Turns an expression into text through the macro port, and names and stores the expression with
// its result mode. The object path (Evaluate) and the chart path (GetChartText) both end in
// EvaluateFieldExpression, which keeps a missing answer apart from an empty text. Evaluate passes
// that difference on to its caller, while GetChartText turns both into an empty string.
constexpr std::size_t kLongestExpressionInName = 20;

// Converts the caller's value in place. A value with no truth value gives an empty text, which
// still counts as an answer and not as nullopt. A result of 5 converts to true and loads `trueId`,
// 0 loads `falseId`.
std::string FormatTruth(Variant& value, ResourceId trueId, ResourceId falseId) {
    if (FAILED(VariantChangeType(&value, &value, 0, VT_BOOL)))
        return {};
    return LoadResString(value.boolVal ? trueId : falseId);
}

}  // namespace

std::optional<std::string> EvaluateFieldExpression(std::string_view expression, ExpressionResult mode,
                                                   CGrovDoc& document, CDiagramObject* currentObject) {
    auto value = Port<MacroPort>::Get().EvaluateFieldExpression(document, expression, currentObject);
    if (!value)
        return std::nullopt;
    switch (mode) {
    case ExpressionResult::TrueFalse:
        return FormatTruth(*value, IDS_FIELD_TRUE, IDS_FIELD_FALSE);
    case ExpressionResult::YesNo:
        return FormatTruth(*value, IDS_FIELD_YES, IDS_FIELD_NO);
    // Read takes the mode from the file without a range check, so this has to stay the default
    // branch and not a case for Text alone.
    default:
        return value->ToText();
    }
}

std::unique_ptr<CTextField> CExpressionTextField::Clone() const {
    return std::make_unique<CExpressionTextField>(*this);
}

// The result mode does not count, even in a strict comparison: the same expression shown as
// TrueFalse and as YesNo is the same field.
bool CExpressionTextField::IsSame(const CTextField& other, bool /*strict*/) const {
    const auto* same = dynamic_cast<const CExpressionTextField*>(&other);
    return same && same->m_expression == m_expression;
}

std::string CExpressionTextField::GetChartText(CChart* chart, const Rect& /*place*/) const {
    // No current object is passed here, so the expression is evaluated against the document alone.
    return chart ? EvaluateFieldExpression(m_expression, m_mode, chart->GetDocument()).value_or("") : "";
}

std::optional<std::string> CExpressionTextField::Evaluate(CDiagramObject* owner) const {
    CGrovDoc* document = owner ? owner->GetDocument() : nullptr;
    // An owner that is null or has no document gives nullopt, the same answer as a silent macro
    // host.
    return document ? EvaluateFieldExpression(m_expression, m_mode, *document, owner) : std::nullopt;
}

std::string CExpressionTextField::GetName(FieldNameVariant variant, CGrovDoc* /*document*/) const {
    if (variant == FieldNameVariant::Description)
        return LoadResString(IDS_FIELD_EXPRESSION_HELP);
    std::string name = LoadResString(IDS_FIELD_EXPRESSION);
    if (!m_expression.empty())
        name.append(" - ").append(Truncate(m_expression, kLongestExpressionInName));
    // The length tested is that of the expression, not of the name with its prefix: 20 bytes get
    // no dots, 21 do.
    return m_expression.size() > kLongestExpressionInName ? name + "..." : name;
}

HWND CExpressionTextField::CreateSettingsPanel(HWND parent, Size /*room*/, CGrovDoc* document) {
    return Port<EditDialogPort>::Get().CreateExpressionPanel(*this, parent, document);
}

void CExpressionTextField::Write(CArchiveEx& ar) const {
    ar.WriteStringRecord(TextFieldRecord::Parameter, m_expression);
    ar.WriteValueRecord<ExpressionResult>(TextFieldRecord::ResultMode, m_mode);
}

// Takes one record per call. A new field starts with an empty expression and Text, so a file
// without a ResultMode record leaves the mode at Text.
bool CExpressionTextField::Read(CArchiveEx& ar) {
    switch (ar.RecID<TextFieldRecord>()) {
    case TextFieldRecord::Parameter:
        m_expression = ar.ReadString();
        return true;
    case TextFieldRecord::ResultMode:
        m_mode = ar.Read<ExpressionResult>();
        return true;
    default:
        return false;
    }
}

}  // namespace ledgrove
