// The nesting of transactions, their undo blocks, and the layout and repaint at their end.
#include "core/model/undo/transactions.h"

#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "platform/base/scope.h"

namespace ledgrove {
namespace {

class CReplayTransaction final : public CUndoTransaction {
public:
    explicit CReplayTransaction(CGrovDoc& document) : CUndoTransaction{document, kNoUndoLabel} { SetNoUndo(); }

    bool IsReplay() const override { return true; }
};

bool ReplayStep(CGrovDoc& document, bool (CUndoManager::*replay)()) {
    // What the end of the replay lays out again (the lanes fitted to what came back), and what a handler of that end
    // does, follows from the step replayed: it joins no block that a script holds open, as it joins none while no
    // block is open. Recorded into the open block, it would merge the nested steps before it into that block.
    CUndoManager& undo = document.GetUndoManager();
    undo.SuspendRecording();
    const ScopeExit resume{[&undo] { undo.ResumeRecording(); }};
    CReplayTransaction edit{document};
    if (!edit.Begin())
        return false;
    (document.GetUndoManager().*replay)();
    document.SetModifiedFlag();
    edit.End();
    return true;
}

}  // namespace

CUndoTransaction::CUndoTransaction(CGrovDoc& document, UndoLabel label)
    : m_document{document}, m_outer{document.GetOpenTransaction()}, m_label{label} {
    document.SetOpenTransaction(this);
}

CUndoTransaction::~CUndoTransaction() {
    m_document.SetOpenTransaction(m_outer);
    // Without `End` the step stays, with the changes of the edits nested in this one, which left the mark to it.
    const bool ended = !m_blockOpen;
    CloseBlock();
    if (!ended && m_markLeft && !m_changedNothing && !LeaveMarkToOutermost())
        m_document.SetModifiedFlag();
    for (const auto& listener : m_listeners) {
        try {
            listener();
        } catch (...) {
            // The edit is over, and the other listeners still want to hear of it.
        }
    }
}

bool CUndoTransaction::Begin() {
    CUndoManager& undo = GetUndoManager();
    if (undo.IsBusy())
        return false;
    if (!IsNoUndo() && !m_blockOpen) {
        undo.BeginBlock(m_label);
        m_blockOpen = true;
        undo.SetBlockName(m_name);
    }
    return true;
}

void CUndoTransaction::End() {
    if (IsOutermost()) {
        FireDocumentEvent(m_document, ChartEvent::OnTransactionEnd);
        // By index, because a handler may add or remove charts.
        for (int index = 0; m_redraw && index < m_document.GetChartCount(); ++index) {
            CChart& chart = m_document.GetChart(index);
            chart.UpdateLayout();
            chart.RepaintInvalidRects();
        }
    }
    CloseBlock();
    Port<ViewPort>::Get().OnTransactionEnded();
}

void CUndoTransaction::CloseBlock() {
    if (std::exchange(m_blockOpen, false))
        m_changedNothing = GetUndoManager().EndBlock(m_recordsEveryChange);
}

bool CUndoTransaction::LeaveMarkToOutermost() {
    CUndoTransaction* outermost = m_outer;
    while (outermost && outermost->m_outer)
        outermost = outermost->m_outer;
    if (!outermost || !outermost->m_marksChanged || !outermost->m_blockOpen)
        return false;
    outermost->m_markLeft = true;
    return true;
}

bool CUndoTransaction::IsNoUndo() const {
    return m_noUndo || (m_outer && m_outer->IsNoUndo());
}

bool CUndoTransaction::IsRedraw() const {
    return m_redraw && (!m_outer || m_outer->IsRedraw());
}

bool CUndoTransaction::IsUpdateViews() const {
    return m_updateViews && (!m_outer || m_outer->IsUpdateViews());
}

CUndoManager& CUndoTransaction::GetUndoManager() const {
    return m_document.GetUndoManager();
}

void CUndoTransaction::AddListener(std::function<void()> listener) {
    m_listeners.push_back(std::move(listener));
}

void CUndoTransaction::AddListenerToOutermost(std::function<void()> listener) {
    if (m_outer) {
        m_outer->AddListenerToOutermost(std::move(listener));
    } else {
        AddListener(std::move(listener));
    }
}

CChartTransaction::CChartTransaction(CChart& chart, UndoLabel label)
    : CUndoTransaction{chart.GetDocument(), label}, m_chart{chart} {
    SetMarksDocumentChanged();
}

void CChartTransaction::End() {
    if (IsOutermost() || IsRedraw())
        m_chart.UpdateLayout();
    if (IsOutermost() || IsUpdateViews())
        m_chart.RepaintInvalidRects();
    CUndoTransaction::End();
    // An edit that its own record shows to have changed nothing (a text opened and closed as it was) leaves the
    // document as it was; so does one nested in it.
    if (!ChangedNothing() && !LeaveMarkToOutermost())
        m_chart.SetModifiedFlag();
}

CNoUndoTransaction::CNoUndoTransaction(CGrovDoc& document) : CUndoTransaction{document, kNoUndoLabel} {
    SetNoUndo();
    SetRedraw(false);
    SetUpdateViews(false);
}

CNoUndoTransaction::~CNoUndoTransaction() {
    End();
    GetUndoManager().RemoveAll();
}

bool UndoLastEdit(CGrovDoc& document) {
    return document.GetUndoManager().CanUndo() && ReplayStep(document, &CUndoManager::Undo);
}

bool RedoLastEdit(CGrovDoc& document) {
    return document.GetUndoManager().CanRedo() && ReplayStep(document, &CUndoManager::Redo);
}

}  // namespace ledgrove
