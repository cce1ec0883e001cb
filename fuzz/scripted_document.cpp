// The scripted document's shapes and the events that the script inputs hear.
#include "fuzz/scripted_document.h"

#include <array>

#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/objects/diagram_object.h"
#include "samples/charts/diagram_builder.h"

namespace ledgrove::fuzz {
namespace {

// The order counts: FireEvents sends these from first to last, so a handler hears OnDelete and
// OnClose only after the other fourteen.
constexpr std::array kFiredObjectEvents{
    ObjectEvent::OnCreate, ObjectEvent::OnMove,        ObjectEvent::OnMoveFinished, ObjectEvent::OnSize,
    ObjectEvent::OnRotate, ObjectEvent::OnTextChange,  ObjectEvent::OnClick,        ObjectEvent::OnDoubleClick,
    ObjectEvent::OnSelect, ObjectEvent::OnDeselect,    ObjectEvent::OnTextEdit,     ObjectEvent::OnOpen,
    ObjectEvent::OnGroup,  ObjectEvent::OnQueryDelete, ObjectEvent::OnDelete,       ObjectEvent::OnClose};
constexpr std::array kFiredChartEvents{
    ChartEvent::OnNew,         ChartEvent::OnOpen,           ChartEvent::OnActivate,   ChartEvent::OnClick,
    ChartEvent::OnDoubleClick, ChartEvent::OnTransactionEnd, ChartEvent::OnDeactivate, ChartEvent::OnQueryClose};

}  // namespace

// The builder is gone when the constructor returns, while the four pointers stay in use: they are
// borrowed, and a script's handler may delete what they point to.
ScriptedDocument::ScriptedDocument() {
    document.OnNewDocument();
    samples::DiagramBuilder page{document, "Scripted"};
    first = &page.AddShape(samples::Figure::Box, samples::At(2, 2), {1440, 720}, "First", samples::kPlain);
    second = &page.AddShape(samples::Figure::Box, samples::At(5, 2), {1440, 720}, "Second", samples::kPlain);
    // Both shapes must exist by now, as the connector runs from the right side of the first to the
    // left side of the second.
    line = &page.Connect(*first, Side::Right, *second, Side::Left);
    chart = &page.GetChart();
}

// One object hears its whole list before the next hears anything, and the chart comes last: three
// objects make 3 x 16 + 8 = 56 events. No reference may be null, since each is dereferenced
// unchecked.
void FireEvents(CChart& chart, std::span<const CObjectRef> objects) {
    for (const CObjectRef& object : objects) {
        for (const ObjectEvent event : kFiredObjectEvents)
            FireObjectEvent(*object, event);
    }
    for (const ChartEvent event : kFiredChartEvents)
        FireChartEvent(chart, event);
}

void FireEvents(ScriptedDocument& scripted) {
    // Held: a handler may delete them.
    const std::array<CObjectRef, 3> objects{scripted.first, scripted.second, scripted.line};
    // The array becomes a span, which picks the overload above; it outlives that call, and so do
    // its references.
    FireEvents(*scripted.chart, objects);
}

}  // namespace ledgrove::fuzz
