// The gradient dialog: edits one gradient of the program's table, and adds it as a new entry or puts it in place of
// one that the user added before.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/framework/dialog.h"
#include "platform/graphics/attributes/bundles.h"
#include "resources/format_ids.h"

namespace ledgrove {

class CGradientPreviewWnd;

/// The distance from `point` to the segment a-b, found by halving the segment; `limit` when the point lies further
/// than that outside the segment's box.
int DistanceToSegment(Point point, int limit, Point a, Point b);

class CGradientDlg final : public CDialog {
public:
    static constexpr UINT kTemplateId = IDD_GRADIENT;
    static constexpr int kMaxPercent = 100;
    static constexpr int kMaxAngle = 3600;  ///< tenths of a degree

    /// Edits a copy of `fill`, or of a new gradient fill without one. `userEntry`: the entry at `index` may be
    /// replaced.
    CGradientDlg(CWnd* parent, const CSymFill* fill, int index, bool userEntry);
    ~CGradientDlg() override;

    /// The entry that Add or Replace made; the starting index otherwise.
    int GetResultIndex() const { return m_resultIndex; }
    const CSymFill& GetFill() const { return m_fill; }

    /// A field's text after a typed value, or a step up (delta > 0) or down: the value stored, or nullopt when it is
    /// out of range (the field then shows the stored value again).
    enum class Field { X = 0, Y = 1, Angle = 2 };
    bool UpdateField(Field field, int delta);

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnWndMsg(Message& message) override;

private:
    void SetKind(GradientKind kind);
    void ShowField(Field field);
    void Store(bool replace);
    void OnClick(Point point);
    void RepaintPreview() const;

    CSymFill m_fill;
    int m_startIndex;
    bool m_userEntry;
    int m_resultIndex;
    bool m_rejected = false;
    RECT m_hit{};
    std::unique_ptr<CGradientPreviewWnd> m_preview;
};

}  // namespace ledgrove
