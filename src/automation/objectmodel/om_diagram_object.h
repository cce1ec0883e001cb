// The diagram object of the dual model: what every kind of object on a chart shares.
#pragma once

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/model_events.h"
#include "core/model/events/event_arguments.h"
#include "core/model/events/event_ids.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CDiagramObject;
struct CPosition2D;

/// A coordinate that a script gave, or one worked out from it, stopped at the last coordinate either way, so that
/// two of them can still be added.
std::int32_t ClampToCoordinates(std::int64_t value);

/// `COmObject`, linked to its diagram object with the object's wrapper cache: one wrapper an object. Positions and
/// sizes are the chart's own units; angles are degrees here and tenths of a degree in the model. It sends the
/// object's events to the sinks of its two connection points.
class COmObject final
    : public OmClass<COmObject, IOmObjectGlue<COmObject>, COmLinkBase, IOmObjectEventsSender<COmObject>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmObject); }
    static const GUID& GetDefaultSourceId() { return __uuidof(IOmObjectEventsDisp); }

    // Answered here and not by the glue: they check no owner and report nothing.
    STDMETHODIMP Reserved1(VARIANT) override { return E_FAIL; }
    STDMETHODIMP Reserved2(VARIANT) override { return S_OK; }
    STDMETHODIMP Reserved3(VARIANT) override { return E_FAIL; }
    STDMETHODIMP Reserved4(VARIANT) override { return E_FAIL; }
    STDMETHODIMP Reserved5() override { return E_FAIL; }
    STDMETHODIMP Reserved6() override { return E_FAIL; }

    std::string GetName() const;
    /// Stored as it is: no undo step, no event.
    void SetName(const std::string& name);
    ComPtr<IOmPropertyLists> GetPropertyLists() const;
    std::int32_t GetUniqueID() const;
    std::int32_t GetLeft() const;
    std::int32_t GetTop() const;
    std::int32_t GetWidth() const;
    std::int32_t GetHeight() const;
    std::int32_t GetRight() const;
    std::int32_t GetBottom() const;
    std::int32_t GetCenterX() const;
    std::int32_t GetCenterY() const;
    // Each is a move of the object, one undo step that a handler of OnMove may refuse.
    void SetLeft(std::int32_t left);
    void SetTop(std::int32_t top);
    void SetRight(std::int32_t right);
    void SetBottom(std::int32_t bottom);
    void SetCenterX(std::int32_t x);
    void SetCenterY(std::int32_t y);
    /// A resize about the centre, or from the top left corner for an object that stretches from it; a shape stays
    /// between a sixteenth of an inch and the drawing's size. The current size changes nothing.
    void SetWidth(std::int32_t width);
    void SetHeight(std::int32_t height);
    /// The model's number for the kind: 0 shape, 1 department, 3 OLE object, 4 line, 5 text block, 6 group,
    /// 7 legend, 8 any other.
    std::int32_t GetType() const;
    void DoRepaint();
    ComPtr<IOmDiagram> GetParent() const;
    /// Draws the object alone into the caller's device context, its drawing bounds fitted into the rectangle of the
    /// context's own coordinates. The context's state stays the caller's.
    void DoDraw(std::int32_t dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    ComPtr<IOmApplication> GetApplication() const;
    bool GetSelected() const;
    /// Adds the object to its chart's selection or takes it out; no undo step.
    void SetSelected(bool selected);
    /// Whole degrees, truncated towards zero.
    double GetRotation() const;
    /// Turns the object about its centre, one undo step; no OnRotate asks first.
    void SetRotation(double degrees);
    /// E_FAIL without error information on the master layer; a group's member answers the current layer.
    STDMETHODIMP get_Layer(IOmLayer** layer) override;
    /// The layer that `get_Layer` answers; null on the master layer.
    ComPtr<IOmLayer> GetLayer() const;
    /// IDE_OM_BAD_ARGUMENT for none; the master layer, or the one the object is on, changes nothing.
    void SetLayer(IOmLayer* layer);
    /// Left and top kept; no shape's limits, but a side stops at the last coordinate, as an edge does.
    void DoSetSize(std::int32_t width, std::int32_t height);
    /// A move, also when the size or angle changes; -1 keeps a size, -1.0 the angle. Edges and sides stop at the last
    /// coordinate.
    void DoSetPosition(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height, double angle);
    /// Deletes the object as the person's Delete does; a refusal is no failure.
    void DoClear();
    ComPtr<IOmObject> GetObject() const;
    /// IDE_OM_NOT_SHAPE for another kind.
    ComPtr<IOmShape> GetShape() const;
    /// IDE_OM_NOT_CONNECTOR for another kind.
    ComPtr<IOmConnector> GetLine() const;
    /// IDE_OM_NOT_DEPARTMENT for an object that is no lane.
    ComPtr<IOmDepartment> GetDepartment() const;
    /// Those of a shape, a connector or an OLE object; IDE_OM_NO_FIELD_VALUES for another kind.
    ComPtr<IOmFieldValues> GetFieldValues() const;
    /// IDE_OM_NOT_OLE_OBJECT for another kind.
    ComPtr<IOmOleObject> GetOLE() const;
    /// IDE_OM_NOT_LEGEND for another kind.
    ComPtr<IOmLegend> GetLegend() const;
    /// IDE_OM_NOT_TEXT_BLOCK for another kind.
    ComPtr<IOmTextBlock> GetTextBlock() const;
    /// A shape's labels, its list made on first use; IDE_OM_NO_LABELS for another kind.
    ComPtr<IOmShapeLabels> GetShapeLabels() const;
    bool GetInGroup() const;
    /// A new wrapper of the group that holds the object; for none, one whose members answer E_UNEXPECTED.
    ComPtr<IOmGroup> GetEnclosingGroup() const;
    /// A new selection of the object alone, apart from the chart's own.
    ComPtr<IOmSelection> GetAsSelection() const;
    /// A new selection of the labels attached to the object by an offset from its centre.
    ComPtr<IOmSelection> GetAttachedObjects() const;

    std::optional<NativeObject> DescribeNative() const override;

    /// The object asks its sinks, then the macro procedures that hear its events, for the object that stands for it as
    /// the named type; IDE_OM_NO_OBJECT when none answers, as while events are off.
    ComPtr<IDispatch> AsType(const std::string& typeName);
    /// Raises OnUserEvent, at its sinks and then at the macro procedures, with the number as its name and a copy of
    /// the value, which they may change.
    void UserEvent(std::int32_t number, const VARIANT& value);
    /// Whether the object's code item in its chart's module is connected: its own procedures hear its events.
    bool GetIsVbaConnected() const;
    /// Connects the code item of a shape, a connector, a lane or a control; other kinds stay as they are.
    void DoConnectVba();
    /// The close's own answer, without error information: S_FALSE when the item was not connected.
    HRESULT DoDisconnectVba();
    /// Sends one of the object's events to its sinks; one that cancels clears the reply's `proceed`.
    void SendEvent(ObjectMacroEvent event, const EventArguments& arguments, EventReply& reply);

private:
    CDiagramObject& Native() const { return *static_cast<CDiagramObject*>(GetOwnerObject()); }
    void Move(const CPosition2D& normalized);
    void Resize(const CPosition2D& normalized);
    void ResizeSide(std::int32_t length, bool width);
};

/// The rectangle of the target into which the bounds fit keeping their proportions, centred along the other axis;
/// the target itself when either has no width or no height.
Rect FitKeepingAspect(const Rect& bounds, const Rect& target);

/// The object's wrapper: the one in its cache, or a new one; E_FAIL for a model version other than 8.
HRESULT GetOmObject(CDiagramObject* object, int version, IOmObject** result);
/// The wrapper for an event's argument and the like: null for no object, or when none can be made.
ComPtr<IOmObject> OmObjectOf(CDiagramObject* object);
/// Sends the object's event to the sinks of its wrapper, when it has one.
void SendOmObjectEvent(CDiagramObject& object, ObjectMacroEvent event, const EventArguments& arguments,
                       EventReply& reply);

}  // namespace ledgrove
