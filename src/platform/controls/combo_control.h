// The base of the program's combo boxes: those that the command bars hold and the owner-drawn ones of the dialogs.
// Typing is committed with Enter and taken back with Escape, the box's notifications become calls of its own, owner
// drawing gets a common frame, and keys reach the box before the frame's accelerators.
#pragma once

#include "platform/base/system/win32.h"
#include "platform/framework/window.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CComboCtl : public CWnd {
public:
    CComboCtl();
    ~CComboCtl() override;

    /// The edit field of a box made through CreateEx; null for a drop-down list or a box taken over from a dialog.
    HWND GetEditWindow() const { return m_edit; }
    /// Set while the user types, until the typing is committed or taken back.
    bool IsTextChanged() const { return m_textChanged; }

    /// Tells the owner (or the parent) of the box by a command with the box's id and code 0.
    virtual void NotifyOwner();

    // The box's notifications. False consumes one, so the parent does not see it.
    virtual bool OnCbnErrSpace(HWND box, int id);
    virtual bool OnCbnDblClk(HWND box, int id);
    virtual bool OnCbnSetFocus(HWND box, int id);
    /// Takes back what was typed.
    virtual bool OnCbnKillFocus(HWND box, int id);
    virtual bool OnCbnSelChange(HWND box, int id);
    virtual bool OnCbnDropDown(HWND box, int id);
    virtual bool OnCbnCloseUp(HWND box, int id);
    virtual bool OnCbnEditChange(HWND box, int id);
    virtual bool OnCbnEditUpdate(HWND box, int id);
    virtual bool OnCbnSelEndCancel(HWND box, int id);

    /// Whether what was typed may be committed; a refusal takes it back.
    virtual bool CanCommitEdit();
    /// What was typed has been committed and handled as a choice.
    virtual void OnEditCommitted() {}
    /// Paints an item's content inside its rectangle shrunk by -inset pixels.
    virtual void DrawEntireItem(const DRAWITEMSTRUCT& item, int inset);
    /// The height of a list item, in pixels.
    virtual int GetItemHeight() const;

    /// What was typed is handled as a choice from the list.
    void CommitEdit();
    /// Takes back what was typed, and gives the edit field the focus again.
    void CancelEdit();

    void DrawSelectionFrame(const DRAWITEMSTRUCT& item, int inset) const;
    void DrawFocusFrame(const DRAWITEMSTRUCT& item, int inset) const;

    /// The font that all these boxes share, made on first use; the last box to go deletes it.
    static HFONT GetComboFont();
    static void ReleaseComboFont();

    bool PreTranslateMessage(MSG& message) override;
    bool OnWndMsg(Message& message) override;
    bool OnChildNotify(Message& reflected) override;

    /// The owner-drawn painting; a box that draws all itself replaces it.
    virtual void DrawItem(const DRAWITEMSTRUCT& item);
    virtual void MeasureItem(MEASUREITEMSTRUCT& item);

protected:
    void SubclassEdit();
    /// The window outside the box that had the keyboard before the edit field took it, or null.
    HWND GetFocusBefore() const;

private:
    bool OnReflectedCommand(Message& reflected);
    LRESULT OnReflectedDrawItem(WPARAM, LPARAM item);
    LRESULT OnReflectedMeasureItem(WPARAM, LPARAM item);
    /// The entries keep the order in which they were added.
    LRESULT OnReflectedCompareItem(WPARAM, LPARAM);
    static LRESULT CALLBACK ComboEditWndProc(HWND edit, UINT id, WPARAM wParam, LPARAM lParam);
    bool DispatchNotification(UINT code);

    HWND m_edit = nullptr;
    bool m_textChanged = false;
    HWND m_focusBefore = nullptr;
};

/// The message that asks a command bar's control for an object interface (wParam and lParam 0): a window that has one
/// answers its IUnknown without adding a reference, any other 0. Registered once, before the first window.
UINT RegisterGrovMessages();
UINT GetGrovIUnknownMessage();

}  // namespace ledgrove
