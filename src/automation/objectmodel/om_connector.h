// The connector line of the dual model: its ends and their connections, routing, stem and arrowheads, crossovers,
// off-page marking and a drawn sample of its format.
#pragma once

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/model_events.h"
#include "core/model/events/event_arguments.h"
#include "core/model/events/event_ids.h"

namespace ledgrove {

class CLine;
enum class Attribute : std::int32_t;
enum class LineEnd : std::int32_t;

/// `COmConnector`, linked to its line with the line's wrapper cache beside the line's `COmObject`. Each writer is one
/// undo step of the person's own command, which the line's chart lays out and repaints. It sends the connector events
/// to the sinks of its two connection points.
class COmConnector final : public OmClass<COmConnector, IOmConnectorGlue<COmConnector>, COmLinkBase,
                                          IOmConnectorEventsSender<COmConnector>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmConnector); }
    /// The dispatch form, which script hosts sink.
    static const GUID& GetDefaultSourceId() { return __uuidof(IOmConnectorEventsDisp); }

    /// As the person's Delete; the chart's handlers may refuse.
    void DoDelete();
    void DoReverseEnds();
    ComPtr<IOmObject> GetObject() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
    ComPtr<IOmConnector> GetConnector() const;

    // Colours are OLE colours going in, IDE_OM_BAD_ARGUMENT when they do not translate; the window's colours read
    // as the system has them now.
    std::int32_t GetColor() const;
    void SetColor(std::int32_t color);
    std::int32_t GetSourceArrowColor() const;
    void SetSourceArrowColor(std::int32_t color);
    std::int32_t GetDestArrowColor() const;
    void SetDestArrowColor(std::int32_t color);

    std::int32_t GetStemStyle() const;
    void SetStemStyle(std::int32_t style);
    /// In the chart's units.
    std::int16_t GetStemWidth() const;
    void SetStemWidth(std::int16_t width);
    std::int32_t GetSourceArrowStyle() const;
    void SetSourceArrowStyle(std::int32_t style);
    std::int32_t GetDestArrowStyle() const;
    void SetDestArrowStyle(std::int32_t style);
    /// 1 to 4, or -2 for a size that follows the pen; IDE_OM_VALUE_NOT_1_TO_4 for any other.
    std::int32_t GetSourceArrowSize() const;
    void SetSourceArrowSize(std::int32_t size);
    std::int32_t GetDestArrowSize() const;
    void SetDestArrowSize(std::int32_t size);
    bool GetSegmentArrowheads() const;
    void SetSegmentArrowheads(bool each);
    /// 0 to 4; another changes nothing.
    std::int32_t GetCrossoverStyle() const;
    void SetCrossoverStyle(std::int32_t style);
    /// 1 to 3; another is ignored, and changes nothing.
    std::int16_t GetCrossoverSize() const;
    void SetCrossoverSize(std::int16_t size);
    /// In the chart's units; a curve and a lightning bolt keep none.
    std::int32_t GetCornerRadius() const;
    void SetCornerRadius(std::int32_t radius);

    bool GetOffPageConnector() const;
    void SetOffPageConnector(bool marked);
    /// The points, counted from 1, of the segment that a marked line leaves hidden: E_FAIL without error information
    /// while the line is not marked. Setting either marks the line; IDE_OM_BAD_VALUE for a segment outside the line.
    STDMETHODIMP get_OffPageSegmentStart(SHORT* point) override;
    STDMETHODIMP get_OffPageSegmentEnd(SHORT* point) override;
    /// What those answer; 0 while the line is not marked.
    std::int16_t GetOffPageSegmentStart() const;
    std::int16_t GetOffPageSegmentEnd() const;
    void SetOffPageSegmentStart(std::int16_t point);
    void SetOffPageSegmentEnd(std::int16_t point);

    /// Null for a free end.
    ComPtr<IOmObject> GetDestination() const;
    ComPtr<IOmObject> GetSource() const;
    /// The side of its object at which the end meets it: 1 top, 2 right, 3 bottom, 4 left.
    std::int32_t GetDestinationDirection() const;
    std::int32_t GetSourceDirection() const;
    /// 0 direct, 1 right angle, 2 curved, 3 organisation chart, 4 cause and effect, 5 lightning bolt; a route edited
    /// by hand reads 0. Setting routes the line anew; an unknown code routes it direct.
    std::int32_t GetRouting() const;
    void SetRouting(std::int32_t routing);
    /// Attaches the end to an object of the line's chart at a side (0 or none: the side that faces the other end),
    /// one undo step; the objects that the end left and joined hear of it. IDE_OM_BAD_ARGUMENT for anything else.
    void ReconnectDest(IDispatch* object, const VARIANT& reserved, const VARIANT& side);
    void ReconnectSource(IDispatch* object, const VARIANT& reserved, const VARIANT& side);
    /// A new selection of the texts attached to the line.
    ComPtr<IOmSelection> GetAttachedTexts() const;
    /// Gives the line the points of a point collection, cleaned of repeats and made to suit its routing style, one
    /// undo step; each attached end moves to its new end point, or with a flag of 0 stays where it was when that point
    /// lies outside its object. Fewer than two points, or a count that the style cannot take, change nothing.
    /// IDE_OM_BAD_ARGUMENT without a collection.
    void DoSetPoints(IOmConnectorPoints* points, std::int32_t flag);
    /// A new copy of the line's points, which reaches the line only through `SetPoints`.
    ComPtr<IOmConnectorPoints> GetPoints() const;
    /// A new format object of the line's whole format on every call.
    ComPtr<IOmConnectorFormat> GetFormat() const;
    /// Applies every attribute of the format, one undo step; IDE_OM_FORMAT_FAILED for anything but a format object.
    void SetFormat(IUnknown* format);
    /// New selections of the lines whose source end rests on this one, and of those whose destination end does.
    ComPtr<IOmSelection> GetOutgoingConnectors() const;
    ComPtr<IOmSelection> GetIncomingConnectors() const;
    /// Draws a straight piece of the line's format across the middle of the rectangle at a zoom (0 counts as 1);
    /// IDE_OM_BAD_VALUE below 1/96.
    void DoDrawSample(std::int32_t dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                      double zoom);

    std::optional<NativeObject> DescribeNative() const override;
    /// Sends one of the connector events to its sinks; one that cancels clears the reply's `proceed`.
    void SendEvent(ObjectMacroEvent event, const EventArguments& arguments, EventReply& reply);

private:
    CLine& Native() const { return *static_cast<CLine*>(GetOwnerObject()); }
    std::int32_t Read(Attribute attribute) const;
    void Apply(Attribute attribute, std::int32_t value);
    void ApplyColor(Attribute attribute, std::int32_t color);
    void SetArrowSize(Attribute attribute, std::int32_t size);
    void MarkOffPage(int segment);
    ComPtr<IOmObject> GetEnd(LineEnd end) const;
    void Reconnect(LineEnd end, IDispatch* object, const VARIANT& side);
};

/// The line's connector wrapper: the one in its cache, or a new one; E_FAIL for a model version other than 8.
HRESULT GetOmConnector(CLine* line, int version, IOmConnector** result);
/// The wrapper for an event's argument and the like: null for no line, or when none can be made.
ComPtr<IOmConnector> OmConnectorOf(CLine* line);
/// Sends the line's connector event to the sinks of its connector wrapper, when it has one.
void SendOmConnectorEvent(CLine& line, ObjectMacroEvent event, const EventArguments& arguments, EventReply& reply);

}  // namespace ledgrove
