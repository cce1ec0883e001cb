// The shape of the dual model: its fill, line, shadow and 3-D attributes, its text, number, snap-sheet name and the
// return to its class's definition.
#pragma once

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/model_events.h"
#include "core/model/events/event_arguments.h"
#include "core/model/events/event_ids.h"

namespace ledgrove {

class CShape;
class CAttributeSet;
enum class Attribute : std::int32_t;

/// `COmShape`, linked to its shape with the shape's wrapper cache beside the shape's `COmObject`. Each attribute
/// writer is one format step of the person's Format commands, which a handler of OnStyleChange may refuse. It sends
/// the shape's events to the sinks of its two connection points.
class COmShape final : public OmClass<COmShape, IOmShapeGlue<COmShape>, COmLinkBase, IOmShapeEventsSender<COmShape>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmShape); }
    /// The dispatch form, which script hosts sink.
    static const GUID& GetDefaultSourceId() { return __uuidof(IOmShapeEventsDisp); }

    ComPtr<IOmObject> GetObject() const;
    /// The shape as the dispatch model shows it; null for a shape on no chart.
    ComPtr<IDispatch> GetDispatchShape() const;
    /// A new set of the simulation's paths that leave the shape, on every call; the two are the same.
    ComPtr<IOmSimPaths> GetPaths() const;
    ComPtr<IOmSimPaths> GetAvailablePaths() const { return GetPaths(); }
    ComPtr<IOmShapeDepartments> GetDepartments() const;
    /// The shape's first lane, and the one that it reaches last; IDE_OM_NO_DEPARTMENTS while the diagram shows no
    /// lanes. The writers move the shape into the lane, or make it reach there, as one undo step.
    ComPtr<IOmDepartment> GetDepartment() const;
    void SetDepartment(IDispatch* department);
    ComPtr<IOmDepartment> GetCurrentDepartment() const;
    void SetCurrentDepartment(IDispatch* department);
    ComPtr<IOmShapeDepartmentNames> GetDepartmentNames() const;
    ComPtr<IOmConnectPoints> GetConnectPoints() const;
    ComPtr<IOmShapeLinks> GetLinks() const;
    /// Makes the shape's record list on first use.
    ComPtr<IOmObjectRecords> GetRecords() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDiagram> GetDiagram() const;
    ComPtr<IOmShape> GetShape() const;

    // Colours are OLE colours going in, IDE_OM_BAD_ARGUMENT when they do not translate; the window's colours read
    // as the system has them now.
    std::int32_t GetFillColor() const;
    void SetFillColor(std::int32_t color);
    std::int32_t GetPatternColor() const;
    void SetPatternColor(std::int32_t color);
    std::int32_t GetBorderColor() const;
    void SetBorderColor(std::int32_t color);
    std::int32_t GetShadowColor() const;
    void SetShadowColor(std::int32_t color);

    /// 1 none, 2 solid, 3 hatch, 4 pattern, 5 gradient.
    std::int32_t GetFillType() const;
    void SetFillType(std::int32_t kind);
    /// The shape's own graphic: a shape that shows its class's first takes a copy of it, so that changes through the
    /// graphic reach this shape alone.
    ComPtr<IOmGraphic> GetGraphic() const;
    /// A copy of the graphic's symbol, or the class's graphic again for one equal to it, as one undo step;
    /// IDE_OM_BAD_ARGUMENT for anything but a graphic.
    void SetGraphic(IUnknown* graphic);
    /// 1 to 32.
    std::int16_t GetFillPattern() const;
    void SetFillPattern(std::int16_t pattern);
    /// -2 to 4.
    std::int32_t GetBorderStyle() const;
    void SetBorderStyle(std::int32_t style);
    /// In the chart's units.
    std::int16_t GetBorderWidth() const;
    void SetBorderWidth(std::int16_t width);
    std::int32_t GetShadowOffset() const;
    void SetShadowOffset(std::int32_t offset);
    /// 0 (none) to 20; a shadow switches the 3-D effect off, as a second step.
    std::int32_t GetShadowType() const;
    void SetShadowType(std::int32_t kind);
    /// 0 (none) to 16; a 3-D effect switches the shadow off, as a second step.
    std::int32_t GetStock3DStyle() const;
    void SetStock3DStyle(std::int32_t style);
    std::int16_t GetThreeDDepth() const;
    void SetThreeDDepth(std::int16_t depth);
    /// The place in the gradient gallery counted from 1; 0 for a gradient that the gallery did not hold, which it
    /// now does.
    std::int16_t GetPresetGradient() const;
    /// A gradient fill of the gallery's entry; IDE_OM_ITEM_NOT_FOUND outside it.
    void SetPresetGradient(std::int16_t position);

    /// The shape's number, one wrapper a shape.
    ComPtr<IOmShapeNumber> GetNumber() const;
    /// A new wrapper of the shape's note, which the first text makes.
    ComPtr<IOmShapeNote> GetShapeText() const;
    /// A text block with the shape's picture, attributes and text in its place, selected alone, one undo step; the
    /// shape leaves its chart. IDE_OM_NO_ATTACHED_TEXT when refused.
    ComPtr<IOmTextBlock> ConvertToTextBlock();
    bool GetNumberShown() const;
    /// One undo step, and none when the number is as asked already.
    void SetNumberShown(bool shown);

    /// The first text, paragraphs ended by a blank.
    std::string GetText() const;
    /// One undo step that a handler of OnTextEdit may refuse; the shape grows to hold the text.
    void SetText(const std::string& text);
    /// The first text, paragraphs ended by a carriage return and a line feed.
    std::string GetTextLF() const;
    void SetTextLF(const std::string& text);
    /// -1 as a text edit fits, 0 the height, 3 the width and then the height; 1 and 2 keep the size. One undo step.
    void DoFitToText(std::int32_t mode);
    /// Takes the class and graphic of the library or palette entry behind the argument, keeping place and size, as
    /// the Replace Shape command does: one undo step.
    void DoReplaceShape(IUnknown* entry);

    bool GetSnapSheetLinked() const;
    /// False takes the name from the shape, one undo step; true changes nothing.
    void SetSnapSheetLinked(bool linked);
    /// IDE_OM_NO_SNAP_SHEET when the shape carries none.
    std::string GetSnapSheetName() const;
    /// The shape that carried the name loses it; one undo step.
    void SetSnapSheetName(const std::string& name);

    /// The class's text areas and graphic again, one undo step.
    void DoRevertToClass();
    ComPtr<IOmShapeClass> GetShapeClass() const;
    ComPtr<IOmObjectText> GetObjectText() const;
    /// A new format object of the shape's whole format on every call.
    ComPtr<IOmShapeFormat> GetFormat() const;
    /// Applies every attribute of the format, one undo step; IDE_OM_FORMAT_FAILED for anything but a format object.
    void SetFormat(IUnknown* format);
    /// New selections of the lines that leave the shape, and of those that end at it.
    ComPtr<IOmSelection> GetOutgoingLines() const;
    ComPtr<IOmSelection> GetIncomingLines() const;
    bool GetInSecondDepartment() const;
    bool GetAllowAutoFit() const;
    /// Stored as it is: no undo step, no event.
    void SetAllowAutoFit(bool allowed);

    std::optional<NativeObject> DescribeNative() const override;
    /// Sends one of the shape's events to its sinks; one that cancels clears the reply's `proceed`.
    void SendEvent(ObjectMacroEvent event, const EventArguments& arguments, EventReply& reply);

private:
    CShape& Native() const { return *static_cast<CShape*>(GetOwnerObject()); }
    std::int32_t Read(Attribute attribute) const;
    void Apply(const CAttributeSet& attributes);
    void Apply(Attribute attribute, std::int32_t value);
    void ApplyColor(Attribute attribute, std::int32_t color);
};

/// The shape's wrapper: the one in its cache, or a new one; E_FAIL for a model version other than 8.
HRESULT GetOmShape(CShape* shape, int version, IOmShape** result);
/// Sends the shape's event to the sinks of its shape wrapper, when it has one.
void SendOmShapeEvent(CShape& shape, ObjectMacroEvent event, const EventArguments& arguments, EventReply& reply);

}  // namespace ledgrove
