// The names of charts and components, and of their kinds.
#include "core/document/components/component_item.h"

#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/document/components/doc_component.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "platform/base/com/variant.h"

namespace ledgrove {

// Answers the name of an item and the name of its kind from the chart or component it refers to,
// and empty text when it refers to nothing.
std::string CComponentItem::GetName() const {
    return m_component ? m_component->GetName() : m_chart ? m_chart->GetName() : "";
}

std::string CComponentItem::GetTypeName(ComponentNameKind form) const {
    if (m_chart) {
        const bool plural = form == ComponentNameKind::Plural;
        if (const CDiagramType* type = m_chart->GetDiagramClass().GetDiagramType())
            return plural ? type->pluralName : type->singularName;
        // A chart whose class has no diagram type takes the document's words: its plural name for
        // Plural, its default component name for any other form.
        const CGrovDoc& document = m_chart->GetDocument();
        return plural ? document.GetDiagramTypePluralName() : document.GetDefaultComponentName();
    }
    const auto definition = m_component ? m_component->GetDefinition() : nullptr;
    BSTR name = nullptr;
    // UniqueBstr owns the returned string and frees it once the text is converted. A component
    // without a definition, or whose definition fails to answer, gives empty text.
    return definition && SUCCEEDED(definition->GetName(form, &name)) ? BstrToAnsi(UniqueBstr{name}.get()) : "";
}

}  // namespace ledgrove
