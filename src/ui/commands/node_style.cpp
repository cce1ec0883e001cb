// The node style as an edit that Undo takes back.
#include "ui/commands/node_style.h"

#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/undo/transactions.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

// Changes a chart's node style in a way that Undo and Redo can switch between the old style and
// the new one. ChangeNodeStyle returns early for the style already set, records both styles once
// its transaction has begun, and then goes through the same Apply that Undo and Redo use, so the
// views are refreshed alike each time. If Begin fails, the style still changes, but without an
// undo step.
class CNodeStyleUndo final : public CUndoAction {
public:
    CNodeStyleUndo(CChart& chart, NodeStyle before, NodeStyle after)
        : m_chart{chart}, m_before{before}, m_after{after} {}
    void Undo() override { Apply(m_chart, m_before); }
    void Redo() override { Apply(m_chart, m_after); }

    static void Apply(CChart& chart, NodeStyle style) {
        chart.GetSettings().nodeStyle = style;
        chart.UpdateAllViews(ViewHint::AfterChange);
        chart.GetDocument().UpdateAllViews(nullptr, ToHint(ViewUpdate::Repaint));
    }

private:
    CChart& m_chart;
    NodeStyle m_before;
    NodeStyle m_after;
};

}  // namespace

void ChangeNodeStyle(CChart& chart, NodeStyle style, UndoLabel label) {
    const NodeStyle before = chart.GetSettings().nodeStyle;
    if (style == before)
        return;
    CChartTransaction edit{chart, label};
    const bool recorded = edit.Begin();
    if (recorded)
        chart.GetUndoManager().Record<CNodeStyleUndo>(chart, before, style);
    CNodeStyleUndo::Apply(chart, style);
    if (recorded)
        edit.End();
}

}  // namespace ledgrove
