// A diagram object with a position and nothing else, for testing what all kinds share.
#pragma once

#include "core/model/objects/diagram_object.h"
#include "platform/graphics/geometry/position.h"

namespace ledgrove {

class PlainObject final : public CDiagramObject {
public:
    explicit PlainObject(const Rect& bounds = {}) : CDiagramObject{ObjectType::Any}, m_position{bounds} {}

    [[nodiscard]] CPosition2D GetPosition() const override { return m_position; }
    void SetPosition(const CPosition2D& position, PositionChange change) override {
        m_position = position;
        NotifyPositionChanged(change);
    }
    void Draw(CDrawInfo&) override {}

private:
    CPosition2D m_position;
};

}  // namespace ledgrove
