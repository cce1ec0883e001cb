// How the user chooses the record that a line shows: from a context menu, or while dragging a new line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/model/objects/object_types.h"
#include "platform/framework/dynamic_command.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CLine;
class CShape;
class CTextBlock;

/// Labels a line with one record. It is in the application's command group for as long as it lives.
class CRecordCommand final : public CDynamicCommand {
public:
    /// One of the two objects may be null. A line without a label is given one.
    CRecordCommand(std::string recordName, CLine* line, CTextBlock* label);

    /// The label shows this record already: the item has a check mark, and does nothing.
    bool IsCurrent() const;
    std::string GetCaption() const override;
    std::string GetTip() const override;
    std::string GetMenuText() const;

    /// One undo step. A line that showed the record gets the one that this line showed.
    void Execute() override;
    void Update(CCmdUI& ui) override;

private:
    std::string m_recordName;
    CObjectRef m_line;
    CObjectRef m_label;
};

/// What stands at the top of a context menu, before a separator. Without items there is no separator either.
struct RecordMenu {
    std::vector<Ref<CRecordCommand>> items;
    std::string submenuTitle;  ///< Empty when all records stand among the items.
    std::vector<Ref<CRecordCommand>> submenuItems;
};

RecordMenu BuildRecordMenu(CLine& line);
RecordMenu BuildRecordMenu(CTextBlock& label);

/// The record that a line being dragged out of a shape will get, which a tip at the pointer shows.
class CRecordTip {
public:
    explicit CRecordTip(CShape& shape);

    /// Empty for no record.
    std::string GetText() const;
    /// The line now starts at this point of the shape. Where a labelled line starts already, it gets no record at
    /// first.
    void Track(Point start);
    /// Cycles through the records and "none".
    void NextRecord();
    void ApplyToLine(CLine& line) const;

private:
    CObjectRef m_shape;
    std::optional<int> m_current;
    CObjectRef m_target;  ///< The record label at the start.
};

}  // namespace ledgrove
