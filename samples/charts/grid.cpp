// The benchmark chart.
#include <cmath>

#include "core/document/grov_doc.h"
#include "core/lines/commands/connectors.h"
#include "platform/base/exceptions.h"
#include "samples/charts/diagram_builder.h"
#include "samples/charts/sample_charts.h"

namespace ledgrove::samples {

// Lays out count numbered shapes row by row in a grid about as wide as it is high, then joins them
// with lines to the right and, from every tenth shape, to one two rows further down. The square
// root is rounded up, so 10 shapes get 4 columns. All edits lie between Begin and End of one
// transaction, with redraw off until the last line is drawn.
CChart& BuildGrid(CGrovDoc& document, int count) {
    constexpr Size kSize{Inches(0.75), Inches(0.4)};
    constexpr Point kPitch = At(1.35, 1);
    constexpr Point kFirstCenter = At(1, 1);
    const int columns = static_cast<int>(std::ceil(std::sqrt(count)));

    CChart& chart = document.AddChart("Grid");
    CChartTransaction edit{chart, kNoUndoLabel};
    edit.SetRedraw(false);  // else each nested edit would lay the chart out
    if (!edit.Begin())
        throw CException{"an edit was refused"};

    std::vector<CShape*> steps;
    for (int index = 0; index < count; ++index) {
        steps.push_back(chart.DrawShape(kFirstCenter + Point{index % columns * kPitch.x, index / columns * kPitch.y},
                                        nullptr, kSize));
        steps.back()->SetText(0, "Step " + std::to_string(index + 1), false);
    }
    const auto connect = [&](int index, int right, int down) {
        const int target = index + down * columns + right;
        // The first test keeps a line from running on into another row: with 4 columns, index 3
        // has no neighbour to the right.
        if (index % columns + right < columns && target < count)
            DrawConnector(chart, *steps[index], *steps[target], Side::Right, Side::Left);
    };
    for (int index = 0; index < count; ++index) {
        connect(index, 1, 0);
        if (index % 10 == 0)
            connect(index, 3, 2);
    }
    edit.SetRedraw(true);
    edit.End();
    return chart;
}

}  // namespace ledgrove::samples
