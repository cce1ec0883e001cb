// The output window: a bar of a frame that shows lines of text sorted into named categories, one pane a category,
// such as the output of macros and reports. A frame has one at most, found by the frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/bars/docking_window.h"
#include "platform/framework/common_controls.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/frame.h"

namespace ledgrove {

/// The control inside the output window: a tab for each category above the lines of the current one.
class COutputWnd : public CWnd {
public:
    /// Hears the user's action on a line (a double click): the line's id and a flag that the hearer may set.
    using LineCallback = void (*)(std::uint32_t lineId, std::int16_t* flag);
    static void SetCallback(LineCallback callback);

    bool Create(HWND parent, const Rect& rect);

    /// A category that exists already is kept.
    void AddCategory(const std::string& name);
    void RemoveCategory(const std::string& name);
    void SetCurrentCategory(const std::string& name);
    int GetCategoryCount() const { return static_cast<int>(m_categories.size()); }
    /// Empty when there is none.
    std::string GetCurrentCategory() const;
    /// The line goes to the category, which is made when it is missing. Answers the line's id.
    std::uint32_t AddLine(const std::string& text, int kind, const std::string& category);
    void RemoveLine(std::uint32_t lineId);
    void ClearCategory(const std::string& name);
    /// A line that is gone changes nothing.
    void Replace(std::uint32_t lineId, const std::string& text);
    /// The texts of a category's lines; nothing for a missing one.
    std::optional<std::vector<std::string>> GetOutputPane(const std::string& name) const;
    /// By index: the name of the category too.
    std::optional<std::vector<std::string>> GetOutputPane(int index, std::string& name) const;

    bool OnWndMsg(Message& message) override;

private:
    struct Line {
        std::uint32_t id;
        std::string text;
        int kind;
    };
    struct Category {
        std::string name;
        std::vector<Line> lines;
    };

    Category* FindCategory(const std::string& name);
    const Category* FindCategory(const std::string& name) const;
    /// Shows the current category's lines in the list, and the categories in the tabs.
    void Refill();
    void LayOut();
    void OnSize();
    bool OnCommandFromList(Message& message);
    LRESULT OnNotifyFromTabs(WPARAM, LPARAM details);

    std::vector<Category> m_categories;
    std::size_t m_current = 0;
    std::uint32_t m_nextLineId = 1;
    CTabCtrl m_tabs;
    CListBox m_list;
};

/// A docking window of its frame, at the bottom at first, titled "Output Window".
class COutputWindow : public CDockingWindow {
public:
    explicit COutputWindow(CFrameWnd& owner);
    ~COutputWindow() override;

    /// The output window of the frame; null for none.
    static COutputWindow* FindForFrame(const CFrameWnd& frame);

    /// Whether the window shows now.
    bool IsVisible() const { return IsWindow() && GetVisibleState(); }

    void AddCategory(const std::string& name);
    void RemoveCategory(const std::string& name);
    void SetCurrentCategory(const std::string& name);
    int GetCategoryCount() const { return m_output.GetCategoryCount(); }
    std::uint32_t AddLine(const std::string& text, int kind, const std::string& category);
    void RemoveLine(std::uint32_t lineId);
    COutputWnd& GetOutput() { return m_output; }

    bool OnWndMsg(Message& message) override;

protected:
    /// Makes the output control in the window and titles the window; answers the control's window.
    HWND OnCreateWindow() override;

private:
    LRESULT OnCtlColor(WPARAM, LPARAM);

    COutputWnd m_output;
};

}  // namespace ledgrove
