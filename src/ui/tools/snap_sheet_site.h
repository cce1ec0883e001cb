// The site through which a snap sheet's grid reports an edit in place: each change is one chart transaction with the
// grid's own undo unit, and the objects of removed cells leave the chart with them.
#pragma once

#include "core/model/embedded/snap_sheet.h"
#include "core/model/objects/object_set.h"
#include "core/model/undo/transactions.h"
#include "platform/base/com/com_object.h"
#include "platform/base/com/grid_component.h"

namespace ledgrove {

class CSnapSheetTool;

class CSnapSheetSite final : public ComObject<IGridSite> {
public:
    /// Without a tool, the objects of removed cells go only when the edit ends.
    CSnapSheetSite(CSnapSheetTool* tool, CSnapSheet& sheet, HWND window);
    ~CSnapSheetSite() override;

    /// The tool lets go of the site.
    void DetachTool() { m_tool = nullptr; }
    bool HasDeletedSelection() const { return m_selectionDeleted; }

    STDMETHODIMP OnExit() override;
    STDMETHODIMP BeginChange() override;
    STDMETHODIMP OnNotify(std::int32_t kind, IGridUndoUnit* unit) override;
    STDMETHODIMP EndChange() override;
    STDMETHODIMP DeleteObjects(IGridCellSet* cells) override;

private:
    CChart* GetChart() const { return m_sheet->GetChart(); }
    void DeleteFromChart(CObjectSet& objects);

    Ref<CSnapSheet> m_sheet;
    HWND m_window;
    CSnapSheetTool* m_tool;
    std::unique_ptr<CChartTransaction> m_transaction;
    bool m_selectionDeleted = false;
    std::unique_ptr<CObjectSet> m_pending;
};

}  // namespace ledgrove
