// One function for each kind of edit, made as its command would make it.
#include "random_edits.h"

#include <algorithm>
#include <array>

#include "core/data/fields/field_access.h"
#include "core/data/links/link_array.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/format/format_targets.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/editing/tracking/move_objects.h"
#include "core/editing/tracking/reattach.h"
#include "core/editing/tracking/snap_context.h"
#include "core/editing/transfer/commands/ole_commands.h"
#include "core/editing/transfer/paste.h"
#include "core/editing/transfer/server_item.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/numbering/renumber.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/selection/selection.h"
#include "core/model/styles/font_style.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/object_data_undo.h"
#include "core/ports/edit_dialog_port.h"
#include "platform/graphics/symbols/symbol.h"
#include "support/core/chart_test.h"
#include "support/core/test_server.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

using enum ObjectType;
using namespace cmd;

// An eighth of an inch in chart units. Points, sizes and offsets here are built from it, so
// objects that are drawn apart still often share edges and centres.
constexpr int kStep = kUnitsPerInch / 8;

// Both arguments may be temporaries, as they live until the whole call is over, past End. When
// Begin refuses, neither the change nor End runs, so nothing is altered outside a transaction.
template <typename Transaction, typename Change>
void Run(Transaction&& transaction, Change&& change) {
    if (!transaction.Begin())
        return;
    change();
    transaction.End();
}

// From 3/8 to 1 3/4 inches wide and from 1/4 to 1 inch high, never empty. Braces evaluate from
// left to right, so the width takes the first draw.
Size AnySize(EditDice& dice) {
    return {dice.Between(3, 14) * kStep, dice.Between(2, 8) * kStep};
}

Side AnySide(EditDice& dice) {
    return dice.OneOf({Side::Top, Side::Right, Side::Bottom, Side::Left});
}

RoutingStyle AnyRoutingStyle(EditDice& dice) {
    return dice.OneOf({RoutingStyle::Direct, RoutingStyle::RightAngle, RoutingStyle::Curved, RoutingStyle::OrgChart});
}

// Objects

void DrawShape(EditDice& dice) {
    // Corner and size are drawn in statements of their own. As arguments of one call they could be
    // evaluated in either order, and a seed would then give another chart with another compiler.
    const Point corner = dice.AnyPoint();
    const Size size = AnySize(dice);
    AddShape(dice.chart, Rect::FromSize(corner, size), dice.AnyText());
}

void WriteText(EditDice& dice) {
    const Point place = dice.AnyPoint();
    AddTextBlock(dice.chart, place, dice.AnyText());
}

void Connect(EditDice& dice) {
    CShape* source = dice.AnyShape();
    CShape* destination = dice.AnyShape();
    const Side from = AnySide(dice);
    const Side to = AnySide(dice);
    // This one test also covers a chart without shapes, where both are null and therefore equal.
    // One null beside a real shape cannot occur, since nothing changes the chart between the two
    // draws, so both may be dereferenced.
    if (source != destination)
        AddLine(*source, *destination, from, to, AnyRoutingStyle(dice));
}

void LabelLine(EditDice& dice) {
    if (CLine* line = dice.AnyLine()) {
        // The label must be in the chart before it can be attached, so it is added first, at the
        // line's start. The transaction that follows is given only the line.
        CTextBlock& label = AddTextBlock(dice.chart, line->GetFirstPoint(), dice.AnyText());
        Run(CObjectTransaction{dice.chart, kNoUndoLabel, CObjectSet{*line}},
            [&] { line->AttachText(label, kTextOnFirstSegment); });
    }
}

void Delete(EditDice& dice) {
    // One or two draws among shapes, lines and text blocks. Groups and embedded objects are not
    // drawn here, and the set is empty when the chart has none of the three kinds.
    CObjectSet objects = dice.SomeObjects(2);
    dice.chart.DeleteObjects(objects);
}

void Duplicate(EditDice& dice) {
    CObjectSet objects = dice.SomeObjects(3);
    dice.chart.DuplicateObjects(objects, {kStep, kStep}, true);
}

void CopyAndPaste(EditDice& dice) {
    // Makes the transfer data straight from the chart's objects, so this edit needs no clipboard
    // lock, unlike CutAndPaste.
    CGrovSrvrItem item{dice.chart};
    const CObjectSet objects = dice.SomeObjects(3);
    item.SetObjects(objects);
    // The data object is used within the statement that obtains it, so the raw pointer from Get
    // stays valid for the whole paste.
    if (!objects.IsEmpty())
        PasteData(dice.chart, item.OnGetClipboardData().Get(), {.point = dice.AnyPoint()});
}

void PasteText(EditDice& dice) {
    // A data source that offers nothing but CF_TEXT, so PasteData has only plain text to work
    // from. AnyText sometimes holds a carriage return, which brings in texts of two lines.
    const auto data = MakeRef<DataSource>();
    data->CacheData(CF_TEXT, ToBytes(AsBytes(dice.AnyText())));
    PasteData(dice.chart, data.Get(), {.point = dice.AnyPoint()});
}

/// Through the machine's clipboard, as the user cuts; half the time the cut objects come back at once.
void CutAndPaste(EditDice& dice) {
    // Declared first and so released last: the cut and the paste both fall within its lifetime.
    // The clipboard is shared with other processes, which could otherwise replace its content
    // between the two.
    const test::ClipboardLock clipboard;
    dice.chart.GetSelection().DeselectAll();
    dice.chart.GetSelection().AddSet(dice.SomeObjects(3));
    dice.chart.ExecuteCommand(kCut);
    if (dice.Toss())
        PasteData(dice.chart, nullptr, {.point = dice.AnyPoint()});
}

/// The test's own server must be registered. One object at a time keeps the test fast, as every state saves each. As
/// every command does, it lets the layout know of the object, which would otherwise reach the lanes' length only at a
/// later edit.
void Embed(EditDice& dice) {
    if (dice.AnyObject({OleObject}))
        return;
    const auto object = MakeRef<COleObject>(&dice.chart.GetDocument());
    object->GetItem()->CreateNewItem(Swatch::kClass);
    object->SetRect(Rect::FromSize(dice.AnyPoint(), AnySize(dice)));
    dice.chart.AddObject(*object);
    dice.chart.InvalidateObjectAndChildren(*object);
}

// The two classes are OLE's static pictures, a metafile and a bitmap, which no server can be
// activated to edit.
void ConvertEmbedded(EditDice& dice) {
    if (CDiagramObject* object = dice.AnyObject({OleObject}))
        ConvertOleObject(*object->AsOleObject(), dice.OneOf({CLSID_StaticMetafile, CLSID_StaticDib}));
}

void ConvertToGraphic(EditDice& dice) {
    if (CShape* shape = dice.AnyShape())
        shape->ConvertToGraphic();
}

// Geometry

void Move(EditDice& dice) {
    // Attached objects are passed over here; Drag is the edit that moves a text whether it is
    // attached or not.
    if (CDiagramObject* object = dice.AnyObject({Shape, TextBlock}); object && !object->IsAttached()) {
        // MoveObject takes a distance, not a place. With the top left corner at 20 steps across
        // and a drawn point at 35, the object moves by 15 steps.
        const Point offset = dice.AnyPoint() - object->GetBounds().TopLeft();
        MoveObject(*object, offset.x, offset.y);
    }
}

void Resize(EditDice& dice) {
    if (CShape* shape = dice.AnyShape())
        PlaceObject(*shape, CPosition2D{Rect::FromSize(shape->GetBounds().TopLeft(), AnySize(dice))});
}

void EditControlPoints(EditDice& dice) {
    CShape* shape = dice.AnyShape();
    if (!shape)
        return;
    // The first visit to a shape gives it a control point, and a later one drags that point, so
    // both kinds of undo record are met. Each record is made before its change, while the shape
    // still holds the old points.
    if (shape->GetControlPoints().empty()) {
        dice.chart.GetUndoManager().Record<CConnectPointsUndo>(*shape);
        shape->SetControlPoints({{250, 250}});
    } else {
        dice.chart.GetUndoManager().Record<CConnectPointUndo>(*shape, kSizingHandleCount);
        // Handles are numbered with the sizing handles first, so the number equal to their count
        // is the first control point. Only the end of the drag is sent, which is why the record
        // above is made by hand.
        shape->OnMouse(shape->GetBounds().Center(), kSizingHandleCount, DragPhase::End);
    }
}

void Reroute(EditDice& dice) {
    if (CLine* line = dice.AnyLine()) {
        // The style is set before UpdateRoute, so that the route is laid out in the new style.
        // Both happen inside the transaction that records the line's geometry.
        Run(CObjectTransaction{dice.chart, kNoUndoLabel, CObjectSet{*line}, Record::Geometry}, [&] {
            line->SetRoutingStyle(AnyRoutingStyle(dice));
            line->UpdateRoute();
        });
    }
}

/// As the user does who moves a segment of a right-angled line, which Reset Edited Lines takes back.
void EditRoute(EditDice& dice) {
    if (CLine* line = dice.AnyLine()) {
        Run(CObjectTransaction{dice.chart, kNoUndoLabel, CObjectSet{*line}, Record::Geometry}, [&] {
            line->SetRoutingStyle(RoutingStyle::RightAngle);
            line->UpdateRoute();
            // Marked last, on the route that has just been laid out. Without the mark,
            // ResetEditedLines would select lines that have no edited route to reset.
            line->MarkRouteEdited();
        });
    }
}

void Detach(EditDice& dice) {
    if (CDiagramObject* object = dice.AnyObject({Line, TextBlock})) {
        Run(CObjectTransaction{dice.chart, kNoUndoLabel, CObjectSet{*object}, Record::Geometry},
            [&] { object->DetachFromHosts(); });
    }
}

// Format and text

void Format(EditDice& dice) {
    CObjectSet objects = dice.SomeObjects(3);
    // SomeObjects does not draw lanes, so one is appended here. The coin is tossed only when there
    // is a lane; the number of draws thus depends on the chart, which is still repeatable because
    // the same seed builds the same chart.
    if (CDiagramObject* lane = dice.AnyObject({Department}); lane && dice.Toss())
        objects.Append(*lane);
    const Attribute attribute = dice.OneOf({Attribute::FillColor, Attribute::LineColor, Attribute::LineWidth,
                                            Attribute::ShadowKind, Attribute::DestArrowStyle});
    // One range serves all five attributes: a draw of 7 may become a colour, a line width, a
    // shadow kind or an arrow style.
    const CAttributeSet attributes{{attribute, dice.Between(1, 20)}};
    Run(CFormatTransaction{dice.chart, kNoUndoLabel, objects}, [&] {
        for (CDiagramObject& object : objects)
            object.SetAttributes(attributes);
    });
}

void SetOneAttribute(EditDice& dice) {
    // Any 24-bit colour, from 0 to 0xFFFFFF. The undo mode leaves the transaction to the object,
    // so this edit does without Run.
    if (CDiagramObject* object = dice.AnyObject({Shape, Line, TextBlock}))
        object->SetAttributeValue(Attribute::LineColor, dice.Below(0x1000000), UndoMode::OwnTransaction);
}

void EditText(EditDice& dice) {
    if (CDiagramObject* object = dice.AnyObject({Shape, TextBlock}))
        object->SetText(0, dice.AnyText(), true);
}

void ChangeFont(EditDice& dice) {
    CDiagramObject* object = dice.AnyObject({Shape, TextBlock});
    if (!object)
        return;
    CFontStyle style;
    // Points to chart units, at 72 points to the inch: 12 points become a sixth of an inch.
    // Multiplying before dividing avoids rounding the units per point first.
    style.size = dice.Between(8, 24) * kUnitsPerInch / 72;
    style.bold = ToOnOff(dice.Toss());
    Run(CFontTransaction{dice.chart, kNoUndoLabel, CObjectSet{*object}}, [&] { object->SetCharFormat(style, 0); });
}

// What objects carry

void SetNameAndOptions(EditDice& dice) {
    if (CDiagramObject* object = dice.AnyObject({Shape, Line, TextBlock})) {
        // Name and options have separate records. Each is made just before its own change, as a
        // record made afterwards would meet the new value instead of the old one.
        dice.chart.GetUndoManager().Record<CObjectNameUndo>(*object);
        object->SetName(dice.AnyText());
        dice.chart.GetUndoManager().Record<CObjectFlagsUndo>(*object);
        object->SetOption(ObjectOption::NoPresentationSelect, dice.Toss());
    }
}

void SetField(EditDice& dice) {
    FieldTemplateTable& fields = dice.chart.GetFieldTemplates();
    // The table must have a template before front() is called below. The template is added even if
    // the chart then turns out to have no shape.
    if (fields.IsEmpty())
        AddFieldTemplate(fields, {.name = "Owner"});
    if (CShape* shape = dice.AnyShape())
        CFieldAccess{dice.chart}.SetValue(*shape, fields.templates.front().id, dice.Toss() ? dice.AnyText() : "");
}

void EditLinks(EditDice& dice) {
    CShape* shape = dice.AnyShape();
    if (!shape)
        return;
    // Recorded before either branch touches the links. The edit works as a switch: a shape with
    // links loses all of them, and one without gets a single link, so repeated visits go through
    // both changes.
    RecordLinkUndo(*shape);
    if (shape->HasLinks()) {
        shape->GetLinks()->RemoveAll();
    } else {
        auto link = std::make_unique<CLink>();
        link->SetChart(dice.chart);
        // The list owns the link from here on, so its chart is set beforehand.
        shape->GetLinks()->Add(std::move(link));
    }
    shape->GetLinks()->UpdateOwnerShape();
}

void EditNamedRecords(EditDice& dice) {
    CShape* shape = dice.AnyShape();
    if (!shape)
        return;
    CObjectRecordList& records = shape->GetRecordList();
    // A shape that starts without records gets one on each of two visits, then loses the first on
    // the third, and from then on goes between one and two. Removing index 0 while another remains
    // also tests that undo puts the record back in front.
    if (records.GetCount() > 1) {
        records.RecordRemoveUndo(0);
        records.RemoveAt(0);
    } else {
        records.RecordAppendUndo();
        records.Add(dice.AnyText(), 0.5);
    }
}

void Number(EditDice& dice) {
    CShape* shape = dice.AnyShape();
    if (!shape)
        return;
    shape->SetNumberShown(dice.Toss(), RecordUndo::Yes);
    // Counters from 0 to 99. The cast is needed because braces do not allow an int that may be
    // negative to narrow to an unsigned value.
    SetShapeNumberCounters(*shape, {static_cast<std::uint32_t>(dice.Below(100))}, CutToFormat::No);
}

// Layers and lanes

void EditLayers(EditDice& dice) {
    CChart& chart = dice.chart;
    // Drawn before the switch, although adding a layer does not use it. Below divides by its
    // argument, so the chart must have at least one layer; the test before DeleteLayer keeps this
    // edit from removing the last.
    const int index = dice.Below(chart.GetLayerCount());
    switch (dice.Below(5)) {
    case 0:
        chart.AddLayer();
        return;
    case 1:
        return chart.SetLayerName(index, dice.AnyText());
    case 2:
        return chart.SetLayerPrintable(index, dice.Toss());
    case 3:
        return chart.SetLayerVisible(index, dice.Toss());
    default:
        if (chart.GetLayerCount() > 1)
            chart.DeleteLayer(index);
    }
}

void EditLanes(EditDice& dice) {
    CDepartments& lanes = dice.chart.GetDepartments();
    // The draw can equal the lane count, one past the last index. When GetAt finds no lane, one is
    // inserted, which is how a chart without lanes gets its first. With three lanes this draw is 3
    // one time in four.
    CDepartment* lane = lanes.GetAt(dice.Below(lanes.GetLaneCount() + 1));
    if (!lane) {
        // There is one more place to insert than there are lanes: two lanes leave the places 0, 1
        // and 2.
        const int index = dice.Below(lanes.GetLaneCount() + 1);
        lanes.InsertDepartment(index, dice.AnyText());
        return;
    }
    switch (dice.Below(4)) {
    case 0:
        return lane->Rename(dice.AnyText(), true, true);
    case 1:
        lanes.MoveById(lane->GetId(), dice.OneOf({-1, 1}));
        return;
    case 2:
        return lanes.SetHeaderWidth(dice.Between(4, 8) * kStep, true);
    default:
        return lanes.DeleteDepartment(*lane);
    }
}

// The commands of a selection

CSelectionCmdTarget SelectSome(EditDice& dice) {
    CChartSelection& selection = dice.chart.GetSelection();
    selection.DeselectAll();
    selection.AddSet(dice.SomeObjects(5));
    // Taken once the selection is filled, as callers run their command on this target at once.
    return selection.GetCmdTarget();
}

// The commands are template arguments, so each instantiation is a plain function that fits
// RandomEdit::apply, which is a bare function pointer and cannot carry a list of its own.
template <CommandId... ids>
void RunOneOf(EditDice& dice) {
    // The object of a member call is evaluated before its arguments, so the selection is always
    // drawn before the command.
    SelectSome(dice).ExecuteCommand(dice.OneOf({ids...}));
}

// Like RunOneOf, but the chart executes the command, and at most two objects are selected. That
// small number makes a fitting pair, such as a text and a line to attach it to, more likely.
template <CommandId... ids>
void RunOnChart(EditDice& dice) {
    dice.chart.GetSelection().DeselectAll();
    dice.chart.GetSelection().AddSet(dice.SomeObjects(2));
    dice.chart.ExecuteCommand(dice.OneOf({ids...}));
}

void Ungroup(EditDice& dice) {
    // Groups are not among what SomeObjects draws, so the group is taken from the head of the
    // chart's own list.
    if (CDiagramObject* group = dice.chart.GetGroupList().GetHead()) {
        dice.chart.GetSelection().SelectOnly(*group);
        dice.chart.ExecuteCommand(kUngroup);
    }
}

void MoveToLayer(EditDice& dice) {
    SelectSome(dice).MoveSelectionToLayer({dice.Below(dice.chart.GetLayerCount()), dice.Toss()});
}

void RotateByAngle(EditDice& dice) {
    // Tenths of a degree, from 0 to 359.9: a draw of 1234 gives 123.4. Angles off the right ones
    // are thus the usual case.
    SelectSome(dice).RotateByAngle({dice.Below(3600) / 10.0, dice.Toss()});
}

void ReplaceShapes(EditDice& dice) {
    const auto entry = MakeRef<CShapeLibEntry>();
    entry->SetName(dice.AnyText());
    entry->GetShapeClass().SetSymbol(CreateEllipse({0, 0, 100, 100}));
    entry->AddRecord({.name = dice.AnyText()});
    LibraryShapeSource source{entry};
    SelectSome(dice).ReplaceShapes(source);
}

/// Draws two areas and a line across them, and runs a command on them or on its result.
void EditGraphics(EditDice& dice) {
    const Point corner = dice.AnyPoint();
    const Rect box = Rect::FromSize(corner, AnySize(dice));
    // For a box from (20, 20) to (28, 24) in steps, the line runs from (19, 20) to (29, 24). It
    // sticks out on both sides and so really cuts the areas.
    const std::array across{box.TopLeft() - Point{kStep, 0}, box.BottomRight() + Point{kStep, 0}};
    CChartSelection& selection = dice.chart.GetSelection();
    selection.DeselectAll();
    for (const Ref<CSymbol>& symbol : {CreateGroup({CreateRectangle(box), CreateEllipse(box.Inflated(kStep))}),
                                       CreateEllipse(box.Translated({kStep, kStep})), CreatePolygon(across, false)}) {
        const auto graphic = MakeRef<CTextBlock>(symbol);
        // The symbols are drawn in chart coordinates, so placing each graphic at its symbol's own
        // space keeps the three overlapping as designed.
        graphic->SetPosition(CPosition2D{symbol->GetCoordinateSpace()}, PositionChange::Placement);
        dice.chart.AddObject(*graphic);
        dice.chart.InvalidateObjectAndChildren(*graphic);
        selection.Add(*graphic);
    }
    selection.ExecuteCommand(
        dice.OneOf({kJoin, kIntersect, kOutline, kSlice, kConnectOpen, kConnectClosed, kConvertToShape}));
    // Works on whatever the first command left selected, so the target is fetched anew here rather
    // than kept from before.
    if (dice.Toss())
        selection.ExecuteCommand(kDisconnect);
    else
        selection.GetCmdTarget().Ungroup();
}

void Drag(EditDice& dice) {
    CDiagramObject* object = dice.AnyObject({Shape, Line, TextBlock});
    if (!object)
        return;
    const Point pointer = dice.AnyPoint();
    // Copied before anything moves, since both the snapping and the offset are measured from it.
    // Only the place follows the pointer; width, height and angle are those of the start.
    const CPosition2D start = object->GetPosition();
    CTrackSnapContext context{dice.chart, *object, start};
    const CPosition2D end =
        context.SnapPosition({pointer.x, pointer.y, start.width, start.height, start.angle}, {pointer});
    const Point offset = end.TopLeft() - start.TopLeft();
    // A text is offered a new host before the move, with the same snap context and offset that the
    // move goes by.
    if (CTextBlock* label = object->AsTextBlock())
        ReattachLabel(dice.chart, *label, context, offset);
    MoveObjects(dice.chart, CObjectSet{*object}, offset, {object, pointer});
}

/// All lines, so that an edited one is among them whenever there is one.
void ResetEditedLines(EditDice& dice) {
    CObjectSet lines;
    for (CDiagramObject& object : CObjectIterator{dice.chart, IteratorKind::AllLayers}) {
        if (object.AsLine())
            lines.Append(object);
    }
    dice.chart.GetSelection().DeselectAll();
    dice.chart.GetSelection().AddSet(lines);
    dice.chart.ExecuteCommand(kResetEditedLines);
}

// Unlike ChangeFont, which formats one object in a transaction of its own, this goes through the
// selection's command target and takes up to five objects, lines included.
void ApplyFont(EditDice& dice) {
    CFontStyle style;
    style.size = dice.Between(8, 24) * kUnitsPerInch / 72;
    style.italic = ToOnOff(dice.Toss());
    SelectSome(dice).ApplyFontStyle(style);
}

/// A figure of two parts, which Ungroup turns into two graphics.
void UngroupFigure(EditDice& dice) {
    const Rect box = Rect::FromSize(dice.AnyPoint(), AnySize(dice));
    const auto graphic =
        MakeRef<CTextBlock>(CreateGroup({CreateRectangle(box), CreateEllipse(box.Translated({kStep, kStep}))}));
    graphic->SetPosition(CPosition2D{graphic->GetSymbol()->GetCoordinateSpace()}, PositionChange::Placement);
    dice.chart.AddObject(*graphic);
    dice.chart.InvalidateObjectAndChildren(*graphic);
    CChartSelection& selection = dice.chart.GetSelection();
    selection.SelectOnly(*graphic);
    // Half the time the figure is flipped first, so that Ungroup also has to split one that has
    // been transformed since it was made.
    if (dice.Toss())
        selection.GetCmdTarget().RotateOrFlip(ShapeTransform::FlipVertical);
    selection.ExecuteCommand(kUngroup);
}

void CommitFormat(EditDice& dice) {
    // Called for the selection alone. The format target below is given nothing but the chart, so
    // the objects must be selected before it is built.
    SelectSome(dice);
    CObjectFormatTarget target{dice.chart};
    target.GetAttributes().SetAttribute(Attribute::FillColor, dice.Below(0x1000000));
    target.Commit();
}

/// Two tables share the edits of a selection.
template <std::size_t... counts>
constexpr auto Join(const RandomEdit (&... parts)[counts]) {
    std::array<RandomEdit, (counts + ...)> joined{};
    // Each copy returns the place where it stopped, and the comma fold runs from left to right, so
    // the tables follow one another without gaps in the order they are passed.
    auto next = joined.begin();
    ((next = std::ranges::copy(parts, next).out), ...);
    return joined;
}

// An edit's chance is its weight over the sum of the joined table. These weights add up to 69 of
// the 114 in kEdits, so "draw a shape" comes up 10 times in 114. Adding, reordering or reweighting
// entries changes what every seed does.
constexpr RandomEdit kObjectEdits[] = {
    {"draw a shape", 10, DrawShape},
    {"draw a text", 2, WriteText},
    {"connect", 10, Connect},
    {"label a line", 2, LabelLine},
    {"delete", 3, Delete},
    {"duplicate", 2, Duplicate},
    {"convert to a graphic", 1, ConvertToGraphic},
    {"move", 8, Move},
    {"resize", 3, Resize},
    {"edit control points", 2, EditControlPoints},
    {"reroute", 2, Reroute},
    {"detach", 1, Detach},
    {"format", 3, Format},
    {"set one attribute", 2, SetOneAttribute},
    {"edit a text", 3, EditText},
    {"change the font", 2, ChangeFont},
    {"set name and options", 1, SetNameAndOptions},
    {"set a field", 2, SetField},
    {"edit links", 1, EditLinks},
    {"edit named records", 2, EditNamedRecords},
    {"number", 2, Number},
    {"edit layers", 3, EditLayers},
    {"edit lanes", 2, EditLanes},
};

/// Those of a selection.
constexpr RandomEdit kSelectionEdits[] = {
    {"align", 2,
     RunOneOf<kAlignLeft, kAlignCenter, kAlignRight, kAlignTop, kAlignMiddle, kAlignBottom, kCenterOnPageAcross,
              kCenterOnPageDown, kSnapObjectsToGrid>},
    {"space evenly", 2,
     RunOneOf<kSpaceEvenlyAcrossEdges, kSpaceEvenlyAcrossCenters, kSpaceEvenlyDownEdges, kSpaceEvenlyDownCenters>},
    {"size", 2, RunOneOf<kMakeSameWidth, kMakeSameHeight, kMakeSameSizeBoth, kMakeSameSizeFitToText, kFitToText>},
    {"restack", 2, RunOneOf<kBringToFront, kSendToBack, kBringForward, kSendBackward>},
    {"move one layer", 2, RunOneOf<kMoveBackOneLayer, kMoveForwardOneLayer>},
    {"move to a layer", 1, MoveToLayer},
    {"group", 2, RunOneOf<kGroup>},
    {"ungroup", 2, Ungroup},
    {"duplicate the selection", 1, RunOneOf<kDuplicate>},
    {"rotate or flip", 2, RunOneOf<kRotateRight, kRotateLeft, kFlipVertical, kFlipHorizontal>},
    {"rotate by an angle", 1, RotateByAngle},
    {"reverse ends", 2, RunOneOf<kReverseEnds>},
    {"show or hide numbers", 1, RunOneOf<kShowShapeNumber, kHideShapeNumber>},
    {"replace shapes", 1, ReplaceShapes},
    {"edit graphics", 2, EditGraphics},
};

// An entry's weight is shared evenly by its commands: "chart command" has 3 of 114 for six of
// them, so each, kClear among them, comes about once in 228 choices.
constexpr RandomEdit kGestureAndTransferEdits[] = {
    {"drag", 3, Drag},
    {"commit a format", 1, CommitFormat},
    {"copy and paste", 2, CopyAndPaste},
    {"cut and paste", 1, CutAndPaste},
    {"embed an object", 1, Embed},
    {"convert an embedded object", 1, ConvertEmbedded},
    {"paste text", 1, PasteText},
    {"attach or detach a text", 3, RunOnChart<kAttachText, kAttachTextToShape, kDetachText>},
    {"chart command", 3,
     RunOnChart<kConnectShapes, kArrangeTree, kCenterDrawing, kResetEditedLines, kUseSecondDepartment, kClear>},
};

/// Also of a selection, on objects of their own making.
constexpr RandomEdit kFigureAndRouteEdits[] = {
    {"ungroup a figure", 1, UngroupFigure},
    {"reset edited lines", 1, ResetEditedLines},
    {"apply a font", 1, ApplyFont},
    {"edit a route", 1, EditRoute},
};

// 23, 15, 4 and 9 entries make 51.
constexpr auto kEdits = Join(kObjectEdits, kSelectionEdits, kFigureAndRouteEdits, kGestureAndTransferEdits);

/// Fewer kinds of object edit, so that the commands of a selection meet more of what they do to each other.
constexpr RandomEdit kCommandSetUp[] = {
    {"draw a shape", 6, DrawShape}, {"draw a text", 2, WriteText},  {"connect", 6, Connect},
    {"label a line", 1, LabelLine}, {"edit a route", 2, EditRoute}, {"edit layers", 2, EditLayers},
    {"edit lanes", 1, EditLanes},
};

// Leaves out embedding and the transfer edits. Resetting edited lines is an entry of its own here
// instead of one of the chart commands, so it always gets every line selected.
constexpr RandomEdit kMoreCommandEdits[] = {
    {"apply a font", 1, ApplyFont},
    {"commit a format", 1, CommitFormat},
    {"ungroup a figure", 2, UngroupFigure},
    {"convert to a graphic", 1, ConvertToGraphic},
    {"drag", 2, Drag},
    {"reset edited lines", 2, ResetEditedLines},
    {"attach or detach a text", 2, RunOnChart<kAttachText, kAttachTextToShape, kDetachText>},
    {"chart command", 2, RunOnChart<kConnectShapes, kArrangeTree, kCenterDrawing, kUseSecondDepartment, kClear>},
};

// 7, 15 and 8 entries make 30. The selection's edits keep their weight of 25, but out of 58
// instead of 114, so they rise from about 22 to 43 percent of the choices.
constexpr auto kCommandEdits = Join(kCommandSetUp, kSelectionEdits, kMoreCommandEdits);

}  // namespace

// From 1.25 to 11.25 inches across and from 1.25 to 8.75 down, with x drawn first.
Point EditDice::AnyPoint() {
    return {Between(10, 90) * kStep, Between(10, 70) * kStep};
}

std::string EditDice::AnyText() {
    // The number added below makes it unlikely that a new text equals the old one, which would
    // leave an edit without effect.
    std::string text = OneOf({"Check", "Send the order to the warehouse", "First line\rSecond line"});
    return text + ' ' + std::to_string(Below(1000));
}

CDiagramObject* EditDice::AnyObject(std::initializer_list<ObjectType> types) {
    std::vector<CDiagramObject*> objects = ListOf(CObjectIterator{chart, IteratorKind::AllLayers});
    std::erase_if(objects, [&](CDiagramObject* object) { return std::ranges::count(types, object->GetType()) == 0; });
    // Nothing is drawn when no object fits, as Below(0) would divide by zero. The choice rests on
    // the iterator's order, not on addresses, so it can be repeated from run to run.
    return objects.empty() ? nullptr : objects[static_cast<std::size_t>(Below(static_cast<int>(objects.size())))];
}

CShape* EditDice::AnyShape() {
    CDiagramObject* object = AnyObject({Shape});
    return object ? object->AsShape() : nullptr;
}

CLine* EditDice::AnyLine() {
    CDiagramObject* object = AnyObject({Line});
    return object ? object->AsLine() : nullptr;
}

// The count limits the draws, not the result: SomeObjects(3) draws one to three times, and the
// same object drawn twice is kept once.
CObjectSet EditDice::SomeObjects(int count) {
    CObjectSet objects;
    for (int left = Between(1, count); left > 0; --left) {
        if (CDiagramObject* object = AnyObject({Shape, Line, TextBlock}))
            objects.AddUnique(*object);
    }
    return objects;
}

// The joined tables have static storage, so the spans handed out stay valid for the whole run.
std::span<const RandomEdit> GetRandomEdits() {
    return kEdits;
}

std::span<const RandomEdit> GetCommandEdits() {
    return kCommandEdits;
}

}  // namespace ledgrove
