// Diagram objects dragged into a view from another window or program: their outlines follow the pointer as in a move,
// and the drop adds them to the chart where they were let go, as one step.
#pragma once

#include <memory>
#include <optional>

#include "ui/tools/trackers/move_tracker.h"

namespace ledgrove {

struct CTransferReadContext;

class CDropMoveTracker : public CMoveTracker {
public:
    /// The drop target has read the objects and placed them under the pointer; `grabOffset` is where the pointer holds
    /// the first of them, from its top-left corner.
    CDropMoveTracker(CTrackerHost& view, std::unique_ptr<CTransferReadContext> data,
                     std::optional<Point> grabOffset = {});
    ~CDropMoveTracker() override;

    void Finish() override;

private:
    std::unique_ptr<CTransferReadContext> m_data;
};

}  // namespace ledgrove
