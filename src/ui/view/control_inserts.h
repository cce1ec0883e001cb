// The commands that put controls into a diagram: each kind of form control, the picker of every registered control,
// and Controls, which repeats the last of them.
#pragma once

#include <optional>

#include "core/document/vba_helper.h"
#include "platform/framework/command_target.h"

namespace ledgrove {

class CGrovView;

/// The control of our own that stands in for a form control that the system has not installed: a box with a
/// caption, ticked by a click.
inline constexpr CLSID kStandInControlClass{
    0x4F2C8A13, 0x6B3D, 0x4E59, {0xA1, 0xC7, 0x2D, 0x9E, 0x5B, 0x08, 0xF3, 0x11}};

/// The class that a command inserts: the form control when the system has it, else the stand-in; nothing for More
/// Controls, whose class the person picks.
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
