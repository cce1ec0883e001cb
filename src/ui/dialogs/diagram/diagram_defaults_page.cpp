// The diagram defaults page's kinds, its sub-sheets on working copies, and its write into the document.
#include "ui/dialogs/diagram/diagram_defaults_page.h"

#include <memory>

#include "core/editing/format/text_format_target.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/labels/shape_label_list.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/format_ids.h"
#include "ui/dialogs/font/font_sheet.h"
#include "ui/dialogs/format/fill_page.h"
#include "ui/dialogs/format/format_object_sheet.h"
#include "ui/dialogs/format/line_ends_page.h"
#include "ui/dialogs/format/line_page.h"
#include "ui/dialogs/format/shadow_page.h"
#include "ui/dialogs/labels/label_dialogs.h"

namespace ledgrove {
namespace {

using Kind = CDiagramDefaultsPage::Kind;
using Edit = CDiagramDefaultsPage::Edit;

// Lets the user pick a kind of object and edit the formats and font that new ones start with,
// through two layers of copies. The page loads the chart's default sets and fonts when its window
// opens, a radio button sets the kind, and the kind's table row decides which buttons work. A
// sub-sheet or the font sheet then edits a further copy, which returns to the page's copy when
// applied. The page's own apply compares its copies with the chart and stores them. Number formats
// bypass the copies and go straight to the chart.
constexpr int kKindRadios[CDiagramDefaultsPage::kKindCount] = {
    IDC_DEFAULTS_SHAPES,  IDC_DEFAULTS_LINES,  IDC_DEFAULTS_LANES,      IDC_DEFAULTS_LINE_LABELS,
    IDC_DEFAULTS_DRAWING, IDC_DEFAULTS_LEGEND, IDC_DEFAULTS_TEXT_BLOCKS};
// UpdateButtons walks this list, so a button missing here would keep its state whatever kind is
// chosen.
constexpr int kButtons[] = {IDC_DEFAULTS_FILL,          IDC_DEFAULTS_EFFECTS,   IDC_DEFAULTS_LINE,
                            IDC_DEFAULTS_LINE_AND_ENDS, IDC_DEFAULTS_LINE_ENDS, IDC_DEFAULTS_FONT,
                            IDC_DEFAULTS_NUMBER_FORMAT};

// An empty `set` or `font` means that the kind has no such default, and the matching getter then
// returns null.
struct KindRow {
    Kind kind;
    std::optional<DefaultAttributes> set;
    std::optional<DefaultFont> font;
    std::vector<int> buttons;
};
// Finds the row by position, so the rows must stand in the order of Kind: Lanes is 2 and takes the
// third row. The table is static, which keeps the returned reference valid after the call.
const KindRow& RowOf(Kind kind) {
    static const KindRow kRows[] = {
        {Kind::Shapes,
         DefaultAttributes::Shape,
         DefaultFont::Shape,
         {IDC_DEFAULTS_FILL, IDC_DEFAULTS_EFFECTS, IDC_DEFAULTS_FONT, IDC_DEFAULTS_LINE, IDC_DEFAULTS_NUMBER_FORMAT}},
        {Kind::Lines, DefaultAttributes::Line, std::nullopt, {IDC_DEFAULTS_LINE, IDC_DEFAULTS_LINE_ENDS}},
        {Kind::Lanes, std::nullopt, DefaultFont::Department, {IDC_DEFAULTS_FONT}},
        {Kind::LineLabels,
         DefaultAttributes::LineLabel,
         DefaultFont::LineLabel,
         {IDC_DEFAULTS_FILL, IDC_DEFAULTS_FONT, IDC_DEFAULTS_LINE}},
        {Kind::DrawingObjects,
         DefaultAttributes::Figure,
         std::nullopt,
         {IDC_DEFAULTS_LINE_AND_ENDS, IDC_DEFAULTS_FILL, IDC_DEFAULTS_LINE}},
        {Kind::Legend, std::nullopt, DefaultFont::Legend, {IDC_DEFAULTS_FONT}},
        {Kind::TextBlocks,
         DefaultAttributes::TextBlock,
         DefaultFont::TextBlock,
         {IDC_DEFAULTS_FILL, IDC_DEFAULTS_FONT, IDC_DEFAULTS_LINE, IDC_DEFAULTS_LINE_AND_ENDS}},
    };
    return kRows[static_cast<int>(kind)];
}

/// A sub-sheet edits a working copy of the page's copy, which takes it when a page applies: a cancelled sub-sheet
/// leaves the copy as it was.
class CDefaultsSubSheet final : public CGrovPropertySheet, public CAttributeApplier {
public:
    // Both the reference and the starting value come from `copy`, which must outlive the sheet;
    // RunSubSheet passes an element of the page's own array.
    CDefaultsSubSheet(UINT captionId, CWnd* parent, CAttributeSet& copy)
        : CGrovPropertySheet(LoadResString(captionId), parent), m_copy(copy), m_working(copy) {}

    void Apply() override { m_copy = m_working; }
    CAttributeSet* GetWorking() { return &m_working; }

private:
    CAttributeSet& m_copy;
    CAttributeSet m_working;
};

std::unique_ptr<CFormatSample> MakeSample(bool line, const CAttributeSet& attributes) {
    if (line) {
        // The defaults belong to no line: the sample is a diagonal drawn with them.
        const Ref<CLine> diagonal = MakeRef<CLine>();
        diagonal->SetPoints({{0, 0}, {100, 100}});
        auto sample = std::make_unique<CLineSample>(*diagonal);
        sample->SetAttributes(attributes);
        return sample;
    }
    auto sample = std::make_unique<CPreviewSample>(CreateRectangle({0, 0, 100, 100}).Get(), Size{100, 100});
    sample->SetAttributes(attributes);
    return sample;
}

}  // namespace

CDiagramDefaultsPage::CDiagramDefaultsPage(CProcessPropSheet& sheet)
    : CPropertyPageGrovEx(kTemplateId), m_sheet(sheet) {}

std::vector<int> CDiagramDefaultsPage::GetEnabledButtons() const {
    return m_kind ? RowOf(*m_kind).buttons : std::vector<int>{};
}

// The first two tests do not look at the kind: LineAndEnds reaches the Polygon set, and LineEnds
// and Effects the Shape set. With TextBlocks chosen, Line therefore edits the TextBlock set, but
// LineAndEnds the Polygon one.
CAttributeSet* CDiagramDefaultsPage::GetCopyFor(Edit edit) {
    if (edit == Edit::LineAndEnds)
        return &GetCopy(DefaultAttributes::Polygon);
    if (edit == Edit::LineEnds || edit == Edit::Effects)
        return &GetCopy(DefaultAttributes::Shape);
    // Lanes and Legend have no set, so Fill and Line give null for them, as they do before a kind
    // is chosen.
    if (!m_kind || !RowOf(*m_kind).set)
        return nullptr;
    return &GetCopy(*RowOf(*m_kind).set);
}

CFontStyle* CDiagramDefaultsPage::GetFontCopyForKind() {
    if (!m_kind || !RowOf(*m_kind).font)
        return nullptr;
    return &GetFontCopy(*RowOf(*m_kind).font);
}

void CDiagramDefaultsPage::RunFontSheet() {
    CFontStyle* copy = GetFontCopyForKind();
    if (!copy)
        return;
    // The sheet edits a working copy that takes an earlier edit of this page; its Cancel leaves the copy alone.
    CFontStyle edited = *copy;
    CChart& chart = m_sheet.GetChart();
    CTextFormatTarget target{&chart, chart.GetDocument(), edited};
    if (DoFormatFontSheet(target, static_cast<int>(FontSheetPage::Font), true, true) == IDOK) {
        // Copies just the FontStyleFields part, so whatever else the CFontStyle holds stays as the
        // page had it.
        static_cast<FontStyleFields&>(*copy) = edited;
        SetModified(true);
    }
}

bool CDiagramDefaultsPage::OnInitDialog() {
    CPropertyPageGrovEx::OnInitDialog();
    CChart& chart = m_sheet.GetChart();
    // The index is the enumerator's value, here and in WriteBack. WriteBack stores the whole
    // arrays, so it must not run before this load: it would put default-built sets over the
    // chart's.
    for (std::size_t index = 0; index < m_sets.size(); ++index)
        m_sets[index] = chart.GetDefaultAttributes(static_cast<DefaultAttributes>(index));
    for (std::size_t index = 0; index < m_fonts.size(); ++index)
        m_fonts[index] = chart.GetDefaultFontStyle(static_cast<DefaultFont>(index));
    UpdateButtons();
    return true;
}

void CDiagramDefaultsPage::UpdateButtons() const {
    if (!m_hWnd)
        return;
    const std::vector<int> enabled = GetEnabledButtons();
    for (const int id : kButtons) {
        if (HWND button = ::GetDlgItem(m_hWnd, id))
            ::EnableWindow(button, std::find(enabled.begin(), enabled.end(), id) != enabled.end());
    }
}

void CDiagramDefaultsPage::RunSubSheet(Edit edit) {
    CAttributeSet* copy = GetCopyFor(edit);
    if (!copy)
        return;
    // Indexed by the value of Edit, so the order must match: LineAndEnds is 3 and LineEnds 4, and
    // both take the text block caption.
    static constexpr UINT kCaptions[] = {IDS_DEFAULTS_FILL, IDS_DEFAULTS_EFFECTS, IDS_FORMAT_ONE_LINE,
                                         IDS_TEXT_BLOCK_FORMAT, IDS_TEXT_BLOCK_FORMAT};
    CDefaultsSubSheet sheet{kCaptions[static_cast<int>(edit)], GetSheet(), *copy};
    // Edit::Line serves several kinds, so the kind decides there: Lines shows the diagonal, while
    // Shapes shows the rectangle.
    const bool lineSample =
        edit == Edit::LineAndEnds || edit == Edit::LineEnds || (edit == Edit::Line && m_kind == Kind::Lines);
    const std::unique_ptr<CFormatSample> sample = MakeSample(lineSample, *copy);
    CAttributeSet* working = sheet.GetWorking();
    // The four pages are built whatever the edit, but the switch adds just those that it needs.
    // They share one working set and one sample, and as locals they live until DoModal has
    // returned.
    CFillPage fill{working, sample.get(), &sheet};
    CShadow3DPage effects{working, &sheet, sample.get()};
    CLinePage line{working, sample.get(), &sheet, false};
    CLineEndsPage ends{working, sample.get(), &sheet, edit == Edit::LineEnds, false};
    switch (edit) {
    case Edit::Fill:
        sheet.AddPage(fill);
        break;
    case Edit::Effects:
        sheet.AddPage(effects);
        break;
    case Edit::Line:
        sheet.AddPage(line);
        break;
    case Edit::LineAndEnds:
        sheet.AddPage(line);
        sheet.AddPage(ends);
        break;
    case Edit::LineEnds:
        sheet.AddPage(ends);
        break;
    }
    // The result needs no test, since an apply has already put the working set into the page's
    // copy.
    sheet.DoModal();
}

bool CDiagramDefaultsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // Other notifications, and clicks that arrive while the dialog's data is being exchanged, go
    // to the base class.
    if (HIWORD(wParam) != BN_CLICKED || IsExchangingData())
        return CPropertyPageGrovEx::OnCommand(wParam, lParam);
    // The radio's position in the table becomes the Kind, so the table must keep the enum's order:
    // IDC_DEFAULTS_LANES at 2 gives Kind::Lanes.
    for (int kind = 0; kind < kKindCount; ++kind) {
        if (id == kKindRadios[kind]) {
            m_kind = static_cast<Kind>(kind);
            SetModified(true);
            UpdateButtons();
            return true;
        }
    }
    static constexpr std::pair<int, Edit> kEdits[] = {{IDC_DEFAULTS_FILL, Edit::Fill},
                                                      {IDC_DEFAULTS_EFFECTS, Edit::Effects},
                                                      {IDC_DEFAULTS_LINE, Edit::Line},
                                                      {IDC_DEFAULTS_LINE_AND_ENDS, Edit::LineAndEnds},
                                                      {IDC_DEFAULTS_LINE_ENDS, Edit::LineEnds}};
    if (id == IDC_DEFAULTS_FONT) {
        RunFontSheet();
        return true;
    }
    if (id == IDC_DEFAULTS_NUMBER_FORMAT) {
        // The default number labels take the dialog's result at its own OK.
        DoChartNumberFormatDialog(m_sheet.GetChart(), this, false);
        return true;
    }
    for (const auto& [button, edit] : kEdits) {
        if (id == button) {
            RunSubSheet(edit);
            return true;
        }
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

void CDiagramDefaultsPage::WriteBack() {
    CChart& chart = m_sheet.GetChart();
    bool changed = false;
    for (std::size_t index = 0; index < m_sets.size(); ++index) {
        CAttributeSet& set = chart.GetDefaultAttributes(static_cast<DefaultAttributes>(index));
        // The comparison has to come before the assignment, which makes the two equal. Once one
        // set differs, the rest are no longer compared but are still stored.
        changed = changed || set != m_sets[index];
        set = m_sets[index];
    }
    for (std::size_t index = 0; index < m_fonts.size(); ++index) {
        CFontStyle& font = chart.GetDefaultFontStyle(static_cast<DefaultFont>(index));
        // Compares the same part of the style that RunFontSheet copies back, while the assignment
        // below takes the whole style.
        changed =
            changed || static_cast<const FontStyleFields&>(font) != static_cast<const FontStyleFields&>(m_fonts[index]);
        font = m_fonts[index];
    }
    // No step records the change, but the document must still be offered for saving.
    if (changed)
        chart.SetModifiedFlag();
}

// A second Apply without new edits finds the copies equal to what the first one stored and leaves
// the modified flag alone.
bool CDiagramDefaultsPage::OnApply() {
    WriteBack();
    return true;
}

}  // namespace ledgrove
