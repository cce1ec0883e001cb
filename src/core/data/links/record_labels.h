// The labels by which the lines that leave a shape show its named records, such as the outcomes of a decision.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/objects/object_types.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CLine;
class CShape;
class CTextBlock;

/// Whether two lines that start at these points start at the same place.
bool IsNearPoint(Point a, Point b);

// Each answers null when there is none.
CTextBlock* GetRecordLabel(const CLine& line);
CShape* GetRecordShapeOfLine(const CLine& line);
CShape* GetRecordShapeOfLabel(const CTextBlock& label);
CTextBlock* FindRecordLabelAt(const CShape& shape, Point start);

std::vector<CLine*> CollectLinesLeavingAt(const CShape& shape, Point start);
/// The other lines that leave the shape where `line` does.
std::vector<CLine*> CollectSiblingLines(const CShape& shape, const CLine& line);
std::vector<CTextBlock*> CollectRecordLabels(const CShape& shape);
std::vector<std::string> CollectUsedRecordNames(const CShape& shape);

/// The first record that no label of the shape's lines shows.
std::optional<int> FindFirstUnusedRecord(const CShape& shape);
/// Empty when there is none.
std::string GetFirstUnusedRecordName(const CShape& shape);

// These expect an open transaction.

/// Attaches an empty record label near the start of a line. Null when the line is on no chart.
CTextBlock* CreateRecordLabel(CLine& line);
/// Sets the text, and brings the label back to its place at the line.
void SetRecordLabelText(CTextBlock& label, std::string_view name);
/// Keeps the label's name off the shape's other lines: they get `oldName`, or else a free record, or lose their label.
void ResolveDuplicateRecordLabels(CTextBlock& label, std::string_view oldName = {});
/// All three steps, for a line that has no label yet. An empty name does nothing.
void AddRecordLabel(CLine& line, std::string_view name);

/// Moves the label of a deleted line to another line that leaves the same shape at the same place.
class CRecordLabelKeeper {
public:
    /// For each line that is about to be deleted.
    void Remember(const CLine& line);
    /// After the deletion, inside its transaction.
    void RestoreAll();

private:
    struct Entry {
        CObjectRef shape;
        Point start;
        std::string name;
    };

    std::vector<Entry> m_entries;
};

}  // namespace ledgrove
