// The fonts of the indicators, the off-page markers and the legend.
#include "automation/objectmodel/om_font.h"

#include <olectl.h>

#include <cmath>

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_graphic_link.h"
#include "automation/objectmodel/om_shape_label.h"
#include "core/data/legend/legend.h"
#include "core/document/grov_doc.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/styles/font_style.h"
#include "core/model/undo/transactions.h"
#include "platform/base/system/win32.h"

namespace ledgrove {
namespace {

constexpr UndoLabel kOffPageFontLabel = 62;
// CFontStyle holds sizes in hundredths of a point, so 10.5 points is stored as 1050.
constexpr std::int32_t kHundredthsPerPoint = 100;

/// The font change of the off-page markers: the chart is repainted as it begins, and the labels are made again as it
/// ends.
class COffPageFontTransaction final : public CChartTransaction {
public:
    explicit COffPageFontTransaction(CChart& chart) : CChartTransaction(chart, kOffPageFontLabel) {}

    [[nodiscard]] bool Begin() override {
        const bool begun = CChartTransaction::Begin();
        // A transaction that was refused paints nothing, and the caller must then leave the style
        // alone.
        if (begun)
            GetChart().InvalidateRectNow();
        return begun;
    }
    // The labels are made again from the fonts stored by then, so the new style must be set before
    // this is called. The base class ends the transaction last, after the labels and the repaint.
    void End() override {
        GetChart().GetOffPageConnectors().RefreshLabels();
        GetChart().InvalidateRectNow();
        CChartTransaction::End();
    }
};

// Anything other than On gives 0, so a state that is neither On nor Off reads as off.
std::int32_t OnOffWhenOn(OnOff value) {
    return value == OnOff::On ? -1 : 0;
}

}  // namespace

// The shared half of each font class. Derived supplies ReadStyle, ChangeStyle and ReportOnOff;
// this base picks the field and leaves to Derived where the style lives and how a state is
// reported.
template <class Derived>
std::int32_t COmFontBase<Derived>::ReadOnOff(OnOff CFontStyle::*field) const {
    return Derived::ReportOnOff(Self().ReadStyle().*field);
}

template <class Derived>
std::int32_t COmFontBase<Derived>::GetBold() const {
    return ReadOnOff(&CFontStyle::bold);
}

// Any nonzero number switches the attribute on, so 1 and -1 do the same. The setters hand
// ChangeStyle a function that touches one field, which keeps the rest of the style.
template <class Derived>
void COmFontBase<Derived>::SetBold(std::int32_t bold) {
    Self().ChangeStyle([&](CFontStyle& style) { style.bold = ToOnOff(bold != 0); });
}

template <class Derived>
std::int32_t COmFontBase<Derived>::GetItalic() const {
    return ReadOnOff(&CFontStyle::italic);
}

template <class Derived>
void COmFontBase<Derived>::SetItalic(std::int32_t italic) {
    Self().ChangeStyle([&](CFontStyle& style) { style.italic = ToOnOff(italic != 0); });
}

template <class Derived>
std::int32_t COmFontBase<Derived>::GetUnderline() const {
    return ReadOnOff(&CFontStyle::underline);
}

template <class Derived>
void COmFontBase<Derived>::SetUnderline(std::int32_t underline) {
    Self().ChangeStyle([&](CFontStyle& style) { style.underline = ToOnOff(underline != 0); });
}

template <class Derived>
std::int32_t COmFontBase<Derived>::GetStrikethrough() const {
    return ReadOnOff(&CFontStyle::strikeOut);
}

template <class Derived>
void COmFontBase<Derived>::SetStrikethrough(std::int32_t strikethrough) {
    Self().ChangeStyle([&](CFontStyle& style) { style.strikeOut = ToOnOff(strikethrough != 0); });
}

// Two stored values stand for the system's window text and window colours. They are looked up on
// each read, so the result follows the current system colours while the stored style stays the
// same.
template <class Derived>
std::int32_t COmFontBase<Derived>::GetColor() const {
    const COLORREF color = Self().ReadStyle().color;
    if (color == kWindowTextColor)
        return static_cast<std::int32_t>(::GetSysColor(COLOR_WINDOWTEXT));
    if (color == kWindowColor)
        return static_cast<std::int32_t>(::GetSysColor(COLOR_WINDOW));
    return static_cast<std::int32_t>(color);
}

template <class Derived>
void COmFontBase<Derived>::SetColor(std::int32_t color) {
    COLORREF translated = 0;
    // An OLE colour may name a system colour, such as 0x80000008 for window text. It is resolved
    // here to its present RGB value, and that fixed value is stored. A colour that cannot be
    // translated throws before the style is touched.
    if (const HRESULT result = ::OleTranslateColor(static_cast<OLE_COLOR>(color), nullptr, &translated); FAILED(result))
        ThrowOmError(result);
    Self().ChangeStyle([&](CFontStyle& style) { style.color = translated; });
}

template <class Derived>
std::string COmFontBase<Derived>::GetName() const {
    return Self().ReadStyle().faceName;
}

template <class Derived>
void COmFontBase<Derived>::SetName(const std::string& name) {
    Self().ChangeStyle([&](CFontStyle& style) { style.faceName = name; });
}

template <class Derived>
double COmFontBase<Derived>::GetSize() const {
    return static_cast<double>(Self().ReadStyle().size / kHundredthsPerPoint);
}

template <class Derived>
void COmFontBase<Derived>::SetSize(double points) {
    // Cut toward zero, except that a size of whole hundredths keeps them where the product's rounding falls short.
    const std::int32_t hundredths = FractionToUnits(points * kHundredthsPerPoint);
    Self().ChangeStyle([&](CFontStyle& style) { style.size = hundredths; });
}

template <class Derived>
ComPtr<IOmApplication> COmFontBase<Derived>::GetApplication() const {
    return GetOmApplicationInterface();
}

template <class Derived>
ComPtr<IOmApplication> COmFontBase<Derived>::GetParent() const {
    return GetOmApplicationInterface();
}

// COmLegendFont reports the raw state, so On is tested separately for it. For the other fonts that
// second test is false at compile time, and only their own ReportOnOff decides.
template <class Derived>
bool COmFontBase<Derived>::GetOpaque() const {
    const OnOff opaque = Self().ReadStyle().opaque;
    return Derived::ReportOnOff(opaque) == -1 || (std::is_same_v<Derived, COmLegendFont> && opaque == OnOff::On);
}

template <class Derived>
void COmFontBase<Derived>::SetOpaque(bool opaque) {
    Self().ChangeStyle([&](CFontStyle& style) { style.opaque = ToOnOff(opaque); });
}

// The new font is applied to the shapes' numbers first, then the shapes that carry a note are
// redrawn. AsShape gives null for objects that are not shapes, and the loop passes over them.
void RefreshIndicators(CChart& chart) {
    chart.ApplyNumberFontToAllShapes();
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers}) {
        if (const CShape* shape = object.AsShape(); shape && shape->GetNote())
            object.Redraw();
    }
}

CFontStyle COmIndicatorFont::ReadStyle() const {
    return Native().GetNumberFontStyle();
}

void COmIndicatorFont::ChangeStyle(const std::function<void(CFontStyle&)>& change) {
    // The chart's own style is edited in place, with no transaction opened here. It must be
    // changed before RefreshIndicators, which spreads the chart's number font to the shapes.
    change(Native().GetNumberFontStyle());
    // Saved with the document, which must not be closed without asking.
    Native().GetDocument().SetModifiedFlag(true);
    RefreshIndicators(Native());
}

std::int32_t COmIndicatorFont::ReportOnOff(OnOff value) {
    return OnOffWhenOn(value);
}

// Selector 0 means the marker's font and any other value the label's. ChangeStyle makes the same
// choice when it writes, and the two must agree, or one font's style would be copied over the
// other's.
CFontStyle COmOffPageConnectorFont::ReadStyle() const {
    const COffPageConnectors& connectors = Native().GetOffPageConnectors();
    return m_selector != 0 ? connectors.GetLabelFontStyle() : connectors.GetMarkerFontStyle();
}

void COmOffPageConnectorFont::ChangeStyle(const std::function<void(CFontStyle&)>& change) {
    COffPageFontTransaction edit{Native()};
    // When the transaction cannot begin, the call returns quietly: nothing changes and the caller
    // sees no error.
    if (!edit.Begin())
        return;
    COffPageConnectors& connectors = Native().GetOffPageConnectors();
    // Works on a copy that is stored whole afterwards, so the fields that the change leaves alone
    // go back with their old values.
    CFontStyle style = ReadStyle();
    change(style);
    if (m_selector != 0)
        connectors.SetLabelFontStyle(style);
    else
        connectors.SetMarkerFontStyle(style);
    Native().GetDocument().SetModifiedFlag(true);
    edit.End();
}

// Only Off gives 0. A state that is neither On nor Off reads as -1 here, where the indicator font
// gives 0.
std::int32_t COmOffPageConnectorFont::ReportOnOff(OnOff value) {
    return value != OnOff::Off ? -1 : 0;
}

// The wrapper can be linked to any diagram object, so the type is checked on each read.
// ChangeStyle reads first and so raises the same error for an object that is not a legend.
CFontStyle COmLegendFont::ReadStyle() const {
    const auto* legend = dynamic_cast<const CLegend*>(&Native());
    if (!legend)
        ThrowOmError(IDE_OM_NOT_LEGEND);
    return legend->GetFontStyle();
}

void COmLegendFont::ChangeStyle(const std::function<void(CFontStyle&)>& change) {
    CFontStyle style = ReadStyle();
    // A deleted legend is on no chart, where no transaction can begin: nothing changes, as when one refuses to.
    if (!Native().GetChart())
        return;
    change(style);
    // A selection made for this call holds the legend alone, so the style goes through the
    // selection's command target to this legend, whatever the user has selected.
    CSelection only{Native()};
    only.GetCmdTarget().ApplyFontStyle(style);
}

// Passes the state on as its number, so a caller can tell a third state from On and Off, which the
// other two fonts here fold together.
std::int32_t COmLegendFont::ReportOnOff(OnOff value) {
    return static_cast<std::int32_t>(value);
}

// The base's methods are defined in this source file, so other sources can link to them only
// through these instantiations. A new font class built on the base needs its own line here.
template class COmFontBase<COmIndicatorFont>;
template class COmFontBase<COmOffPageConnectorFont>;
template class COmFontBase<COmLegendFont>;
template class COmFontBase<COmShapeLabelFont>;

HRESULT GetOmIndicatorFont(CChart* chart, int version, IOmTextFont** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    // A null chart is passed on with a null cache, so the cache is not fetched through a null
    // pointer.
    return MakeOm<COmIndicatorFont>(result, {chart, chart ? &chart->GetWrapperCache() : nullptr});
}

HRESULT GetOmOffPageConnectorFont(CChart* chart, std::int32_t selector, int version, IOmTextFont** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    // The selector is set through the callback given to MakeOm, since ReadStyle and ChangeStyle
    // depend on it to choose between the marker's and the label's font.
    return MakeOm<COmOffPageConnectorFont>(result, {chart, chart ? &chart->GetWrapperCache() : nullptr}, {},
                                           [&](COmOffPageConnectorFont& font) { font.SetSelector(selector); });
}

HRESULT GetOmLegendFont(CDiagramObject* legend, int version, IOmTextFont** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    // Takes any diagram object without checking that it is a legend; that error comes from
    // ReadStyle, at the first property read or written.
    return MakeOm<COmLegendFont>(result, {legend, legend ? &legend->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
