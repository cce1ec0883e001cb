// The number format dialog: a sample number typed or picked is read as a format of shape numbers, and a preview
// shows it and takes the level that counts up.
#pragma once

#include <vector>

#include "core/model/numbering/shape_number.h"
#include "platform/graphics/geometry/primitives.h"
#include "ui/common/dialog_base.h"

namespace ledgrove {

class CNumberFormatPreview final : public CWnd {
public:
    void SetFormat(const CShapeNumber& format, const NumberCounters& counters);
    const CShapeNumber& GetFormat() const { return m_format; }
    /// The rectangles of the levels as last painted, in level order.
    const std::vector<Rect>& GetLevelRects() const { return m_levels; }
    int LevelAt(Point client) const;

protected:
    bool OnWndMsg(Message& message) override;

private:
    enum class Piece { Plain, Picked, Hovered, Literal };
    void Paint(HDC dc);
    void DrawPiece(HDC dc, const std::string& text, Point& at, Piece piece, Rect* drawn);
    void PickLevel(int level);
    bool OnSelfPaint(Message& message);
    LRESULT OnNcHitTest(WPARAM, LPARAM);
    LRESULT OnGetDlgCode(WPARAM, LPARAM);
    void OnLButtonDown(const MouseEvent& mouse);
    void OnMouseMove(const MouseEvent& mouse);
    bool OnKeyDown(Message& message);

    CShapeNumber m_format;
    NumberCounters m_counters;
    std::vector<Rect> m_levels;
    int m_hovered = -1;
};

class CNumberFormatDlg final : public CDlgEx {
public:
    static constexpr const char* kSamples[] = {"1", "1.0", "1.0.0", "A", "A.A", "1-0", "1A"};

    explicit CNumberFormatDlg(CWnd* parent = nullptr);

    /// Set before the run (cleared when several formats differ); read after OK.
    CShapeNumber& GetFormat() { return m_format; }
    CNumberFormatPreview& GetPreview() { return m_preview; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void OnFormatEdited(const std::string& text);

    CShapeNumber m_format;
    NumberCounters m_counters;
    CNumberFormatPreview m_preview;
};

}  // namespace ledgrove
