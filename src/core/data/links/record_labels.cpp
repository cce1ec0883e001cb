// Finds, makes and renames the record labels of a shape's outgoing lines.
#include "core/data/links/record_labels.h"

#include <algorithm>
#include <cstdlib>

#include "core/lines/connections/connection.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"
#include "core/model/styles/font_style.h"

namespace ledgrove {
namespace {

// Goes from a shape through its hosted connections to the lines that start there, and from a line
// through its own connections to the text marked as a record label. The names in use are read from
// the labels on each request and stored nowhere, so a changed text counts at once. A new label is
// attached and formatted, then named, and clashes are resolved last, because that step reads the
// new name from the label. Around a deletion, the keeper notes the names beforehand and hands them
// to remaining lines afterwards.
constexpr int kNearDistance = 15;
constexpr int kLabelOffset = kUnitsPerInch / 16;
constexpr int kAllAreas = -1;

/// The lines whose source end rests on the shape, and for which `accepts(line, connection)` holds.
template <typename Predicate>
std::vector<CLine*> CollectOutgoingLines(const CShape& shape, Predicate accepts) {
    std::vector<CLine*> lines;
    for (const CConnection* connection : HostedConnections(shape)) {
        CLine* line = connection->GetAttached().AsLine();
        // Other objects can be attached to a shape too, and these are no lines. A line that rests
        // here with its other end is an incoming one and shows none of this shape's records.
        if (line && connection->IsLineEnd(LineEnd::Source) && accepts(*line, *connection))
            lines.push_back(line);
    }
    return lines;
}

// Goes by the line's own first point, whereas `CollectLinesLeavingAt` goes by the place of the
// connection on the shape.
std::vector<CLine*> CollectLinesStartingNear(const CShape& shape, Point start) {
    return CollectOutgoingLines(shape,
                                [&](const CLine& line, auto&) { return IsNearPoint(line.GetFirstPoint(), start); });
}

void ShowName(CTextBlock& label, std::string_view name, bool asEdit) {
    // The label is redrawn both before and after, since a new text can change its size and
    // position and both the old and the new area need painting.
    label.Redraw();
    label.SetText(0, name, asEdit);
    label.UpdateAttached();
    label.Redraw();
}

CTextBlock* CreateNamedLabel(CLine& line, std::string_view name) {
    CTextBlock* label = CreateRecordLabel(line);
    if (label)
        ShowName(*label, name, false);
    return label;
}

void RestoreLabel(const CShape& shape, Point start, std::string_view name) {
    CLine* unlabelled = nullptr;
    // The loop has to see all lines before a label is made, because a later one may show the name
    // already. Among several lines without a label, the last one found gets it.
    for (CLine* line : CollectLinesStartingNear(shape, start)) {
        const CTextBlock* label = GetRecordLabel(*line);
        if (!label)
            unlabelled = line;
        else if (label->GetText() == name)
            return;
    }
    if (unlabelled)
        CreateNamedLabel(*unlabelled, name);
}

}  // namespace

bool IsNearPoint(Point a, Point b) {
    // The subtraction is done in 64 bits so that coordinates far apart cannot overflow. Each axis
    // is tested by itself and the limit is excluded: 14 units apart is near, 15 is not. Nearness
    // does not carry over: 0 is near 14 and 14 near 28, but 0 is not near 28.
    return std::abs(std::int64_t{a.x} - b.x) < kNearDistance && std::abs(std::int64_t{a.y} - b.y) < kNearDistance;
}

CTextBlock* GetRecordLabel(const CLine& line) {
    for (const CConnection* connection : HostedConnections(line)) {
        if (CTextBlock* text = connection->GetAttached().AsTextBlock(); text && text->IsRecordLabel())
            return text;
    }
    return nullptr;
}

CShape* GetRecordShapeOfLine(const CLine& line) {
    CDiagramObject* source = line.GetConnectedObject(LineEnd::Source);
    // The source end may be free, or rest on something that is not a shape, such as another line.
    // Both answer null.
    return source ? source->AsShape() : nullptr;
}

CShape* GetRecordShapeOfLabel(const CTextBlock& label) {
    const CConnection* connection = label.GetHostConnection();
    const CLine* line = connection ? connection->GetHost().AsLine() : nullptr;
    return line ? GetRecordShapeOfLine(*line) : nullptr;
}

CTextBlock* FindRecordLabelAt(const CShape& shape, Point start) {
    // Lines without a label are passed over, so one of them does not hide the label of another
    // line at the same place.
    for (const CLine* line : CollectLinesLeavingAt(shape, start)) {
        if (CTextBlock* label = GetRecordLabel(*line))
            return label;
    }
    return nullptr;
}

std::vector<CLine*> CollectLinesLeavingAt(const CShape& shape, Point start) {
    return CollectOutgoingLines(shape, [&](const CLine&, const CConnection& connection) {
        // A connection for which the shape has no position is left out.
        const auto point = shape.GetAttachPosition(connection.GetHostPoint());
        return point && IsNearPoint(*point, start);
    });
}

std::vector<CLine*> CollectSiblingLines(const CShape& shape, const CLine& line) {
    std::vector<CLine*> lines = CollectLinesStartingNear(shape, line.GetFirstPoint());
    // The search by position finds the line itself as well when it starts at this shape.
    std::erase(lines, &line);
    return lines;
}

std::vector<CTextBlock*> CollectRecordLabels(const CShape& shape) {
    std::vector<CTextBlock*> labels;
    for (const CLine* line : CollectOutgoingLines(shape, [](auto&, auto&) { return true; })) {
        if (CTextBlock* label = GetRecordLabel(*line))
            labels.push_back(label);
    }
    return labels;
}

std::vector<std::string> CollectUsedRecordNames(const CShape& shape) {
    std::vector<std::string> names;
    for (const CTextBlock* label : CollectRecordLabels(shape))
        names.push_back(label->GetText());
    return names;
}

std::optional<int> FindFirstUnusedRecord(const CShape& shape) {
    // This test also guards the dereference of the record list below. With records Yes, No and
    // Maybe and labels "Yes" and "Maybe", the answer is 1.
    if (!shape.HasRecords())
        return std::nullopt;
    const CObjectRecordList& records = *shape.FindRecordList();
    const std::vector<std::string> used = CollectUsedRecordNames(shape);
    for (int index = 0; index < records.GetCount(); ++index) {
        if (std::ranges::find(used, records.GetAt(index)->name) == used.end())
            return index;
    }
    return std::nullopt;
}

std::string GetFirstUnusedRecordName(const CShape& shape) {
    const auto index = FindFirstUnusedRecord(shape);
    return index ? shape.FindRecordList()->GetAt(*index)->name : std::string{};
}

CTextBlock* CreateRecordLabel(CLine& line) {
    CChart* chart = line.GetChart();
    CTextBlock* label = chart ? chart->AddTextBlockAt({0, 0}) : nullptr;
    if (!label)
        return nullptr;
    // The label was added at the origin. Its real place comes from this attachment, a sixteenth of
    // an inch off the line.
    line.AttachText(*label, kTextBesideLine, kLabelOffset, kLabelOffset);
    label->InitDefaultText(0);
    label->SetCharFormat(chart->GetDefaultFontStyle(DefaultFont::LineLabel), kAllAreas);
    label->SetAttributes(chart->GetDefaultAttributes(DefaultAttributes::LineLabel));
    // `GetRecordLabel` finds a label by this mark alone. Without it the line would count as
    // unlabelled and its record as unused.
    label->SetRecordLabel(true);
    return label;
}

void SetRecordLabelText(CTextBlock& label, std::string_view name) {
    ShowName(label, name, true);
}

void ResolveDuplicateRecordLabels(CTextBlock& label, std::string_view oldName) {
    const CShape* shape = GetRecordShapeOfLabel(label);
    if (!shape)
        return;
    const std::string name = label.GetText();
    // The clashing labels are gathered before any is touched, because the loop below renames and
    // removes labels.
    CObjectSet duplicates;
    for (CTextBlock* other : CollectRecordLabels(*shape)) {
        if (other != &label && other->GetText() == name)
            duplicates.Append(*other);
    }
    for (CDiagramObject& other : duplicates) {
        // The old name can go to one line only.
        const std::string free =
            oldName.empty() ? GetFirstUnusedRecordName(*shape) : std::string{std::exchange(oldName, {})};
        // Each rename takes effect before the next search, so two labels never get the same free
        // record. If a new label shows "Yes" and three others do too, with records Yes, No and
        // Maybe, the first gets "No", the second "Maybe", and the third is removed.
        if (!free.empty())
            SetRecordLabelText(*other.AsTextBlock(), free);
        else if (CChart* chart = other.GetChart())
            chart->RemoveObject(other);
    }
}

void AddRecordLabel(CLine& line, std::string_view name) {
    // No old name is passed on, as a new label had none to give away. Other lines that show this
    // name therefore get free records.
    if (CTextBlock* label = name.empty() ? nullptr : CreateNamedLabel(line, name))
        ResolveDuplicateRecordLabels(*label);
}

void CRecordLabelKeeper::Remember(const CLine& line) {
    const CTextBlock* label = GetRecordLabel(line);
    CShape* shape = GetRecordShapeOfLine(line);
    // Start and text are copied because the line and its label may be gone by the time of
    // `RestoreAll`. An empty label has nothing worth keeping.
    if (label && shape && shape->GetChart() && !label->GetText().empty())
        m_entries.push_back({shape, line.GetFirstPoint(), label->GetText()});
}

void CRecordLabelKeeper::RestoreAll() {
    // The list is emptied first, so a second call restores nothing twice.
    for (const Entry& entry : std::exchange(m_entries, {})) {
        // The shape may have been deleted along with its line, and then no label is restored.
        if (entry.shape->GetChart() && !entry.shape->HasFlag(ObjectFlag::Detached))
            RestoreLabel(*entry.shape->AsShape(), entry.start, entry.name);
    }
}

}  // namespace ledgrove
