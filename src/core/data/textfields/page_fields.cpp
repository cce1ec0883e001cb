// Computes the fields of headers and footers from their owner and the page counters.
#include "core/data/textfields/page_fields.h"

#include "core/model/page/page_layout.h"

namespace ledgrove {

// Gives header and footer fields their text from shared page counters or from the owner bound at
// creation. The counters are one static object, read anew whenever a text is computed, so a page
// number is right only if they were set for that page beforehand. The chart and object passed to
// the text methods are ignored.
PageCounters& GetPageCounters() {
    static PageCounters counters;
    return counters;
}

std::unique_ptr<CTextField> CDateTimeTextField::Clone() const {
    return std::make_unique<CDateTimeTextField>(*this);
}

std::string CDateTimeTextField::GetChartText(CChart* /*chart*/, const Rect& /*place*/) const {
    return GetOwnerText();
}

std::string CDateTimeTextField::GetText(CDiagramObject* /*object*/) const {
    return GetOwnerText();
}

std::string CDateTimeTextField::GetOwnerText() const {
    if (GetKind() == TextFieldKind::PageNumber)
        return std::to_string(GetPageCounters().page);
    if (GetKind() == TextFieldKind::PageCount)
        return std::to_string(GetPageCounters().pageCount);
    // The qualified call is needed: the override in this class calls GetOwnerText again and would
    // recurse without end. The empty place does no harm, as the page kinds have already returned.
    if (CChart* const* chart = std::get_if<CChart*>(&m_owner))
        return CStdTextField::GetChartText(*chart, {});
    const PageLayoutComponent& component = *std::get<const PageLayoutComponent*>(m_owner);
    // A layout component supplies its own name for ChartName; the remaining kinds need only its
    // document.
    return GetKind() == TextFieldKind::ChartName ? component.GetName() : GetDocumentText(&component.GetDocument());
}

std::unique_ptr<CTextField> CreateDateTextFieldOfChart(CChart& chart, TextFieldKind kind, std::int32_t parameter,
                                                       std::uint32_t tag) {
    return std::make_unique<CDateTimeTextField>(&chart, kind, parameter, tag);
}

std::unique_ptr<CTextField> CreateDateTextFieldOfOwner(const PageLayoutComponent& owner, TextFieldKind kind,
                                                       std::int32_t parameter, std::uint32_t tag) {
    return std::make_unique<CDateTimeTextField>(&owner, kind, parameter, tag);
}

}  // namespace ledgrove
