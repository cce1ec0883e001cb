// The commands of the record menu, and the state of the record tip.
#include "core/data/links/record_choice.h"

#include "core/data/links/record_labels.h"
#include "core/lines/line.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

/// With more records than this, the last place goes to a submenu.
constexpr int kMostMenuItems = 4;

// The submenu itself takes the fourth place. Four records all stand among the items, while six
// give three items and a submenu of three.
RecordMenu BuildMenu(const CShape* shape, CLine* line, CTextBlock* label) {
    if (!shape || !shape->HasRecords())
        return {};
    const CObjectRecordList& records = *shape->FindRecordList();
    const bool hasSubmenu = records.GetCount() > kMostMenuItems;
    RecordMenu menu;
    for (int index = 0; index < records.GetCount(); ++index) {
        auto& items = hasSubmenu && index >= kMostMenuItems - 1 ? menu.submenuItems : menu.items;
        items.push_back(MakeRef<CRecordCommand>(records.GetAt(index)->name, line, label));
    }
    if (hasSubmenu)
        menu.submenuTitle = LoadResString(IDS_RECORD_MORE);
    // A single record that the label shows already would make a menu that can do nothing, so no
    // menu is offered. A menu with a submenu has three items and never gets here with one.
    return menu.items.size() == 1 && menu.items.front()->IsCurrent() ? RecordMenu{} : menu;
}

}  // namespace

CRecordCommand::CRecordCommand(std::string recordName, CLine* line, CTextBlock* label)
    : m_recordName{std::move(recordName)}, m_line{line}, m_label{label} {
    CCommandGroup::GetDefault().AddCommand(*this);
}

void CRecordCommand::Update(CCmdUI& ui) {
    ui.SetCheck(IsCurrent());
    ui.Enable();
}

bool CRecordCommand::IsCurrent() const {
    return m_label && m_label->GetText() == m_recordName;
}

std::string CRecordCommand::GetCaption() const {
    return FormatResString(IDS_RECORD_CAPTION, m_recordName);
}

std::string CRecordCommand::GetTip() const {
    return FormatResString(IDS_RECORD_ITEM, m_recordName);
}

std::string CRecordCommand::GetMenuText() const {
    // A single ampersand in a menu text marks the next letter as its access key, so a record named
    // "A&B" has to go in as "A&&B".
    return ReplaceChar(GetTip(), '&', "&&");
}

void CRecordCommand::Execute() {
    CChart* chart = (m_line ? m_line : m_label)->GetChart();
    // This test stands before the transaction, so choosing the current record leaves no undo step
    // behind.
    if (!chart || IsCurrent())
        return;
    CChartTransaction edit{*chart, IDS_UNDO_RECORD_LABEL};
    if (!edit.Begin())
        return;
    // Without a label the line must be there, since one of the two is required. The new label is
    // kept in the member, so `IsCurrent` answers for it from now on.
    if (!m_label)
        m_label = CreateRecordLabel(*m_line->AsLine());
    if (m_label) {
        CTextBlock& label = *m_label->AsTextBlock();
        // The old name has to be copied before the text changes, because it is what the other line
        // receives. If this line shows "Yes" and another "No", choosing "No" here turns the other
        // one into "Yes".
        const std::string oldName = label.GetText();
        SetRecordLabelText(label, m_recordName);
        ResolveDuplicateRecordLabels(label, oldName);
    }
    edit.End();
}

RecordMenu BuildRecordMenu(CLine& line) {
    return BuildMenu(GetRecordShapeOfLine(line), &line, GetRecordLabel(line));
}

RecordMenu BuildRecordMenu(CTextBlock& label) {
    return label.IsRecordLabel() ? BuildMenu(GetRecordShapeOfLabel(label), nullptr, &label) : RecordMenu{};
}

CRecordTip::CRecordTip(CShape& shape) : m_shape{&shape}, m_current{FindFirstUnusedRecord(shape)} {}

std::string CRecordTip::GetText() const {
    const CObjectRecord* record = m_current ? m_shape->AsShape()->GetRecordList().GetAt(*m_current) : nullptr;
    return record ? record->name : std::string{};
}

void CRecordTip::Track(Point start) {
    const CShape& shape = *m_shape->AsShape();
    const CObjectRef previous = std::exchange(m_target, FindRecordLabelAt(shape, start));
    // Only a change of start matters. Arriving at another label clears the choice, and leaving a
    // label for a free place brings back the first unused record. A record that the user picked at
    // the label is kept on leaving, and so is "none" picked at a free place.
    if (m_target && m_target != previous)
        m_current.reset();
    else if (!m_target && previous && !m_current)
        m_current = FindFirstUnusedRecord(shape);
}

void CRecordTip::NextRecord() {
    // The record that the label at the start shows is skipped. With Yes, No and Maybe and a label
    // "No" there, the steps from "none" are Yes, Maybe and "none" again. An index past the end
    // gives an empty text for the comparison and is then reset.
    m_current = m_current ? *m_current + 1 : 0;
    if (m_target && GetText() == m_target->GetText())
        ++*m_current;
    if (*m_current >= m_shape->AsShape()->GetRecordList().GetCount())
        m_current.reset();
}

void CRecordTip::ApplyToLine(CLine& line) const {
    // With "none" chosen the text is empty, and `AddRecordLabel` then leaves the line without a
    // label.
    AddRecordLabel(line, GetText());
}

}  // namespace ledgrove
