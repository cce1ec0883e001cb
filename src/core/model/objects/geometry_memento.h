// A saved geometry of an object, from which undo puts the object back.
#pragma once

#include <typeinfo>

#include "platform/graphics/geometry/position.h"

namespace ledgrove {

/// A kind whose geometry is more than a position derives its own.
class CGeometryMemento {
public:
    explicit CGeometryMemento(const CPosition2D& position) : m_position{position} {}
    CGeometryMemento(const CGeometryMemento&) = delete;
    CGeometryMemento& operator=(const CGeometryMemento&) = delete;
    virtual ~CGeometryMemento() = default;

    [[nodiscard]] const CPosition2D& GetPosition() const { return m_position; }
    /// Whether the other one would put the object back as this one would.
    [[nodiscard]] virtual bool IsSame(const CGeometryMemento& other) const {
        return typeid(other) == typeid(*this) && other.m_position == m_position;
    }

private:
    CPosition2D m_position;
};

}  // namespace ledgrove
