// Small questions about the objects of a chart that views, tools and the field code share.
#pragma once

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CChart;
class CDiagramObject;
class CObjectSet;

/// `bounds` united with as much of the object's as lies in the drawing area. All zero stands for none.
[[nodiscard]] Rect AddObjectBounds(const CDiagramObject& object, const Rect& bounds);
/// The same over all objects, master items and departments included.
[[nodiscard]] Rect GetObjectsBounds(const CChart& chart);

enum class ConnectedLines {
    All = 0,
    Outgoing = 1,
    Incoming = 2,
    CauseAndEffect = 3,  ///< Those that rest on the object, and also those on which it rests.
};

/// Adds the lines that rest on the object, and answers how many objects the set then has.
int CollectConnectedLines(const CDiagramObject& object, CObjectSet& lines, ConnectedLines which);

/// Whether it is of a kind that carries data fields.
[[nodiscard]] bool IsFieldBearingObject(const CDiagramObject* object);

}  // namespace ledgrove
