// Reshaping a selected connector by one of its handles: dragging an end to another object or to empty space, an end
// of a line shown as two off-page stubs, or a stub's marker end. Each is the connector gesture with the moving end as
// its destination and the end that stays as its source, and each finishes as one undo step.
#pragma once

#include "core/model/objects/object_set.h"
#include "ui/tools/trackers/connector_tool.h"

namespace ledgrove {

class CLine;

class CLineEndTracker : public CConnectorTool {
public:
    CLineEndTracker(CLine& line, bool sourceEnd);
    ~CLineEndTracker() override;

    /// Never the line itself, nor anything that rests on it.
    bool CanConnectTo(const CDiagramObject& object) const override;
    void Finish() override;

protected:
    bool MovesSource() const { return m_sourceEnd; }
    /// The committed points as the line stores them: cleaned for the orthogonal styles.
    CPtsArray CleanedPoints() const;

private:
    bool m_sourceEnd;
    CObjectSet m_dependents;
};

/// An end of a line shown as two off-page stubs: only the moving stub is routed again.
class COffPageLineEndTracker final : public CLineEndTracker {
public:
    COffPageLineEndTracker(CLine& line, bool sourceEnd);

    void Finish() override;

private:
    CPtsArray m_kept;
    CLineEndInfo m_farEnd;
};

/// The marker end of an off-page stub, which connects to nothing.
class COffPageStubTracker final : public CConnectorTool {
public:
    /// `entry` is the stub's entry of the line's off-page handle list.
    COffPageStubTracker(CLine& line, int entry);

    bool CanConnectTo(const CDiagramObject&) const override { return false; }
    void Finish() override;

private:
    bool m_reversed = false;
    CPtsArray m_kept;
    CObjectRef m_farObject;
    CLineEndInfo m_farEnd;
};

/// The tracker for a press on the handle of a line's point `number` (1 for its first point).
CTracker* CreateLineReshapeTracker(CLine& line, int number);

}  // namespace ledgrove
