// The commands that put controls into a diagram: each kind of form control, the picker of every registered control,
// and Controls, which repeats the last of them.
#pragma once

#include <optional>

#include "core/document/vba_helper.h"
#include "platform/base/com/stand_in_controls.h"
#include "platform/framework/command_target.h"

namespace ledgrove {

class CGrovView;

/// Our own check box, which stands in for the system's where it has none, and which the view's command of the
/// program's class inserts.
inline constexpr CLSID kStandInControlClass = StandInControlClass(StandInControlKind::CheckBox);

/// The class that a command inserts: the form control when the system has it, else our own of its kind; nothing for
/// More Controls, whose class the person picks.
std::optional<CLSID> GetInsertedControlClass(ControlCommand command);

/// Handles the commands for one drawing view, made for each command that reaches it.
class CControlInserts : public CCmdTarget {
public:
    explicit CControlInserts(CGrovView& view) : m_view{view} {}

    bool OnCmdMsg(const CommandMessage& message) override;

    /// Ends the current tool, keeps the command as the one that Controls repeats and inserts its control, selected,
    /// as one step; the document goes into design mode. False when nothing was inserted.
    bool Insert(ControlCommand command);

private:
    void OnControls();
    void OnUpdate(CCmdUI& ui);

    CGrovView& m_view;
};

}  // namespace ledgrove
