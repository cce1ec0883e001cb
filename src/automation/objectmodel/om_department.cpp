// The department and departments wrappers of the dual model.
#include "automation/objectmodel/om_department.h"

#include <algorithm>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/event_info.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_fill_format.h"
#include "automation/objectmodel/om_format.h"
#include "automation/objectmodel/om_line_format.h"
#include "automation/objectmodel/om_paragraph.h"
#include "automation/objectmodel/om_text.h"
#include "automation/objectmodel/om_text_range.h"
#include "automation/objectmodel/om_variants.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/objects/object_set.h"
#include "core/model/undo/transactions.h"
#include "core/text/areas/fit_to_text.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/model/rich_text.h"
#include "platform/base/com/variant.h"
#include "platform/graphics/geometry/position.h"
#include "resources/chart_ids.h"
#include "resources/editing_ids.h"
#include "resources/lanes_ids.h"
#include "resources/objects_ids.h"

namespace ledgrove {
namespace {

/// A run of line breaks reads as one space for each pair of them, and for a last single one.
std::string OneLineDepartmentName(const std::string& name) {
    // The flag says that the last character was a break already written as a space, so the next
    // break is swallowed. "A\r\nB" gives "A B", and so does "A\nB"; "A\r\n\r\nB" gives two spaces
    // between the letters. The result is never longer than the name, so one reservation is enough.
    std::string line;
    line.reserve(name.size());
    bool spaced = false;
    for (const char c : name) {
        if (c != '\r' && c != '\n') {
            line += c;
            // Ends the pairing, so that breaks on either side of a letter do not count as one
            // pair: "\nA\n" keeps a space at both ends.
            spaced = false;
        } else if (spaced) {
            spaced = false;
        } else {
            line += ' ';
            spaced = true;
        }
    }
    return line;
}

ComPtr<IOmDepartment> DepartmentWrapper(CDepartment& department) {
    ComPtr<IOmDepartment> wrapper;
    ThrowIfFailed(GetOmDepartment(&department, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

// The shared body of the getters for the chart-wide lane formats. One callback ties the holder to
// the chart and the kind of format, the other puts it behind the wanted interface; a failure of
// either step reported by `MakeOmFormat` is thrown.
template <class Interface, class Wrap>
ComPtr<Interface> DiagramLaneFormat(CChart& chart, FormatKind kind, Wrap&& wrap) {
    ComPtr<Interface> format;
    ThrowIfFailed(
        MakeOmFormat([&](COmAttributeHolder& holder) { holder.AttachToDiagram(chart, kind); },
                     [&](COmAttributeHolder* holder) { return wrap(holder, kOmModelVersion, format.Put()); }));
    return format;
}

/// A tenth of an inch: the least margin of the lanes.
constexpr int kLeastLaneMargin = kUnitsPerInch / 10;
/// Three quarters of an inch: the least width of the header strip.
constexpr int kLeastHeaderWidth = (kUnitsPerInch * 3 + 2) / 4;

}  // namespace

// COmDepartment

std::string COmDepartment::GetName() const {
    return OneLineDepartmentName(Native().GetName());
}

void COmDepartment::SetName(const std::string& name) {
    // Goes straight to the lane's own rename; unlike `SetText`, it opens no transaction here and
    // does not fit the header afterwards.
    Native().Rename(name, true, true);
}

std::int32_t COmDepartment::GetSize() const {
    return Native().GetSize().current;
}

void COmDepartment::SetSize(std::int32_t size) {
    CDepartment& lane = Native();
    if (size < 0)
        return;
    // A lane without an owner has no default to respect, so its least is 0. With a default of
    // 1000, a size of 400 is kept as 1000 and one of 1500 as 1500.
    const int least = lane.GetOwner() ? lane.GetOwner()->GetDefaultLaneSize() : 0;
    // The lane's fields alone, with no edit of the chart and so no undo step. The lane fits its shapes at every layout,
    // never below its least size: that is what the size sets.
    const int kept = std::max(size, least);
    lane.SetSize({kept, kept});
}

std::int32_t COmDepartment::GetIndex() const {
    const CDepartments* lanes = Native().GetOwner();
    const std::optional<int> index = lanes ? lanes->IndexOf(Native()) : std::nullopt;
    // Positions count from 1 for callers, which leaves 0 free to mean a lane that has no owner or
    // is not found in it.
    return index ? *index + 1 : 0;
}

// Moves the lane by `direction` places, -1 up or 1 down, between two events: the first can refuse
// the move, the second reports its end. The answer is the lane's position counted from 1, moved or
// not.
std::int16_t COmDepartment::Move(int direction) {
    // A handler may delete the lane.
    const ComPtr<IOmDepartment> keepAlive{this};
    // Holds the lane itself, as the line above holds the wrapper: both are still used after the
    // handlers have run.
    const Ref<CDepartment> lane{&Native()};
    if (!FireOnMove(*lane) || IsOwnerGone())
        return static_cast<std::int16_t>(GetIndex());
    // Chart and owner are read only after the first event, because a handler may have changed
    // them.
    CChart* chart = lane->GetChart();
    if (CDepartments* lanes = lane->GetOwner(); lanes && chart) {
        CObjectTransaction edit{*chart, IDS_UNDO_MOVE_DEPARTMENT, CObjectSet{*lane}};
        // When the edit cannot begin, the lane stays where it is, yet the code below still sends
        // the finishing event and answers the unchanged index.
        if (edit.Begin()) {
            lanes->MoveById(lane->GetId(), direction);
            edit.End();
        }
    }
    // Taken before the finishing event, so what its handlers do does not alter the answer.
    const std::int16_t index = static_cast<std::int16_t>(GetIndex());
    FireOnMoveFinished(*lane, lane->GetPosition().GetRect().TopLeft());
    return index;
}

std::int16_t COmDepartment::MoveUp() {
    return Move(-1);
}

std::int16_t COmDepartment::MoveDown() {
    return Move(1);
}

bool COmDepartment::Delete() {
    CDepartment& lane = Native();
    CDepartments* lanes = lane.GetOwner();
    CChart* chart = lane.GetChart();
    // False stands for nothing deleted: either the lane belongs to no collection or chart, or the
    // edit could not begin.
    if (!lanes || !chart)
        return false;
    // Keeps the lane's memory valid through its removal and the end of the edit, whatever its
    // collection lets go of.
    const Ref<CDepartment> keep{&lane};
    CObjectTransaction edit{*chart, IDS_UNDO_DELETE, CObjectSet{lane}};
    if (!edit.Begin())
        return false;
    lanes->DeleteDepartment(lane);
    edit.End();
    return true;
}

ComPtr<IOmApplication> COmDepartment::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmFillFormat> COmDepartment::GetFill() const {
    ComPtr<IOmFillFormat> fill;
    ThrowIfFailed(
        MakeOmFormat([&](COmAttributeHolder& holder) { holder.AttachToObject(Native(), FormatKind::DepartmentFill); },
                     [&](COmAttributeHolder* holder) { return GetOmFillFormat(holder, kOmModelVersion, fill.Put()); }));
    return fill;
}

void COmDepartment::SetFill(IDispatch* fill) {
    // Takes only the fill part of the given format over to the lane.
    CopyOmFormatToObject(fill, Native(), FormatKind::DepartmentFill, FormatPart::Fill);
}

ComPtr<IOmFillFormat> COmDepartment::GetHeaderFill() const {
    ComPtr<IOmFillFormat> fill;
    ThrowIfFailed(MakeOmFormat(
        [&](COmAttributeHolder& holder) { holder.AttachToObject(Native(), FormatKind::DepartmentHeaderFill); },
        [&](COmAttributeHolder* holder) { return GetOmFillFormat(holder, kOmModelVersion, fill.Put()); }));
    return fill;
}

void COmDepartment::SetHeaderFill(IDispatch* fill) {
    CopyOmFormatToObject(fill, Native(), FormatKind::DepartmentHeaderFill, FormatPart::Fill);
}

ComPtr<IOmObject> COmDepartment::GetObject() const {
    ComPtr<IOmObject> object;
    ThrowIfFailed(GetOmObject(&Native(), kOmModelVersion, object.Put()));
    return object;
}

ComPtr<IOmTextFrame> COmDepartment::GetTextFrame() const {
    ComPtr<IOmTextFrame> frame;
    ThrowIfFailed(GetOmTextFrame(CTextAreaRef{Native()}, 0, false, kOmModelVersion, frame.Put()));
    return frame;
}

ComPtr<IOmParagraphs> COmDepartment::GetParagraphs() const {
    ComPtr<IOmParagraphs> paragraphs;
    ThrowIfFailed(GetOmParagraphs(CTextAreaRef{Native()}, 0, false, kOmModelVersion, paragraphs.Put()));
    return paragraphs;
}

std::string COmDepartment::GetText() const {
    // Hands on the lane's text without the folding of line breaks that `GetName` applies.
    return Native().GetText(true);
}

std::string COmDepartment::GetTextLF() const {
    return Native().GetRawText(true);
}

void COmDepartment::SetText(const std::string& text) {
    CDepartment& lane = Native();
    CChart* chart = lane.GetChart();
    // Without a chart there is nothing to open the edit on, so the call fails before the text is
    // touched.
    if (!chart)
        ThrowOmError(E_UNEXPECTED);
    const Ref<CDepartment> keep{&lane};
    CObjectTransaction edit{*chart, IDS_UNDO_TEXT, CObjectSet{lane}};
    // An edit that cannot begin leaves the text as it was and raises no error.
    if (!edit.Begin())
        return;
    lane.Rename(text, true, true);
    // The chart is asked for again because the lane may have left it during the rename; only a
    // lane still in a chart has its header fitted. The fit lies inside the same edit, so one undo
    // takes back both text and size.
    if (lane.GetChart())
        FitDepartmentHeader(lane);
    edit.End();
}

ComPtr<IOmTextRange> COmDepartment::TextRange(std::int32_t start, std::int32_t end) const {
    const CRichText* text = Native().GetTextArea(0);
    // A lane without a text area counts as one with no characters, and `TextRangeBounds` decides
    // whether the asked range is valid for that count.
    const int count = text ? text->GetCharCount() : 0;
    const std::optional<TextBounds> bounds = TextRangeBounds(count, start, end);
    if (!bounds)
        ThrowOmResultOnly(E_FAIL);
    ComPtr<IOmTextRange> range;
    ThrowIfFailed(
        GetOmTextRange(CTextAreaRef{Native()}, 0, bounds->first, bounds->last, false, kOmModelVersion, range.Put()));
    return range;
}

ComPtr<IOmDepartments> COmDepartment::GetParent() const {
    ComPtr<IOmDepartments> departments;
    // The parent is the collection of the lane's chart, which `GetOmDepartments` looks up in the
    // chart's wrapper cache.
    ThrowIfFailed(GetOmDepartments(Native().GetChart(), kOmModelVersion, departments.Put()));
    return departments;
}

ComPtr<IOmDepartment> COmDepartment::GetSelf() const {
    return DepartmentWrapper(Native());
}

std::optional<NativeObject> COmDepartment::DescribeNative() const {
    CDepartment& lane = Native();
    return NativeObject{.document = lane.GetDocument(), .chart = lane.GetChart(), .object = &lane};
}

void COmDepartment::SendEvent(ObjectMacroEvent event, const EventArguments& arguments, EventReply&) {
    // A handler may release the last outside reference to this wrapper, which must outlast the
    // call to `OnRename`.
    const ComPtr<IOmDepartment> keepAlive{this};
    // Renaming is the only event that this wrapper passes on; any other is dropped here, as is one
    // for a lane already gone. The reply is left untouched, so sinks cannot refuse through it.
    if (IsOwnerGone() || event != ObjectMacroEvent::DepartmentOnRename)
        return;
    const ScopedOmEvent firing;
    const auto* previous = std::get_if<TextArgument>(&arguments);
    // An argument of another kind than text gives an empty name instead of a failure. The string
    // is owned here and freed after the handlers return.
    const UniqueBstr name = MakeBstr(previous ? std::string{previous->text} : std::string{});
    OnRename(name.get());
}

// COmDepartments

CDepartments& COmDepartments::Lanes() const {
    return Native().GetDepartments();
}

std::vector<CDepartment*> COmDepartments::Collect() const {
    // Lanes that are switched off count as none, so the count, `Item` and the enumeration, which
    // all read this list, agree on an empty collection.
    if (!Lanes().IsEnabled())
        return {};
    return Lanes().GetLanes();
}

// Runs a change of the lane settings as one undo step. Page breaks and header position are set
// through it; the plain field setters below are not.
template <class Change>
void COmDepartments::ChangeSettings(Change&& change) {
    CChart& chart = Native();
    CDepartment* first = Lanes().GetFirstLane();
    // The first lane stands in the edit's object set for the whole collection; with no lanes, the
    // set is empty and the edit is still tried.
    CObjectTransaction edit{chart, IDS_UNDO_FORMAT_DEPARTMENT, first ? CObjectSet{*first} : CObjectSet{}};
    if (!edit.Begin())
        return;
    change(Lanes());
    edit.End();
}

std::int32_t COmDepartments::GetCount() const {
    return static_cast<std::int32_t>(Collect().size());
}

bool COmDepartments::GetPageBreaks() const {
    return Lanes().GetLayout().pageHeaders;
}

void COmDepartments::SetPageBreaks(bool breaks) {
    ChangeSettings([&](CDepartments& lanes) { lanes.SetPageOption(breaks); });
}

std::int32_t COmDepartments::GetLaneMargin() const {
    return Lanes().GetLayout().laneMargin;
}

void COmDepartments::SetLaneMargin(std::int32_t margin) {
    // A margin below the least is ignored, not raised to it, so the former margin stays.
    if (margin < kLeastLaneMargin)
        return;
    // This setting and the lanes' end margin, default size and orientation are fields: no edit, no undo step.
    CDepartments& lanes = Lanes();
    // A copy of the whole layout is changed and put back, which keeps the other settings as they
    // were.
    LaneLayout layout = lanes.GetLayout();
    layout.laneMargin = margin;
    lanes.SetLayout(layout);
    // Comes after the new layout is in place, so that the lanes are fitted with the new margin.
    lanes.FitLanes();
}

std::int32_t COmDepartments::GetEndMargin() const {
    return Lanes().GetLayout().endMargin;
}

void COmDepartments::SetEndMargin(std::int32_t margin) {
    if (margin < kLeastLaneMargin)
        return;
    CDepartments& lanes = Lanes();
    LaneLayout layout = lanes.GetLayout();
    layout.endMargin = margin;
    lanes.SetLayout(layout);
}

std::int32_t COmDepartments::GetDefaultLaneSize() const {
    return Lanes().GetDefaultLaneSize();
}

void COmDepartments::SetDefaultLaneSize(std::int32_t size) {
    if (size < 0)
        return;
    Lanes().SetDefaultLaneSize(size);
}

std::int32_t COmDepartments::GetHeaderPosition() const {
    // Only the two lowest bits carry the position; the mask drops other header flags.
    return static_cast<std::int32_t>(Lanes().GetLayout().headers.ToBits() & 3);
}

void COmDepartments::SetHeaderPosition(std::int32_t position) {
    // Positions 1 to 3 are used as flag bits directly. Any other number becomes 4, which has
    // neither of the bits that `GetHeaderPosition` reads: 2 reads back as 2, while 0 or 7 reads
    // back as 0.
    const auto bits = static_cast<std::uint32_t>(position >= 1 && position <= 3 ? position : 4);
    ChangeSettings([&](CDepartments& lanes) { lanes.SetHeaderFlags(Flags<LaneHeader>::FromBits(bits)); });
}

std::int32_t COmDepartments::GetVertical() const {
    return Lanes().IsHorizontal() ? 0 : 1;
}

void COmDepartments::SetVertical(std::int32_t vertical) {
    // The orientation can be chosen only while the lanes are switched off; afterwards the call
    // fails and changes nothing.
    if (Lanes().IsEnabled())
        ThrowOmError(IDE_OM_DEPARTMENTS_EXIST);
    CDepartments& lanes = Lanes();
    LaneLayout layout = lanes.GetLayout();
    // Any number but 0 means vertical, and `GetVertical` then answers 1.
    layout.orientation = vertical == 0 ? LaneOrientation::Horizontal : LaneOrientation::Vertical;
    lanes.SetLayout(layout);
}

ComPtr<IOmDepartment> COmDepartments::Add(const std::string& name, const VARIANT& before) {
    // Tested before the edit opens, so a refused name leaves no undo step behind.
    if (name.empty())
        ThrowOmError(IDE_OM_NO_OBJECT_FROM_HANDLER);
    CChart& chart = Native();
    std::int32_t position = 0;
    // Whether `before` converts to a number picks the path: with one, the lane goes in at that
    // place, otherwise at the end.
    const bool placed = VariantToLong(before, position);
    CObjectTransaction edit{chart, IDS_UNDO_INSERT_DEPARTMENT};
    // Throws where the setters return quietly, because the caller expects a lane back and there is
    // none to give.
    if (!edit.Begin())
        ThrowOmError(E_FAIL);
    // Turns a place counted from 1 into an index: 3 becomes 2. The saturating subtraction keeps
    // the lowest possible number from overflowing.
    CDepartment& added =
        placed ? Lanes().InsertDepartment(SaturatedDifference(position, 1), name) : Lanes().AppendDepartment(name);
    const Ref<CDepartment> keep{&added};
    // The lane did not exist when the edit was opened with no objects, so it joins the edit's set
    // now, before the edit ends.
    edit.GetObjects().Append(added);
    edit.End();
    return DepartmentWrapper(added);
}

ComPtr<IOmLineFormat> COmDepartments::GetHeaderLine() const {
    // The format belongs to the chart, not to a single lane; the kind selects which of the lane
    // lines it stands for.
    return DiagramLaneFormat<IOmLineFormat>(Native(), FormatKind::LaneHeaderLine, GetOmLineFormat);
}

void COmDepartments::SetHeaderLine(IDispatch* line) {
    CopyOmFormatToDiagram(line, Native(), FormatKind::LaneHeaderLine, FormatPart::Line);
}

ComPtr<IOmLineFormat> COmDepartments::GetHeaderDividerLine() const {
    return DiagramLaneFormat<IOmLineFormat>(Native(), FormatKind::HeaderDivider, GetOmLineFormat);
}

void COmDepartments::SetHeaderDividerLine(IDispatch* line) {
    CopyOmFormatToDiagram(line, Native(), FormatKind::HeaderDivider, FormatPart::Line);
}

ComPtr<IOmLineFormat> COmDepartments::GetLaneDividerLine() const {
    return DiagramLaneFormat<IOmLineFormat>(Native(), FormatKind::LaneDivider, GetOmLineFormat);
}

void COmDepartments::SetLaneDividerLine(IDispatch* line) {
    CopyOmFormatToDiagram(line, Native(), FormatKind::LaneDivider, FormatPart::Line);
}

ComPtr<IOmFillFormat> COmDepartments::GetHeaderFill() const {
    return DiagramLaneFormat<IOmFillFormat>(Native(), FormatKind::LaneHeaderFill, GetOmFillFormat);
}

void COmDepartments::SetHeaderFill(IDispatch* fill) {
    CopyOmFormatToDiagram(fill, Native(), FormatKind::LaneHeaderFill, FormatPart::Fill);
}

ComPtr<IOmDepartment> COmDepartments::Item(const VARIANT& index) const {
    const std::vector<CDepartment*> lanes = Collect();
    std::int32_t position = 0;
    // As with the points, a position left at 0 by an index that is no number falls into the error
    // below.
    VariantToLong(index, position);
    if (position < 1 || position > static_cast<std::int32_t>(lanes.size()))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return DepartmentWrapper(*lanes[static_cast<std::size_t>(position - 1)]);
}

std::int32_t COmDepartments::GetHeaderSize() const {
    return Lanes().GetLayout().headerWidth;
}

void COmDepartments::SetHeaderSize(std::int32_t size) {
    // A width below three quarters of an inch is ignored and the old one stays. The constant adds
    // 2 before dividing by 4, which rounds to the nearest whole unit.
    if (size < kLeastHeaderWidth)
        return;
    Lanes().SetHeaderWidth(size, true);
}

ComPtr<IUnknown> COmDepartments::GetNewEnum() const {
    // The lanes are collected at this call, and each is wrapped through `DepartmentWrapper`, so
    // enumeration and `Item` answer the same cached wrappers.
    return MakeObjectEnumerator(Collect(), [&](CDepartment* lane) { return DepartmentWrapper(*lane); });
}

ComPtr<IOmApplication> COmDepartments::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDiagram> COmDepartments::GetParent() const {
    ComPtr<IOmDiagram> diagram;
    ThrowIfFailed(GetOmDiagram(&Native(), kOmModelVersion, diagram.Put()));
    return diagram;
}

HRESULT GetOmDepartment(CDepartment* department, int version, IOmDepartment** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    // The cache belongs to the lane, so repeated requests can share one wrapper. A null lane has
    // no cache to read and is passed on as a pair of nulls for `GetCachedOm` to answer.
    return GetCachedOm<COmDepartment>(result, {department, department ? &department->GetWrapperCache() : nullptr});
}

HRESULT GetOmDepartments(CChart* chart, int version, IOmDepartments** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    return GetCachedOm<COmDepartments>(result, {chart, chart ? &chart->GetWrapperCache() : nullptr});
}

void SendOmDepartmentEvent(CDepartment& department, ObjectMacroEvent event, const EventArguments& arguments,
                           EventReply& reply) {
    ComPtr<IOmDepartment> wrapper;
    // Only looks for a wrapper and makes none: without one in the lane's cache there is no sink to
    // tell, and the event ends here. The pointer found holds a reference while the event is sent.
    if (SUCCEEDED(FindOmWrapper(department.GetWrapperCache(), __uuidof(IOmDepartment),
                                reinterpret_cast<void**>(wrapper.Put()), &department)))
        static_cast<COmDepartment&>(*wrapper.Get()).SendEvent(event, arguments, reply);
}

}  // namespace ledgrove
