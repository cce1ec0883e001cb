// A document's design mode, and what the ActiveX controls in its charts may ask about their surroundings.
#pragma once

#include "platform/base/com/form_control_kind.h"
#include "platform/base/com/variant.h"
#include "platform/framework/command_target.h"

#include <optional>
#include <set>
#include <string>

namespace ledgrove {

class CArchive;
class CGrovDoc;
class CView;

/// The command that inserts a form control of the kind: the kinds' commands run from Check Box in the kinds' order.
CommandId InsertControlCommand(FormControlKind kind);
/// The kind that the command inserts; nothing for More Controls, whose class the person picks, and for any command
/// that inserts no control.
std::optional<FormControlKind> InsertedControlKind(CommandId command);
/// The class of the system's form control of the kind.
CLSID SystemFormControlClass(FormControlKind kind);

class CVbaHelper : public CCmdTarget {
public:
    explicit CVbaHelper(CGrovDoc& document);

    bool IsDesignMode() const { return m_designMode; }
    void SetDesignMode(bool designMode);
    /// The macro host has switched between design and run mode by itself.
    void OnHostDesignModeChanged(bool designMode);

    /// The insert command that the Controls command repeats: one of a kind's, or More Controls.
    CommandId GetCurrentControl() const { return m_currentControl; }
    void SetCurrentControl(CommandId command) { m_currentControl = command; }

    /// Nothing for a property that the document does not offer. `container` is the window that the control lies in.
    std::optional<Variant> GetAmbientProperty(DISPID property, HWND container = nullptr);
    /// Tells every control of the document. A change of the user mode also ends the in-place activation of the
    /// controls as design mode begins, and as it ends shows those that want to be active while visible, in the active
    /// diagram view when that shows their chart.
    void NotifyAmbientChange(DISPID property) const;
    /// The view has become the active one: outside design mode, the controls of the chart that it shows that want to be
    /// active while visible come up in place there, as they do when design mode ends.
    void ShowActiveControls(CView& view) const;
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
    CommandId m_currentControl;
    bool m_designMode = false;
    /// The classes whose program the person would not run when their stored controls came up in a view by themselves:
    /// they are not offered again each time a view of the document comes to the front.
    mutable std::set<std::string> m_refusedClasses;
    /// While the controls of a view come up.
    mutable bool m_showingControls = false;
    std::optional<COLORREF> m_foreColor;
};

}  // namespace ledgrove
