// A document's design mode, and what the ActiveX controls in its charts may ask about their surroundings.
#pragma once

#include "platform/base/com/variant.h"
#include "platform/framework/command_target.h"

#include <optional>

namespace ledgrove {

class CArchive;
class CGrovDoc;
class CView;

/// The commands that insert a control. The value is the command id.
enum class ControlCommand : CommandId {
    CheckBox = 5138,
    TextBox,
    CommandButton,
    OptionButton,
    ListBox,
    ComboBox,
    ToggleButton,
    SpinButton,
    ScrollBar,
    Label,
    Image,
    MoreControls = 5150,
};

/// The class that the command inserts; nothing for the one that lets the user choose.
std::optional<CLSID> GetControlClass(ControlCommand command);

class CVbaHelper : public CCmdTarget {
public:
    explicit CVbaHelper(CGrovDoc& document) : m_document{document} {}

    bool IsDesignMode() const { return m_designMode; }
    void SetDesignMode(bool designMode);
    /// The macro host has switched between design and run mode by itself.
    void OnHostDesignModeChanged(bool designMode);

    /// The insertion that the Controls command repeats.
    ControlCommand GetCurrentControl() const { return m_currentControl; }
    void SetCurrentControl(ControlCommand command) { m_currentControl = command; }

    /// Nothing for a property that the document does not offer. `container` is the window that the control lies in.
    std::optional<Variant> GetAmbientProperty(DISPID property, HWND container = nullptr);
    /// Tells every control of the document. A change of the user mode also ends the in-place activation of the
    /// controls as design mode begins, and as it ends shows those that want to be active while visible, in the active
    /// diagram view when that shows their chart.
    void NotifyAmbientChange(DISPID property) const;
    /// The view has scrolled, zoomed or changed its size: the controls that are active in place there follow their
    /// objects, clipped to its client area.
    void RepositionActiveControls(const CView& view) const;

    void Write(CArchive& ar) const;
    void Read(CArchive& ar);

    bool OnCmdMsg(const CommandMessage& message) override;

private:
    void OnDesignMode();
    void OnUpdateDesignMode(CCmdUI& ui);

    CGrovDoc& m_document;
    ControlCommand m_currentControl = ControlCommand::CheckBox;
    bool m_designMode = false;
    std::optional<COLORREF> m_foreColor;
};

}  // namespace ledgrove
