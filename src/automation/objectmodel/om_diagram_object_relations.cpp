// What a diagram object, a shape or a line hands out of its surroundings: selections of the objects attached to it
// and of the lines at it, its format, its shape class and its text.
#include "automation/objectmodel/om_connector.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_format.h"
#include "automation/objectmodel/om_format_shape.h"
#include "automation/objectmodel/om_group.h"
#include "automation/objectmodel/om_legend.h"
#include "automation/objectmodel/om_line_format.h"
#include "automation/objectmodel/om_selection.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_shape_class.h"
#include "automation/objectmodel/om_shape_label.h"
#include "automation/objectmodel/om_text.h"
#include "automation/objectmodel/om_text_block.h"
#include "core/editing/selection/object_queries.h"
#include "core/lines/connections/connection.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/objects/object_set.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/text/areas/text_area_ref.h"

namespace ledgrove {
namespace {

/// A selection of the objects, apart from the chart's own.
ComPtr<IOmSelection> SelectionOf(const CDiagramObject& owner, CObjectSet objects) {
    // The selection is built on the owner's chart, so the objects passed in are expected to belong
    // to that chart too.
    CChart* chart = owner.GetChart();
    // An object taken off its chart has no chart to select on.
    if (!chart)
        ThrowOmError(E_UNEXPECTED);
    ComPtr<IOmSelection> selection;
    // The new CSelection owns the moved set and is itself handed over to the wrapper, so a script
    // can change its members without touching the chart's selection.
    ThrowIfFailed(
        MakeOmSelection(std::make_unique<CSelection>(*chart, std::move(objects)), kOmModelVersion, selection.Put()));
    return selection;
}

// Makes a format object that is tied to the whole object. The first callback attaches the holder
// to the object, and the second wraps that holder in the interface asked for. Both capture locals
// by reference, so they may run only during the MakeOmFormat call.
template <class Interface, class Wrap>
ComPtr<Interface> MakeWholeFormat(CDiagramObject& object, Wrap&& wrap) {
    ComPtr<Interface> format;
    ThrowIfFailed(
        MakeOmFormat([&](COmAttributeHolder& holder) { holder.AttachToObject(object, FormatKind::ObjectWhole); },
                     [&](COmAttributeHolder* holder) { return wrap(holder, kOmModelVersion, format.Put()); }));
    return format;
}

// The write side of MakeWholeFormat, with the same FormatKind::ObjectWhole, so what one property
// hands out can be assigned to another object. Both checks come before the copy, so a refused call
// changes nothing.
void CopyWholeFormat(IUnknown* format, CDiagramObject& object) {
    if (!format)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    if (!object.GetChart())
        ThrowOmError(E_UNEXPECTED);
    CopyOmFormatToObject(format, object, FormatKind::ObjectWhole, FormatPart::Whole);
}

/// The lines connected to the object whose end of the kind rests on it, once each.
CObjectSet LinesEndingAt(const CDiagramObject& object, LineEnd end) {
    // Every connected line is gathered first, whichever end touches the object, and the loop then
    // keeps those with the right end. For a line from A to B and LineEnd::Destination, B keeps the
    // line and A drops it.
    CObjectSet connected;
    CollectConnectedLines(object, connected, ConnectedLines::All);
    CObjectSet lines;
    for (CDiagramObject& line : connected) {
        const CLine* found = line.AsLine();
        // AsLine gives null for an object that is no line. The address comparison wants this very
        // object at the end, not an equal one.
        if (found && found->GetConnectedObject(end) == &object)
            lines.AddUnique(line);
    }
    return lines;
}

}  // namespace

ComPtr<IOmSelection> COmObject::GetAsSelection() const {
    // A set of one: the object alone, whatever else is selected on the chart.
    return SelectionOf(Native(), CObjectSet{Native()});
}

ComPtr<IOmSelection> COmObject::GetAttachedObjects() const {
    const CDiagramObject& object = Native();
    CObjectSet labels;
    for (const CConnection* connection : object.GetConnections()) {
        // A connection can list this object as the attached side as well, so the host is compared
        // first. Of those it hosts, only the ones placed by AttachKind::FromCentre count; other
        // kinds of attachment are left out.
        if (&connection->GetHost() == &object && connection->GetHostPoint().GetKind() == AttachKind::FromCentre)
            labels.AddUnique(connection->GetAttached());
    }
    return SelectionOf(object, std::move(labels));
}

ComPtr<IOmLegend> COmObject::GetLegend() const {
    CDiagramObject& object = Native();
    // The kind is tested before a wrapper is asked for, so a script gets an error that names the
    // reason. The text block and shape label getters do the same with a null cast.
    if (!object.IsKindOf(ObjectType::Legend))
        ThrowOmError(IDE_OM_NOT_LEGEND);
    ComPtr<IOmLegend> legend;
    ThrowIfFailed(GetOmLegend(&object, kOmModelVersion, legend.Put()));
    return legend;
}

ComPtr<IOmTextBlock> COmObject::GetTextBlock() const {
    CTextBlock* block = Native().AsTextBlock();
    if (!block)
        ThrowOmError(IDE_OM_NOT_TEXT_BLOCK);
    ComPtr<IOmTextBlock> wrapper;
    ThrowIfFailed(GetOmTextBlock(block, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

ComPtr<IOmShapeLabels> COmObject::GetShapeLabels() const {
    CShape* shape = Native().AsShape();
    if (!shape)
        ThrowOmError(IDE_OM_NO_LABELS);
    ComPtr<IOmShapeLabels> labels;
    ThrowIfFailed(GetOmShapeLabels(&shape->GetNumberTextItems(), kOmModelVersion, labels.Put()));
    return labels;
}

ComPtr<IOmGroup> COmObject::GetEnclosingGroup() const {
    ComPtr<IOmGroup> group;
    // Membership is not tested here: the result of GetGroup goes on as it is, and only a failure
    // code from GetOmGroup becomes an error.
    ThrowIfFailed(GetOmGroup(Native().GetGroup(), kOmModelVersion, group.Put()));
    return group;
}

ComPtr<IOmShapeClass> COmShape::GetShapeClass() const {
    CShape& shape = Native();
    ComPtr<IOmShapeClass> shapeClass;
    ThrowIfFailed(GetOmShapeClass(shape.GetShapeClass(), shape.GetDocument(), kOmModelVersion, shapeClass.Put()));
    return shapeClass;
}

ComPtr<IOmObjectText> COmShape::GetObjectText() const {
    ComPtr<IOmObjectText> text;
    ThrowIfFailed(GetOmObjectText(CTextAreaRef{Native()}, kOmModelVersion, text.Put()));
    return text;
}

ComPtr<IOmShapeFormat> COmShape::GetFormat() const {
    // The wrapping function is all that sets this apart from the connector's format; the attaching
    // is shared.
    return MakeWholeFormat<IOmShapeFormat>(Native(), GetOmShapeFormat);
}

void COmShape::SetFormat(IUnknown* format) {
    CopyWholeFormat(format, Native());
}

ComPtr<IOmSelection> COmShape::GetOutgoingLines() const {
    CObjectSet lines;
    // The shape fills the set itself, while incoming lines are found by filtering the connected
    // ones.
    Native().GetOutgoingLines(lines);
    return SelectionOf(Native(), std::move(lines));
}

ComPtr<IOmSelection> COmShape::GetIncomingLines() const {
    // Only the destination end is tested, so a line that both starts and ends on this shape is
    // among the incoming ones too.
    return SelectionOf(Native(), LinesEndingAt(Native(), LineEnd::Destination));
}

ComPtr<IOmSelection> COmConnector::GetAttachedTexts() const {
    CObjectSet texts;
    // The pointers are dereferenced unchecked, so the line's list must hold no null. AddUnique
    // keeps a text that is listed twice from being selected twice.
    for (CTextBlock* text : Native().GetAttachedTexts())
        texts.AddUnique(*text);
    return SelectionOf(Native(), std::move(texts));
}

ComPtr<IOmConnectorFormat> COmConnector::GetFormat() const {
    return MakeWholeFormat<IOmConnectorFormat>(Native(), GetOmConnectorFormat);
}

void COmConnector::SetFormat(IUnknown* format) {
    CopyWholeFormat(format, Native());
}

ComPtr<IOmSelection> COmConnector::GetOutgoingConnectors() const {
    // For a line, the outgoing connectors are the branches that GetBranchLines reports, not the
    // lines whose source end is tested here.
    CObjectSet lines;
    Native().GetBranchLines(lines);
    return SelectionOf(Native(), std::move(lines));
}

ComPtr<IOmSelection> COmConnector::GetIncomingConnectors() const {
    // The same filter as for shapes, with this line as the object that the other line's
    // destination rests on.
    return SelectionOf(Native(), LinesEndingAt(Native(), LineEnd::Destination));
}

}  // namespace ledgrove
