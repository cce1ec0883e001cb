// The font of one text as scripts see it: it keeps a copy that every read loads afresh from the text and every write
// stores back whole.
#pragma once

#include <cstdint>
#include <string>

#include "automation/dispatch/dispatch_target.h"
#include "core/model/styles/font_style.h"

namespace ledgrove {

class CAutoChart;
class CAutoObject;
class CChart;
class CRichText;

/// Which text a font stands for.
enum class FontTarget : std::int32_t {
    None = 0,        ///< Also once the wrapper found no chart.
    ObjectText = 1,  ///< The first text of a drawing object.
    NumberFont = 2,  ///< The font of a chart's shape numbers.
    FieldFont = 3,   ///< The font of the field values that a chart's shapes show.
    Note = 4,        ///< The note of a shape.
};

/// Once a load or a store finds no chart, the font stands for no text any longer and keeps its last values.
class CAutoFont : public CDispatchTarget {
public:
    /// For the object kinds; holds the object's wrapper.
    CAutoFont(CAutoObject* object, FontTarget target);
    /// For the chart kinds; holds the chart's wrapper.
    CAutoFont(CAutoChart* chart, FontTarget target);

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    FontTarget GetTarget() const { return m_target; }

    ComPtr<IDispatch> GetApplication() const;
    bool GetBold();
    void SetBold(bool value);
    /// The system's window colours read as white and black.
    std::int32_t GetColor();
    void SetColor(std::int32_t value);
    bool GetItalic();
    void SetItalic(bool value);
    std::string GetName();
    void SetName(const std::string& value);
    bool GetOpaque();
    void SetOpaque(bool value);
    /// The drawing object's wrapper, else the chart's.
    ComPtr<IDispatch> GetParent() const;
    /// In whole points; a set drops the fraction, and a size below one point is ignored.
    double GetSize();
    void SetSize(double value);
    bool GetStrikethrough();
    void SetStrikethrough(bool value);
    bool GetUnderline();
    void SetUnderline(bool value);
    /// Quarter turns 1 to 3, else 0; a set takes 0 (upright) and 1 (a quarter turn), and stores again for the others.
    std::int32_t GetOrientation();
    void SetOrientation(std::int32_t value);

private:
    CChart* GetChart() const;
    /// The text that the font stands for; null when there is none.
    CRichText* FindText() const;
    void Load();
    void Store();
    void SetEffect(OnOff FontStyleFields::*effect, bool value);

    ComPtr<IDispatch> m_objectWrapper;
    ComPtr<IDispatch> m_chartWrapper;
    FontTarget m_target = FontTarget::None;
    /// Every font field set, as loaded.
    CFontStyle m_font;
    /// A store turns the text only when a script set the orientation.
    bool m_orientationSet = false;
};

}  // namespace ledgrove
