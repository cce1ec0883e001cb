// Adding, moving, copying and removing a guideline by dragging it: a grey line across the view follows the pointer
// on the grid; a release outside the view removes the guideline, Ctrl copies it.
#pragma once

#include <optional>

#include "core/model/guides/guidelines.h"
#include "ui/tools/trackers/tracker.h"

namespace ledgrove {

/// Cursors of the resource library for a guideline that is copied.
namespace guideline_cursors {
constexpr int kCopyHorizontal = 189;
constexpr int kCopyVertical = 190;
}  // namespace guideline_cursors

class CGuidelineTracker : public CTracker {
public:
    /// `index` -1: a new guideline. `area`: where the feedback line runs, in logical units.
    CGuidelineTracker(CChart& chart, int index, GuidelineKind kind, const Rect& area);

    std::optional<int> GetPosition() const { return m_position; }
    /// A new guideline started without a press follows the pointer from the start: Enter places it and the arrows
    /// nudge it, as once a press has reached it.
    void StartFollowing() { m_waiting = false; }
    void Finish() override;

protected:
    void DrawFeedback() override;
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonUp(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnKeyDown(CTrackerHost& host, UINT virtualKey, UINT keyData) override;
    bool OnCancel() override { return true; }

private:
    CChart& m_chart;
    int m_index;
    GuidelineKind m_kind;
    Rect m_area;
    bool m_remove = false;
    std::optional<int> m_position;
    bool m_waiting = true;
};

/// Starts a new guideline of the kind in the view: it follows the pointer until a click or Enter places it.
void BeginGuidelineTrack(CTrackerHost& view, GuidelineKind kind, Point logical);

}  // namespace ledgrove
