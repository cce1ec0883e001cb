// A run over the benchmark chart, timed from one clock tick to the next: the entities' steps and the messages
// handled between two ticks.
#include "bench/run.h"

#include <algorithm>
#include <vector>

#include "bench/measure.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/runplan_data.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/ports/event_port.h"
#include "core/ports/port.h"
#include "samples/charts/sample_charts.h"
#include "ui/simulation/run_control.h"

namespace ledgrove::bench {
namespace {

/// Notes when each tick begins.
class TickClock final : public EventPort {
public:
    void OnChartEvent(CGrovDoc&, ChartEvent event, const EventArguments&, EventReply&) override {
        if (event == ChartEvent::OnClockTick)
            starts.push_back(NowMilliseconds());
    }

    std::vector<double> starts;
};

}  // namespace

double MeasureRunTick(int count) {
    CGrovDoc document;
    if (!document.OnNewDocument())
        return 0;
    CChart& chart = samples::BuildGrid(document, count);
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        if (object.AsShape())
            chart.GetSimulationData().AddEntity(*CreateEntity(object));
    }
    TickClock clock;
    const ScopedPort<EventPort> installed{clock};
    ExecuteRunplan(document);
    clock.starts.push_back(NowMilliseconds());
    // The first tick starts the entities; the others move them.
    std::vector<double> ticks;
    for (std::size_t index = 2; index < clock.starts.size(); ++index)
        ticks.push_back(clock.starts[index] - clock.starts[index - 1]);
    if (ticks.empty())
        return 0;
    std::ranges::nth_element(ticks, ticks.begin() + static_cast<std::ptrdiff_t>(ticks.size() / 2));
    return ticks[ticks.size() / 2];
}

}  // namespace ledgrove::bench
