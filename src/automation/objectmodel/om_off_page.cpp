// A diagram's off-page connectors: the options that its manager keeps, the markers' look and the page breaks.
#include "automation/objectmodel/om_off_page.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_fill_format.h"
#include "automation/objectmodel/om_font.h"
#include "automation/objectmodel/om_format.h"
#include "automation/objectmodel/om_line_format.h"
#include "core/document/grov_doc.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/chart/chart.h"

namespace ledgrove {
namespace {

// Presents a chart's off-page connector settings as properties of an automation object. The
// getters read the options afresh from the chart's manager, so no copy here can go stale; the
// option setters hand the manager the new value and then call Changed, which marks the document
// modified. Fill, line and fonts travel as separate format objects bound to the chart, through
// MarkerFormat, MarkerFont and CopyOmFormatToDiagram. GetOmOffPageConnectors links the wrapper to
// the chart that these members then reach through Native.
constexpr std::int32_t kPageLabelFont = 1;
constexpr std::int32_t kMarkerFont = 0;

// Accepts whichever wrapper interface converts to IDispatch, so that the getters share one return
// type.
template <class Interface>
ComPtr<IDispatch> MarkerDispatch(const ComPtr<Interface>& wrapper) {
    return ComPtr<IDispatch>{wrapper.Get()};
}

/// A new format object on the markers' attributes of the kind, and a wrapper over it.
template <class Interface, class Wrap>
ComPtr<IDispatch> MarkerFormat(CChart& chart, FormatKind kind, Wrap&& wrap) {
    // Filled through the second callback, which captures it by reference, so it has to be declared
    // outside the MakeOmFormat call. The first callback ties the holder to this chart and kind,
    // and the second asks for the wrapper over that holder.
    ComPtr<Interface> format;
    ThrowIfFailed(
        MakeOmFormat([&](COmAttributeHolder& holder) { holder.AttachToDiagram(chart, kind); },
                     [&](COmAttributeHolder* holder) { return wrap(holder, kOmModelVersion, format.Put()); }));
    return MarkerDispatch(format);
}

// The selector is one of the two constants above: 1 for the page labels' font, 0 for the markers'.
// A failure code becomes an exception, not a null font.
ComPtr<IDispatch> MarkerFont(CChart& chart, std::int32_t selector) {
    ComPtr<IOmTextFont> font;
    ThrowIfFailed(GetOmOffPageConnectorFont(&chart, selector, kOmModelVersion, font.Put()));
    return MarkerDispatch(font);
}

}  // namespace

// The option setters call this last, once the manager has taken the value. They do not compare old
// and new, so setting an option to the value it already has marks the document too.
void COmOffPageConnectors::Changed() const {
    // The options are saved with the document, which must not be closed without asking.
    Native().GetDocument().SetModifiedFlag(true);
}

ComPtr<IDispatch> COmOffPageConnectors::GetApplication() const {
    return MarkerDispatch(GetOmApplicationInterface());
}

ComPtr<IDispatch> COmOffPageConnectors::GetParent() const {
    ComPtr<IOmDiagram> diagram;
    ThrowIfFailed(GetOmDiagram(&Native(), kOmModelVersion, diagram.Put()));
    return MarkerDispatch(diagram);
}

bool COmOffPageConnectors::GetEnabled() const {
    return Native().GetOffPageConnectors().GetOptions().enabled;
}

void COmOffPageConnectors::SetEnabled(bool enabled) {
    Native().GetOffPageConnectors().SetEnabled(enabled);
    Changed();
}

bool COmOffPageConnectors::GetShareNumbers() const {
    return Native().GetOffPageConnectors().GetOptions().shareNumbers;
}

void COmOffPageConnectors::SetShareNumbers(bool share) {
    Native().GetOffPageConnectors().SetShareNumbers(share);
    Changed();
}

// Tests for not being a circle, so a shape other than Tag would also read as true.
bool COmOffPageConnectors::GetArrowMarkers() const {
    return Native().GetOffPageConnectors().GetOptions().markerShape != OffPageMarkerShape::Circle;
}

// Stores one of two shapes. Writing back a true that was read therefore sets Tag, whatever
// non-circle shape was there before.
void COmOffPageConnectors::SetArrowMarkers(bool arrows) {
    Native().GetOffPageConnectors().SetMarkerShape(arrows ? OffPageMarkerShape::Tag : OffPageMarkerShape::Circle);
    Changed();
}

bool COmOffPageConnectors::GetShowPageBreaks() const {
    return Native().GetOffPageConnectors().GetOptions().showPageBreaks;
}

void COmOffPageConnectors::SetShowPageBreaks(bool show) {
    Native().GetOffPageConnectors().SetShowPageBreaks(show);
    Changed();
}

bool COmOffPageConnectors::GetShowPageLabels() const {
    return Native().GetOffPageConnectors().GetOptions().showPageLabels;
}

void COmOffPageConnectors::SetShowPageLabels(bool show) {
    Native().GetOffPageConnectors().SetShowPageLabels(show);
    Changed();
}

std::int32_t COmOffPageConnectors::GetLabelStyle() const {
    return Native().GetOffPageConnectors().GetOptions().labelStyle == OffPageLabelStyle::Numbers ? 0 : 1;
}

// Out-of-range values are not refused: 7 or -1 is stored as Letters and reads back as 1.
void COmOffPageConnectors::SetLabelStyle(std::int32_t style) {
    Native().GetOffPageConnectors().SetLabelStyle(style == 0 ? OffPageLabelStyle::Numbers : OffPageLabelStyle::Letters);
    Changed();
}

ComPtr<IDispatch> COmOffPageConnectors::GetFill() const {
    return MarkerFormat<IOmFillFormat>(Native(), FormatKind::OffPageFill, GetOmFillFormat);
}

// The kind names the destination among the chart's attributes, and the part names what is taken
// from the given format, so its other parts stay out of the copy.
void COmOffPageConnectors::SetFill(IDispatch* format) {
    CopyOmFormatToDiagram(format, Native(), FormatKind::OffPageFill, FormatPart::Fill);
}

ComPtr<IDispatch> COmOffPageConnectors::GetLine() const {
    return MarkerFormat<IOmLineFormat>(Native(), FormatKind::OffPageLine, GetOmLineFormat);
}

void COmOffPageConnectors::SetLine(IDispatch* format) {
    CopyOmFormatToDiagram(format, Native(), FormatKind::OffPageLine, FormatPart::Line);
}

ComPtr<IDispatch> COmOffPageConnectors::GetLabelFont() const {
    return MarkerFont(Native(), kPageLabelFont);
}

ComPtr<IDispatch> COmOffPageConnectors::GetMarkerFont() const {
    return MarkerFont(Native(), kMarkerFont);
}

HRESULT GetOmOffPageConnectors(CChart* chart, int version, IOmOffPageConnectors** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // A null chart is passed on with a null cache, because asking it for its wrapper cache would
    // dereference it.
    return GetCachedOm<COmOffPageConnectors>(result, {chart, chart ? &chart->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
