// Both object models called at random on a chart with content, from a seed that the test prints: every member that
// the type libraries list, with arguments of every type, missing and out of range, on live objects, on those whose
// item is gone and on those of the other model, with items deleted and edits undone and redone between the calls.
// A call fails when it crashes, hangs, leaves the document inconsistent, changes a chart without an undo step (the
// members that by their rule write without one, and what the fonts and formats written in place hand out, are called
// apart) or makes steps that, undone and redone at once, do not give the charts as they were before and after them,
// and when it is a setter that succeeds on a live object but reads as before where no rule of the member says why;
// the run fails when undoing everything does not give the charts back as they started, and when it leaves GDI objects
// held. The members that quit, save, print, ask the person or start programs are called apart in a test of their own.
// The test ends with "N calls, M failures".
//
// LEDGROVE_RANDOM_SEED and LEDGROVE_RANDOM_CALLS (the ordinary run makes a few thousand) choose another run, and
// LEDGROVE_RANDOM_VERBOSE=1 prints every call. A long run says every half minute how far it got.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "automation/dispatch/application.h"
#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/entities.h"
#include "automation/dispatch/field_templates.h"
#include "automation/dispatch/field_values.h"
#include "automation/dispatch/font.h"
#include "automation/dispatch/layer.h"
#include "automation/dispatch/link.h"
#include "automation/dispatch/object.h"
#include "automation/dispatch/object_line.h"
#include "automation/dispatch/preferences.h"
#include "automation/dispatch/shape.h"
#include "automation/dispatch/undo_block.h"
#include "automation/macros/macro_host.h"
#include "automation/objectmodel/om_arrowhead_format.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_field_template.h"
#include "automation/objectmodel/om_field_value.h"
#include "automation/objectmodel/om_format.h"
#include "automation/objectmodel/om_graphic.h"
#include "automation/objectmodel/om_link.h"
#include "automation/objectmodel/om_object.h"
#include "automation/objectmodel/om_paragraph.h"
#include "automation/objectmodel/om_selection.h"
#include "automation/objectmodel/om_text_range.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/app/grov_app.h"
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/data/values/dates.h"
#include "core/data/values/field_type.h"
#include "core/lines/line.h"
#include "core/model/layers/layer.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/page/page_layout.h"
#include "core/model/page/paper_sizes.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "core/ports/port.h"
#include "fuzz/outside_effects.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/geometry/position.h"
#include "platform/graphics/geometry/xform.h"
#include "platform/graphics/symbols/box_symbols.h"
#include "random_caller.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/gdi_objects.h"
#include "support/sandbox.h"
#include "support/test_printer.h"
#include "ui/randomuse/document_checks.h"
#include "ui/shell/percent_gauge.h"
#include "ui/view/full_screen.h"

#include <dlgs.h>

#include <winspool.h>

namespace ledgrove::test {
namespace {

constexpr int kDefaultCalls = 3000;
constexpr std::uint64_t kDefaultSeed = 1;
/// A call that takes longer hangs: the process is ended with its text.
constexpr ULONGLONG kMostMillisecondsOfACall = 20'000;
/// How often the items change under the objects, besides the calls.
constexpr int kCallsBetweenEdits = 20;
constexpr std::size_t kFailuresShown = 30;

/// Members that quit, close, save or print, ask the person, show the progress gauge, open an undo step that stays
/// open while its object lives, start programs or use the clipboard (which the other tests share): called apart, in
/// a test of their own, with the dialogs that they open answered and the programs that they would start caught.
const std::vector<std::string> kNeverCalled{"Quit",
                                            "Close",
                                            "CloseAll",
                                            "CloseChart",
                                            "Save",
                                            "SaveAs",
                                            "Print",
                                            "PrintOut",
                                            "PrintPreview",
                                            "Help",
                                            "SendMail",
                                            "Shell",
                                            "Run",
                                            "Launch",
                                            "Execute",
                                            "MsgBox",
                                            "Spelling",
                                            "BeginTransaction",
                                            "PercentGauge",
                                            "HidePercentGauge",
                                            "PercentGaugeValue",
                                            "PercentGaugeCancelEnabled",
                                            "EditScript",
                                            "Cut",
                                            "Copy",
                                            "Paste",
                                            "PasteSpecial",
                                            "PasteLink",
                                            "ImportShape"};
/// Of those, the members whose work is to start the program or open the file that they are given: what they start is
/// caught and ended.
const std::vector<std::string> kStartPrograms{"IAutoApp.Launch", "IAutoShape.Launch", "IOmShapeLink.Execute"};
/// Members that change the chart with no undo step by their rule: called apart, after everything else
/// was undone, with the same checks but that of the undo history.
const std::vector<std::string> kWithoutUndo{
    // Names are stored directly: an object's, a shape's and a department's (whose own undo action joins only an edit
    // that the caller has open).
    "IOmObject.Name", "IAutoShape.ShapeName", "IOmDepartment.Name",
    // The document's title, which the centre header of a page shows, is no edit of a chart; a diagram is renamed with
    // no undo step, as in the list of the document's components.
    "IOmDocument.Name", "IOmDiagram.name",
    // Setting a script makes it and runs it once, in steps of which none records.
    "IAutoObject.SetScriptText",
    // The external id, the stretch flag, a snap sheet's lock to the page and its styling are stored with no undo.
    "IAutoObject.ExternalID", "IAutoObject.StretchType", "IAutoObject.LockedToPage", "IAutoObject.AllowStyling",
    // A shape's numbering and line-avoiding flags are stored with no undo step; the flag that turns its text with it
    // is one more bit of the same word, written the same way.
    "IAutoShape.AllowNumber", "IAutoShape.AvoidMe", "IAutoShape.RotateTextWithShape",
    // A shape's note text and the target of its diagram link are set directly on the shape.
    "IAutoShape.NoteText", "IAutoShape.NoteTextLF", "IAutoShape.LinkedChartName",
    // A text block's connections to its hosts are removed with no transaction.
    "IAutoTextBlock.UnattachFromLine",
    // Property lists record nothing for undo: making one by asking for it, adding one, setting a value.
    "IAutoObject.GetPropertyList", "IAutoChart.GetPropertyList", "IAutoPropertyList.SetPropertyValue",
    "IOmPropertyLists.Add", "IOmPropertyList.Add",
    // Links: adding one opens no transaction (nor does following a shape's diagram link, which adds one where the
    // shape has none), and no setter of a link records an undo step, nor does a shape's setting of its diagram link's
    // data.
    "IAutoObject.AddLink", "IAutoShape.link", "IAutoLink.=", "IOmShapeLink.=", "IAutoShape.LinkFields",
    // The node style and colour are stored, repainted and laid out again, with no transaction.
    "IOmDiagram.NodeColor", "IOmDiagram.NodeStyle",
    // The chart's settings: each is stored with no undo.
    "IAutoChart.=",
    // A new chart is added to the document, not to its history, also the page that grouping and linking makes for
    // what it groups; a presentation leaves the edit-all-layers mode outside the history.
    "IOmDiagrams.Add", "IAutoChart.GroupAndLink", "IAutoChart.FullScreen",
    // Takes the shape's own copy of its class's graphic, which the shape then stores; whether a shape may be fitted
    // to its text is set directly.
    "IOmShape.Graphic get", "IOmShape.AllowAutoFit",
    // Marking the document unmodified empties its history.
    "IOmDocument.Modified",
    // The indicators' settings change in place: no setter of them opens a transaction.
    "IOmNoteIndicator.=", "IOmLinkIndicator.=",
    // The off-page connectors' options take effect at once, with no transaction or undo step; so does a connector's
    // off-page segment.
    "IOmOffPageConnectors.=", "IOmConnector.OffPageSegmentStart", "IOmConnector.OffPageSegmentEnd",
    // A department's size and the lanes' margins, default size and orientation are fields set with no transaction.
    "IOmDepartment.Size", "IOmDepartments.LaneMargin", "IOmDepartments.EndMargin", "IOmDepartments.DefaultLaneSize",
    "IOmDepartments.Vertical",
    // Adding, moving, deleting and clearing guidelines and switching them on or off are not undoable.
    "IOmGuidelines.Add", "IOmGuidelines.Clear", "IOmGuidelines.=", "IOmGuideline.Delete",
    "IOmGuideline.=", "IAutoChart.AddHorizontalGuideline", "IAutoChart.AddVerticalGuideline",
    "IAutoChart.ClearGuidelines",
    // Making a layer current is no edit; a layer's lock and its moves, in either model, are not recorded for undo.
    "IOmLayer.Activate", "IAutoLayer.Activate", "IOmLayer.Locked", "IOmLayer.MoveBack", "IOmLayer.MoveForward",
    "IAutoChart.MoveLayerBack", "IAutoChart.MoveLayerForward",
    // The page setup of the dispatch model marks the document modified and records nothing for undo.
    "IAutoPageLayout.=",
    // A field value emptied or given another day, month or year is changed in place, with no undo step.
    "IOmFieldValue.Empty", "IOmFieldValue.Day", "IOmFieldValue.Month", "IOmFieldValue.Year", "IAutoFieldValue.Empty",
    "IAutoFieldValue.Day", "IAutoFieldValue.Month", "IAutoFieldValue.Year",
    // The document's field templates are added, changed and deleted (with the values of a deleted one) with no undo.
    "IOmFieldTemplates.Add", "IOmFieldTemplate.=", "IOmFieldTemplate.Delete", "IAutoFieldTemplates.Add",
    "IAutoFieldTemplates.DeleteField", "IAutoFieldTemplate.=",
    // A new entity and an embedded object added from a file record no transaction of their own.
    "IOmEntities.Add", "IOmObjects.AddOleObject"};

/// Members whose answers are written in place, with no undo step that gives them back, by their rule: what
/// they hand out is called apart with the members above.
const std::vector<std::string> kHandedOutWithoutUndo{
    // The indicator font is written straight into the document's style, with no transaction.
    "IOmDiagram.NumberFont",
    // The off-page fonts' transaction records nothing of the font; the markers' formats change with no transaction.
    "IOmOffPageConnectors.LabelFont", "IOmOffPageConnectors.MarkerFont", "IOmOffPageConnectors.Fill",
    "IOmOffPageConnectors.Line",
    // The legend's font change records undo actions for rich text only, which a legend has not.
    "IOmLegend.Font",
    // No store of the chart's number font or field font is undoable.
    "IAutoChart.NumberFont", "IAutoChart.FieldFont",
    // A text area's own fill and border line are set on the area with no transaction.
    "IOmTextFrame.Fill", "IOmTextFrame.Line"};

/// Setters that may succeed on a live object and still read as before, by their own rules ("Interface.=" for all the
/// setters of an interface); every other one that does fails the run.
const std::vector<std::string> kMayReadAsBefore{
    // What the application's window, bars, menus and palettes, or a chart's view, show: the test opens none of them,
    // and each of these acts on them alone. The context-help library's link mode is that library's, which does not
    // come with the system.
    "IAutoApp.Left_", "IAutoApp.Top", "IAutoApp.Right", "IAutoApp.Bottom", "IAutoApp.Width", "IAutoApp.Height",
    "IAutoApp.Caption", "IAutoApp.StatusBar", "IAutoApp.StatusBarVisible", "IAutoApp.IndexVisible",
    "IAutoApp.ShapePaletteVisible", "IAutoApp.EntityManagerVisible", "IAutoApp.FieldViewerWindowHandle",
    "IAutoApp.HintcordMode", "IAutoApp.Visible", "IAutoMenu.Visible", "IAutoToolbar.Caption",
    "IAutoToolbar.DockPosition", "IAutoToolbar.Visible", "IAutoChart.CurrentShape", "IAutoChart.CurrentShapePalette",
    "IAutoChart.ScrollLeft", "IAutoChart.ScrollTop", "IAutoChart.View", "IAutoChart.ZoomPercentage", "IAutoApp.Left",
    "IAutoApp.Right_", "IAutoApp.ZoomWindowVisible", "IAutoApp.NoteViewerVisible", "IAutoApp.FieldViewerVisible",
    // Kept for older scripts: each reads the same always, and setting it does nothing; so does every member of a
    // shape's simulation dialog, which is never shown.
    "IAutoChart.NextNumber", "IAutoChart.ShowLegend", "IAutoChart.TypeRequiresEXE", "IAutoObject.Shear",
    "IAutoShape.LaunchCommand", "IAutoShape.LaunchFlags", "IAutoShape.LaunchStartDir", "IAutoPreferences.ShapeSizing",
    "IAutoPreferences.SmartShapeSpacing", "IAutoChart.CurrentLineRouting", "IAuto7ShapeDialog.=", "IAutoShape.number",
    "IAutoMasterItems.=", "IAutoLink.type", "IAutoShape.TextAngle", "IAutoPreferences.TouchAlignment",
    // Each call mirrors the shape once more; the getters read false always.
    "IAutoObject.FlippedHorizontal", "IAutoObject.FlippedVertical"};

/// A setter that may read as before only for some values or some kinds of object, by its rule: a call that its rule
/// does not cover fails the run as any other does.
struct NarrowRule {
    /// A rule of the object and the value given.
    NarrowRule(std::vector<std::string> names, const std::function<bool(IDispatch&, const VARIANT&)>& byValue)
        : members(std::move(names)), covers([byValue](IDispatch& object, const VARIANT& value, const std::string&) {
              return byValue(object, value);
          }) {}
    /// A rule that also looks at what the setter reads now, as text.
    NarrowRule(std::vector<std::string> names,
               std::function<bool(IDispatch&, const VARIANT&, const std::string& read)> byWhatItReads)
        : members(std::move(names)), covers(std::move(byWhatItReads)) {}

    std::vector<std::string> members;
    std::function<bool(IDispatch& object, const VARIANT& value, const std::string& read)> covers;
};

double NumberOf(const VARIANT& value) {
    Variant number;
    return SUCCEEDED(::VariantChangeType(number.Put(), const_cast<VARIANT*>(&value), 0, VT_R8)) ? number.dblVal
                                                                                                : std::nan("");
}

/// The drawing object behind a wrapper of the dispatch model or one of its facets (a shape's, a line's).
template <class Wrapper>
const CDiagramObject* DrawingObjectOf(IDispatch& object) {
    const auto* wrapper = CDispatchTarget::FromDispatch<Wrapper>(&object);
    return wrapper ? wrapper->GetDiagramObject() : nullptr;
}

/// Whether a facet stands for an object of another kind: its setters then do nothing.
template <class Facet>
bool NotOfKind(IDispatch& object, ObjectType kind) {
    const CDiagramObject* item = DrawingObjectOf<Facet>(object);
    return item && !item->IsKindOf(kind);
}

/// Whether the dispatch model's drawing object is a line or a group.
bool IsLineOrGroup(IDispatch& object, const VARIANT&) {
    const auto* wrapper = CDispatchTarget::FromDispatch<CAutoObject>(&object);
    const CDiagramObject* item = wrapper ? wrapper->GetDiagramObject() : nullptr;
    return item && (item->IsKindOf(ObjectType::Line) || item->IsKindOf(ObjectType::Group));
}

/// The dispatch model's angle as its getter reads the rotation that a value in radians turns the object to: within a
/// turn, in whole degrees with the opposite sign, -179 to 180. A value that turns the object to where it stands reads
/// as before.
bool ReadsTheAngleItTurnsTo(IDispatch&, const VARIANT& given, const std::string& read) {
    const double radians = NumberOf(given);
    if (!std::isfinite(radians))
        return false;
    const std::int32_t tenths = CPosition2D::RadiansToTenthsOfDegrees(radians) % 3600;
    const double degrees = (tenths < 0 ? tenths + 3600 : tenths) * CPosition2D::pi / 1800 * 57.29578;
    const auto whole = static_cast<std::int64_t>(std::llround(degrees));
    return std::strtod(read.c_str(), nullptr) == static_cast<double>(180 - (3780 + whole) % 360);
}

/// Whether the dispatch model's drawing object is a group: its frame is its members'.
bool IsAGroup(IDispatch& object, const VARIANT&) {
    const CDiagramObject* item = DrawingObjectOf<CAutoObject>(object);
    return item && item->IsKindOf(ObjectType::Group);
}

/// Whether the dispatch model's drawing object is a line with an end on another object: its frame follows its ends.
bool IsALineOnAnObject(IDispatch& object, const VARIANT&) {
    const CDiagramObject* item = DrawingObjectOf<CAutoObject>(object);
    const CLine* line = item && item->IsKindOf(ObjectType::Line) ? static_cast<const CLine*>(item) : nullptr;
    return line && (line->GetConnectedObject(LineEnd::Source) || line->GetConnectedObject(LineEnd::Destination));
}

/// Whether the dispatch model's drawing object is a text block that grows to fit its text: its frame is as large as
/// its text needs, or as its least size.
bool IsATextBlockFittedToItsText(IDispatch& object, const VARIANT&) {
    const CDiagramObject* item = DrawingObjectOf<CAutoObject>(object);
    return item && item->IsKindOf(ObjectType::TextBlock) && item->GetTextSizing() == TextSizing::GrowToFit;
}

/// Whether a font of the dispatch model stands for no text: that of an object without a text, or the note's font of
/// what is no shape or of a shape without a note. Setting it changes nothing.
bool IsTheFontOfNoText(IDispatch& font, const VARIANT&) {
    auto* wrapper = CDispatchTarget::FromDispatch<CAutoFont>(&font);
    if (!wrapper)
        return false;
    const FontTarget target = wrapper->GetTarget();
    if (target == FontTarget::None)
        return true;
    if (target != FontTarget::ObjectText && target != FontTarget::Note)
        return false;
    const ComPtr<IDispatch> parent = wrapper->GetParent();
    const CDiagramObject* item = parent ? DrawingObjectOf<CAutoObject>(*parent) : nullptr;
    if (!item || !item->HasTextArea(0))
        return true;
    const CShape* shape = target == FontTarget::Note ? item->AsShape() : nullptr;
    return target == FontTarget::Note && !(shape && shape->GetNote());
}

/// Whether a length in the user's unit lies beyond the drawing's 100 inches either way.
bool IsBeyondTheDrawing(IDispatch&, const VARIANT& value) {
    constexpr double kCentimetresPerInch = 2.54;
    const double inches = NumberOf(value) / (AutoIsMetric() ? kCentimetresPerInch : 1.0);
    return !(std::abs(inches) * kUnitsPerInch <= kDrawingBounds.right);
}

bool IsALinkThatCannotAccumulate(IDispatch& object, const VARIANT&) {
    const auto* wrapper = CDispatchTarget::FromDispatch<CAutoLink>(&object);
    const CLink* link = wrapper ? wrapper->GetLink() : nullptr;
    return link && !link->CanAccumulate();
}

bool IsAShapeWithoutADiagramLink(IDispatch& object, const VARIANT&) {
    const auto* wrapper = CDispatchTarget::FromDispatch<CAutoShape>(&object);
    CDiagramObject* shape = wrapper ? wrapper->GetDiagramObject() : nullptr;
    return shape && shape->IsKindOf(ObjectType::Shape) && !(shape->GetLinks() && shape->GetLinks()->FindDiagramLink());
}

/// Whether the shape facet stands for what is no shape, or for a shape without a diagram link.
bool HasNoDiagramLink(IDispatch& object, const VARIANT& value) {
    return NotOfKind<CAutoShape>(object, ObjectType::Shape) || IsAShapeWithoutADiagramLink(object, value);
}

/// Whether a field value of the dispatch model is of another family than the one given, or holds no value.
bool IsNoValueOfFamily(IDispatch& object, FieldFamily family) {
    const auto* wrapper = CDispatchTarget::FromDispatch<CAutoFieldValue>(&object);
    return wrapper && (wrapper->GetType() != AutomationTypeOfFamily(family) || wrapper->GetIsEmpty());
}

/// Whether an entity of the dispatch model has left the run.
bool IsAnEntityGone(IDispatch& object, const VARIANT&) {
    const auto* wrapper = CDispatchTarget::FromDispatch<CAuto7Entity>(&object);
    return wrapper && !wrapper->GetEntity();
}

/// Whether the dispatch model's drawing object has no text area.
bool HasNoText(IDispatch& object, const VARIANT&) {
    const CDiagramObject* item = DrawingObjectOf<CAutoObject>(object);
    return item && !item->HasTextArea(0);
}

bool IsTheCurrentLayer(IDispatch& object, const VARIANT&) {
    const auto* wrapper = CDispatchTarget::FromDispatch<CAutoLayer>(&object);
    const CLayer* layer = wrapper ? wrapper->GetLayer() : nullptr;
    return layer && layer->GetLayerIndex() == layer->GetChart().GetCurrentLayerIndex();
}

/// Whether the text is no paper's whole name.
bool NamesNoPaperWhole(IDispatch&, const VARIANT& value) {
    Variant text;
    if (FAILED(::VariantChangeType(text.Put(), const_cast<VARIANT*>(&value), 0, VT_BSTR)))
        return true;
    return std::ranges::none_of(CPaperSizeList::Get().GetEntries(), [&](const PaperSizeEntry& paper) {
        return EqualsNoCase(LoadResString(paper.stringId), BstrToAnsi(text.bstrVal));
    });
}

/// What a setter reads as a number.
double NumberOf(const std::string& text) {
    return NumberOf(Variant::FromText(text));
}

/// A value kept in whole units (a line's width in logical units, a gradient's angle in degrees) or read in them (a
/// font's size in points): what it reads is the value cut toward zero.
bool KeptWhole(IDispatch& /*object*/, const VARIANT& given, const std::string& read) {
    return std::trunc(NumberOf(given)) == NumberOf(read);
}

/// The lines of a chart's lanes (their headers' outline and the dividers) are straight lines kept as a colour, a style
/// and a width: they have no bends to round, and their corner radius reads as none.
bool LaneLine(IDispatch& format, const VARIANT& /*given*/, const std::string& /*read*/) {
    const COmAttributeHolder* holder = GetAttributeHolderOf(&format);
    if (!holder)
        return false;
    const FormatKind kind = holder->GetKind();
    return kind == FormatKind::LaneHeaderLine || kind == FormatKind::HeaderDivider || kind == FormatKind::LaneDivider;
}

/// A shape in the lanes is kept inside them: one moved before the lanes' start is put back just inside, where it may
/// have stood already.
bool KeptInsideTheLanes(const CDiagramObject& item, const VARIANT& given, const std::string& read) {
    const CShape* shape = item.AsShape();
    return shape && shape->GetLaneFlags().Has(LaneFlag::InLane) && NumberOf(given) < NumberOf(read);
}

/// A selection of objects that follow others alone: a department's place follows its lanes, a line with both ends on
/// objects follows them, a group's frame is its members' and takes no place of its own, an object that has left the
/// chart follows the history, and a shape in the lanes moved before their start stays inside them; moving them does
/// nothing.
bool FollowersAlone(IDispatch& selection, const VARIANT& given, const std::string& read) {
    const ComPtr<IOmLink> link = QueryAs<IOmLink>(&selection);
    const auto* wrapper = link ? dynamic_cast<const COmSelection*>(link.Get()) : nullptr;
    const auto* native = wrapper ? static_cast<const CSelection*>(wrapper->GetOwnerObject()) : nullptr;
    if (!native || native->IsEmpty())
        return false;
    for (int index = 0; index < native->GetCount(); ++index) {
        const CDiagramObject* item = native->GetAt(index);
        const CLine* line = item->AsLine();
        const bool held =
            line && line->GetConnectedObject(LineEnd::Source) && line->GetConnectedObject(LineEnd::Destination);
        if (!item->IsKindOf(ObjectType::Department) && !item->IsKindOf(ObjectType::Group) && !held &&
            item->GetChart() == &native->GetChart() && !KeptInsideTheLanes(*item, given, read))
            return false;
    }
    return true;
}

/// A selection's edge that lies on a department among its members: a department's place follows its lanes, so that
/// moving the selection leaves that edge where it is. `least` for the left or top edge, `across` for left and right.
std::function<bool(IDispatch&, const VARIANT&, const std::string&)> EdgeOnADepartment(bool least, bool across) {
    return [=](IDispatch& selection, const VARIANT&, const std::string& read) {
        const ComPtr<IOmLink> link = QueryAs<IOmLink>(&selection);
        const auto* wrapper = link ? dynamic_cast<const COmSelection*>(link.Get()) : nullptr;
        const auto* native = wrapper ? static_cast<const CSelection*>(wrapper->GetOwnerObject()) : nullptr;
        if (!native)
            return false;
        std::optional<std::int64_t> edge;
        for (const CDiagramObject& member : MembersOnItsChart(*native)) {
            if (!member.IsKindOf(ObjectType::Department))
                continue;
            const CPosition2D frame = member.GetNormalizedPosition();
            const std::int64_t near = across ? frame.x : frame.y;
            const std::int64_t value = least ? near : near + (across ? frame.width : frame.height);
            edge = !edge ? value : least ? std::min(*edge, value) : std::max(*edge, value);
        }
        return edge && NumberOf(read) == static_cast<double>(*edge);
    };
}

/// Whether a rule holds of the rectangle that a rectangle view shows; false for any other view, and where the
/// rectangle cannot be reached.
bool HoldsOfItsBox(IDispatch& view, const std::function<bool(CSymBox&)>& rule) {
    const ComPtr<IOmLink> link = QueryAs<IOmLink>(&view);
    const auto* wrapper = link ? dynamic_cast<const COmGraphicViewBase*>(link.Get()) : nullptr;
    if (!wrapper)
        return false;
    try {
        auto* box = dynamic_cast<CSymBox*>(&wrapper->GetSymbol());
        return box && rule(*box);
    } catch (...) {
        return false;
    }
}

/// The rules of a rectangle view: a rectangle that is the whole frame of its graphic has the frame follow it, and
/// reads as the whole frame wherever it moves or however large it becomes; a frame of no width (or height) gives
/// every place and size across it as 0.
bool FrameRule(IDispatch& view, bool horizontal) {
    return HoldsOfItsBox(view, [&](CSymBox& box) {
        const Rect frame = box.GetOutermostSymbol().GetCoordinateSpace();
        const bool flat = horizontal ? frame.right == frame.left : frame.bottom == frame.top;
        return flat || (&box.GetOutermostSymbol() == &box && box.GetBox() == frame);
    });
}

/// A text's inset keeps the whole part of what it is given: of the units in absolute mode, of the thousandths in
/// relative mode.
bool InsetKeepsItsWholePart(IDispatch& /*text*/, const VARIANT& given, const std::string& read) {
    const double value = NumberOf(given);
    const double kept = NumberOf(read);
    return kept == std::trunc(value) || kept * 1000.0 == std::trunc(value * 1000.0);
}

/// A rectangle view's place or size that would take an edge past the last coordinate stops it there: the left or top
/// edge is placed from the frame's, the width or height from the rectangle's own. Once an edge stands at the last
/// coordinate, a further push leaves it there.
std::function<bool(IDispatch&, const VARIANT&, const std::string&)> PastTheLastCoordinate(bool horizontal, bool place) {
    return [=](IDispatch& view, const VARIANT& given, const std::string& /*read*/) {
        return HoldsOfItsBox(view, [&](CSymBox& box) {
            const Rect frame = box.GetOutermostSymbol().GetCoordinateSpace();
            const Rect own = box.GetBox();
            const double across = horizontal ? static_cast<double>(frame.right) - frame.left
                                             : static_cast<double>(frame.bottom) - frame.top;
            const double from = place ? (horizontal ? frame.left : frame.top) : (horizontal ? own.left : own.top);
            const double reached = from + NumberOf(given) * across;
            return reached > static_cast<double>(std::numeric_limits<std::int32_t>::max()) ||
                   reached < static_cast<double>(std::numeric_limits<std::int32_t>::min());
        });
    };
}

/// A rounded rectangle's rounding is a share of its own width, truncated to whole units, and of the lesser of its two
/// scales: a box without width or height, or one whose share comes to nothing, has no corner to round and reads 0.
bool NoCornerToRound(IDispatch& view, const VARIANT& given, const std::string& read) {
    return NumberOf(read) == 0 && HoldsOfItsBox(view, [&](CSymBox& box) {
               const Rect own = box.GetBox();
               const Rect frame = box.GetOutermostSymbol().GetCoordinateSpace();
               const std::int64_t across = std::int64_t{own.right} - own.left;
               return across == 0 || own.bottom == own.top || frame.right == frame.left || frame.bottom == frame.top ||
                      NumberOf(given) * static_cast<double>(across) < 1;
           });
}

bool FrameRuleAcross(IDispatch& view, const VARIANT& /*given*/, const std::string& /*read*/) {
    return FrameRule(view, true);
}

bool FrameRuleDown(IDispatch& view, const VARIANT& /*given*/, const std::string& /*read*/) {
    return FrameRule(view, false);
}

/// A text area's size below its minimum gives the minimum.
bool BelowMinimum(IDispatch& /*area*/, const VARIANT& given, const std::string& read) {
    return NumberOf(given) < NumberOf(read);
}

/// An indicator keeps its first three characters.
bool FirstThreeKept(IDispatch& /*indicator*/, const VARIANT& given, const std::string& read) {
    return given.vt == VT_BSTR && BstrToAnsi(given.bstrVal).substr(0, 3) == read;
}

/// A range keeps its positions when its text is replaced: it reads as many characters of the new text as it held, or
/// the new text and what follows it, as the text keeps them (a line feed dropped, a carriage return a paragraph's end)
/// and the range reads a paragraph's end (`Text` as a space, `TextLF` as a carriage return and line feed).
bool KeepsItsPositions(const VARIANT& given, const std::string& read, std::string_view paragraphEnd) {
    if (given.vt != VT_BSTR)
        return false;
    std::string kept;
    for (const char c : BstrToAnsi(given.bstrVal)) {
        if (c == '\r')
            kept += paragraphEnd;
        else if (c != '\n')
            kept += c;
    }
    return kept.starts_with(read) || read.starts_with(kept);
}

/// A selection's fill, shadow or 3-D effect where none of its objects on the chart keeps one (lines alone), its line
/// where none keeps a line (a group alone, which has no format of its own), or its arrowheads where it holds no line:
/// it reads as none, or as the default, however it is set.
bool NoneKeepsThePart(IDispatch& format, const VARIANT& /*given*/, const std::string& /*read*/) {
    const COmAttributeHolder* holder = GetAttributeHolderOf(&format);
    if (!holder)
        return false;
    Attribute part = Attribute::FillKind;
    switch (holder->GetKind()) {
    case FormatKind::SelectionFill:
        break;
    case FormatKind::SelectionShadow:
        part = Attribute::ShadowKind;
        break;
    case FormatKind::SelectionThreeD:
        part = Attribute::ThreeDKind;
        break;
    case FormatKind::SelectionLine:
        part = Attribute::LineColor;
        break;
    case FormatKind::SelectionArrowheads:
        break;
    default:
        return false;
    }
    const auto* selection = static_cast<const CSelection*>(holder->GetOwnerObject());
    if (!selection)
        return false;
    const bool arrowheads = holder->GetKind() == FormatKind::SelectionArrowheads;
    return std::ranges::none_of(MembersOnItsChart(*selection), [&](const CDiagramObject& member) {
        CAttributeSet own;
        member.GetAttributes(own);
        return arrowheads ? member.IsKindOf(ObjectType::Line) : own.IsMember(part);
    });
}

/// A selection's arrowhead that reads as mixed (-1) after the change because a member on the chart that is no line (a
/// text block's frame) keeps an arrowhead of its own, which no format given to it changes, and that differs from the
/// value that its lines took. `source` and `destination` are the property's attribute at either end.
std::function<bool(IDispatch&, const VARIANT&, const std::string&)> KeptByWhatIsNoLine(Attribute source,
                                                                                       Attribute destination) {
    return [=](IDispatch& format, const VARIANT& given, const std::string& read) {
        const ComPtr<IOmLink> link = QueryAs<IOmLink>(&format);
        const auto* arrowhead = link ? dynamic_cast<const COmArrowheadFormat*>(link.Get()) : nullptr;
        const COmAttributeHolder* holder = GetAttributeHolderOf(&format);
        if (!arrowhead || !holder || holder->GetKind() != FormatKind::SelectionArrowheads || read != "-1")
            return false;
        const auto* selection = static_cast<const CSelection*>(holder->GetOwnerObject());
        const Attribute part = arrowhead->IsSourceEnd() ? source : destination;
        const double value = NumberOf(given);
        if (!selection)
            return false;
        bool keptApart = false;
        for (const CDiagramObject& member : MembersOnItsChart(*selection)) {
            CAttributeSet own;
            member.GetAttributes(own);
            const std::optional<std::int32_t> kept = own.Find(part);
            const bool line = member.IsKindOf(ObjectType::Line);
            // Every line took the value; what differs is kept by another kind.
            if (line && !(kept && *kept == value))
                return false;
            keptApart = keptApart || (!line && kept && *kept != value);
        }
        return keptApart;
    };
}

/// A paper size reads as the first of the list's sizes that match the page to a tenth of an inch or so: a later entry
/// of that size reads as the earlier one.
bool AnEarlierPaperOfItsSize(IDispatch& /*setup*/, const VARIANT& given, const std::string& read) {
    constexpr int kTolerance = 100;
    const std::span<const PaperSizeEntry> entries = CPaperSizeList::Get().GetEntries();
    const double index = NumberOf(given);
    const double first = NumberOf(read);
    if (!(first >= 0 && first < index && index < static_cast<double>(entries.size())))
        return false;
    const Size chosen = entries[static_cast<std::size_t>(index)].size;
    const Size matched = entries[static_cast<std::size_t>(first)].size;
    return std::abs(chosen.cx - matched.cx) <= kTolerance && std::abs(chosen.cy - matched.cy) <= kTolerance;
}

/// A paragraph's spacing is kept in a word: in lines, a hundredth of a line each, so that a larger one reads as the
/// largest, 655.35 lines.
bool BeyondTheLargestSpacing(IDispatch& /*text*/, const VARIANT& given, const std::string& read) {
    constexpr double kLargest = 655.35;
    return NumberOf(given) > kLargest && std::abs(NumberOf(read) - kLargest) < 1e-9;
}

/// A font that reaches no character of its text (one past the text's end, or of an empty text) changes nothing.
bool ReachesNoCharacter(IDispatch& font, const VARIANT& /*given*/, const std::string& /*read*/) {
    const ComPtr<IOmLink> link = QueryAs<IOmLink>(&font);
    const auto* wrapper = link ? dynamic_cast<const COmTextFont*>(link.Get()) : nullptr;
    return wrapper && wrapper->ReachesNoCharacter();
}

/// A range's font whose characters differ in another property than the one set still reads as mixed (an empty face
/// name): a change keeps every other property of each run.
bool StillMixed(IDispatch& font, const VARIANT& /*given*/, const std::string& read) {
    const ComPtr<IOmLink> link = QueryAs<IOmLink>(&font);
    const bool rangeFont = link && dynamic_cast<const COmTextFont*>(link.Get());
    return rangeFont && (read.empty() || NumberOf(read) == kOmMixedValue);
}

/// A font's bold, italic, underline and strikethrough are on for any value but 0, and then read 1 (a range's and a
/// legend's font) or -1 (the other fonts).
bool OnForAnyButNought(IDispatch& font, const VARIANT& given, const std::string& read) {
    return (NumberOf(given) != 0 && (read == "1" || read == "-1")) || ReachesNoCharacter(font, given, read);
}

/// A paragraph's bullet reads as its character only for a first-level bullet of the model's set, and as 0 otherwise;
/// the character is the value's low 16 bits.
bool ReadsTheBulletItsRuleGives(IDispatch& format, const VARIANT& given, const std::string& read) {
    const ComPtr<IOmLink> link = QueryAs<IOmLink>(&format);
    const auto* wrapper = link ? dynamic_cast<const COmParagraphFormat*>(link.Get()) : nullptr;
    const double number = NumberOf(given);
    if (!wrapper || !(std::abs(number) <= std::numeric_limits<std::int32_t>::max()))
        return false;
    const auto character = static_cast<CharCode>(static_cast<std::int32_t>(number) & 0xFFFF);
    try {
        return NumberOf(read) == (wrapper->ReadsBulletOf(character) ? character : 0);
    } catch (...) {
        return false;
    }
}

/// A text's tab width is kept in hundredths of an inch: it reads the value rounded to one of them.
bool KeptInHundredthsOfAnInch(IDispatch& /*frame*/, const VARIANT& given, const std::string& read) {
    constexpr int kHundredths = 100;
    const double width = NumberOf(given);
    if (!(std::abs(width) <= std::numeric_limits<std::int32_t>::max()))
        return false;
    const int kept = ::MulDiv(static_cast<int>(width), kHundredths, kUnitsPerInch);
    return NumberOf(read) == ::MulDiv(kept, kUnitsPerInch, kHundredths);
}

/// A count of levels cuts a shape's number only when it is below the levels that the number has (0 counts as 1).
bool NoFewerLevels(IDispatch& /*number*/, const VARIANT& given, const std::string& read) {
    return std::max(NumberOf(given), 1.0) >= NumberOf(read);
}

/// A header of lanes narrower than three quarters of an inch is refused.
bool BelowLeastHeader(IDispatch& /*departments*/, const VARIANT& given, const std::string& /*read*/) {
    return NumberOf(given) < kUnitsPerInch * 3 / 4;
}

/// A property of the object, read through its type information; none where it has no such property.
std::optional<Variant> ReadProperty(IDispatch& object, const wchar_t* name) {
    DISPID id = 0;
    auto* names = const_cast<LPOLESTR>(name);
    if (FAILED(object.GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id)))
        return std::nullopt;
    DISPPARAMS none{};
    Variant result;
    if (FAILED(object.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, result.Put(), nullptr,
                             nullptr)))
        return std::nullopt;
    return result;
}

/// The property as text.
std::optional<std::string> ReadText(IDispatch& object, const wchar_t* name) {
    const std::optional<Variant> value = ReadProperty(object, name);
    return value ? std::optional<std::string>{value->ToText()} : std::nullopt;
}

/// The property as a number; none where it is none.
std::optional<double> ReadNumber(IDispatch& object, const wchar_t* name) {
    const std::optional<Variant> value = ReadProperty(object, name);
    const double number = value ? NumberOf(*value) : std::nan("");
    return std::isnan(number) ? std::nullopt : std::optional<double>{number};
}

/// An object whose format keeps no such attribute: a group, which has no format of its own, and a line drawn thin,
/// which keeps a fill and its effects only while it is drawn as a band. Setting it changes nothing that reads.
std::function<bool(IDispatch&, const VARIANT&)> KeepsNo(Attribute attribute) {
    return [=](IDispatch& object, const VARIANT&) {
        const CDiagramObject* item = DrawingObjectOf<CAutoObject>(object);
        if (!item)
            return false;
        CAttributeSet own;
        item->GetAttributes(own);
        return !own.IsMember(attribute);
    };
}

/// Whether a direction given to the end of a line facet is none (outside 0 to 3), or the end rests on no shape or
/// line, which alone it is reconnected to.
std::function<bool(IDispatch&, const VARIANT&)> DirectionNotTaken(LineEnd end) {
    return [=](IDispatch& facet, const VARIANT& given) {
        const CDiagramObject* item = DrawingObjectOf<CAutoLine>(facet);
        const CLine* line = item ? item->AsLine() : nullptr;
        if (!line)
            return false;
        const CDiagramObject* on = line->GetConnectedObject(end);
        return !(NumberOf(given) >= 0 && NumberOf(given) <= 3) || !on ||
               !(on->IsKindOf(ObjectType::Shape) || on->IsKindOf(ObjectType::Line));
    };
}

/// The user's inches or centimetres in each inch.
double UserUnitsPerInch() {
    return AutoIsMetric() ? 2.54 : 1.0;
}

/// A page's side is at least an inch more than its two margins across it and at most 100 inches.
bool NoPageSide(IDispatch& layout, const VARIANT& given, const wchar_t* first, const wchar_t* second) {
    const std::optional<double> one = ReadNumber(layout, first);
    const std::optional<double> other = ReadNumber(layout, second);
    const double value = NumberOf(given);
    return one && other && !(value >= *one + *other + UserUnitsPerInch() && value <= 100 * UserUnitsPerInch());
}

bool NoPageWidth(IDispatch& layout, const VARIANT& given) {
    return NoPageSide(layout, given, L"MarginLeft", L"MarginRight");
}

bool NoPageHeight(IDispatch& layout, const VARIANT& given) {
    return NoPageSide(layout, given, L"MarginTop", L"MarginBottom");
}

/// Two margins across a page must leave some of it between them: otherwise both become the standard margin, or none
/// where that leaves no room either, and so read alike.
std::function<bool(IDispatch&, const VARIANT&, const std::string&)> LeavesNoPage(const wchar_t* side,
                                                                                 const wchar_t* opposite) {
    return [=](IDispatch& layout, const VARIANT& given, const std::string& read) {
        const std::optional<double> page = ReadNumber(layout, side);
        const std::optional<double> other = ReadNumber(layout, opposite);
        if (!page || !other)
            return false;
        const double value = NumberOf(given);
        if (!(value >= 0 && value < *page && *other < *page - value))
            return true;
        const double standard = static_cast<double>(PageSetup{}.margins.left) / kUnitsPerInch * UserUnitsPerInch();
        const double margin = NumberOf(read);
        return std::abs(margin - *other) < 1e-9 && (std::abs(margin - standard) < 1e-3 || margin == 0);
    };
}

/// Whether no printer of the system bears the name.
bool NamesNoPrinter(IDispatch&, const VARIANT& value) {
    if (value.vt != VT_BSTR)
        return true;
    const std::string name = BstrToAnsi(value.bstrVal);
    DWORD needed = 0;
    DWORD count = 0;
    ::EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    if (needed == 0 || !::EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, buffer.data(),
                                        needed, &needed, &count))
        return true;
    const std::span printers{reinterpret_cast<const PRINTER_INFO_4A*>(buffer.data()), count};
    return std::ranges::none_of(printers, [&](const PRINTER_INFO_4A& printer) {
        return printer.pPrinterName && EqualsNoCase(printer.pPrinterName, name);
    });
}

/// A shape's width and height are kept between a sixteenth of an inch and the drawing's 100 inches: a length outside
/// reads as the nearer limit.
bool AShapeSideBeyondItsLimits(IDispatch& object, const VARIANT& given, const std::string& read) {
    const CDiagramObject* item = DrawingObjectOf<CAutoObject>(object);
    if (!item || !item->IsKindOf(ObjectType::Shape))
        return false;
    const double lowest = static_cast<double>(kUnitsPerInch / 16) / kUnitsPerInch * UserUnitsPerInch();
    const double highest = static_cast<double>(kDrawingBounds.right / kUnitsPerInch) * UserUnitsPerInch();
    const double value = NumberOf(given);
    const double limited = std::fmin(std::fmax(value, lowest), highest);
    return limited != value && std::abs(NumberOf(read) - limited) < 1e-3;
}

/// A rule of a move or resize of the dispatch model that works out the object's left or top edge from its frame and the
/// value in logical units, in 64 bits: an edge beyond the coordinates that a drawing holds is refused, and the object
/// stays where it is.
template <class Edge>
std::function<bool(IDispatch&, const VARIANT&)> EdgeBeyondTheCoordinates(Edge edge) {
    return [edge](IDispatch& object, const VARIANT& given) {
        const CDiagramObject* item = DrawingObjectOf<CAutoObject>(object);
        const std::optional<std::int32_t> units = CAutoObject::FromUserUnits(NumberOf(given));
        if (!item || !units)
            return false;
        const std::int64_t moved = edge(*item, item->GetNormalizedPosition(), std::int64_t{*units});
        return moved < -kCoordinateLimit || moved > kCoordinateLimit;
    };
}

/// The edge that a resize of the dispatch model gives: the object keeps its centre, unless it stretches from its
/// corner, and a shape's side is kept between a sixteenth of an inch and the drawing.
std::int64_t EdgeOfASize(const CDiagramObject& item, std::int32_t edge, std::int32_t side, std::int64_t length) {
    if (item.IsKindOf(ObjectType::Shape))
        length = std::clamp<std::int64_t>(length, kUnitsPerInch / 16, kDrawingBounds.right);
    if (length == side || item.HasFlag(ObjectFlag::StretchFromCorner))
        return edge;
    return edge - (length - side) / 2;
}

/// The drawing object behind the dual model's object wrapper.
const CDiagramObject* DualObjectOf(IDispatch& object) {
    const ComPtr<IOmLink> link = QueryAs<IOmLink>(&object);
    const auto* wrapper = link ? dynamic_cast<const COmObject*>(link.Get()) : nullptr;
    return wrapper && !wrapper->IsOwnerGone() ? static_cast<const CDiagramObject*>(wrapper->GetOwnerObject()) : nullptr;
}

/// The same rule for a move of the dual model, whose places are in logical units: the edge stops at the last
/// coordinate, where the object may stand already.
template <class Edge>
std::function<bool(IDispatch&, const VARIANT&)> DualEdgeBeyondTheCoordinates(Edge edge) {
    return [edge](IDispatch& object, const VARIANT& given) {
        const CDiagramObject* item = DualObjectOf(object);
        const double value = NumberOf(given);
        if (!item || !(std::abs(value) <= std::numeric_limits<std::int32_t>::max()))
            return false;
        const std::int64_t moved = edge(item->GetNormalizedPosition(), static_cast<std::int64_t>(value));
        return moved < -kCoordinateLimit || moved > kCoordinateLimit;
    };
}

/// An object whose frame follows others: a group's is its members', a line's with an end on an object follows that
/// end, and a department's follows its lanes.
bool FollowsOthers(IDispatch& object, const VARIANT& /*given*/, const std::string& /*read*/) {
    const CDiagramObject* item = DualObjectOf(object);
    if (!item)
        return false;
    const CLine* line = item->AsLine();
    return item->IsKindOf(ObjectType::Group) || item->IsKindOf(ObjectType::Department) ||
           (line && (line->GetConnectedObject(LineEnd::Source) || line->GetConnectedObject(LineEnd::Destination)));
}

/// A text block fitted to its text keeps its text's size, and a legend its entries'; a shape's side is kept between a
/// sixteenth of an inch and the drawing, and reads the nearer limit.
bool SizeKeptByItsRule(IDispatch& object, const VARIANT& given, const std::string& read) {
    const CDiagramObject* item = DualObjectOf(object);
    if (!item)
        return false;
    if (item->IsKindOf(ObjectType::Legend))
        return true;
    if (item->IsKindOf(ObjectType::TextBlock))
        return item->GetTextSizing() == TextSizing::GrowToFit;
    if (!item->IsKindOf(ObjectType::Shape))
        return false;
    constexpr double kLowest = kUnitsPerInch / 16;
    const double highest = static_cast<double>(kDrawingBounds.right / kUnitsPerInch) * kUnitsPerInch;
    const double value = NumberOf(given);
    const double limited = std::fmin(std::fmax(value, kLowest), highest);
    return limited != value && NumberOf(read) == limited;
}

/// A date's part of the dual model is written on a date that is there: an empty value, or one of another family,
/// keeps what it reads, and so does a part given as 0; parts that would put the date outside the calendar (a month
/// outside 1 to 12, a year before 1900) are not taken. `part` is 0 for the day, 1 the month, 2 the year.
bool DatePartNotTaken(IDispatch& object, const VARIANT& given, int part) {
    const ComPtr<IOmLink> link = QueryAs<IOmLink>(&object);
    const auto* wrapper = link ? dynamic_cast<const COmFieldValue*>(link.Get()) : nullptr;
    if (!wrapper)
        return false;
    try {
        if (wrapper->GetIsEmpty() || FamilyOfFieldTypeNumber(wrapper->GetType()) != FieldFamily::Date ||
            NumberOf(given) == 0)
            return true;
        std::array<int, 3> parts{wrapper->GetDay(), wrapper->GetMonth(), wrapper->GetYear()};
        parts[static_cast<std::size_t>(part)] = static_cast<int>(NumberOf(given));
        return !(parts[1] >= 1 && parts[1] <= 12) || !IsDateSerial(DMYToDateSerial({parts[0], parts[1], parts[2]}));
    } catch (...) {
        return false;
    }
}

const std::vector<NarrowRule>& NarrowRules() {
    const auto noneOf = [](std::initializer_list<double> values) {
        return [numbers = std::vector<double>{values}](IDispatch&, const VARIANT& value) {
            return std::ranges::find(numbers, NumberOf(value)) == numbers.end();
        };
    };
    const auto outside = [](double low, double high) {
        return [=](IDispatch&, const VARIANT& value) { return !(NumberOf(value) >= low && NumberOf(value) <= high); };
    };
    static const std::vector<NarrowRule> rules{
        // An object's main colour is a shape's fill, a line's colour and a text block's text: other kinds have none.
        {{"IAutoObject.Color"},
         [](IDispatch& object, const VARIANT&) {
             const CDiagramObject* item = DrawingObjectOf<CAutoObject>(object);
             return item && !item->IsKindOf(ObjectType::Shape) && !item->IsKindOf(ObjectType::Line) &&
                    !item->IsKindOf(ObjectType::TextBlock);
         }},
        // A line shows its fill colours only while it is drawn as a band, and a group has no format of its own: a
        // colour that the object's format does not keep reads as none.
        {{"IAutoObject.FillColor"}, KeepsNo(Attribute::FillColor)},
        {{"IAutoObject.PatternColor", "IAutoObject.GradientColor"}, KeepsNo(Attribute::SecondColor)},
        {{"IAutoObject.ShadowColor"}, KeepsNo(Attribute::ShadowColor)},
        {{"IAutoObject.BorderColor"}, KeepsNo(Attribute::LineColor)},
        // A line's frame follows its ends and a group's its members': neither turns by itself.
        {{"IAutoObject.Angle", "IAutoObject.Rotation"}, &IsLineOrGroup},
        {{"IAutoObject.Angle"}, &ReadsTheAngleItTurnsTo},
        // A draw direction is 0 to 3 or 10, and any other is ignored.
        {{"IAutoChart.DrawDirection"}, noneOf({0, 1, 2, 3, 10})},
        // A place or a length beyond the drawing is none: the draw position's, a point's and the shape grid's
        // spacing.
        {{"IAutoChart.DrawPositionX", "IAutoChart.DrawPositionY", "IAutoPoint.x", "IAutoPoint.y",
          "IAutoPreferences.SSSHorizontal", "IAutoPreferences.SSSVertical", "IAutoPreferences.LineSpacingX",
          "IAutoPreferences.LineSpacingY"},
         &IsBeyondTheDrawing},
        // The preferences keep a length in whole units, rounded up: one between two reads the unit above it, as the
        // length set before it may have done already.
        {{"IAutoPreferences.SSSHorizontal", "IAutoPreferences.SSSVertical", "IAutoPreferences.LineSpacingX",
          "IAutoPreferences.LineSpacingY"},
         [](IDispatch&, const VARIANT& given, const std::string& read) {
             const std::optional<std::int32_t> units = AutoUserUnitsToInternal(NumberOf(given), AutoIsMetric());
             const double kept = units ? AutoInternalToUserUnits(*units, AutoIsMetric()) : std::nan("");
             return std::abs(kept - NumberOf(read)) <= 1e-6 * std::max(1.0, std::abs(kept));
         }},
        // A day of fields has 1 to 24 hours, and a fill pattern is 0 to 33: any other value is ignored.
        {{"IAutoChart.FieldsHoursPerDay"}, outside(1, 24)},
        // A field placement keeps the value's low four bits, and a stretch flag is set by any value but 0 and reads 1.
        {{"IAutoChart.FieldPlacement"}, outside(0, 15)},
        {{"IAutoObject.StretchType"}, outside(0, 1)},
        // Turning the hourglass off leaves the wait cursor until the window under it sets its own again.
        {{"IAutoApp.Hourglass"}, [](IDispatch&, const VARIANT& value) { return NumberOf(value) == 0; }},
        // An empty path stores nothing.
        {{"IAutoLink.Path"},
         [](IDispatch&, const VARIANT& value) { return value.vt == VT_BSTR && SysStringLen(value.bstrVal) == 0; }},
        // Every alignment but none (0) and to the rulers' marks (2) aligns to the rulers, which reads 1.
        {{"IAutoPreferences.AlignToRulers"}, noneOf({0, 2})},
        // A link whose kind carries no data refuses to accumulate it.
        {{"IAutoLink.AccumulateData"}, &IsALinkThatCannotAccumulate},
        // A shape's link of its fields is that of its diagram link, and a shape without one has none.
        {{"IAutoShape.LinkFields"}, &IsAShapeWithoutADiagramLink},
        // The chart's current layer is always shown.
        {{"IAutoLayer.Visible"}, &IsTheCurrentLayer},
        // Every orientation but landscape (1) is portrait, which reads 0; every page order but down then across (1)
        // is across then down, which reads 0.
        {{"IAutoPageLayout.Orientation", "IAutoPageLayout.PageOrder"}, noneOf({1})},
        // A paper is chosen by its name, or else by the first name that holds the text given: a text that names no
        // paper whole may choose none, or the paper that the page has already.
        {{"IAutoPageLayout.PaperSize"}, &NamesNoPaperWhole},
        // A drawing object's format takes only the values of its sets and ignores every other: a border 0 to 5 in
        // style and 1 to 5 points wide, a shadow of type 0 to 16 and offset 0 to 5, a 3-D style -1 to 19 and depth 1 to
        // 5, a gradient 0 to 3, a fill type 0 to 3 and a fill pattern 0 to 33, of which 33 reads as 2 (both are the
        // first pattern).
        {{"IAutoObject.BorderStyle", "IAutoShape.BorderStyle"}, outside(0, 5)},
        {{"IAutoObject.BorderWidth", "IAutoShape.BorderWidth"}, outside(1, 5)},
        {{"IAutoObject.ShadowType"}, outside(0, 16)},
        {{"IAutoObject.ShadowOffset", "IAutoShape.ShadowOffset"}, outside(0, 5)},
        {{"IAutoObject.Stock3DStyle"}, outside(-1, 19)},
        {{"IAutoObject.ThreeDDepth"}, outside(1, 5)},
        {{"IAutoObject.GradientType", "IAutoObject.FillType"}, outside(0, 3)},
        // A gradient is linear (0), radial (1) or square (2): a type 3 is none of them and is kept as linear.
        {{"IAutoObject.GradientType"},
         [](IDispatch&, const VARIANT& given, const std::string& read) { return NumberOf(given) == 3 && read == "0"; }},
        {{"IAutoObject.FillPattern", "IAutoShape.FillPattern"},
         [](IDispatch&, const VARIANT& given, const std::string& read) {
             return !(NumberOf(given) >= 0 && NumberOf(given) <= 33) || (NumberOf(given) == 33 && read == "2");
         }},
        // What an object's format does not keep reads as none however it is set (a group's format, a thin line's fill
        // and effects).
        {{"IAutoObject.BorderStyle"}, KeepsNo(Attribute::LineStyle)},
        {{"IAutoObject.BorderWidth"}, KeepsNo(Attribute::LineWidth)},
        {{"IAutoObject.ShadowType"}, KeepsNo(Attribute::ShadowKind)},
        {{"IAutoObject.ShadowOffset", "IAutoShape.ShadowOffset"}, KeepsNo(Attribute::ShadowOffset)},
        {{"IAutoObject.Stock3DStyle"}, KeepsNo(Attribute::ThreeDKind)},
        {{"IAutoObject.ThreeDDepth"}, KeepsNo(Attribute::ThreeDDepth)},
        {{"IAutoObject.GradientType"}, KeepsNo(Attribute::Gradient)},
        {{"IAutoObject.FillType", "IAutoObject.FillPattern", "IAutoShape.FillPattern"}, KeepsNo(Attribute::FillKind)},
        // A shape's own border and shadow are set only on a shape, whose shadow style is 0 to 16.
        {{"IAutoShape.BorderStyle", "IAutoShape.BorderWidth", "IAutoShape.ShadowStyle", "IAutoShape.ShadowColor"},
         [](IDispatch& facet, const VARIANT&) { return NotOfKind<CAutoShape>(facet, ObjectType::Shape); }},
        {{"IAutoShape.ShadowStyle"}, outside(0, 16)},
        // A rotation is a quarter turn of 1 to 3, and every other value turns the object back to none, which reads 0.
        {{"IAutoObject.Rotation"},
         [](IDispatch&, const VARIANT& given, const std::string& read) {
             return !(NumberOf(given) >= 1 && NumberOf(given) <= 3) && read == "0";
         }},
        // A place beyond the drawing is none.
        {{"IAutoObject.Left", "IAutoObject.Top", "IAutoObject.Right", "IAutoObject.Bottom", "IAutoObject.CenterX",
          "IAutoObject.CenterY"},
         &IsBeyondTheDrawing},
        // A move or resize that puts the object's left or top edge beyond the coordinates of a drawing is refused.
        {{"IAutoObject.Right"},
         EdgeBeyondTheCoordinates(
             [](const CDiagramObject&, const CPosition2D& frame, std::int64_t units) { return units - frame.width; })},
        {{"IAutoObject.Bottom"},
         EdgeBeyondTheCoordinates(
             [](const CDiagramObject&, const CPosition2D& frame, std::int64_t units) { return units - frame.height; })},
        {{"IAutoObject.CenterX"},
         EdgeBeyondTheCoordinates([](const CDiagramObject&, const CPosition2D& frame, std::int64_t units) {
             return units - frame.width / 2;
         })},
        {{"IAutoObject.CenterY"},
         EdgeBeyondTheCoordinates([](const CDiagramObject&, const CPosition2D& frame, std::int64_t units) {
             return units - frame.height / 2;
         })},
        {{"IAutoObject.Width"},
         EdgeBeyondTheCoordinates([](const CDiagramObject& item, const CPosition2D& frame, std::int64_t units) {
             return EdgeOfASize(item, frame.x, frame.width, units);
         })},
        {{"IAutoObject.Height"},
         EdgeBeyondTheCoordinates([](const CDiagramObject& item, const CPosition2D& frame, std::int64_t units) {
             return EdgeOfASize(item, frame.y, frame.height, units);
         })},
        // A line with an end on an object follows its ends.
        {{"IAutoObject.Left", "IAutoObject.Top", "IAutoObject.Right", "IAutoObject.Bottom", "IAutoObject.CenterX",
          "IAutoObject.CenterY", "IAutoObject.Width", "IAutoObject.Height"},
         &IsALineOnAnObject},
        // A group's frame is its members': it takes no place or size of its own, nor does a text block fitted to its
        // text take a size; a shape's side is kept between a sixteenth of an inch and the drawing, and a length beyond
        // the drawing is none.
        {{"IAutoObject.Left", "IAutoObject.Top", "IAutoObject.Right", "IAutoObject.Bottom", "IAutoObject.CenterX",
          "IAutoObject.CenterY", "IAutoObject.Width", "IAutoObject.Height"},
         &IsAGroup},
        // A shape in the lanes moved before their start is put back just inside them.
        {{"IAutoObject.Left", "IAutoObject.Top", "IAutoObject.Right", "IAutoObject.Bottom", "IAutoObject.CenterX",
          "IAutoObject.CenterY"},
         [](IDispatch& object, const VARIANT& given, const std::string& read) {
             const CDiagramObject* item = DrawingObjectOf<CAutoObject>(object);
             return item && KeptInsideTheLanes(*item, given, read);
         }},
        {{"IAutoObject.Width", "IAutoObject.Height"}, &IsATextBlockFittedToItsText},
        {{"IAutoObject.Width", "IAutoObject.Height"}, &AShapeSideBeyondItsLimits},
        {{"IAutoObject.Width", "IAutoObject.Height"}, &IsBeyondTheDrawing},
        // The line facet acts on a line alone, whose arrowheads and stem are 1 to 5 in size, whose stem style is 0 to
        // 5 and arrowhead styles 0 to 56, whose routing (also called its type) is one of five, 0 to 4, and whose
        // crossovers' size and style are 0 to 2: any other value is ignored.
        {{"IAutoLine.StemWidth", "IAutoLine.SourceArrowSize", "IAutoLine.DestArrowSize", "IAutoLine.Routing",
          "IAutoLine.type", "IAutoLine.StemStyle", "IAutoLine.SourceArrowStyle", "IAutoLine.DestArrowStyle",
          "IAutoLine.CrossoverSize", "IAutoLine.CrossoverStyle", "IAutoLine.SourceDirection",
          "IAutoLine.DestinationDirection"},
         [](IDispatch& facet, const VARIANT&) { return NotOfKind<CAutoLine>(facet, ObjectType::Line); }},
        {{"IAutoLine.StemWidth", "IAutoLine.SourceArrowSize", "IAutoLine.DestArrowSize"}, outside(1, 5)},
        {{"IAutoLine.Routing", "IAutoLine.type"}, outside(0, 4)},
        {{"IAutoLine.StemStyle"}, outside(0, 5)},
        {{"IAutoLine.SourceArrowStyle", "IAutoLine.DestArrowStyle"}, outside(0, 56)},
        {{"IAutoLine.CrossoverSize", "IAutoLine.CrossoverStyle"}, outside(0, 2)},
        // An end's direction reconnects the end to the shape or line that it rests on, and to nothing else; a value
        // outside 0 to 3 asks for no direction, and the end then leaves the side that the routing chooses.
        {{"IAutoLine.SourceDirection"}, DirectionNotTaken(LineEnd::Source)},
        {{"IAutoLine.DestinationDirection"}, DirectionNotTaken(LineEnd::Destination)},
        // A snap sheet's lock to the page and its styling are a sheet's options: other objects have none.
        {{"IAutoObject.LockedToPage", "IAutoObject.AllowStyling"},
         [](IDispatch& object, const VARIANT&) {
             const CDiagramObject* item = DrawingObjectOf<CAutoObject>(object);
             return item && !item->AsSnapSheet();
         }},
        // A font that stands for no text keeps what it reads; a font's size is kept in whole points of at least one,
        // and its orientation is set upright (0) or a quarter turn (1) alone.
        {{"IAutoFont.Bold", "IAutoFont.Color", "IAutoFont.Italic", "IAutoFont.Name", "IAutoFont.Opaque",
          "IAutoFont.Orientation", "IAutoFont.Size", "IAutoFont.Strikethrough", "IAutoFont.Underline"},
         &IsTheFontOfNoText},
        {{"IAutoFont.Size"},
         [](IDispatch&, const VARIANT& given, const std::string& read) {
             return NumberOf(given) < 1 || std::trunc(NumberOf(given)) == NumberOf(read);
         }},
        {{"IAutoFont.Orientation"}, noneOf({0, 1})},
        // The shape numbers' font is never opaque: it keeps a colour and a font alone.
        {{"IAutoFont.Opaque"},
         [](IDispatch& font, const VARIANT&) {
             const auto* wrapper = CDispatchTarget::FromDispatch<CAutoFont>(&font);
             return wrapper && wrapper->GetTarget() == FontTarget::NumberFont;
         }},
        // An empty face matches the first font of the document of the same size and style, whose face it then reads:
        // where that is the font's own, it reads as before.
        {{"IAutoFont.Name"},
         [](IDispatch&, const VARIANT& given) { return given.vt == VT_BSTR && SysStringLen(given.bstrVal) == 0; }},
        // A shape's diagram link is set on a shape that has one, and a text and its alignment on an object with a text
        // area.
        {{"IAutoShape.LinkedChartName"}, &HasNoDiagramLink},
        {{"IAutoObject.text", "IAutoObject.TextLF", "IAutoObject.TextAlignment"}, &HasNoText},
        // An alignment is one of nine, 0 to 8: any other leaves the text aligned nowhere, which reads 100.
        {{"IAutoObject.TextAlignment"},
         [](IDispatch&, const VARIANT& given, const std::string& read) {
             return !(NumberOf(given) >= 0 && NumberOf(given) <= 8) && read == "100";
         }},
        // A duration's parts are set on a field of durations (where it holds no value yet, the value is made), and a
        // date's on a date that is there, whose month is 1 to 12 (a 0 keeps the part); an entity that has left the run
        // keeps nothing.
        {{"IAutoFieldValue.Hours"},
         [](IDispatch& value, const VARIANT&) {
             const auto* wrapper = CDispatchTarget::FromDispatch<CAutoFieldValue>(&value);
             return wrapper && wrapper->GetType() != AutomationTypeOfFamily(FieldFamily::Duration);
         }},
        {{"IAutoFieldValue.Day"},
         [](IDispatch& value, const VARIANT& given) {
             return IsNoValueOfFamily(value, FieldFamily::Date) || NumberOf(given) == 0;
         }},
        {{"IAutoFieldValue.Month"},
         [](IDispatch& value, const VARIANT& given) {
             return IsNoValueOfFamily(value, FieldFamily::Date) || !(NumberOf(given) >= 1 && NumberOf(given) <= 12);
         }},
        // The calendar starts on 1 January 1900: a year that puts the date before it changes nothing, nor does 0,
        // which keeps the year.
        {{"IAutoFieldValue.Year"},
         [](IDispatch& value, const VARIANT& given) {
             if (IsNoValueOfFamily(value, FieldFamily::Date) || NumberOf(given) == 0)
                 return true;
             const std::optional<double> day = ReadNumber(value, L"Day");
             const std::optional<double> month = ReadNumber(value, L"Month");
             return day && month && *month >= 1 && *month <= 12 &&
                    !IsDateSerial(DMYToDateSerial(
                        {static_cast<int>(*day), static_cast<int>(*month), static_cast<int>(NumberOf(given))}));
         }},
        {{"IAuto7Entity.Delay", "IAuto7Entity.Name", "IAuto7Entity.Color", "IAuto7Entity.Size",
          "IAuto7Entity.BorderColor", "IAuto7Entity.FillColor"},
         &IsAnEntityGone},
        // An entity is small, medium or large (1 to 3): any other size changes nothing.
        {{"IAuto7Entity.Size"}, outside(1, 3)},
        // A chart's link indicator (which its launch indicator is too) keeps the first three characters given, and its
        // note indicator the first two.
        {{"IAutoChart.LinkIndicator", "IAutoChart.LaunchIndicator"}, &FirstThreeKept},
        {{"IAutoChart.NoteIndicator"},
         [](IDispatch&, const VARIANT& given, const std::string& read) {
             return given.vt == VT_BSTR && BstrToAnsi(given.bstrVal).substr(0, 2) == read;
         }},
        // A week of fields has 1 to 7 days, and a crossover's size and style are 0 to 2.
        {{"IAutoChart.FieldsDaysPerWeek"}, outside(1, 7)},
        {{"IAutoChart.LineCrossoverSize", "IAutoChart.LineCrossoverStyle"}, outside(0, 2)},
        // A length beyond the drawing is none: a draw spacing, a side of the next shape, a grid spacing.
        {{"IAutoChart.DrawSpacingX", "IAutoChart.DrawSpacingY", "IAutoChart.NextShapeWidth",
          "IAutoChart.NextShapeHeight", "IAutoApp.HorizontalGridSpacing", "IAutoApp.VerticalGridSpacing"},
         &IsBeyondTheDrawing},
        // Every unit but centimetres (1) is inches, which reads 0; a printer's name that names no printer selects none.
        {{"IAutoPreferences.Units"},
         [](IDispatch&, const VARIANT& given,
            const std::string& read) { return NumberOf(given) != 0 && NumberOf(given) != 1 && read == "0"; }},
        // A line's second fat-line flag is a number that is on for any value but 0, and then reads -1.
        {{"IAutoLine.FatLine2"},
         [](IDispatch&, const VARIANT& given, const std::string& read) { return NumberOf(given) != 0 && read == "-1"; }},
        // A chart's unit is centimetres for any value but 0, which reads 1.
        {{"IAutoChart.Units"},
         [](IDispatch&, const VARIANT& given, const std::string& read) { return NumberOf(given) != 0 && read == "1"; }},
        {{"IAutoApp.Printer"}, &NamesNoPrinter},
        // A page count below 1 is 1, and one above the most that a page setup holds is that most.
        {{"IAutoPageLayout.PagesAcross", "IAutoPageLayout.PagesDown"},
         [](IDispatch&, const VARIANT& given, const std::string& read) {
             return (NumberOf(given) < 1 && read == "1") ||
                    (NumberOf(given) > PageSetup::kMostPages && NumberOf(read) == PageSetup::kMostPages);
         }},
        // A page is at least an inch wider and higher than its margins and at most 100 inches; two margins across it
        // leave some of it.
        {{"IAutoPageLayout.PageWidth"}, &NoPageWidth},
        {{"IAutoPageLayout.PageHeight"}, &NoPageHeight},
        {{"IAutoPageLayout.MarginLeft"}, LeavesNoPage(L"PageWidth", L"MarginRight")},
        {{"IAutoPageLayout.MarginRight"}, LeavesNoPage(L"PageWidth", L"MarginLeft")},
        {{"IAutoPageLayout.MarginTop"}, LeavesNoPage(L"PageHeight", L"MarginBottom")},
        {{"IAutoPageLayout.MarginBottom"}, LeavesNoPage(L"PageHeight", L"MarginTop")},
        // The dual model's setters.
        {{"IOmLineFormat.width", "IOmGradientFormat.Angle", "IOmTextFont.Size"}, &KeptWhole},
        {{"IOmTextFont.Size", "IOmTextFont.color", "IOmTextFont.name"}, &ReachesNoCharacter},
        {{"IOmTextFont.Bold", "IOmTextFont.Italic", "IOmTextFont.Strikethrough", "IOmTextFont.Underline",
          "IOmTextFont.Size", "IOmTextFont.color", "IOmTextFont.name"},
         &StillMixed},
        {{"IOmTextFont.Bold", "IOmTextFont.Italic", "IOmTextFont.Strikethrough", "IOmTextFont.Underline"},
         &OnForAnyButNought},
        {{"IOmParagraphFormat.Bullet"}, &ReadsTheBulletItsRuleGives},
        {{"IOmFieldValue.Day"},
         [](IDispatch& value, const VARIANT& given) { return DatePartNotTaken(value, given, 0); }},
        {{"IOmFieldValue.Month"},
         [](IDispatch& value, const VARIANT& given) { return DatePartNotTaken(value, given, 1); }},
        {{"IOmFieldValue.Year"},
         [](IDispatch& value, const VARIANT& given) { return DatePartNotTaken(value, given, 2); }},
        {{"IOmObject.Left", "IOmObject.Top", "IOmObject.Right", "IOmObject.Bottom", "IOmObject.width",
          "IOmObject.height", "IOmObject.CenterX", "IOmObject.CenterY"},
         &FollowsOthers},
        {{"IOmObject.width", "IOmObject.height"}, &SizeKeptByItsRule},
        // A move whose left or top edge lies beyond the coordinates of a drawing stops at the last one.
        {{"IOmObject.Left", "IOmObject.Top"},
         DualEdgeBeyondTheCoordinates([](const CPosition2D&, std::int64_t value) { return value; })},
        {{"IOmObject.Right"},
         DualEdgeBeyondTheCoordinates([](const CPosition2D& frame, std::int64_t value) { return value - frame.width; })},
        {{"IOmObject.Bottom"},
         DualEdgeBeyondTheCoordinates([](const CPosition2D& frame, std::int64_t value) { return value - frame.height; })},
        {{"IOmObject.CenterX"}, DualEdgeBeyondTheCoordinates([](const CPosition2D& frame, std::int64_t value) {
             return value - frame.width / 2;
         })},
        {{"IOmObject.CenterY"}, DualEdgeBeyondTheCoordinates([](const CPosition2D& frame, std::int64_t value) {
             return value - frame.height / 2;
         })},
        {{"IOmObject.Left", "IOmObject.Top", "IOmObject.Right", "IOmObject.Bottom", "IOmObject.CenterX",
          "IOmObject.CenterY"},
         [](IDispatch& object, const VARIANT& given, const std::string& read) {
             const CDiagramObject* item = DualObjectOf(object);
             return item && KeptInsideTheLanes(*item, given, read);
         }},
        // A half turn, which labels do not offer, sets them horizontal.
        {{"IOmShapeLabel.Orientation"},
         [](IDispatch&, const VARIANT& value, const std::string& read) { return NumberOf(value) == 2 && read == "0"; }},
        // An empty face matches the document's first font of the size and style, whose face it then reads.
        {{"IOmTextFont.name"},
         [](IDispatch&, const VARIANT& value) { return value.vt == VT_BSTR && SysStringLen(value.bstrVal) == 0; }},
        // A shape is linked to a snap sheet only by taking one's name, and setting the link on does nothing.
        {{"IOmShape.SnapSheetLinked"}, [](IDispatch&, const VARIANT& value) { return NumberOf(value) != 0; }},
        // Only True itself shows a library entry or a tool window: a Boolean of any other value hides it.
        {{"IOmLibraryEntry.Shown", "IOmDockingWindow.Visible"},
         [](IDispatch&, const VARIANT& value) {
             return value.vt == VT_BOOL && value.boolVal != VARIANT_TRUE && value.boolVal != VARIANT_FALSE;
         }},
        // The text frame's alignments outside their sets are none (which reads as the getter's value was left), and an
        // orientation outside 0 to 3 is ignored.
        {{"IOmTextFrame.HorizontalAlignment", "IOmTextFrame.VerticalAlignment"}, outside(0, 2)},
        {{"IOmTextFrame.Orientation"}, outside(0, 3)},
        // A connector ignores a crossover size outside 1 to 3 and a crossover style outside 0 to 4.
        {{"IOmConnector.CrossoverSize"}, outside(1, 3)},
        {{"IOmConnector.CrossoverStyle"}, outside(0, 4)},
        // An arc's kind outside 0 to 2 is an open arc.
        {{"IOmArcGraphic.ArcKind"}, outside(0, 2)},
        {{"IOmTextFrame.TabWidth"}, &KeptInHundredthsOfAnInch},
        {{"IOmShapeNumber.Levels"}, &NoFewerLevels},
        // Every off-page label style but numbers (0) is letters, which reads 1.
        {{"IOmOffPageConnectors.LabelStyle"},
         [](IDispatch&, const VARIANT& value, const std::string& read) { return NumberOf(value) != 0 && read == "1"; }},
        {{"IOmLineFormat.CornerRadius"}, &LaneLine},
        {{"IOmDepartments.HeaderSize"}, &BelowLeastHeader},
        // A header placement other than 1 to 3 is none, which reads 0.
        {{"IOmDepartments.HeaderPosition"},
         [](IDispatch&, const VARIANT& value,
            const std::string& read) { return !(NumberOf(value) >= 1 && NumberOf(value) <= 3) && read == "0"; }},
        {{"IOmTextArea.Size"}, &BelowMinimum},
        // Every size mode but absolute (0) is the relative one that files keep, which reads 1.
        {{"IOmTextArea.SizeMode"},
         [](IDispatch&, const VARIANT& value, const std::string& read) { return NumberOf(value) != 0 && read == "1"; }},
        {{"IOmPageSetup.PaperSize"}, &AnEarlierPaperOfItsSize},
        // A template whose field has been deleted stands for none, whose name reads empty: hiding it does nothing.
        {{"IOmFieldTemplate.Hidden"},
         [](IDispatch& field, const VARIANT&) { return ReadText(field, L"Name") == std::optional<std::string>{""}; }},
        // While the diagram prints on a number of pages, its scale follows from them and its extent.
        {{"IOmPageSetup.Scale"},
         [](IDispatch& setup,
            const VARIANT&) { return ReadNumber(setup, L"PrintToScale") == std::optional<double>{0}; }},
        {{"IOmTextFrame.LineSpacingLines", "IOmParagraphFormat.LineSpacingLines"}, &BeyondTheLargestSpacing},
        // A paragraph spaced in percent of its text's tallest line keeps a spacing in points as a whole percent of
        // it: one below a percent is none, which reads 0 points and 0 lines (a spacing in points reads at least a
        // tenth of a line).
        {{"IOmParagraphFormat.LineSpacing"},
         [](IDispatch& format, const VARIANT&, const std::string& read) {
             return read == "0" && ReadNumber(format, L"LineSpacingLines") == std::optional<double>{0};
         }},
        {{"IOmShadowFormat.ShadowColor", "IOmShadowFormat.ShadowOffset", "IOmShadowFormat.ShadowType",
          "IOmFillFormat.FillColor", "IOmFillFormat.PatternColor", "IOmFillFormat.FillType",
          "IOmFillFormat.FillPattern", "IOmGradientFormat.Angle", "IOmGradientFormat.GradientType",
          "IOmGradientFormat.CenterX", "IOmGradientFormat.CenterY", "IOmArrowheadFormat.Size",
          "IOmArrowheadFormat.Style", "IOmArrowheadFormat.color", "IOmThreeDFormat.Stock3DStyle",
          "IOmThreeDFormat.ThreeDDepth", "IOmLineFormat.color", "IOmLineFormat.width", "IOmLineFormat.Style",
          "IOmLineFormat.CornerRadius"},
         &NoneKeepsThePart},
        {{"IOmTextRange.Text"},
         [](IDispatch&, const VARIANT& given, const std::string& read) { return KeepsItsPositions(given, read, " "); }},
        {{"IOmTextRange.TextLF"},
         [](IDispatch&, const VARIANT& given,
            const std::string& read) { return KeepsItsPositions(given, read, "\r\n"); }},
        {{"IOmLinkIndicator.Indicator", "IOmNoteIndicator.Indicator"}, &FirstThreeKept},
        {{"IOmGraphicRect.Left", "IOmGraphicRect.width", "IOmGraphicRoundedRect.Left", "IOmGraphicRoundedRect.width"},
         &FrameRuleAcross},
        {{"IOmGraphicRect.Top", "IOmGraphicRect.height", "IOmGraphicRoundedRect.Top", "IOmGraphicRoundedRect.height"},
         &FrameRuleDown},
        {{"IOmGraphicRoundedRect.Rounding"}, &NoCornerToRound},
        {{"IOmObjectText.MarginLeft", "IOmObjectText.MarginTop", "IOmObjectText.MarginRight",
          "IOmObjectText.MarginBottom"},
         &InsetKeepsItsWholePart},
        {{"IOmGraphicRect.Left", "IOmGraphicRoundedRect.Left"}, PastTheLastCoordinate(true, true)},
        {{"IOmGraphicRect.Top", "IOmGraphicRoundedRect.Top"}, PastTheLastCoordinate(false, true)},
        {{"IOmGraphicRect.width", "IOmGraphicRoundedRect.width"}, PastTheLastCoordinate(true, false)},
        {{"IOmGraphicRect.height", "IOmGraphicRoundedRect.height"}, PastTheLastCoordinate(false, false)},
        {{"IOmSelection.Left", "IOmSelection.Top", "IOmSelection.Right", "IOmSelection.Bottom", "IOmSelection.CenterX",
          "IOmSelection.CenterY"},
         &FollowersAlone},
        {{"IOmSelection.Left"}, EdgeOnADepartment(true, true)},
        {{"IOmSelection.Top"}, EdgeOnADepartment(true, false)},
        {{"IOmSelection.Right"}, EdgeOnADepartment(false, true)},
        {{"IOmSelection.Bottom"}, EdgeOnADepartment(false, false)},
        {{"IOmArrowheadFormat.Size"}, KeptByWhatIsNoLine(Attribute::SourceArrowSize, Attribute::DestArrowSize)},
        {{"IOmArrowheadFormat.Style"}, KeptByWhatIsNoLine(Attribute::SourceArrowStyle, Attribute::DestArrowStyle)},
        {{"IOmArrowheadFormat.color"}, KeptByWhatIsNoLine(Attribute::SourceArrowColor, Attribute::DestArrowColor)},
        // An object's effect takes a 3-D style of the table alone (-1 to 19): any other is none, which reads -1; and a
        // depth below 1 that comes with the style becomes 1.
        {{"IOmThreeDFormat.Stock3DStyle"},
         [](IDispatch&, const VARIANT& given, const std::string& read) {
             return !(NumberOf(given) >= kNo3D && NumberOf(given) <= kLast3DKind) && read == "-1";
         }},
        {{"IOmThreeDFormat.ThreeDDepth"},
         [](IDispatch&, const VARIANT& given, const std::string& read) { return NumberOf(given) < 1 && read == "1"; }},
        // An angle is kept as given in tenths of a degree, truncated, and read in whole degrees; a frame that follows
        // others does not turn by itself, a line's is the box of its points, which turn while it keeps no angle, and
        // a legend's is its entries', upright.
        {{"IOmObject.Rotation"},
         [](IDispatch&, const VARIANT& given, const std::string& read) {
             const double tenths = NumberOf(given) * 10;
             return std::abs(tenths) < 2147483648.0 && static_cast<std::int32_t>(tenths) / 10 == NumberOf(read);
         }},
        {{"IOmObject.Rotation"}, &FollowsOthers},
        {{"IOmObject.Rotation"},
         [](IDispatch& object, const VARIANT&, const std::string& read) {
             const CDiagramObject* item = DualObjectOf(object);
             return item && (item->IsKindOf(ObjectType::Line) || item->IsKindOf(ObjectType::Legend)) && read == "0";
         }},
        // While the diagram prints to scale, its pages across and down follow from its extent.
        {{"IOmPageSetup.PagesAcross", "IOmPageSetup.PagesDown"},
         [](IDispatch& setup,
            const VARIANT&) { return ReadNumber(setup, L"PrintToScale") == std::optional<double>{1}; }},
        // A code name is the name of the document's or the chart's module in the document's project, which the macro
        // host keeps: without the host there is no module to rename.
        {{"IOmDocument.CodeName", "IOmDiagram.CodeName"}, [](IDispatch&, const VARIANT&) { return !CMacroHost::Get(); }}};
    return rules;
}

/// Whether a rule that names the member covers the call.
bool IsCoveredByNarrowRule(IDispatch& object, const Member& member, const VARIANT& value, const std::string& read) {
    const std::string name = member.interfaceName + "." + member.name;
    return std::ranges::any_of(NarrowRules(), [&](const NarrowRule& rule) {
        return std::ranges::find(rule.members, name) != rule.members.end() && rule.covers(object, value, read);
    });
}

/// Whether the list names the member ("Interface.Member"), or all the setters of its interface ("Interface.=").
bool MayReadAsBefore(const std::string& member) {
    const std::string setters = member.substr(0, member.find('.')) + ".=";
    return std::ranges::any_of(kMayReadAsBefore,
                               [&](const std::string& name) { return name == member || name == setters; });
}

/// The GDI objects held now that `before` did not list, those described alike counted together.
std::string DescribeNewGdiObjects(const std::vector<std::uintptr_t>& before) {
    std::map<std::string, int> kinds;
    for (const std::uintptr_t handle : ListGdiObjects()) {
        if (!std::ranges::binary_search(before, handle))
            ++kinds[DescribeGdiObject(handle)];
    }
    std::string text;
    for (const auto& [kind, count] : kinds)
        text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + kind;
    return text;
}

/// Where the charts first differ from those expected: the chart, the ids of the records that hold the first
/// difference, outermost first, and the bytes there, so that a finding says what of the chart an undo left or missed.
std::string DescribeDifference(const std::vector<Bytes>& charts, const std::vector<Bytes>& expected) {
    constexpr int kDeepest = 8;
    constexpr std::size_t kBytesShown = 16;
    if (charts.size() != expected.size())
        return std::to_string(charts.size()) + " charts where there were " + std::to_string(expected.size());
    for (std::size_t index = 0; index < charts.size(); ++index) {
        const Bytes& now = charts[index];
        const Bytes& then = expected[index];
        if (now == then)
            continue;
        const auto number = [&](std::size_t at) {
            return std::uint32_t{now[at]} | std::uint32_t{now[at + 1]} << 8 | std::uint32_t{now[at + 2]} << 16 |
                   std::uint32_t{now[at + 3]} << 24;
        };
        const auto firstDifference = [&](std::size_t from) {
            while (from < now.size() && from < then.size() && now[from] == then[from])
                ++from;
            return from;
        };
        // Into the record that holds the first difference, past the lengths that differ because its content does.
        std::string path;
        std::size_t begin = 0;
        std::size_t end = now.size();
        std::size_t first = firstDifference(begin);
        for (int depth = 0; depth < kDeepest; ++depth) {
            std::size_t record = begin;
            while (record + 8 <= end && record + 8 + number(record + 4) <= end &&
                   record + 8 + number(record + 4) <= first)
                record += 8 + number(record + 4);
            if (record + 8 > end || record + 8 + number(record + 4) > end)
                break;
            path += " " + std::to_string(number(record));
            begin = record + 8;
            end = begin + number(record + 4);
            first = firstDifference(begin);
        }
        std::string bytes;
        for (std::size_t at = first; at < first + kBytesShown && at < now.size() && at < then.size(); ++at)
            bytes += " " + std::to_string(now[at]) + "/" + std::to_string(then[at]);
        return "chart " + std::to_string(index + 1) + " differs first in record" + path + ", byte " +
               std::to_string(first - begin) + ", now/then:" + bytes + " (" + std::to_string(now.size()) +
               " bytes where there were " + std::to_string(then.size()) + ")";
    }
    return "the same";
}

std::uint64_t NumberFromEnvironment(const char* name, std::uint64_t otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : otherwise;
}

/// Ends the process when a call does not return in time, naming it: a hang is a failure, which ctest would otherwise
/// see only as a test that ran out of time.
class HangWatch {
public:
    HangWatch() : m_thread([this] { Watch(); }) {}
    ~HangWatch() {
        m_stop = true;
        m_thread.join();
    }
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

    void Starting(const std::string& call) {
        const std::scoped_lock lock{m_mutex};
        m_call = call;
        m_startedAt = ::GetTickCount64();
    }

private:
    void Watch() {
        while (!m_stop) {
            ::Sleep(200);
            const std::scoped_lock lock{m_mutex};
            if (m_startedAt != 0 && ::GetTickCount64() > m_startedAt + kMostMillisecondsOfACall) {
                std::fprintf(stderr, "failure: %s hangs\n", m_call.c_str());
                std::fflush(stderr);
                ::TerminateProcess(::GetCurrentProcess(), 2);
            }
        }
    }

    std::mutex m_mutex;
    std::string m_call;
    ULONGLONG m_startedAt = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

/// What a run found.
struct Findings {
    int failures = 0;
    std::vector<std::string> shown;
    /// A setter that succeeded on a live object but read as before: how often, and its first such call.
    struct Unchanged {
        int calls = 0;
        std::string first;
    };
    /// By member ("Interface.Member"), and so by the kind of object.
    std::map<std::string, Unchanged> unchangedSetters;
    /// The members whose steps did not undo or redo as they should, each a failure once.
    std::set<std::string> badUndo;
    /// What the charts were before each step that a call made, by the step's serial, with the call: undoing everything
    /// at the end names the first step that does not give them back.
    struct Before {
        std::string call;
        std::vector<Bytes> charts;
    };
    std::map<std::uint64_t, Before> beforeSteps;

    void Fail(const std::string& fault) {
        ++failures;
        if (shown.size() < kFailuresShown)
            shown.push_back(fault);
    }
};

/// Stands in for the system's help program, which the help members would start: the system hands a request to the
/// window of this class when there is one, and starts the program only when there is none.
class HelpProgramStandIn : NonCopyable {
public:
    HelpProgramStandIn() {
        const WNDCLASSA kind{
            .lpfnWndProc = &OnMessage, .hInstance = ::GetModuleHandleA(nullptr), .lpszClassName = kClass};
        ::RegisterClassA(&kind);
        m_window = ::CreateWindowExA(0, kClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, kind.hInstance, nullptr);
    }
    ~HelpProgramStandIn() {
        ::DestroyWindow(m_window);
        ::UnregisterClassA(kClass, ::GetModuleHandleA(nullptr));
    }

    bool IsThere() const { return m_window != nullptr; }
    static int Requests() { return s_requests; }

private:
    static LRESULT CALLBACK OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Each request comes as copied data; the answer says that it was taken.
        if (message == WM_COPYDATA) {
            ++s_requests;
            return TRUE;
        }
        return ::DefWindowProcA(window, message, wParam, lParam);
    }

    static constexpr char kClass[] = "MS_WINHELP";
    static inline int s_requests = 0;
    HWND m_window = nullptr;
};

/// Answers the dialog as a person would: a file's name, where it asks for one, goes into the test's folder, and one of
/// its buttons is pressed at random; one that this leaves open (a name refused) is cancelled.
void PressAnyButton(DialogAtHand& dialog, std::mt19937_64& random) {
    if (dialog.GetItem(cmb13))
        dialog.SetText(cmb13, TempPath("answered-" + std::to_string(random() % 1000) + ".out"));
    std::vector<int> buttons;
    for (const int id : {IDOK, IDCANCEL, IDYES, IDNO, IDABORT, IDRETRY, IDIGNORE}) {
        if (const HWND button = dialog.GetItem(id); button && ::IsWindowEnabled(button))
            buttons.push_back(id);
    }
    dialog.Press(buttons.empty() ? IDCANCEL : buttons[random() % buttons.size()]);
    const HWND box = dialog.GetHwnd();
    if (::IsWindow(box) && ::IsWindowVisible(box) && ::IsWindowEnabled(box))
        dialog.Press(IDCANCEL);
}

class RandomCalls : public testing::Test {
protected:
    RandomCalls() { SetUndoLevels(kUnlimitedUndoLevels); }
    ~RandomCalls() override { SetUndoLevels(kDefaultUndoLevels); }

    /// The chart's content: shapes with text, a connector between two, a text block and a group.
    void FillChart() {
        for (int column = 0; column < 4; ++column) {
            const Point corner{(2 * column + 1) * kUnitsPerInch, kUnitsPerInch};
            shapes.push_back(&AddShape(chart, Rect::FromSize(corner, {kUnitsPerInch, kUnitsPerInch / 2}),
                                       "Step " + std::to_string(column + 1)));
        }
        AddLine(*shapes[0], *shapes[1]);
        AddTextBlock(chart, {kUnitsPerInch, 4 * kUnitsPerInch}, "A note");
        AddGroup(chart, SetOf({shapes[2], shapes[3]}));
    }

    /// The application of the dispatch model, the document and chart of both, and the chart's objects. The dual
    /// model's Application is that of the editor's frame, which the editor's own tests call.
    void AddRoots(RandomCaller& caller) {
        caller.isGone = &HoldsNoItem;
        caller.readsAsBeforeByRule = &IsCoveredByNarrowRule;
        caller.AddObject(GetApplicationDispatch().Get());
        ComPtr<IOmDocument> dualDocument;
        EXPECT_EQ(GetOmDocument(document.get(), kOmModelVersion, dualDocument.Put()), S_OK);
        caller.AddObject(dualDocument.Get());
        for (CChart& each : document->GetCharts()) {
            caller.AddObject(GetAutoChart(each).Get());
            ComPtr<IOmDiagram> diagram;
            EXPECT_EQ(GetOmDiagram(&each, kOmModelVersion, diagram.Put()), S_OK);
            caller.AddObject(diagram.Get());
            for (CDiagramObject& object : CObjectIterator{each, IteratorKind::AllLayers}) {
                caller.AddObject(CAutoObject::GetObjectDispatch(&object).Get());
                caller.AddObject(m_port.GetOmObject(object).Get());
            }
        }
    }

    /// Whether the object holds no item that its setters could change, where it says nothing of that itself: a
    /// wrapper of the dual model that stands for nothing any longer, or for an object that has left its chart (undoing
    /// the step that added it) or for a text of such an object, a selection whose members have all left its chart (the
    /// history's, which it leaves alone), and a line's or a shape's facet of another kind of object.
    static bool HoldsNoItem(IDispatch& object) {
        const auto isNo = [](const CDispatchTarget& facet, ObjectType kind) {
            const CDiagramObject* item = facet.GetDiagramObject();
            return !item || !item->IsKindOf(kind);
        };
        if (const auto* line = CDispatchTarget::FromDispatch<CAutoLine>(&object))
            return isNo(*line, ObjectType::Line);
        if (const auto* shape = CDispatchTarget::FromDispatch<CAutoShape>(&object))
            return isNo(*shape, ObjectType::Shape);
        const ComPtr<IOmLink> link = QueryAs<IOmLink>(&object);
        if (!link)
            return false;
        const auto& wrapper = static_cast<const COmLinkBase&>(*link.Get());
        if (wrapper.IsOwnerGone())
            return true;
        if (const auto* text = dynamic_cast<const COmTextLinkBase*>(&wrapper);
            text && text->GetAddress().owner == OmTextOwner::Object) {
            const auto* owner = static_cast<const CDiagramObject*>(text->GetOwnerObject());
            return owner && !owner->GetChart();
        }
        if (const auto* selection = dynamic_cast<const COmSelection*>(&wrapper)) {
            const auto* members = static_cast<const CSelection*>(selection->GetOwnerObject());
            return members && !members->IsEmpty() && MembersOnItsChart(*members).IsEmpty();
        }
        const std::optional<NativeObject> native = wrapper.DescribeNative();
        return native && native->object && !native->object->GetChart();
    }

    /// Between the calls: an edit undone or redone, an object deleted with its wrappers kept, or a shape added.
    void EditBetween(RandomCaller& caller) {
        // A call may have deleted the chart that the run started with.
        if (document->GetChartCount() == 0)
            return;
        CChart& current = document->GetChart(0);
        const std::size_t edit = caller.Below(4);
        if (verbose)
            std::printf("edit between the calls: %s\n",
                        std::array{"undo", "redo", "delete an object", "draw a shape"}[edit]);
        switch (edit) {
        case 0:
            UndoLastEdit(*document);
            break;
        case 1:
            RedoLastEdit(*document);
            break;
        case 2: {
            std::vector<CDiagramObject*> objects = ListOf(CObjectIterator{current, IteratorKind::AllLayers});
            if (objects.size() <= 2)
                break;
            CDiagramObject& gone = *objects[caller.Below(objects.size())];
            const ComPtr<IDispatch> dispatch = CAutoObject::GetObjectDispatch(&gone);
            const ComPtr<IDispatch> dual = m_port.GetOmObject(gone);
            DeleteObject(gone);
            caller.AddGoneObject(dispatch.Get());
            caller.AddGoneObject(dual.Get());
            break;
        }
        default: {
            // A call may have deleted the chart's last shape class, and then there is nothing to draw.
            const int place = static_cast<int>(caller.Below(8));
            const Rect bounds =
                Rect::FromSize({place * kUnitsPerInch, 6 * kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch / 2});
            CShape* added = current.DrawShape(bounds.Center(), nullptr, bounds.GetSize());
            if (!added)
                break;
            caller.AddObject(CAutoObject::GetObjectDispatch(added).Get());
            caller.AddObject(m_port.GetOmObject(*added).Get());
            break;
        }
        }
    }

    /// Says where a long run stands, every half minute: the charts that the calls grow (copies of everything, copied
    /// again) make each call dearer, which a run cut off by its time limit would otherwise not tell.
    void TellProgress() {
        constexpr ULONGLONG kMillisecondsBetween = 30'000;
        ++m_callsMade;
        const ULONGLONG now = ::GetTickCount64();
        if (now < m_toldAt + kMillisecondsBetween)
            return;
        m_toldAt = now;
        std::size_t objects = 0;
        for (CChart& each : document->GetCharts())
            objects += ListOf(CObjectIterator{each, IteratorKind::AllLayers}).size();
        std::printf("%d calls made after %llu s: the charts hold %zu objects\n", m_callsMade,
                    static_cast<unsigned long long>((now - m_runStartedAt) / 1000), objects);
        std::fflush(stdout);
    }
    /// The records of each chart of the document, in order.
    std::vector<Bytes> RecordsOfCharts() {
        std::vector<Bytes> records;
        for (CChart& each : document->GetCharts())
            records.push_back(GetRecords(each));
        return records;
    }

    ScopedAutoApp application;
    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    std::unique_ptr<CGrovDoc> document = std::make_unique<CGrovDoc>();
    CChart& chart = StartDocument(*document);
    std::vector<CShape*> shapes;
    /// For the progress of a long run.
    const ULONGLONG m_runStartedAt = ::GetTickCount64();
    ULONGLONG m_toldAt = m_runStartedAt;
    int m_callsMade = 0;

    /// Makes the calls, with edits between them; with `undoable`, a call that changes a chart must be an undo step.
    void RunCalls(RandomCaller& caller, int calls, bool undoable, Findings& found) {
        HangWatch watch;
        caller.beforeCall = [&](const std::string& text) {
            watch.Starting(text);
            if (verbose)
                std::printf("%s\n", text.c_str());
        };
        // The charts as the last call left them: writing them whole is most of what a call costs the run once they
        // have grown, so each state is written once.
        std::vector<Bytes> charts = undoable ? RecordsOfCharts() : std::vector<Bytes>{};
        for (int call = 1; call <= calls; ++call) {
            TellProgress();
            if (call % kCallsBetweenEdits == 0) {
                EditBetween(caller);
                if (undoable)
                    charts = RecordsOfCharts();
            }
            const std::uint64_t step = document->GetUndoManager().GetLastDoneStep();
            const bool couldUndo = document->GetUndoManager().CanUndo();
            const std::vector<Bytes> before = std::move(charts);
            const int gdiBefore = verbose ? CountGdiObjects() : 0;
            std::vector<std::string> unchanged;
            const CallRecord record = caller.CallOne(unchanged);
            watch.Starting({});
            // A call that writes the preferences applies their count of undo levels again; the run keeps its own, which
            // the next step would otherwise cut the history to.
            SetUndoLevels(kUnlimitedUndoLevels);
            // A presentation that a call began is ended, as a person would: it holds its window and what it draws with.
            CancelFullScreen();
            const std::string where = "call " + std::to_string(call) + ": " + record.text;
            if (verbose) {
                std::printf("  -> 0x%08lX%s\n", static_cast<unsigned long>(record.result),
                            record.origin.empty() ? "" : (", on what " + record.origin + " answered").c_str());
                if (CountGdiObjects() != gdiBefore)
                    std::printf("  GDI objects %d -> %d\n", gdiBefore, CountGdiObjects());
            }
            // An undo block ends when its object is let go. The run keeps each such object, so that its block ends by
            // a call of its own, or at the end, and not in whichever call the caller lets the object go.
            if (record.answered && CDispatchTarget::FromDispatch<CAutoUndo>(record.answered.Get()))
                m_undoBlocks.push_back(record.answered);
            if (afterCall)
                afterCall(record);
            const std::vector<std::string> faults = CheckDocument(*document, true);
            if (!faults.empty())
                found.Fail(where + " leaves the document inconsistent: " + faults.front());
            if (const std::string effect = outsideEffects ? outsideEffects(record) : std::string{}; !effect.empty())
                found.Fail(where + ": " + effect);
            // A change of the charts is an undo step, or everything undone at the end could not give them back; and
            // the step undone and redone at once gives the charts as they were before and after it.
            const std::string name = record.text.substr(0, record.text.find_first_of("( "));
            const std::string on = record.origin.empty() ? "" : ", on what " + record.origin + " answered";
            const bool stepped = document->GetUndoManager().GetLastDoneStep() != step;
            const std::string member = name.substr(name.find('.') + 1);
            // These take a step back, bring one again, or open or close a block that the calls after or before them
            // fill.
            const bool ownStep =
                member != "Undo" && member != "Redo" && member != "BeginUndoBlock" && member != "EndUndoBlock";
            // A history emptied leaves nothing that undoing everything could give back; while a block is open, the
            // steps before it wait until it ends.
            if (undoable && couldUndo && !document->GetUndoManager().CanUndo() && member != "Undo" &&
                !document->GetUndoManager().IsRecording())
                found.Fail(where + " empties the undo history" + on);
            if (undoable && !stepped) {
                charts = RecordsOfCharts();
                if (charts != before)
                    found.Fail(where + " changes the chart without an undo step" + on + ": " +
                               DescribeDifference(charts, before));
            } else if (undoable && stepped && ownStep) {
                // A call may make more than one step (a 3-D style, then no shadow): all of them are undone and redone.
                const std::vector<Bytes> after = RecordsOfCharts();
                std::vector<Bytes> undone;
                int steps = 0;
                for (std::uint64_t last = document->GetUndoManager().GetLastDoneStep();
                     last > step && UndoLastEdit(*document); last = document->GetUndoManager().GetLastDoneStep()) {
                    undone = RecordsOfCharts();
                    found.beforeSteps[last] = {where + on, undone};
                    ++steps;
                }
                if (const std::uint64_t last = document->GetUndoManager().GetLastDoneStep(); last != step)
                    found.Fail(where + " leaves a history without the steps before it" + on + " (step " +
                               std::to_string(last) + " where there was " + std::to_string(step) + ", " +
                               std::to_string(steps) + " undone, " +
                               (document->GetUndoManager().IsRecording() ? "a block open" : "no block open") + ")");
                if (steps > 0 && undone != before && found.badUndo.insert(name).second)
                    found.Fail(where + ": its step undone does not give the charts as they were before it" + on + ": " +
                               DescribeDifference(undone, before));
                for (int redone = 0; redone < steps && RedoLastEdit(*document); ++redone) {
                }
                charts = steps > 0 ? RecordsOfCharts() : after;
                if (charts != after && found.badUndo.insert(name + " redo").second)
                    found.Fail(where + ": its step redone does not give the charts as they were after it" + on + ": " +
                               DescribeDifference(charts, after));
            } else if (undoable) {
                charts = RecordsOfCharts();
            }
            for (const std::string& line : unchanged) {
                Findings::Unchanged& setter = found.unchangedSetters[name];
                if (setter.calls++ == 0)
                    setter.first = "call " + std::to_string(call) + ": " + line + on;
            }
        }
        caller.beforeCall = {};
    }

    /// What the call did outside the process that it should not have (a program started); empty for nothing.
    std::function<std::string(const CallRecord&)> outsideEffects;
    /// Done after each call, before the document is checked.
    std::function<void(const CallRecord&)> afterCall;
    /// The undo blocks that the calls handed out, kept while the calls go on.
    std::vector<ComPtr<IDispatch>> m_undoBlocks;

    const std::uint64_t seed = NumberFromEnvironment("LEDGROVE_RANDOM_SEED", kDefaultSeed);
    const int calls = static_cast<int>(NumberFromEnvironment("LEDGROVE_RANDOM_CALLS", kDefaultCalls));
    const bool verbose = NumberFromEnvironment("LEDGROVE_RANDOM_VERBOSE", 0) != 0;
};

TEST_F(RandomCalls, BothModelsHoldUpUnderCallsOfEveryMemberWithEveryKindOfArgument) {
    std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
    FillChart();
    // The run starts as a document just opened, with no history: an undo between the calls, or a call's own, could
    // otherwise take the content back, and the next step would leave no way to the start.
    document->GetUndoManager().RemoveAll();
    GetGrovApp().SetCurrentDocument(document.get());
    const std::vector<Bytes> start = RecordsOfCharts();
    Findings found;
    int gdiObjects = 0;
    std::vector<std::uintptr_t> gdiHandles;
    std::vector<std::string> skipped = kNeverCalled;
    skipped.insert(skipped.end(), kWithoutUndo.begin(), kWithoutUndo.end());
    {
        RandomCaller caller{seed, skipped, {}, kHandedOutWithoutUndo};
        AddRoots(caller);
        // What the first calls make once and keep for the process (fonts, cursors, the gauge) is no leak.
        const int warmUp = calls / 10;
        RunCalls(caller, warmUp, true, found);
        // The system's wait cursor is one for the process, whichever call shows it first (the Application's
        // Hourglass, a spelling check).
        ::LoadCursorA(nullptr, IDC_WAIT);
        // The system keeps the context of the screen that it made for the first call that asks for one (a font's face
        // looked up for a default), and lends it again.
        { const WindowDC screen; }
        // So is what the presentation makes at its first showing: its cursor, the paint buffer grown to the screen,
        // the system's contexts for its window. Shown again, it holds nothing more.
        if (document->GetChartCount() > 0) {
            ShowFullScreen(document->GetChart(0));
            CancelFullScreen();
        }
        gdiObjects = CountGdiObjects();
        gdiHandles = ListGdiObjects();
        RunCalls(caller, calls - warmUp, true, found);
        std::printf("%zu interfaces called\n", caller.MembersSeen());
    }
    // An undo block stays open while its object lives, and the application may keep one that a call handed it (as a
    // menu's handler): it ends here, as it would once that object is let go.
    while (document->GetUndoManager().IsRecording())
        document->GetUndoManager().EndBlock();
    m_undoBlocks.clear();
    // Everything undone gives the charts as they started.
    int undone = 0;
    std::string firstAmiss;
    for (std::uint64_t last = document->GetUndoManager().GetLastDoneStep(); UndoLastEdit(*document);
         last = document->GetUndoManager().GetLastDoneStep()) {
        ++undone;
        const auto made = found.beforeSteps.find(last);
        if (firstAmiss.empty() && made != found.beforeSteps.end() && RecordsOfCharts() != made->second.charts)
            firstAmiss = "; the first step undone that does not give the charts as they were before it is that of " +
                         made->second.call + ": " + DescribeDifference(RecordsOfCharts(), made->second.charts);
    }
    if (RecordsOfCharts() != start)
        found.Fail("undoing every edit (" + std::to_string(undone) + " steps" +
                   (document->GetUndoManager().IsRecording() ? ", up to a block still open" : "") +
                   ") does not give the charts as they started: " + DescribeDifference(RecordsOfCharts(), start) +
                   firstAmiss);
    // Then the members that record no undo, on the same objects.
    const int apart = calls / 4;
    {
        RandomCaller caller{seed + 1, kNeverCalled, kWithoutUndo, kHandedOutWithoutUndo};
        AddRoots(caller);
        RunCalls(caller, apart, false, found);
    }
    GetGrovApp().SetCurrentDocument(nullptr);
    document.reset();
    if (CountGdiObjects() > gdiObjects)
        found.Fail("the run leaves " + std::to_string(CountGdiObjects() - gdiObjects) +
                   " GDI objects held: " + DescribeNewGdiObjects(gdiHandles));
    // A setter that succeeds on a live object and reads as before fails, where no rule of its own says why.
    for (const auto& [member, setter] : found.unchangedSetters) {
        if (!MayReadAsBefore(member))
            found.Fail("setter reads as before: " + member + ", " + std::to_string(setter.calls) + " calls, first " +
                       setter.first);
    }

    for (const std::string& line : found.shown)
        std::printf("failure: %s\n", line.c_str());
    std::printf("%d calls, %d failures\n", calls + apart, found.failures);
    EXPECT_EQ(found.failures, 0);
}

/// Sets the current folder for as long as it lives: what a member saves under a bare name goes into the test's own.
class CurrentFolder : NonCopyable {
public:
    explicit CurrentFolder(const std::string& folder) {
        std::array<char, MAX_PATH> before{};
        ::GetCurrentDirectoryA(static_cast<DWORD>(before.size()), before.data());
        m_before = before.data();
        ::SetCurrentDirectoryA(folder.c_str());
    }
    ~CurrentFolder() { ::SetCurrentDirectoryA(m_before.c_str()); }

private:
    std::string m_before;
};

// The members that quit, close, save, print, ask the person, show the gauge, open an undo block, start programs or use
// the clipboard, called at random on the same chart and what it hands out, with the other getters between them to
// reach more objects: the dialogs that they open are answered at random, what they save goes into the test's folder,
// they print on the test printer, and the programs that they start are caught. The dual model's Application, windows,
// palettes and command bars belong to the editor's frame, which this test does not make: their members (its Quit
// among them) are the editor's own tests'.
TEST_F(RandomCalls, MembersThatQuitSavePrintAskOrStartProgramsHoldUpCalledApart) {
    std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
    // They print on the test printer, and copy and paste through the clipboard.
    const PrinterLock printing;
    const ClipboardLock clipboard;
    ::SetDefaultPrinterA(InstallTestPrinter());
    const CurrentFolder folder{TempFolder()};
    FillChart();
    GetGrovApp().SetCurrentDocument(document.get());
    // Every program that a call starts, and theirs, is caught in the job and ended; it fails the call unless starting
    // the program that it names is the member's work. The help program is answered by its stand-in instead.
    fuzz::OutsideEffects effects;
    int started = 0;
    outsideEffects = [&](const CallRecord& record) {
        std::string effect = effects.Check();
        const std::string member = record.text.substr(0, record.text.find_first_of("( "));
        if (!effect.empty() && std::ranges::find(kStartPrograms, member) != kStartPrograms.end()) {
            ++started;
            if (verbose)
                std::printf("  caught: %s\n", effect.c_str());
            effect.clear();
        }
        return effect;
    };
    const HelpProgramStandIn help;
    ASSERT_TRUE(help.IsThere());
    std::mt19937_64 person{seed};
    DialogDriver dialogs;
    // The progress gauge is no question: it stays until it is hidden.
    dialogs.LetBe(CPercentGaugeDlg::kTemplateId);
    int answered = 0;
    dialogs.AnswerOthers([&](DialogAtHand& dialog) {
        ++answered;
        if (verbose)
            std::printf("  dialog \"%s\": %s\n", dialog.GetTitle().c_str(), dialog.GetText().c_str());
        PressAnyButton(dialog, person);
    });
    // A script that opens an undo block of its own ends it before it returns, or the block stays open while its
    // object lives.
    afterCall = [](const CallRecord& record) {
        if (const ComPtr<IOmUndoTransaction> block = QueryAs<IOmUndoTransaction>(record.answered.Get()))
            block->EndUndoBlock();
    };
    Findings found;
    const int apart = calls / 2;
    {
        RandomCaller caller{seed + 2, {}, kNeverCalled};
        caller.mostlyListed = true;
        AddRoots(caller);
        RunCalls(caller, apart, false, found);
    }
    outsideEffects = {};
    afterCall = {};
    GetGrovApp().SetCurrentDocument(nullptr);
    document.reset();
    std::printf("%d dialogs answered, %d help requests taken, %d programs started and ended\n", answered,
                HelpProgramStandIn::Requests(), started);
    for (const std::string& line : found.shown)
        std::printf("failure: %s\n", line.c_str());
    std::printf("%d calls, %d failures\n", apart, found.failures);
    EXPECT_EQ(found.failures, 0);
    EXPECT_TRUE(dialogs.GetUnexpected().empty());
}

}  // namespace
}  // namespace ledgrove::test
