// The commands that format text: the font boxes, the style switches, the alignments, the text colour, bullets,
// indents and line spacing. Each works through a text format target made afresh, which decides whether the text
// being edited, the selected objects' texts or the default text style changes.
#pragma once

#include "platform/base/system/win32.h"
#include "platform/framework/command_target.h"

namespace ledgrove {

class CChart;

class CTextFormatCmdTarget final : public CCmdTarget {
public:
    explicit CTextFormatCmdTarget(CChart& chart) : m_chart{chart} {}

    bool OnCmdMsg(const CommandMessage& message) override;

    /// A colour chosen in the text colour well: the default text styles take it, then the text.
    void OnTextColorChosen(COLORREF color);

private:
    void OnFontName();
    void OnFontSize();
    void OnUpdateFontBox(CCmdUI& ui);
    void OnFontStyle(CommandId id);
    void OnUpdateFontStyle(CCmdUI& ui);
    void OnAlignText(CommandId id);
    void OnUpdateAlignText(CCmdUI& ui);
    void OnUpdateAlignWell(CCmdUI& ui);
    void OnTextColor();
    void OnTextColorControl();
    void OnUpdateTextColor(CCmdUI& ui);
    void OnIncreaseLineSpacing() { ChangeLineSpacing(true); }
    void OnDecreaseLineSpacing() { ChangeLineSpacing(false); }
    void OnUpdateLineSpacing(CCmdUI& ui);
    void OnBullets();
    void OnIncreaseIndent() { ChangeIndent(true); }
    void OnDecreaseIndent() { ChangeIndent(false); }
    void OnUpdateParagraphs(CCmdUI& ui);

    void ChangeLineSpacing(bool increase);
    void ChangeIndent(bool increase);
    bool IsProtected() const;

    CChart& m_chart;
};

/// When an input method begins to compose in a text whose font cannot show what it composes (no double-byte
/// character set), the text takes the installed sans-serif face that the system offers for its language.
void ApplyInputMethodFont(CChart& chart);

}  // namespace ledgrove
