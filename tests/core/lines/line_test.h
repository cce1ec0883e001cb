// A chart fixture with the edits that the tests of lines share.
#pragma once

#include "core/lines/commands/connectors.h"
#include "core/lines/connections/connection_list.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/records/object_record.h"
#include "support/core/chart_edit_test.h"

namespace ledgrove {

// Gives the tests of lines two checks on paths and a fixture whose helpers change the chart inside
// Edit, so that the changes can be undone. Paths are judged by pairs of neighbouring points, so
// one with fewer than two points counts as orthogonal. Two further helpers store and read back,
// one for a single object in a chosen version and one for the whole chart.
inline bool IsOrthogonalPath(Path path) {
    return std::ranges::adjacent_find(path, [](Point a, Point b) { return a.x != b.x && a.y != b.y; }) == path.end();
}

// Tests the box around each segment, which is exact only for level and upright ones. A slanted
// segment from (0, 0) to (100, 100) would count as crossing a rectangle near (90, 10).
inline bool RunsThrough(Path path, const Rect& rect) {
    return std::ranges::adjacent_find(
               path, [&](Point a, Point b) { return OverlapsStrictly(Rect::FromCorners(a, b), rect); }) != path.end();
}

class LineTest : public ChartEditTest {
protected:
    CLine& Join(CDiagramObject& from, Side fromSide, CDiagramObject& to, Side toSide, RoutingStyle style) {
        // Set inside the edit, so it is valid only once Edit has run its function.
        CLine* line = nullptr;
        Edit([&] {
            line = &CreateConnector(chart, FillEndsBetweenObjects(from, to, fromSide, toSide), style);
            chart.InvalidateObjectAndChildren(*line);
        });
        return *line;
    }

    CTextBlock& AddLabel(CLine& line, std::string_view words, int place, int distance = 0, int offset = 0) {
        CTextBlock& text = AddTextBlock(chart, {}, words);
        Edit([&] { line.AttachText(text, place, distance, offset); }, CObjectSet{text});
        return text;
    }

    void Format(CLine& line, const CAttributeSet& attributes) {
        Edit([&] { line.SetAttributes(attributes); }, CObjectSet{line});
    }

    /// The object written for that version of the format, and read again.
    CObjectRef Reread(const CDiagramObject& object, int version) {
        CMemFile file;
        CMemoryArchive out{file, ArchiveMode::Store, &document, version};
        WriteObjectRecord(object, out);
        // A second file over the stored bytes, so that reading starts at their beginning. Both
        // archives must be given the same version.
        CMemFile stored{file.GetBytes()};
        CMemoryArchive in{stored, ArchiveMode::Load, &document, version};
        return ReadObjectRecord(in);
    }

    /// A copy of the chart, as it is after a load.
    CChart& Reload() {
        CChart& copy = ReadChart(GetRecords(chart));
        copy.UpdateLayout(true);
        return copy;
    }
};

}  // namespace ledgrove
