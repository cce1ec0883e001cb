// The diagram defaults page of the Format Diagram sheet: the document's default formats and fonts for new shapes,
// lines, lanes, labels, drawing objects, the legend and text blocks, edited on copies that OK writes back.
#pragma once

#include <array>

#include "core/document/doc_defaults.h"
#include "core/model/styles/font_style.h"
#include "resources/diagram_format_ids.h"
#include "ui/dialogs/diagram/format_diagram_sheet.h"
#include "ui/dialogs/format/format_page.h"

namespace ledgrove {

class CDiagramDefaultsPage final : public CPropertyPageGrovEx {
public:
    static constexpr UINT kTemplateId = IDD_DIAGRAM_DEFAULTS;

    /// The kinds of object, by their radio buttons.
    enum class Kind { Shapes, Lines, Lanes, LineLabels, DrawingObjects, Legend, TextBlocks };
    static constexpr int kKindCount = 7;

    /// The sub-sheets that the buttons open.
    enum class Edit { Fill, Effects, Line, LineAndEnds, LineEnds };

    explicit CDiagramDefaultsPage(CProcessPropSheet& sheet);

    void SetKind(Kind kind) { m_kind = kind; }
    /// The buttons that the chosen kind enables; none before a kind is chosen.
    std::vector<int> GetEnabledButtons() const;
    /// The copy that a sub-sheet edits for the chosen kind; null when the kind has none for it.
    CAttributeSet* GetCopyFor(Edit edit);
    CAttributeSet& GetCopy(DefaultAttributes which) { return m_sets[static_cast<std::size_t>(which)]; }
    CFontStyle& GetFontCopy(DefaultFont which) { return m_fonts[static_cast<std::size_t>(which)]; }
    /// The font copy that the Font button edits for the chosen kind; null when the kind has none.
    CFontStyle* GetFontCopyForKind();
    /// The copies into the document, without an undo step; the document is marked changed when they differ.
    void WriteBack();

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnApply() override;

private:
    void UpdateButtons() const;
    void RunSubSheet(Edit edit);
    void RunFontSheet();

    CProcessPropSheet& m_sheet;
    std::optional<Kind> m_kind;
    /// The document's attribute sets 0 to 5 and fonts 0 to 4.
    std::array<CAttributeSet, 6> m_sets;
    std::array<CFontStyle, 5> m_fonts;
};

}  // namespace ledgrove
