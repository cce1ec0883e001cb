// The legend wrapper.
#include "automation/objectmodel/om_legend.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_fill_format.h"
#include "automation/objectmodel/om_font.h"
#include "automation/objectmodel/om_format.h"
#include "automation/objectmodel/om_line_format.h"
#include "core/model/objects/diagram_object.h"

namespace ledgrove {
namespace {

// Builds a format object over the legend's own attributes in two steps: the first lambda attaches
// the new holder to the legend for the given kind, the second wraps that holder in the interface
// the caller asked for. GetOmFillFormat and GetOmLineFormat both fit the wrap parameter, since
// each takes holder, version and result.
template <class Interface, class Wrap>
ComPtr<Interface> LegendFormat(CDiagramObject& legend, FormatKind kind, Wrap&& wrap) {
    ComPtr<Interface> format;
    // The second lambda fills the local pointer by reference, and a failure of either step leaves
    // here as an exception, so the return is reached only on success.
    ThrowIfFailed(
        MakeOmFormat([&](COmAttributeHolder& holder) { holder.AttachToObject(legend, kind); },
                     [&](COmAttributeHolder* holder) { return wrap(holder, kOmModelVersion, format.Put()); }));
    return format;
}

}  // namespace

ComPtr<IOmFillFormat> COmLegend::GetFill() const {
    return LegendFormat<IOmFillFormat>(Native(), FormatKind::ObjectFill, GetOmFillFormat);
}

void COmLegend::SetFill(IUnknown* fill) {
    CopyOmFormatToObject(fill, Native(), FormatKind::ObjectFill, FormatPart::Fill);
}

ComPtr<IOmLineFormat> COmLegend::GetLine() const {
    return LegendFormat<IOmLineFormat>(Native(), FormatKind::ObjectLine, GetOmLineFormat);
}

void COmLegend::SetLine(IUnknown* line) {
    // The kind and the part go together: ObjectLine with Line here, ObjectFill with Fill in
    // SetFill.
    CopyOmFormatToObject(line, Native(), FormatKind::ObjectLine, FormatPart::Line);
}

ComPtr<IOmTextFont> COmLegend::GetFont() const {
    ComPtr<IOmTextFont> font;
    // The font is made from the legend object itself, without the holder that LegendFormat sets
    // up.
    ThrowIfFailed(GetOmLegendFont(&Native(), kOmModelVersion, font.Put()));
    return font;
}

ComPtr<IOmApplication> COmLegend::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDiagram> COmLegend::GetParent() const {
    CChart* chart = Native().GetChart();
    // A legend without a chart has no diagram to answer with, so the call ends here before a null
    // chart reaches GetOmDiagram.
    if (!chart)
        ThrowOmError(E_UNEXPECTED);
    ComPtr<IOmDiagram> diagram;
    ThrowIfFailed(GetOmDiagram(chart, kOmModelVersion, diagram.Put()));
    return diagram;
}

ComPtr<IOmObject> COmLegend::GetObject() const {
    ComPtr<IOmObject> object;
    ThrowIfFailed(GetOmObject(&Native(), kOmModelVersion, object.Put()));
    return object;
}

HRESULT GetOmLegend(CDiagramObject* legend, int version, IOmLegend** result) {
    // The version check comes first, so a refused version returns before any wrapper is made.
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    // The null test only guards the call for the wrapper cache; a null legend itself is passed on
    // to MakeOm.
    return MakeOm<COmLegend>(result, {legend, legend ? &legend->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
