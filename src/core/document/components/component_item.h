// One entry of a document's contents: a chart or a component.
#pragma once

#include <string>

#include "ledgrove/components.h"

namespace ledgrove {

class CChart;
class CDocComponent;

/// It refers to its chart or component, or to nothing.
class CComponentItem {
public:
    CComponentItem() = default;
    explicit CComponentItem(CChart& chart) : m_chart(&chart) {}
    explicit CComponentItem(CDocComponent& component) : m_component(&component) {}

    CChart* GetChart() const { return m_chart; }
    CDocComponent* GetComponent() const { return m_component; }

    std::string GetName() const;
    /// What such items are called, in the singular or the plural.
    std::string GetTypeName(ComponentNameKind form) const;

    bool operator==(const CComponentItem&) const = default;

private:
    CChart* m_chart = nullptr;
    CDocComponent* m_component = nullptr;
};

}  // namespace ledgrove
