// The off-page connectors page's options, its sample, and the sheet that formats the markers.
#include "ui/dialogs/diagram/off_page_page.h"

#include <cmath>
#include <utility>

#include "core/editing/format/text_format_target.h"
#include "core/model/chart/chart.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/painting.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/format_ids.h"
#include "ui/dialogs/font/font_sheet.h"
#include "ui/dialogs/format/fill_page.h"
#include "ui/dialogs/format/line_page.h"
#include "ui/dialogs/format/shadow_page.h"

namespace ledgrove {
namespace {

/// The check boxes, and the options they stand for.
struct OptionBox {
    int control;
    bool OffPageOptions::*option;
};
constexpr OptionBox kOptionBoxes[] = {{IDC_OFF_PAGE_ENABLED, &OffPageOptions::enabled},
                                      {IDC_OFF_PAGE_SHARE, &OffPageOptions::shareNumbers},
                                      {IDC_OFF_PAGE_BREAKS, &OffPageOptions::showPageBreaks},
                                      {IDC_OFF_PAGE_LABELS, &OffPageOptions::showPageLabels}};

/// The marker's outline, as the connectors draw it, around a centre in logical units.
Ref<CSymbol> MakeMarker(Point centre, int size, OffPageMarkerShape shape, LineEnd end) {
    if (shape == OffPageMarkerShape::Circle)
        return CreateEllipse(Rect::FromCorners(centre, centre).Inflated(size));
    const int shoulder = 2 * size / 3;
    CPtsArray outline = end == LineEnd::Source
                            ? CPtsArray{{-size, -size}, {shoulder, -size}, {size, 0}, {shoulder, size}, {-size, size}}
                            : CPtsArray{{-size, -size}, {size, -size}, {size, size}, {-size, size}, {-shoulder, 0}};
    for (Point& point : outline)
        point += centre;
    return CreatePolygon(outline, true);
}

/// A sheet that formats a copy of the markers' set; OK gives it to the connectors.
class CMarkerFormatSheet final : public CGrovPropertySheet, public CAttributeApplier {
public:
    CMarkerFormatSheet(CWnd* parent, COffPageConnectors& connectors)
        : CGrovPropertySheet(LoadResString(IDS_MARKER_FORMAT), parent),
          m_connectors(connectors),
          m_working(connectors.GetAttributes()) {}

    void Apply() override {
        m_connectors.SetAttributes(m_working);
        m_connectors.RefreshLabels();
    }
    CAttributeSet* GetWorking() { return &m_working; }

private:
    COffPageConnectors& m_connectors;
    CAttributeSet m_working;
};

}  // namespace

std::string COffPageSample::GetLabel(int index) const {
    const int number = m_options.shareNumbers ? 0 : index;
    if (m_options.labelStyle == OffPageLabelStyle::Numbers)
        return std::to_string(number + 1);
    return std::string(1, static_cast<char>('A' + number));
}

void COffPageSample::Draw(CDrawInfo& info, Rect target) {
    if (target.Width() <= 0 || target.Height() <= 0)
        return;
    HDC dc = info.GetDC();
    const int dpi = std::max(1, ::GetDeviceCaps(dc, LOGPIXELSX));
    const auto logical = [dpi](Point pixels) {
        return Point{PixelsToLogical(pixels.x, dpi), PixelsToLogical(pixels.y, dpi)};
    };
    info.SetLogicalRect(PixelsToLogical(target, dpi));
    info.SetOutputRect(target);

    const CAttributeSet plain{{Attribute::LineColor, kBlack},
                              {Attribute::FillColor, kWhite},
                              {Attribute::FillKind, FillKind::Solid},
                              {Attribute::LineWidth, 0}};
    const int edge = target.left + target.Width() / 2;
    const int box = std::max(8, target.Height() / 6);
    const int marker = std::max(6, box * 2 / 3);
    const int rows[] = {target.top + target.Height() / 4, target.top + 5 * target.Height() / 8};
    const int gap = marker + 4;

    const auto drawLine = [&](Point from, Point to) {
        const Point points[] = {logical(from), logical(to)};
        CreatePolygon(points, false)->Draw(info, {.attributes = &plain});
    };
    const auto drawBox = [&](Point centre) {
        const Rect rect = Rect::FromCorners(logical(centre), logical(centre)).Inflated(PixelsToLogical(box / 2, dpi));
        CreateRectangle(rect)->Draw(info, {.attributes = &plain});
    };
    if (m_options.showPageBreaks) {
        const GdiPen pen{::GetSysColor(COLOR_GRAYTEXT), 1, PS_DOT};
        const ScopedSelect selected{dc, pen.Get()};
        ::MoveToEx(dc, edge, target.top, nullptr);
        ::LineTo(dc, edge, target.bottom);
    }
    const GdiFont font = GetDefaultGUIFont();
    const ScopedSelect selectedFont{dc, font.Get()};
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, kBlack);
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    const int lineHeight = std::max(1, static_cast<int>(metrics.tmHeight));
    const auto drawText = [&](const std::string& text, Rect rect, UINT format) {
        RECT area = ToWin32(rect);
        ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, format | DT_SINGLELINE | DT_NOPREFIX);
    };
    const int right = target.right - box;
    for (int index = 0; index < 2; ++index) {
        const int y = rows[index];
        const int left = target.left + box;
        drawBox({left, y});
        drawBox({right, y});
        if (!m_options.enabled) {
            drawLine({left + box / 2, y}, {right - box / 2, y});
            continue;
        }
        drawLine({left + box / 2, y}, {edge - gap - marker, y});
        drawLine({edge + gap + marker, y}, {right - box / 2, y});
        const int size = PixelsToLogical(marker, dpi);
        const CAttributeSet& look = m_connectors.GetAttributes();
        for (const auto& [centreX, end] :
             {std::pair{edge - gap, LineEnd::Source}, std::pair{edge + gap, LineEnd::Destination}}) {
            MakeMarker(logical(Point{centreX, y}), size, m_options.markerShape, end)->Draw(info, {.attributes = &look});
            drawText(GetLabel(index), Rect{centreX - marker, y - marker, centreX + marker, y + marker},
                     DT_CENTER | DT_VCENTER);
        }
        if (m_options.showPageLabels) {
            drawText(FormatText(LoadResString(IDS_TO_PAGE), {TextInsert{2}}),
                     Rect{target.left, y + marker, edge - 2, y + marker + lineHeight}, DT_RIGHT | DT_TOP);
            drawText(FormatText(LoadResString(IDS_FROM_PAGE), {TextInsert{1}}),
                     Rect{edge + 2, y + marker, target.right, y + marker + lineHeight}, DT_LEFT | DT_TOP);
        }
    }
}

COffPageConnectorsPage::COffPageConnectorsPage(CChart& chart)
    : CPropertyPageGrovEx(kTemplateId),
      m_chart(chart),
      m_connectors(chart.GetOffPageConnectors()),
      m_options(m_connectors.GetOptions()),
      m_sample(m_connectors, m_options) {}

COffPageConnectorsPage::~COffPageConnectorsPage() = default;

void COffPageConnectorsPage::ApplyOptions() {
    m_connectors.SetEnabled(m_options.enabled);
    m_connectors.SetShareNumbers(m_options.shareNumbers);
    m_connectors.SetShowPageBreaks(m_options.showPageBreaks);
    m_connectors.SetMarkerShape(m_options.markerShape);
    m_connectors.SetShowPageLabels(m_options.showPageLabels);
    m_connectors.SetLabelStyle(m_options.labelStyle);
    if (m_identifierFont)
        m_connectors.SetLabelFontStyle(*std::exchange(m_identifierFont, std::nullopt));
    if (m_pageLabelFont)
        m_connectors.SetMarkerFontStyle(*std::exchange(m_pageLabelFont, std::nullopt));
}

CFontStyle COffPageConnectorsPage::GetPendingFont(bool identifier) const {
    const std::optional<CFontStyle>& pending = identifier ? m_identifierFont : m_pageLabelFont;
    if (pending)
        return *pending;
    return identifier ? m_connectors.GetLabelFontStyle() : m_connectors.GetMarkerFontStyle();
}

void COffPageConnectorsPage::SetPendingFont(bool identifier, const CFontStyle& style) {
    (identifier ? m_identifierFont : m_pageLabelFont) = style;
}

void COffPageConnectorsPage::EditFont(bool identifier) {
    CFontStyle edited = GetPendingFont(identifier);
    CTextFormatTarget target{&m_chart, m_chart.GetDocument(), edited};
    if (DoFormatFontSheet(target, static_cast<int>(FontSheetPage::Font), false, false) != IDOK)
        return;
    SetPendingFont(identifier, edited);
    SetModified(true);
    UpdateData(true);
    Repaint();
}

bool COffPageConnectorsPage::OnInitDialog() {
    CPropertyPageGrovEx::OnInitDialog();
    m_preview = std::make_unique<CFormatPreviewCtrl>(&m_sample);
    m_preview->SubclassDlgItem(IDC_FORMAT_PREVIEW, *this);
    return false;
}

void COffPageConnectorsPage::DoDataExchange(CDataExchange& dx) {
    for (const OptionBox& box : kOptionBoxes) {
        int checked = m_options.*box.option ? 1 : 0;
        DDX_Check(dx, box.control, checked);
        m_options.*box.option = checked != 0;
    }
    int tag = m_options.markerShape == OffPageMarkerShape::Circle ? 0 : 1;
    DDX_Check(dx, IDC_OFF_PAGE_TAG, tag);
    m_options.markerShape = tag ? OffPageMarkerShape::Tag : OffPageMarkerShape::Circle;
    int numbers = m_options.labelStyle == OffPageLabelStyle::Numbers ? 1 : 0;
    int letters = 1 - numbers;
    DDX_Check(dx, IDC_OFF_PAGE_NUMBERS, numbers);
    DDX_Check(dx, IDC_OFF_PAGE_LETTERS, letters);
    m_options.labelStyle = letters ? OffPageLabelStyle::Letters : OffPageLabelStyle::Numbers;
}

void COffPageConnectorsPage::Repaint() const {
    if (m_preview && m_preview->GetSafeHwnd())
        ::InvalidateRect(m_preview->GetSafeHwnd(), nullptr, TRUE);
}

bool COffPageConnectorsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED || IsExchangingData())
        return CPropertyPageGrovEx::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_OFF_PAGE_ENABLED:
    case IDC_OFF_PAGE_SHARE:
    case IDC_OFF_PAGE_BREAKS:
    case IDC_OFF_PAGE_TAG:
    case IDC_OFF_PAGE_LABELS:
    case IDC_OFF_PAGE_NUMBERS:
    case IDC_OFF_PAGE_LETTERS:
        SetModified(true);
        UpdateData(true);
        Repaint();
        return true;
    case IDC_OFF_PAGE_MARKER_FORMAT:
        EditMarkerFormat();
        return true;
    case IDC_OFF_PAGE_LABEL_FONT:
    case IDC_OFF_PAGE_MARKER_FONT:
        EditFont(id == IDC_OFF_PAGE_LABEL_FONT);
        return true;
    default:
        return CPropertyPageGrovEx::OnCommand(wParam, lParam);
    }
}

void COffPageConnectorsPage::EditMarkerFormat() {
    CMarkerFormatSheet sheet{GetSheet(), m_connectors};
    const int size = m_connectors.GetMarkerSize();
    CPreviewSample sample{m_connectors.DrawMarker({size, size}, LineEnd::Source).Get(), {2 * size, 2 * size}};
    sample.SetAttributes(*sheet.GetWorking());
    CFillPage fill{sheet.GetWorking(), &sample, &sheet};
    CLinePage line{sheet.GetWorking(), &sample, &sheet, true};
    CShadow3DPage shadow{sheet.GetWorking(), &sheet, &sample};
    sheet.AddPage(fill);
    sheet.AddPage(line);
    sheet.AddPage(shadow);
    sheet.DoModal();
    Repaint();
}

bool COffPageConnectorsPage::OnApply() {
    ApplyOptions();
    return CPropertyPageGrovEx::OnApply();
}

}  // namespace ledgrove
