// The Format Font sheet's run, its hand-over of the working style, and the sample that its pages share.
#include "ui/dialogs/font/font_sheet.h"

#include <algorithm>

#include "core/app/grov_app.h"
#include "core/document/grov_doc.h"
#include "core/editing/format/text_format_target.h"
#include "core/text/editing/formatter.h"
#include "core/text/fonts/font_desc.h"
#include "core/text/fonts/font_table.h"
#include "core/text/model/rich_text.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/painting.h"
#include "platform/graphics/drawing/draw_info.h"
#include "resources/font_ids.h"
#include "ui/dialogs/font/bullet_page.h"
#include "ui/dialogs/font/font_pages.h"
#include "ui/text/rich_text_editor.h"

namespace ledgrove {
namespace {

/// The sample keeps this much room inside its frame, in logical units.
constexpr int kSampleMargin = 50;

/// Tenths of a degree for each text direction.
constexpr int kTurnAngles[] = {0, 900, 1800, 2700};

/// Whether the target keeps the whole style it is given (a style or a default), or takes only what changed.
bool KeepsWholeStyle(TextFormatKind kind) {
    return kind == TextFormatKind::Defaults || kind == TextFormatKind::Style || kind == TextFormatKind::TextArea;
}

Rect ToLogical(const Rect& pixels) {
    const int perInch = CDrawInfo::ScreenLogPixelsY();
    const auto convert = [perInch](int value) { return ::MulDiv(value, kUnitsPerInch, perInch); };
    return {convert(pixels.left), convert(pixels.top), convert(pixels.right), convert(pixels.bottom)};
}

/// Gives each paragraph of the sample the bullet of the source's paragraph that it was copied from.
void CopyBullets(const CRichText& source, TextRange copied, CRichText& sample) {
    const TextRange from = source.GetParagraphsOf(copied);
    for (int index = from.first; index < from.end; ++index) {
        const CRTParagraph& paragraph = source.GetParagraphs()[index];
        if (paragraph.HasBullet() && index - from.first < sample.GetParagraphs().GetCount())
            sample.SetBullets(index - from.first, paragraph.bulletKind, paragraph.bulletChar, paragraph.level);
    }
}

/// A copy of the source's selection, or else of all of it, with its paragraphs; or the sample words when there is no
/// source or the copy fails.
std::unique_ptr<CRichText> MakeSample(FontSampleState& state, Size size) {
    CFontTable& fonts = state.sheet->GetTarget().GetDocument().GetFontTable();
    const CFontDesc* first = fonts.GetFontDesc(0);
    const CFontDesc font = first ? *first : CFontDesc{};
    auto sample = CRichText::Create(TextFlags{TextFlag::ObjectText}, fonts, size, font, kWindowTextColor);
    if (state.source) {
        const TextRange range = state.source->GetCopiedRange();
        if (sample->InsertRange(0, *state.source, range)) {
            CopyBullets(*state.source, range, *sample);
            sample->SelectAll();
            return sample;
        }
        state.source = nullptr;
    }
    sample->SetText(LoadResString(IDS_FONT_SAMPLE));
    sample->SelectAll();
    return sample;
}

/// Gives the sample the fields of the working style that changed since it was last given one, less the paragraphs'
/// alignment and bullets: the bullets page sets those on the sample's own paragraphs, each as it holds a bullet.
void ShowStyle(FontSampleState& state, const CFontStyle& style) {
    CFontStyle shown = style;
    shown.paragraphAlign = StyleAlign::Unset;
    shown.bulletChar = kUnsetValue;
    shown.bulletSize = kUnsetValue;
    CFontStyle changes = shown;
    if (state.shownStyle) {
        changes = *state.shownStyle;
        changes.ReduceToChanges(shown);
    }
    CRTFormatter{*state.sample}.ApplyFontStyle(changes, kWholeText);
    state.shownStyle = shown;
}

}  // namespace

FontSampleState& GetFontSampleState() {
    static FontSampleState state;
    return state;
}

CRichText* GetFontSample() {
    return GetFontSampleState().sample.get();
}

// The sample window.

CFontSampleWnd::CFontSampleWnd() {
    ++GetFontSampleState().liveCount;
}

CFontSampleWnd::~CFontSampleWnd() {
    FontSampleState& state = GetFontSampleState();
    if (--state.liveCount == 0)
        state = {};
}

void CFontSampleWnd::Refresh() {
    if (m_hWnd)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

bool CFontSampleWnd::OnWndMsg(Message& message) {
    return AnswerSelfPaint(m_hWnd, message, [this](HDC dc) { Paint(dc); }) || CWnd::OnWndMsg(message);
}

void CFontSampleWnd::Paint(HDC target) const {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const Rect whole{client.left, client.top, client.right, client.bottom};
    PaintCache cache{whole, target};
    HDC dc = cache.GetDC();
    SolidRect(dc, whole, GetSafeSysColor(COLOR_3DFACE));
    RECT frame = client;
    ::DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FontSampleState& state = GetFontSampleState();
    Rect inner{frame.left, frame.top, frame.right, frame.bottom};
    if (!state.sheet || inner.Width() <= 0 || inner.Height() <= 0)
        return;

    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    CDrawInfo info{dc};
    info.SetOutputRect(inner);
    info.SetLogicalRect(ToLogical(inner));
    const Rect area = info.GetLogicalRect().Inflated(-kSampleMargin, -kSampleMargin);
    if (area.Width() > 0 && area.Height() > 0) {
        if (!state.sample) {
            state.sample = MakeSample(state, {area.Width(), area.Height()});
            state.shownStyle.reset();
        }
        CRichText& sample = *state.sample;
        const CFontStyle& style = state.sheet->GetStyle();
        ShowStyle(state, style);

        // A turned text runs across the short side: it is laid out in the box turned the other way.
        if (style.rotation != StyleRotation::Unset)
            state.turns = std::clamp(static_cast<int>(style.rotation), 0, 3);
        const bool across = state.turns % 2 == 1;
        const Size box = across ? Size{area.Height(), area.Width()} : Size{area.Width(), area.Height()};
        sample.SetLayout(sample.GetFlags(), box.cx, box.cy);
        const Point centre = area.Center();
        const Rect place = Rect::FromSize({centre.x - box.cx / 2, centre.y - box.cy / 2}, box);
        sample.Draw(info, place, centre, kTurnAngles[state.turns], GetSafeSysColor(COLOR_3DFACE),
                    TextDrawFlags{TextDrawFlag::Clip} | TextDrawFlag::Screen);
    }
    ::RestoreDC(dc, saved);
}

// The sheet.

CFormatFontDlg::CFormatFontDlg(UINT captionId, UINT firstPage, CTextFormatTarget& target)
    : CGrovPropertySheet(captionId, nullptr, firstPage), m_target{target} {
    m_style = target.GetStyle();
    m_applied = m_style;
}

bool CFormatFontDlg::ApplyStyle() {
    if (static_cast<const FontStyleFields&>(m_style) == static_cast<const FontStyleFields&>(m_applied))
        return false;
    if (KeepsWholeStyle(m_target.GetKind())) {
        m_target.SetStyle(m_style);
    } else {
        CFontStyle changes = m_applied;
        changes.ReduceToChanges(m_style);
        m_target.SetStyle(changes);
    }
    const bool applied = ApplyTextFormat(m_target);
    m_applied = m_style;
    const TextFormatKind kind = m_target.GetKind();
    if (CRichText* text = m_target.GetText(); text && (kind == TextFormatKind::Editor || kind == TextFormatKind::Note))
        RefreshEditorsOf(*text);
    return applied;
}

bool CFormatFontDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Every page's apply notification reaches the sheet first; the first hands the style over, and the others find
    // nothing more to give.
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (header.code == PSN_APPLY && m_changed)
        ApplyStyle();
    return CGrovPropertySheet::OnNotify(wParam, lParam, result);
}

UINT GetFontSheetCaption(const CTextFormatTarget& target) {
    switch (target.GetKind()) {
    case TextFormatKind::Defaults:
        return IDS_FONT_SHEET_DEFAULTS;
    case TextFormatKind::Editor:
        return IDS_FONT_SHEET_EDITOR;
    case TextFormatKind::Note:
        return IDS_FONT_SHEET_NOTE;
    case TextFormatKind::Style:
    case TextFormatKind::TextArea:
        return IDS_FONT_SHEET_STYLE;
    case TextFormatKind::None:
    case TextFormatKind::Selection:
        break;
    }
    return IDS_FONT_SHEET_OBJECTS;
}

INT_PTR DoFormatFontSheet(CTextFormatTarget& target, int firstPage, bool alignmentPage, bool bulletsPage,
                          UINT caption) {
    CFormatFontDlg sheet{caption ? caption : GetFontSheetCaption(target), static_cast<UINT>(std::max(firstPage, 0)),
                         target};
    FontSampleState& state = GetFontSampleState();
    state.sample.reset();
    state.sheet = &sheet;
    CRichText* text = target.GetText();
    state.source = text && !text->IsEmpty() ? text : nullptr;
    state.referenceDevice = GetGrovApp().GetReferenceDC();

    INT_PTR result = IDCANCEL;
    {
        CFontStylePage font{sheet};
        CParagraphStylePage alignment{sheet};
        CBulletParagraphPage bullets{sheet};
        sheet.AddPage(font);
        if (alignmentPage)
            sheet.AddPage(alignment);
        if (bulletsPage)
            sheet.AddPage(bullets);
        result = sheet.DoModal();
        if (result == IDOK && sheet.IsChanged())
            sheet.ApplyStyle();
    }
    return result;
}

void MarkFontSheetChanged(CPropertyPage& page, CFormatFontDlg& sheet) {
    page.SetModified(true);
    sheet.SetChanged();
}

}  // namespace ledgrove
