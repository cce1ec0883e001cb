// The link and note indicators.
#include "automation/objectmodel/om_indicator.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_font.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"

namespace ledgrove {
namespace {

// The limit counts bytes, so it is three single-byte characters, or one double-byte character and
// one single-byte one.
constexpr std::size_t kIndicatorBytes = 3;

/// The marking as the interface numbers it, and back: 0 text, 1 shadow, 2 icon.
constexpr LinkMarking kMarkings[] = {LinkMarking::IndicatorText, LinkMarking::Shadow, LinkMarking::Marker};

// Call this after the setting has been written, since the indicators are laid out again at once.
void Changed(CChart& chart) {
    // Saved with the document, which must not be closed without asking.
    chart.GetDocument().SetModifiedFlag(true);
    RefreshIndicators(chart);
}

ComPtr<IOmDiagram> DiagramOf(CChart& chart) {
    ComPtr<IOmDiagram> diagram;
    ThrowIfFailed(GetOmDiagram(&chart, kOmModelVersion, diagram.Put()));
    return diagram;
}

}  // namespace

// Steps by whole characters and stops before the one that would pass the limit. "abcd" gives
// "abc". Two double-byte characters take four bytes: the first brings the end to 2, the second
// would bring it to 4, so only the first is kept. A lead byte at the very end, with no second
// byte, is dropped too.
std::string FirstThreeCharacters(const std::string& text) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t width = ::IsDBCSLeadByte(static_cast<BYTE>(text[end])) ? 2 : 1;
        if (end + width > kIndicatorBytes || end + width > text.size())
            break;
        end += width;
    }
    return text.substr(0, end);
}

std::int32_t COmLinkIndicator::GetStyle() const {
    const LinkMarking marking = Native().GetSettings().linkMarking;
    // The place in kMarkings is the number the interface uses, so the order of that table must not
    // change.
    for (std::int32_t style = 0; style < 3; ++style) {
        if (kMarkings[style] == marking)
            return style;
    }
    // Only a damaged file brings another; it is marked as a shadow is.
    return 1;
}

STDMETHODIMP COmLinkIndicator::put_Style(LONG style) {
    // Native dereferences the owner, so a wrapper that has outlived its chart must be turned away
    // first.
    if (IsOwnerGone())
        return E_UNEXPECTED;
    return Guard([&] {
        // Refused without error information, not even an earlier call's.
        if (style < 0 || style > 2)
            ThrowOmResultOnly(E_NOTIMPL);
        SetStyle(style);
    });
}

// The style must already be within 0 to 2; put_Style sees to that for its callers.
void COmLinkIndicator::SetStyle(std::int32_t style) {
    Native().GetSettings().linkMarking = kMarkings[style];
    Changed(Native());
}

std::string COmLinkIndicator::GetIndicator() const {
    return std::string{Native().GetSettings().linkIndicator.GetText()};
}

void COmLinkIndicator::SetIndicator(const std::string& text) {
    // Longer text is shortened without an error, so reading the property back may give less than
    // was set.
    Native().GetSettings().linkIndicator = IndicatorText{FirstThreeCharacters(text)};
    Changed(Native());
}

ComPtr<IOmApplication> COmLinkIndicator::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDiagram> COmLinkIndicator::GetParent() const {
    return DiagramOf(Native());
}

std::string COmNoteIndicator::GetIndicator() const {
    return std::string{Native().GetSettings().noteIndicator.GetText()};
}

void COmNoteIndicator::SetIndicator(const std::string& text) {
    Native().GetSettings().noteIndicator = IndicatorText{FirstThreeCharacters(text)};
    Changed(Native());
}

bool COmNoteIndicator::GetShadow() const {
    return !Native().GetSettings().noNoteShadow;
}

void COmNoteIndicator::SetShadow(bool shadow) {
    // The chart stores the opposite: setting True writes false to noNoteShadow, and GetShadow
    // turns it round again.
    Native().GetSettings().noNoteShadow = !shadow;
    Changed(Native());
}

ComPtr<IOmApplication> COmNoteIndicator::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDiagram> COmNoteIndicator::GetParent() const {
    return DiagramOf(Native());
}

// The version and the result pointer are checked before anything is made. A null chart is not
// dereferenced for its cache but passed on as null. The wrapper comes from the chart's cache, so
// repeated calls share one.
HRESULT GetOmLinkIndicator(CChart* chart, int version, IOmLinkIndicator** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    return GetCachedOm<COmLinkIndicator>(result, {chart, chart ? &chart->GetWrapperCache() : nullptr});
}

HRESULT GetOmNoteIndicator(CChart* chart, int version, IOmNoteIndicator** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    return GetCachedOm<COmNoteIndicator>(result, {chart, chart ? &chart->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
