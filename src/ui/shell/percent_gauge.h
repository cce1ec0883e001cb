// The one progress window of the program: a caption, two lines of text, a bar from 0 to 100 and a Cancel button. Its
// parent is disabled while it shows, so the user can only watch it or cancel. A long operation moves the bar and asks
// now and then whether the user cancelled; each of those calls lets the waiting messages through first.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/common_controls.h"
#include "ui/common/dialog_base.h"

namespace ledgrove {

/// Dispatches every message that waits now, so that the windows stay alive during a long operation. False when the
/// program is to quit: the quit is posted again for the loop that called, and pumping stops.
bool PumpPendingMessages();

class CPercentGaugeDlg final : public CDlgEx {
public:
    static constexpr UINT kTemplateId = 186;

    /// The gauge; one is made and shown when there is none.
    static CPercentGaugeDlg& GetInstance();
    /// Shows the gauge with its bar at 0, made when there is none; a gauge that exists keeps its caption and texts.
    static CPercentGaugeDlg& Open(CWnd* parent = nullptr);
    /// Null when there is none.
    static CPercentGaugeDlg* FindInstance();
    /// Destroys a hidden gauge; one that shows stays.
    static void ReleaseInstance();

    ~CPercentGaugeDlg() override;

    /// Disables the parent while the gauge shows, and enables it again when it hides; twice the same does nothing.
    void Show(bool show);
    bool IsShown() const { return m_shownCount > 0; }
    void EnableCancel(bool enable);
    /// Null keeps the caption.
    void SetCaption(const char* caption);
    std::string GetCaption() const;
    /// Null shows the line's usual text.
    void SetText1(const char* text);
    std::string GetText1() const;
    void SetText2(const char* text);
    std::string GetText2() const;
    /// Lets the waiting messages through, then moves the bar.
    void SetPos(int position);
    int GetPos() const { return m_position; }
    /// Lets the waiting messages through, then answers whether the user cancelled since the gauge was opened.
    bool IsCancelled();
    /// Clears the position and the cancel; the bar stays where it is.
    void Reset();

protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    explicit CPercentGaugeDlg(CWnd* parent);
    void SetLine(int id, const char* text, UINT usualText);
    std::string GetItemText(int id) const;
    HWND GetParentWindow() const;

    CProgressCtrl m_progress;
    bool m_cancelled = false;
    int m_position = 0;
    int m_shownCount = 0;
};

}  // namespace ledgrove
