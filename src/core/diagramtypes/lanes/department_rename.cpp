// A department's name, and renaming it alone or together with those that share the name.
#include "core/diagramtypes/lanes/department.h"

#include "core/app/messages.h"
#include "core/diagramtypes/lanes/department_undo.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "resources/lanes_ids.h"

#include <algorithm>

namespace ledgrove {

namespace {

using Departments = std::vector<Ref<CDepartment>>;

/// The department itself comes first.
Departments FindSharingName(CDepartment& department) {
    Departments sharing{&department};
    for (const CChart& chart : department.GetDocument()->GetCharts()) {
        for (CDepartment* lane : chart.GetDepartments().GetLanes()) {
            if (lane != &department && lane->GetNameEntry() == department.GetNameEntry()) {
                sharing.emplace_back(lane);
            }
        }
    }
    return sharing;
}

/// Shapes name the lanes that they skip, so they must learn the new name to go on skipping the lane.
void RenameSkippedLane(const CDepartment& lane, const std::string& previousName, bool undoable) {
    const bool nameIsGone = !lane.GetOwner()->FindByName(previousName);
    for (CShape* shape : lane.GetOwner()->FindSpanningShapes()) {
        if (!shape->HasDepartmentName(previousName)) {
            continue;
        }
        if (undoable) {
            BeginLaneChange(*shape);
        }
        shape->AddDepartmentName(lane.GetName());
        if (nameIsGone) {
            shape->RemoveDepartmentName(previousName);
        }
    }
}

void GiveName(CDepartment& department, std::string_view name, bool undoable) {
    CGrovDoc* const document = department.GetDocument();
    if (!document) {
        return;
    }
    const std::string previousName = department.GetName();
    if (undoable) {
        document->GetUndoManager().Record<CDepartmentRenameUndo>(department);
    }
    department.SetNameEntry(
        document->GetDepartmentNames().FindOrAdd(name, department.GetKind(), department.GetNameEntry().get()));
    if (department.GetOwner()) {
        RenameSkippedLane(department, previousName, undoable);
    }
    FireDepartmentOnRename(department, previousName);
}

}  // namespace

const std::string& CDepartment::GetName() const {
    static const std::string none;
    return m_name ? m_name->text : none;
}

void CDepartment::SetNameEntry(std::shared_ptr<CDepartmentName> name) {
    m_name = std::move(name);
    CGrovDoc* const document = GetDocument();
    CUndoTransaction* const replay = document ? document->GetOpenTransaction() : nullptr;
    if (replay && document->GetUndoManager().IsBusy()) {
        // A step that changed the header text as well gives it back by its own action, which keeps the text that it
        // finds for the other way: a header made to show the name before that action ran would be kept in place of
        // the text that the step left. So the header follows the name once the whole step is undone or redone.
        replay->AddListenerToOutermost([department = Ref<CDepartment>{this}] {
            if (department->GetChart()) {
                department->ShowNameInHeader();
                department->Redraw();
            }
        });
    } else {
        ShowNameInHeader();
    }
    Redraw();
}

void CDepartment::ShowNameInHeader() {
    // The name is the header's text with its tabs and paragraph ends as they are, as an edit of the header gives it.
    // Each character keeps the format that stood at its place, so that a header formatted in part stays so.
    if (m_name && m_text && m_text->GetText(PlainTextOption::KeepTabs) != m_name->text && !IsTextEditActive()) {
        ReplacePlainText(*m_text, m_name->text);
        const CRTParagraph first = m_text->GetParagraphs()[0];
        for (int paragraph = 1; paragraph < m_text->GetParagraphs().GetCount(); ++paragraph) {
            m_text->SetParagraph(paragraph, first, TextUndo::Skip);
        }
        m_text->ClearSelection();
        Recalc();
    }
}

void CDepartment::SetText(int /*area*/, std::string_view text, bool asEdit) {
    Rename(text, asEdit, true);
}

void CDepartment::Rename(std::string_view newName, bool undoable, bool noPrompt) {
    if (!GetChart() || (m_name && newName == GetName())) {
        return;
    }
    const std::string name{newName};
    Departments renamed = noPrompt || !m_name ? Departments{this} : FindSharingName(*this);
    if (renamed.size() > 1) {
        const Answer answer =
            ShowMessageById(IDS_RENAME_ALL_DEPARTMENTS, MessageIcon::Question, MessageButtons::YesNoCancel);
        if (answer == Answer::Cancel) {
            // The header shows the name that stays, not what was typed over it.
            ShowNameInHeader();
            Redraw();
            return;
        }
        std::erase_if(renamed, [&](const Ref<CDepartment>& lane) {
            return answer == Answer::Yes ? !lane->GetChart() || lane->GetChart()->IsProtected() : lane != this;
        });
    }

    std::optional<CChartTransaction> edit;
    if (undoable && !edit.emplace(*GetChart(), IDS_UNDO_RENAME_DEPARTMENT).Begin()) {
        return;
    }
    for (const Ref<CDepartment>& department : renamed) {
        if (CChart* const chart = department->GetChart(); chart && undoable) {
            chart->InvalidateObjectTree(*department);
        }
        GiveName(*department, name, undoable);
    }
    if (edit) {
        edit->End();
    }
}

}  // namespace ledgrove
