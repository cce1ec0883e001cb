// The chart object's members that move and zoom its view, and read and change how the chart shows itself.
#include "automation/dispatch/chart.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/field_templates.h"
#include "automation/dispatch/font.h"
#include "automation/dispatch/master_items.h"
#include "automation/dispatch/page_layout.h"
#include "automation/dispatch/preferences.h"
#include "core/data/fields/linked_fields.h"
#include "core/document/doc_defaults.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/guides/guidelines.h"
#include "core/model/page/page_layout.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "ui/view/drawing_view.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

/// Crossover styles and sizes of lines.
constexpr std::int16_t kLastCrossoverValue = 2;

// The unit is asked for at each call, so the same internal length reads differently once the
// user's unit changes.
double LengthToUser(std::int32_t units) {
    return AutoInternalToUserUnits(units, AutoIsMetric());
}

// Empty when the value cannot be converted; the callers then leave the chart or view as it was.
std::optional<std::int32_t> LengthFromUser(double value) {
    return AutoUserUnitsToInternal(value, AutoIsMetric());
}

}  // namespace

// The common last step of setters that change how the chart looks: it marks the chart modified and
// then refreshes the views. It must follow the change itself, so that the views draw the new
// setting. It is const because it alters the chart behind the wrapper, not the wrapper.
void CAutoChart::OnDisplayChanged() const {
    if (CChart* chart = GetChart())
        chart->SetModifiedFlag();
    RefreshViews();
}

// Without a chart the names count as hidden, while the other yes-or-no settings here answer false
// in that case.
bool CAutoChart::GetFieldNamesHidden() const {
    const CChart* chart = GetChart();
    return !chart || chart->GetSettings().fieldDisplay.namesHidden;
}

void CAutoChart::SetFieldNamesHidden(bool value) {
    if (CChart* chart = GetChart()) {
        chart->GetSettings().fieldDisplay.namesHidden = value;
        OnDisplayChanged();
    }
}

std::int16_t CAutoChart::GetFieldPlacement() const {
    const CChart* chart = GetChart();
    return chart ? chart->GetSettings().fieldDisplay.placement : 0;
}

void CAutoChart::SetFieldPlacement(std::int16_t value) {
    if (CChart* chart = GetChart()) {
        // Only the low four bits are kept, so the stored value lies between 0 and 15: 18 becomes 2
        // and -1 becomes 15. Nothing is refused, unlike in the setters that check a range.
        chart->GetSettings().fieldDisplay.placement = static_cast<std::uint8_t>(value & 0x0F);
        OnDisplayChanged();
    }
}

std::int16_t CAutoChart::GetFieldsDaysPerWeek() const {
    const CChart* chart = GetChart();
    return chart ? chart->GetSettings().daysPerWeek : 0;
}

// Values outside 1 to 7 are ignored without an error. GetmsWeek multiplies by this setting, so the
// lower bound also keeps a week from having no length.
void CAutoChart::SetFieldsDaysPerWeek(std::int16_t value) {
    CChart* chart = GetChart();
    if (!chart || value < 1 || value > 7)
        return;
    // The range check has to come before this narrowing; without it 260 would be stored as 4.
    chart->GetSettings().daysPerWeek = static_cast<std::uint8_t>(value);
    OnDisplayChanged();
}

ComPtr<IDispatch> CAutoChart::GetFieldTemplates() {
    if (!GetChart())
        return nullptr;
    return MakeRef<CAutoFieldTemplates>(GetDispatch())->Share();
}

std::int16_t CAutoChart::GetFieldsHoursPerDay() const {
    const CChart* chart = GetChart();
    return chart ? chart->GetSettings().hoursPerDay : 0;
}

// Accepts 1 to 24 and ignores the rest. The setting also scales GetmsDay, and through it
// GetmsWeek.
void CAutoChart::SetFieldsHoursPerDay(std::int16_t value) {
    CChart* chart = GetChart();
    if (!chart || value < 1 || value > 24)
        return;
    chart->GetSettings().hoursPerDay = static_cast<std::uint8_t>(value);
    OnDisplayChanged();
}

bool CAutoChart::GetFieldsOpaque() const {
    const CChart* chart = GetChart();
    return chart && chart->GetSettings().fieldDisplay.opaque;
}

void CAutoChart::SetFieldsOpaque(bool value) {
    if (CChart* chart = GetChart()) {
        chart->GetSettings().fieldDisplay.opaque = value;
        OnDisplayChanged();
    }
}

bool CAutoChart::GetGuidelinesOn() const {
    const CChart* chart = GetChart();
    return chart && chart->GetSettings().guidelinesOn;
}

void CAutoChart::SetGuidelinesOn(bool value) {
    if (CChart* chart = GetChart()) {
        chart->GetSettings().guidelinesOn = value;
        OnDisplayChanged();
    }
}

// Reads the chart's default line attributes, not those of a particular line, and gives 0 when the
// attribute is not set or there is no chart.
std::int16_t CAutoChart::GetLineCrossoverSize() const {
    const CChart* chart = GetChart();
    return chart ? chart->GetDefaultAttributes(DefaultAttributes::Line)
                       .GetAttribute(Attribute::CrossoverSize, std::int16_t{0})
                 : 0;
}

// Takes 0 to 2 and ignores other values. It writes to the chart's line defaults and marks the
// chart modified, but does not go through OnDisplayChanged, so it asks for no refresh of the
// views.
void CAutoChart::SetLineCrossoverSize(std::int16_t value) {
    CChart* chart = GetChart();
    if (!chart || value < 0 || value > kLastCrossoverValue)
        return;
    chart->GetDefaultAttributes(DefaultAttributes::Line).SetAttribute(Attribute::CrossoverSize, value);
    chart->SetModifiedFlag();
}

std::int16_t CAutoChart::GetLineCrossoverStyle() const {
    const CChart* chart = GetChart();
    return chart ? chart->GetDefaultAttributes(DefaultAttributes::Line)
                       .GetAttribute(Attribute::CrossoverStyle, std::int16_t{0})
                 : 0;
}

// Shares its limit with the crossover size: 0, 1 and 2 are taken, anything else leaves the default
// as it was.
void CAutoChart::SetLineCrossoverStyle(std::int16_t value) {
    CChart* chart = GetChart();
    if (!chart || value < 0 || value > kLastCrossoverValue)
        return;
    chart->GetDefaultAttributes(DefaultAttributes::Line).SetAttribute(Attribute::CrossoverStyle, value);
    chart->SetModifiedFlag();
}

std::string CAutoChart::GetLinkIndicator() const {
    const CChart* chart = GetChart();
    return chart ? std::string{chart->GetSettings().linkIndicator.GetText()} : std::string{};
}

// Sets the text and, with it, the way links are marked, so a call can change what GetLinkShadow
// answers.
void CAutoChart::SetLinkIndicator(const std::string& value) {
    CChart* chart = GetChart();
    if (!chart)
        return;
    ChartSettings& settings = chart->GetSettings();
    settings.linkIndicator = IndicatorText{value};
    // An empty text could mark nothing, so it switches links to the shadow; any other text
    // switches them to the indicator, even if the shadow was chosen before.
    settings.linkMarking = value.empty() ? LinkMarking::Shadow : LinkMarking::IndicatorText;
    // The shapes lay out their marks again.
    chart->InvalidateRectNow();
    chart->UpdateLayout(true);
    OnDisplayChanged();
}

bool CAutoChart::GetLinkShadow() const {
    const CChart* chart = GetChart();
    return chart && chart->GetSettings().linkMarking == LinkMarking::Shadow;
}

// Switches between the two ways of marking links while keeping the indicator's text, so turning
// the shadow off brings the earlier text back into use.
void CAutoChart::SetLinkShadow(bool value) {
    CChart* chart = GetChart();
    if (!chart)
        return;
    ChartSettings& settings = chart->GetSettings();
    if (value)
        settings.linkMarking = LinkMarking::Shadow;
    else if (settings.linkMarking == LinkMarking::Shadow)
        settings.linkMarking = LinkMarking::IndicatorText;
    // The same sequence as in SetLinkIndicator: invalidate, lay out again, then mark the chart
    // modified and refresh, because the marking affects the layout of the shapes.
    chart->InvalidateRectNow();
    chart->UpdateLayout(true);
    OnDisplayChanged();
}

std::string CAutoChart::GetNoteIndicator() const {
    const CChart* chart = GetChart();
    return chart ? std::string{chart->GetSettings().noteIndicator.GetText()} : std::string{};
}

void CAutoChart::SetNoteIndicator(const std::string& value) {
    if (CChart* chart = GetChart()) {
        // Only the first two characters are kept, so "abc" is stored as "ab". A shorter or empty
        // text passes through whole, since substr accepts a start at the end of the string.
        chart->GetSettings().noteIndicator = IndicatorText{value.substr(0, 2)};
        OnDisplayChanged();
    }
}

// The setting is stored the other way round, as the absence of a shadow, so getter and setter both
// negate it. Code that uses the field directly has to do the same.
bool CAutoChart::GetNoteShadow() const {
    const CChart* chart = GetChart();
    return chart && !chart->GetSettings().noNoteShadow;
}

void CAutoChart::SetNoteShadow(bool value) {
    CChart* chart = GetChart();
    if (!chart)
        return;
    chart->GetSettings().noNoteShadow = !value;
    // A note's shadow needs a new layout, as a link's does, so a refresh alone is not enough.
    chart->InvalidateRectNow();
    chart->UpdateLayout(true);
    OnDisplayChanged();
}

// The font object is given this wrapper and a target that tells it which of the chart's fonts it
// stands for. GetNumberFont differs only in the target.
ComPtr<IDispatch> CAutoChart::GetFieldFont() {
    if (!GetChart())
        return nullptr;
    return MakeRef<CAutoFont>(this, FontTarget::FieldFont)->Share();
}

ComPtr<IDispatch> CAutoChart::GetNumberFont() {
    if (!GetChart())
        return nullptr;
    return MakeRef<CAutoFont>(this, FontTarget::NumberFont)->Share();
}

// The count is narrowed to 16 bits for the script.
std::int16_t CAutoChart::GetPageCount() const {
    const CChart* chart = GetChart();
    return chart ? static_cast<std::int16_t>(chart->GetPageLayout().GetPageCount()) : 0;
}

ComPtr<IDispatch> CAutoChart::GetMasterItems() {
    if (!GetChart())
        return nullptr;
    return MakeRef<CAutoMasterItems>(this)->Share();
}

ComPtr<IDispatch> CAutoChart::GetPageLayout() {
    if (!GetChart())
        return nullptr;
    return MakeRef<CAutoPageLayout>(*this)->Share();
}

// The view's origin in the user's units, or 0 without a view. A 0 can therefore also mean that the
// chart is not shown.
double CAutoChart::GetScrollLeft() const {
    const CGrovView* view = FindChartView();
    return view ? LengthToUser(view->GetOrigin().x) : 0.0;
}

void CAutoChart::SetScrollLeft(double value) {
    // The view takes both coordinates at once, so the other one is read back and passed along. It
    // goes through the user's units and back to internal ones on the way.
    ScrollPosition(value, GetScrollTop());
}

double CAutoChart::GetScrollTop() const {
    const CGrovView* view = FindChartView();
    return view ? LengthToUser(view->GetOrigin().y) : 0.0;
}

void CAutoChart::SetScrollTop(double value) {
    ScrollPosition(GetScrollLeft(), value);
}

// Moves the view's origin to the point, given in the user's units. Both coordinates must convert;
// if one does not, the view stays where it is rather than moving along one axis.
void CAutoChart::ScrollPosition(double x, double y) {
    CGrovView* view = FindChartView();
    const std::optional<std::int32_t> left = LengthFromUser(x);
    const std::optional<std::int32_t> top = LengthFromUser(y);
    if (view && left && top)
        view->SetOrigin({*left, *top});
}

bool CAutoChart::GetShowNodesOnLines() const {
    const CChart* chart = GetChart();
    return chart && chart->GetSettings().ShowsNodes();
}

void CAutoChart::SetShowNodesOnLines(bool value) {
    CChart* chart = GetChart();
    // Leaving early when nothing changes does more than save a refresh: a chart that already shows
    // nodes keeps its node style instead of being set to circles, and is not marked modified.
    if (!chart || value == chart->GetSettings().ShowsNodes())
        return;
    chart->GetSettings().nodeStyle = value ? NodeStyle::Circle : NodeStyle::None;
    OnDisplayChanged();
}

std::int16_t CAutoChart::GetUnits() const {
    return AutoIsMetric() ? 1 : 0;
}

// The unit is set through a static member of the view class and not kept in this chart's settings.
// The document is only a condition: with none the call does nothing. Any value other than 0
// chooses centimetres, so -1 does so as well as 1.
void CAutoChart::SetUnits(std::int16_t value) {
    if (GetDocument())
        CDrawingView::SetMeasurementUnit(value != 0 ? MeasurementUnit::Centimeters : MeasurementUnit::Inches);
}

std::int16_t CAutoChart::GetView() const {
    const CGrovView* view = FindChartView();
    return view ? static_cast<std::int16_t>(view->GetZoomMode()) : 0;
}

// Both 1 and 2 fit the drawing to the window. Every other value, 0 and negative ones included,
// shows it at actual size.
void CAutoChart::SetView(std::int16_t value) {
    CGrovView* view = FindChartView();
    if (!view)
        return;
    if (value == 1 || value == 2)
        view->OnZoomToFit();
    else
        view->OnZoomActualSize();
}

// Two different defaults: 0 when there is no chart, but 100 when there is a chart that no view
// shows.
std::int16_t CAutoChart::GetZoomPercentage() const {
    const CGrovView* view = FindChartView();
    if (!GetChart())
        return 0;
    return view ? static_cast<std::int16_t>(view->GetZoomPercent()) : 100;
}

void CAutoChart::SetZoomPercentage(std::int16_t value) {
    // A zoom that the view cannot show, a negative one or none at all, is ignored.
    if (value < CGrovView::kMinZoomPercent || value > CGrovView::kMaxZoomPercent)
        return;
    // The view takes a factor, not a percentage: 150 becomes 1.5.
    if (CGrovView* view = FindChartView())
        view->SetZoom(value * 0.01, false);
}

// The position is given in the user's units and stored in internal ones. One that does not convert
// adds no guideline and leaves the chart unmodified.
void CAutoChart::AddHorizontalGuideline(double position) {
    CChart* chart = GetChart();
    const std::optional<std::int32_t> units = LengthFromUser(position);
    if (!chart || !units)
        return;
    chart->GetGuidelines().Add(GuidelineKind::Horizontal, *units);
    OnDisplayChanged();
}

void CAutoChart::AddVerticalGuideline(double position) {
    CChart* chart = GetChart();
    const std::optional<std::int32_t> units = LengthFromUser(position);
    if (!chart || !units)
        return;
    chart->GetGuidelines().Add(GuidelineKind::Vertical, *units);
    OnDisplayChanged();
}

void CAutoChart::ClearGuidelines() {
    if (CChart* chart = GetChart()) {
        chart->GetGuidelines().RemoveAll();
        OnDisplayChanged();
    }
}

// Brings the top left corner of a page to the view's origin. Pages are counted from 1 here; a
// number outside the layout is ignored, so the view does not move.
void CAutoChart::ScrollPage(std::int16_t page) {
    CChart* chart = GetChart();
    CGrovView* view = FindChartView();
    if (!chart || !view)
        return;
    const CPageLayout& layout = chart->GetPageLayout();
    if (page < 1 || page > layout.GetPageCount())
        return;
    // The layout counts from 0, so page 1 is entry 0, and in a layout of three pages the last one
    // accepted, 3, is entry 2.
    view->SetOrigin(layout.GetPageRef(page - 1).GetPageRect().TopLeft());
}

// Sent and not posted, unlike the commands of Run and Stop, so the call returns only after the
// view has handled the command.
void CAutoChart::Spelling() {
    if (CGrovView* view = FindChartView())
        view->SendMessage(WM_COMMAND, MAKEWPARAM(cmd::kSpelling, 0));
}

void CAutoChart::UpdateFields() {
    if (CChart* chart = GetChart())
        UpdateFromLinkedDiagrams(*chart);
}

}  // namespace ledgrove
