// The text field that shows the result of an expression in the document's macro language.
#pragma once

#include "core/data/textfields/text_field.h"

namespace ledgrove {

/// Files may hold other values, which count as text.
enum class ExpressionResult : std::int32_t { Text = 0, TrueFalse = 3, YesNo = 4 };

/// Nothing when no macro host answers. The expression can refer to `currentObject`.
std::optional<std::string> EvaluateFieldExpression(std::string_view expression, ExpressionResult mode,
                                                   CGrovDoc& document, CDiagramObject* currentObject = nullptr);

class CExpressionTextField final : public CTextField {
public:
    explicit CExpressionTextField(std::string expression = {}, ExpressionResult mode = ExpressionResult::Text)
        : CTextField{TextFieldKind::Expression}, m_expression{std::move(expression)}, m_mode{mode} {}

    const std::string& GetExpression() const { return m_expression; }
    void SetExpression(std::string expression) { m_expression = std::move(expression); }
    ExpressionResult GetResultMode() const { return m_mode; }

    std::unique_ptr<CTextField> Clone() const override;
    bool IsSame(const CTextField& other, bool strict) const override;
    std::string GetChartText(CChart* chart, const Rect& place) const override;
    std::string GetText(CDiagramObject* object) const override { return Evaluate(object).value_or(""); }
    /// Nothing, so that a text keeps the last result, while no macro host answers.
    std::optional<std::string> Evaluate(CDiagramObject* owner) const override;
    std::string GetName(FieldNameVariant variant, CGrovDoc* document) const override;
    bool HasSettingsPanel() const override { return true; }
    /// The panel in which the expression is typed and tried; the room is not used.
    HWND CreateSettingsPanel(HWND parent, Size room, CGrovDoc* document) override;
    void Write(CArchiveEx& ar) const override;
    bool Read(CArchiveEx& ar) override;

private:
    std::string m_expression;
    ExpressionResult m_mode;
};

}  // namespace ledgrove
