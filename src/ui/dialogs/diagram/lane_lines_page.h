// The lane lines page of the Format Diagram sheet: the header line, the header divider and the lane divider, one at a
// time, each none, thin or of a width in points, with its colour and dash style.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/controls/image_controls.h"
#include "resources/diagram_format_ids.h"
#include "ui/dialogs/diagram/format_diagram_sheet.h"
#include "ui/dialogs/format/format_page.h"

namespace ledgrove {

class CLaneLinesPage final : public CPropertyPageGrovEx {
public:
    static constexpr UINT kTemplateId = IDD_LANE_LINES;
    static constexpr int kMaxWidth = 5;  ///< points
    static constexpr std::int32_t kNoLineStyle = -2;

    enum class Kind : int { None = 0, Thin = 1, Thick = 2 };

    explicit CLaneLinesPage(CProcessPropSheet& sheet);
    ~CLaneLinesPage() override;

    /// One line as the controls show it; a width of -1 is an empty field, a style of -1 one without a row.
    struct Values {
        Kind kind = Kind::Thin;
        COLORREF color = 0;
        int style = -1;
        int width = -1;  ///< points

        bool operator==(const Values&) const = default;
    };
    /// A line's values as its set holds them.
    static Values ReadLine(const CAttributeSet& set);

    int GetCurrentLine() const { return m_current; }
    Values& GetValues() { return m_values; }
    /// The shown values into the current line's set: only those that differ from what the line held when it was
    /// shown, so that a line that is only looked at keeps its exact width and style.
    void StoreLine();
    /// Shows another line; the current one keeps what was typed.
    void SelectLine(int line);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnWndMsg(Message& message) override;
    bool OnApply() override;

private:
    void SetKind(Kind kind);
    void ShowKind();
    void Changed();
    void StepWidth(const SpinStep& step);

    CProcessPropSheet& m_sheet;
    int m_current = 0;
    Values m_values;
    /// What each line held when it was last shown.
    std::array<Values, 3> m_loaded;
    std::string m_widthText;
    CLaneSample m_sample;
    std::unique_ptr<CFormatPreviewCtrl> m_preview;
    /// Beside the kinds of line and the line controls, in the dialog's colours.
    CPagePictures m_pictures;
};

}  // namespace ledgrove
