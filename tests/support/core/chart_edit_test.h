// A chart fixture for tests that make many edits of their own.
#pragma once

#include "core/model/records/memory_archive.h"
#include "core/model/selection/selection.h"
#include "core/model/styles/font_style.h"
#include "platform/base/io/file.h"
#include "support/core/chart_test.h"

#include <gmock/gmock.h>

namespace ledgrove {

/// Each edit is one undo step.
class ChartEditTest : public ChartTest {
protected:
    void Edit(const std::function<void()>& change, const CObjectSet& moved = {}) {
        CObjectTransaction edit{chart, kNoUndoLabel, moved, Record::Geometry};
        ASSERT_TRUE(edit.Begin());
        change();
        edit.End();
    }

    /// The style given to the object's text in one step, as the text format commands give it.
    void StyleText(CDiagramObject& object, const CFontStyle& style) {
        CFontTransaction edit{chart, kNoUndoLabel, CObjectSet{object}};
        ASSERT_TRUE(edit.Begin());
        object.SetCharFormat(style, 0);
        edit.End();
    }

    CShape& AddShape(const Rect& bounds) { return ledgrove::AddShape(chart, bounds); }
    /// An inch by half an inch.
    CShape& AddShape(Point topLeft) { return AddShape(Rect::FromSize(topLeft, {kUnitsPerInch, kUnitsPerInch / 2})); }

    static void Place(CDiagramObject& object, const Rect& bounds) { PlaceObject(object, CPosition2D{bounds}); }

    /// A free line through the points.
    CLine& AddPath(CPtsArray points, RoutingStyle style = RoutingStyle::Direct) {
        CLine* line = nullptr;
        Edit([&] {
            line = &chart.CreateLine();
            line->SetRoutingStyle(style);
            line->SetPoints(points);
            chart.InvalidateObjectAndChildren(*line);
        });
        return *line;
    }

    void Delete(std::initializer_list<CDiagramObject*> objects) {
        CObjectSet set = SetOf(objects);
        chart.DeleteObjects(set);
    }

    /// A further chart of the document, read from the records.
    CChart& ReadChart(const Bytes& records) {
        CChart& copy = document.AddChart("Copy");
        CMemFile file{records};
        CMemoryArchive ar{file, ArchiveMode::Load, &document};
        copy.ReadBody(ar);
        return copy;
    }
};

}  // namespace ledgrove
