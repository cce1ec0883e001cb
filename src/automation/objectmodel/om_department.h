// The lanes of a diagram in the dual model: one department, and the departments of a chart with the settings that
// their lanes share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/model_events.h"
#include "core/model/events/event_arguments.h"
#include "core/model/events/event_ids.h"

namespace ledgrove {

class CChart;
class CDepartment;
class CDepartments;
class CDiagramObject;

/// `COmDepartment`, linked to its lane, one wrapper a lane. Its changes are undoable edits of the lane's diagram, and
/// the lanes that move take their shapes with them. It tells its sinks of the lane's rename.
class COmDepartment final : public OmClass<COmDepartment, IOmDepartmentGlue<COmDepartment>, COmLinkBase,
                                           IOmDepartmentEventsSender<COmDepartment>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmDepartment); }
    /// The dispatch form, which script hosts sink.
    static const GUID& GetDefaultSourceId() { return __uuidof(IOmDepartmentEventsDisp); }

    /// A line break, of one character or of two, reads as one space.
    std::string GetName() const;
    /// Renames the lane alone, without asking, as one undo step.
    void SetName(const std::string& name);
    std::int32_t GetSize() const;
    /// The lane's least size, which it keeps as it fits its shapes, and at least the departments' default size, as
    /// one undo step. A negative size changes nothing.
    void SetSize(std::int32_t size);
    /// From 1 among the lanes.
    std::int32_t GetIndex() const;
    /// One place towards the first or the last lane, as one undo step, after the lane's move event (which a handler
    /// may cancel): the lane's position then.
    std::int16_t MoveUp();
    std::int16_t MoveDown();
    /// Deletes the lane with what lies in it, as one undo step; false for a lane of no list.
    bool Delete();
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmFillFormat> GetFill() const;
    /// The format's fill as the lane's, one undo step; IDE_OM_FORMAT_FAILED for what is no format.
    void SetFill(IDispatch* fill);
    ComPtr<IOmObject> GetObject() const;
    /// The fill of the lane's header box.
    ComPtr<IOmFillFormat> GetHeaderFill() const;
    /// The format's fill as the header's, one undo step; IDE_OM_FORMAT_FAILED for what is no format.
    void SetHeaderFill(IDispatch* fill);
    ComPtr<IOmTextFrame> GetTextFrame() const;
    ComPtr<IOmParagraphs> GetParagraphs() const;
    /// The header's text with paragraph ends as spaces, or as a carriage return and a line feed.
    std::string GetText() const;
    std::string GetTextLF() const;
    /// Renames the lane and grows its header to hold the text, as one undo step.
    void SetText(const std::string& text);
    void SetTextLF(const std::string& text) { SetText(text); }
    /// 1-based positions in the header text, an end of 0 its end; E_FAIL outside it.
    ComPtr<IOmTextRange> TextRange(std::int32_t start, std::int32_t end) const;
    ComPtr<IOmDepartments> GetParent() const;
    ComPtr<IOmDepartment> GetSelf() const;

    /// Tells the sinks of an event of the lane.
    void SendEvent(ObjectMacroEvent event, const EventArguments& arguments, EventReply& reply);
    std::optional<NativeObject> DescribeNative() const override;

private:
    CDepartment& Native() const { return *static_cast<CDepartment*>(GetOwnerObject()); }
    std::int16_t Move(int direction);
};

/// `COmDepartments`, linked to its chart, one wrapper a chart: the lanes in their order, and their common layout and
/// formats. Layout changes are undoable edits of the chart that lay the lanes and their shapes out again.
class COmDepartments final : public OmClass<COmDepartments, IOmDepartmentsGlue<COmDepartments>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmDepartments); }

    /// 0 while the chart shows no lanes.
    std::int32_t GetCount() const;
    bool GetPageBreaks() const;
    void SetPageBreaks(bool breaks);
    // Margins below a tenth of an inch change nothing.
    std::int32_t GetLaneMargin() const;
    void SetLaneMargin(std::int32_t margin);
    std::int32_t GetEndMargin() const;
    void SetEndMargin(std::int32_t margin);
    std::int32_t GetDefaultLaneSize() const;
    /// Lanes that still have the former default take the new one; a negative size changes nothing.
    void SetDefaultLaneSize(std::int32_t size);
    /// 1 at the start, 2 at the end, 3 both; 0 without headers.
    std::int32_t GetHeaderPosition() const;
    /// 1-3 as read; any other value hides the headers.
    void SetHeaderPosition(std::int32_t position);
    /// 1 for lanes side by side, 0 for lanes one above the other.
    std::int32_t GetVertical() const;
    /// IDE_OM_DEPARTMENTS_EXIST while the chart shows lanes.
    void SetVertical(std::int32_t vertical);
    /// A new lane at the position from 1 that Before gives, else the last, as one undo step; the name is found in, or
    /// added to, the document's department names. IDE_OM_NO_OBJECT_FROM_HANDLER for an empty name.
    ComPtr<IOmDepartment> Add(const std::string& name, const VARIANT& before);
    ComPtr<IOmLineFormat> GetHeaderLine() const;
    void SetHeaderLine(IDispatch* line);
    ComPtr<IOmLineFormat> GetHeaderDividerLine() const;
    void SetHeaderDividerLine(IDispatch* line);
    ComPtr<IOmLineFormat> GetLaneDividerLine() const;
    void SetLaneDividerLine(IDispatch* line);
    ComPtr<IOmFillFormat> GetHeaderFill() const;
    void SetHeaderFill(IDispatch* fill);
    /// By position from 1; IDE_OM_ITEM_NOT_FOUND otherwise.
    ComPtr<IOmDepartment> Item(const VARIANT& index) const;
    std::int32_t GetHeaderSize() const;
    /// Below three quarters of an inch changes nothing.
    void SetHeaderSize(std::int32_t size);
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDiagram> GetParent() const;

private:
    CChart& Native() const { return *static_cast<CChart*>(GetOwnerObject()); }
    CDepartments& Lanes() const;
    std::vector<CDepartment*> Collect() const;
    /// Runs the change of the common layout as one undo step of the chart.
    template <class Change>
    void ChangeSettings(Change&& change);
};

HRESULT GetOmDepartment(CDepartment* department, int version, IOmDepartment** result);
HRESULT GetOmDepartments(CChart* chart, int version, IOmDepartments** result);
void SendOmDepartmentEvent(CDepartment& department, ObjectMacroEvent event, const EventArguments& arguments,
                           EventReply& reply);

}  // namespace ledgrove
