// The Entity Manager: a tool window that lists the entities of the document shown in the active view, with their
// symbols, states and homes, and adds, deletes, renames, runs, stops and pauses them.
#pragma once

#include <string>
#include <vector>

#include "core/model/objects/object_types.h"
#include "resources/simulation_ids.h"
#include "ui/common/dialog_base.h"
#include "ui/simulation/run_control.h"

struct _IMAGELIST;

namespace ledgrove {

class CChart;
class CEntity;

/// The chart's only selected object when exactly one is selected and it is a shape, else null.
CDiagramObject* GetSingleSelectedShape(const CChart& chart);

class CEntityManagerDlg final : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_ENTITY_MANAGER;
    static constexpr UINT_PTR kRefreshTimer = 9696;
    static constexpr UINT kRefreshPeriod = 1000;

    /// The manager of the frame window, or of the main window for null.
    static CEntityManagerDlg* FindForFrame(HWND frame = nullptr);
    /// Made hidden when there is none; null when there is no such frame.
    static CEntityManagerDlg* FindOrCreate(HWND frame = nullptr);
    /// Shows the main window's manager, or closes it when it is shown.
    static void Toggle();
    static bool IsShown();

    void Refresh();
    /// Appends the entities of the selected rows in row order, and answers their number.
    int GetSelectedEntities(EntityRefs& entities) const;
    /// The chart that the list shows, while it is the chart of the active view.
    CChart* GetChart() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnWndMsg(Message& message) override;

private:
    /// The refresh timer's tick; other timers pass on.
    bool OnTimer(Message& message);
    /// Lays the controls out and passes the message on, as the next two do after their work.
    bool OnSize(Message& message);
    bool OnDestroy(Message& message);
    explicit CEntityManagerDlg(HWND frame);
    ~CEntityManagerDlg() override;

    void CreateToolBar();
    void SetUpList();
    void MakeImageList();
    void UpdateButtons();
    bool IsCommandEnabled(UINT id) const;
    void Layout(int width, int height);
    void EditProperties(const EntityRefs& entities);
    /// One undo step.
    void Rename(CEntity& entity, const std::string& name);

    void OnNewEntity();
    void OnDeleteEntities();

    HWND m_frame;
    /// Only compared with the chart of the active view, never followed: it may be gone.
    const CChart* m_shownChart = nullptr;
    HWND m_toolBar = nullptr;
    ::_IMAGELIST* m_images = nullptr;
    DWORD m_lastRefresh = 0;
    int m_imageSize = 16;
    CWnd m_list;
    /// The entities of the rows, held while they are listed; a row's data is its index here.
    EntityRefs m_rows;
};

}  // namespace ledgrove
