// The Next Shape Number control: an edit with an up-down control in which the user sets a shape number level by
// level. Only digits, periods and Backspace can be typed; a period or the arrows move between the levels. Each change
// sends Next Shape Number to the main window, whose chart takes the counters as its next number.
#pragma once

#include "core/editing/commands/command_ids.h"
#include "core/model/numbering/number_counters.h"
#include "platform/framework/command_target.h"
#include "platform/framework/window.h"

namespace ledgrove {

class CChart;

constexpr CommandId kNextShapeNumber = cmd::kNextShapeNumber;

class CNextNumberCtrl final : public CWnd {
public:
    CNextNumberCtrl();
    ~CNextNumberCtrl() override;

    /// The window class by which a bar makes the box.
    static constexpr const char* kClassName = "VRNSF:NEXTNUMBER";
    static void Register();

    /// Makes the control with its edit and up-down control.
    bool Create(HWND parent, const Rect& rect, UINT id);

    const NumberCounters& GetCounters() const { return m_counters; }
    /// Shows the counters; the edit's text changes only when it would read otherwise.
    void SetCounters(NumberCounters counters);
    /// How many levels the text shows; -1 leaves it to the chart.
    void SetLevelCount(int count);
    int GetLevelCount() const;
    /// The level that holds the edit's caret: the periods before it.
    int GetCaretLevel() const;
    void SelectLevel(int level);
    std::string GetText() const;

    bool OnWndMsg(Message& message) override;

private:
    class CNumberEdit;

    void CreateParts();
    void ShowCounters();
    void OnEditChange();
    // The window's messages; those that return bool pass on what they leave, and the edit and the arrows follow the
    // window's size and font.
    bool OnCreate(Message& message);
    bool OnEditCommand(Message& message);
    bool OnSpinNotify(Message& message);
    bool OnSize(Message& message);
    void OnSetFocus();
    bool OnSetFont(Message& message);
    void OnDeltaPos(int delta);
    void Announce() const;

    NumberCounters m_counters{1};
    std::unique_ptr<CNumberEdit> m_edit;
    HWND m_spin = nullptr;
    bool m_updating = false;
    int m_caretLevel = 0;
    int m_levelCount = -1;
};

/// The state of Next Shape Number: enabled only for the number box on a bar, which shows the chart's next number.
void UpdateNextNumberBox(CCmdUI& ui, CChart* chart);

}  // namespace ledgrove
