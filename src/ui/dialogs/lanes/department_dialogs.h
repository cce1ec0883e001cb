// The dialogs of Insert Department: the set-up of a chart's first lanes, with their order and orientation, and the
// insertion of single lanes by name while the chart has lanes; and the edit in which a list entry is renamed in place.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/diagramtypes/lanes/departments.h"
#include "resources/lanes_ids.h"
#include "ui/common/dialog_base.h"

namespace ledgrove {

class CChart;

/// An edit over a row of a list that renames it: Enter or a loss of focus ends it with its text, Escape without.
class CLabelEdit final : public CWnd {
public:
    /// Told once, with the text when the edit is committed.
    using OnEnd = std::function<void(std::optional<std::string>)>;

    /// Made over `rect` of `parent` (client units), with all of the text selected, and given the focus.
    bool Create(CWnd& parent, const Rect& rect, const std::string& text, OnEnd onEnd);
    bool HasEnded() const { return m_ended; }

    bool OnWndMsg(Message& message) override;

private:
    void End(bool commit);
    LRESULT OnGetDlgCode(WPARAM, LPARAM);
    bool OnKeyDown(Message& message);
    bool OnChar(Message& message);
    bool OnKillFocus(Message& message);

    OnEnd m_onEnd;
    bool m_ended = false;
};

/// Picks a name among the document's department names, or takes a new one; in the inserting mode it inserts a lane
/// of that name into the chart at each Insert, before the selected lane or at the end.
class CInsertDepartmentDlg final : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_INSERT_DEPARTMENT;
    enum class Mode { PickName = 0, Insert = 1 };

    /// `shownFirst` come before the document's names.
    CInsertDepartmentDlg(CDepartments& departments, Mode mode, std::vector<std::string> shownFirst,
                         CWnd* parent = nullptr);

    /// The name after OK, and whether no row of the list had it.
    const std::string& GetName() const { return m_name; }
    bool IsNameNew() const { return m_nameIsNew; }
    const std::vector<std::string>& GetNames() const { return m_names; }

    /// What Insert and OK do with the typed name. False for an empty one.
    bool TakeName();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void InsertIntoChart();

    CDepartments& m_departments;
    Mode m_mode;
    std::vector<std::string> m_names;
    std::string m_name;
    bool m_nameIsNew = true;
};

/// The lanes that a chart without lanes starts with, their order, which way they run and how their headers' texts
/// stand. OK makes them in one undo step and switches the lanes on.
class CDepartmentsDlg final : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_DEPARTMENTS;

    /// How a row came into the list.
    enum class Origin { Existing = 0, Added = 1 };
    struct Row {
        std::string name;
        Origin origin = Origin::Added;
    };

    explicit CDepartmentsDlg(CDepartments& departments, CWnd* parent = nullptr);
    ~CDepartmentsDlg() override;

    std::vector<Row>& GetRows() { return m_rows; }
    LaneOrientation GetOrientation() const { return m_orientation; }
    void SetOrientation(LaneOrientation orientation) { m_orientation = orientation; }
    void SetVerticalText(bool vertical) { m_verticalText = vertical; }
    /// The text for a row; false (and the message) when another row has it.
    bool RenameRow(int row, const std::string& name);
    /// Makes the lanes, as OK does.
    void Apply();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void FillList(int selected);
    void UpdateButtons() const;
    int GetSelection() const;
    void Add();
    void Delete();
    void StartRename();
    void Move(int by);

    CDepartments& m_departments;
    std::vector<Row> m_rows;
    LaneOrientation m_orientation;
    bool m_verticalText = false;
    std::unique_ptr<CLabelEdit> m_labelEdit;
};

/// Insert Department: the set-up while the chart has no lanes, else the insertion of lanes by name.
void InsertDepartments(CChart& chart);

}  // namespace ledgrove
