// A new text in the selector's text mode: a click makes a block of the default size that grows with its text, a drag
// one of the dragged size that keeps it, and a click on a connector makes the line's label. Typing starts at once.
#pragma once

#include "core/model/objects/diagram_object.h"
#include "ui/tools/trackers/tracker.h"

namespace ledgrove {

class CTextBlock;

class CTextCreateTracker final : public CTracker {
public:
    /// `host` is the object under the press, or null.
    explicit CTextCreateTracker(CDiagramObject* host);

    /// Normalised, in logical units.
    Rect GetRect() const;
    void Finish() override;

protected:
    void DrawFeedback() override;
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonUp(CTrackerHost&, UINT, Point) override { return false; }
    bool OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnSetCursor(CTrackerHost& host) override;

private:
    CTextBlock* MakeTextBlock();

    Point m_start;
    Point m_end;
    CObjectRef m_host;
};

}  // namespace ledgrove
