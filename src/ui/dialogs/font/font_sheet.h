// The Format Font sheet: the one dialog that edits a text's font, alignment, direction and paragraphs. It edits a
// working copy of a text format target's style; OK and Apply hand what changed to the target, each press one step.
// Every page shows the working style on one sample text that the sheet's pages share.
#pragma once

#include <memory>
#include <optional>

#include "core/model/styles/font_style.h"
#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

class CFormatFontDlg;
class CRichText;
class CTextFormatTarget;

/// The sheet's pages, by the index that the callers open it at when all three are there.
enum class FontSheetPage { Font = 0, Alignment = 1, Bullets = 2 };

/// What the samples of the running sheet share: the sample text is made by the first sample that paints and dropped
/// with the last sample window, so that the next run starts afresh. Only one sheet runs at a time: it is modal.
struct FontSampleState {
    CFormatFontDlg* sheet = nullptr;
    /// The target's text when it holds a character, else null.
    CRichText* source = nullptr;
    std::unique_ptr<CRichText> sample;
    /// The style that the sample was last given, less what the bullets page sets on its paragraphs itself.
    std::optional<CFontStyle> shownStyle;
    HDC referenceDevice = nullptr;
    /// The quarter turns the sample was last drawn with, which a style of mixed directions keeps.
    int turns = 0;
    int liveCount = 0;
};
FontSampleState& GetFontSampleState();

/// The sample of the working style on a page, drawn over the page's control 1098.
class CFontSampleWnd final : public CWnd {
public:
    CFontSampleWnd();
    ~CFontSampleWnd() override;
    CFontSampleWnd(const CFontSampleWnd&) = delete;
    CFontSampleWnd& operator=(const CFontSampleWnd&) = delete;

    /// Repaints at once.
    void Refresh();
    bool OnWndMsg(Message& message) override;

private:
    void Paint(HDC target) const;
};

/// The shared sample text, made for the sheet on first use; null while no sheet runs.
CRichText* GetFontSample();

class CFormatFontDlg final : public CGrovPropertySheet {
public:
    CFormatFontDlg(UINT captionId, UINT firstPage, CTextFormatTarget& target);

    CTextFormatTarget& GetTarget() const { return m_target; }
    CFontStyle& GetStyle() { return m_style; }
    const CFontStyle& GetStyle() const { return m_style; }
    /// Set by every page whenever the person changes a field.
    void SetChanged() { m_changed = true; }
    bool IsChanged() const { return m_changed; }

    /// Hands the fields that changed since the last hand-over to the target and applies them; nothing when the style
    /// is as it was. Answers whether anything was applied.
    bool ApplyStyle();

    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    CTextFormatTarget& m_target;
    CFontStyle m_style;
    /// The style as the target last took it.
    CFontStyle m_applied;
    bool m_changed = false;
};

/// The caption of the sheet for a target of this kind.
UINT GetFontSheetCaption(const CTextFormatTarget& target);

/// Runs the sheet modally on the target, opening at `firstPage` (an index among the pages that are added). The
/// alignment and the bullets pages are added when asked for; the caption is the target kind's unless one is given.
/// IDOK, IDCANCEL, or -1 when it could not be shown.
INT_PTR DoFormatFontSheet(CTextFormatTarget& target, int firstPage, bool alignmentPage, bool bulletsPage,
                          UINT caption = 0);

/// A format sheet's pages mark their changes so: the page is modified and the sheet's style is to be handed over.
void MarkFontSheetChanged(CPropertyPage& page, CFormatFontDlg& sheet);

}  // namespace ledgrove
