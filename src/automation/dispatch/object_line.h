// The line facet of a drawing object: a connector's colours, arrowheads, stem, routing and crossovers, its ends and
// their directions, a text block attached to it, and its points.
#pragma once

#include <cstdint>

#include "automation/dispatch/object_facet.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CLine;

/// On any object but a line, and once the object is gone, the getters answer fixed defaults and the rest does nothing.
/// Directions are 0 to 3 for the top, right, bottom and left side; routings 0 to 4 for direct, right angle, curved,
/// organisation chart and cause and effect.
class CAutoLine : public CAutoObjectFacet {
public:
    explicit CAutoLine(CAutoObject* parent) : CAutoObjectFacet{parent} {}

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    /// The line's colour; a set colours its arrowheads too.
    std::int32_t GetColor() const;
    void SetColor(std::int32_t value);
    std::int32_t GetDestArrowColor() const;
    void SetDestArrowColor(std::int32_t value);
    std::int16_t GetDestArrowSize() const;
    void SetDestArrowSize(std::int16_t value);
    std::int16_t GetDestArrowStyle() const;
    void SetDestArrowStyle(std::int16_t value);
    /// The object at that end: a shape or a line, else an empty wrapper. A set moves the end onto a shape or a line.
    ComPtr<IDispatch> GetDestination() const;
    void SetDestination(IDispatch* value);
    std::int16_t GetDestinationDirection() const;
    void SetDestinationDirection(std::int16_t value);
    ComPtr<IDispatch> GetSource() const;
    void SetSource(IDispatch* value);
    std::int32_t GetSourceArrowColor() const;
    void SetSourceArrowColor(std::int32_t value);
    std::int16_t GetSourceArrowStyle() const;
    void SetSourceArrowStyle(std::int16_t value);
    std::int16_t GetSourceArrowSize() const;
    void SetSourceArrowSize(std::int16_t value);
    std::int16_t GetSourceDirection() const;
    void SetSourceDirection(std::int16_t value);
    /// The colour of the line alone.
    std::int32_t GetStemColor() const;
    void SetStemColor(std::int32_t value);
    /// 0 no line, else the line style plus 1.
    std::int16_t GetStemStyle() const;
    void SetStemStyle(std::int16_t value);
    /// 1 to 5, the widths of the format lists.
    std::int16_t GetStemWidth() const;
    void SetStemWidth(std::int16_t value);
    std::int16_t GetType() const { return GetRouting(); }
    void SetType(std::int16_t value) { SetRouting(value); }
    /// The hand-edited variants read as 0.
    std::int16_t GetRouting() const;
    void SetRouting(std::int16_t value);
    std::int16_t GetCrossoverSize() const;
    void SetCrossoverSize(std::int16_t value);
    std::int16_t GetCrossoverStyle() const;
    void SetCrossoverStyle(std::int16_t value);
    /// Places a text block on the line: a positive position names a segment, -1 to -4 the ends and the side.
    bool AttachText(IDispatch* text, const VARIANT& position);
    /// Moves that end onto the object, leaving it on the side given; false when nothing was moved.
    bool ReconnectDest(IDispatch* object, const VARIANT& direction);
    bool ReconnectSource(IDispatch* object, const VARIANT& direction);
    std::int16_t GetPointCount() const;
    /// Point n from 1; a negative n counts from the last.
    double PointX(std::int16_t n) const;
    double PointY(std::int16_t n) const;
    bool GetFatLine() const;
    void SetFatLine(bool value);
    std::int16_t GetFatLine2() const { return GetFatLine() ? -1 : 0; }
    void SetFatLine2(std::int16_t value) { SetFatLine(value != 0); }
    /// A new list of the line's points.
    ComPtr<IDispatch> GetPoints() const;
    /// Routes the line along the points, with the directions that are given; true for a line, unless no edit may be
    /// made now (Undo or Redo running).
    bool RouteLine(IDispatch* points, bool flag, const VARIANT& sourceDirection, const VARIANT& destinationDirection);
    /// The same route, read now and given to the line when the chart's command cache is flushed; false for no line.
    bool CachedRouteLine(IDispatch* points, bool flag, const VARIANT& sourceDirection,
                         const VARIANT& destinationDirection);
    /// The direction of one end, given when the chart's command cache is flushed: an end that is connected is
    /// connected again from that side.
    void CachedSetDirection(bool source, std::int16_t direction);

private:
    CLine* GetLine() const;
    void SetAttribute(Attribute attribute, std::int32_t value);
    std::int32_t GetAttribute(Attribute attribute, std::int32_t missing) const;
    ComPtr<IDispatch> GetEnd(bool source) const;
    bool Reconnect(bool source, IDispatch* object, const VARIANT& direction);
    std::int16_t GetDirection(bool source) const;
    void SetDirection(bool source, std::int16_t value);
    Point GetDisplayPoint(std::int16_t n) const;
};

}  // namespace ledgrove
