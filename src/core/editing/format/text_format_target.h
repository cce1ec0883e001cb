// What a text format command changes: the selection of the text being edited in place or in the note window, the
// texts of the selected objects, the default text style, a given style, or a text area of a shape class.
//
// A command builds a target, shows or edits its working style, and applies it, which takes the change where the
// target's kind says, with its events and as one undo step.
#pragma once

#include <memory>
#include <optional>

#include "core/model/styles/font_style.h"

namespace ledgrove {

class CChart;
class CDiagramObject;
class CGrovDoc;
class CRichText;
class CTextAreaRef;

enum class TextFormatKind {
    None = 0,
    Defaults = 1,   ///< Nothing with text is selected: the default text style of shapes.
    Editor = 2,     ///< The selection of the text edited in place.
    Note = 3,       ///< The selection of the note window's text.
    Selection = 4,  ///< The texts of the selected objects.
    Style = 5,      ///< A style that the caller reads back.
    TextArea = 9,   ///< A text area of a shape class.
};

class CTextFormatTarget {
public:
    /// Chooses the kind from what is being edited and what is selected. With `setDefaults`, applying also makes the
    /// changes the chart's default text styles.
    CTextFormatTarget(CChart& chart, bool setDefaults);
    /// Of a given style, for a chart or, without one, for a document.
    CTextFormatTarget(CChart* chart, CGrovDoc& document, CFontStyle& style);
    /// Of a text area of a shape class.
    CTextFormatTarget(CTextAreaRef& area, CChart& chart, int index, CFontStyle& style);

    TextFormatKind GetKind() const { return m_kind; }
    /// Null for a style of a document without a chart.
    CChart* GetChart() const { return m_chart; }
    CGrovDoc& GetDocument() const { return m_document; }
    /// What the command shows and edits.
    CFontStyle& GetStyle() { return *m_style; }
    const CFontStyle& GetStyle() const { return *m_style; }
    bool IsSameStyle(const CTextFormatTarget& other) const { return m_style == other.m_style; }
    void SetStyle(const CFontStyle& style) { static_cast<FontStyleFields&>(*m_style) = style; }
    /// The text that the target reads from and applies to; null for the style kinds.
    CRichText* GetText() const { return m_text; }
    /// Kind 4: the selected objects that have text.
    int GetCount() const { return m_count; }
    /// The fields of the working style that differ from the style as it was when the target was made.
    CFontStyle GetChanges() const;

    /// False when a handler refused the change or the target has nothing to apply to; true otherwise, and on a
    /// protected chart, where nothing changes.
    bool Apply();

private:
    bool ApplyToEditor();
    void ApplyToNote();
    void ApplyToTextArea();
    void UpdateDefaults();

    CChart* m_chart = nullptr;
    CGrovDoc& m_document;
    TextFormatKind m_kind = TextFormatKind::None;
    /// Owned for the kinds whose style is read from a text, and for the selection's.
    std::unique_ptr<CFontStyle> m_ownStyle;
    CFontStyle* m_style = nullptr;
    CFontStyle m_saved;
    int m_count = 0;
    bool m_setDefaults = false;
    CRichText* m_text = nullptr;
    /// Kind 2: behind the editor's text when it is not opaque.
    COLORREF m_background = 0xFFFFFF;
    CTextAreaRef* m_area = nullptr;
    int m_areaIndex = -1;
};

/// Applies the target's style; the name that the commands know.
inline bool ApplyTextFormat(CTextFormatTarget& target) {
    return target.Apply();
}

/// One step of Increase or Decrease Line Spacing for every text area of the object that has characters, then the
/// object grows or shrinks to its text.
void ChangeLineSpacing(CDiagramObject& object, bool increase);

}  // namespace ledgrove
