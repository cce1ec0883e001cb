// The commands that put controls into a diagram: each kind of form control, the picker of every registered control,
// and Controls, which repeats the last of them.
#pragma once

#include "core/document/vba_helper.h"
#include "platform/base/com/stand_in_controls.h"
#include "platform/framework/command_target.h"

namespace ledgrove {

class CGrovView;

/// Our own check box, which stands in for the system's where it has none, and which the view's command of the
/// program's class inserts.
inline constexpr CLSID kStandInControlClass = StandInControlClass(FormControlKind::CheckBox);

/// The class that a kind's command inserts: the system's form control when it has it, else our own of the kind.
CLSID GetInsertedControlClass(FormControlKind kind);

/// Handles the commands for one drawing view, made for each command that reaches it.
class CControlInserts : public CCmdTarget {
public:
    explicit CControlInserts(CGrovView& view) : m_view{view} {}

    bool OnCmdMsg(const CommandMessage& message) override;

    /// Ends the current tool, keeps the command (a kind's or More Controls) as the one that Controls repeats and
    /// inserts its control, selected, as one step; the document goes into design mode. False when nothing was
    /// inserted.
    bool Insert(CommandId command);

private:
    void OnControls();
    void OnUpdate(CCmdUI& ui);

    CGrovView& m_view;
};

}  // namespace ledgrove
