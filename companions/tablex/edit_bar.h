// The small window that offers the commands of an edit in place beside the edited sheet's view.
#pragma once

#include "platform/base/system/win32.h"

namespace tablex {

class TablexControl;

class EditBar {
public:
    EditBar(TablexControl& control, HWND view);
    ~EditBar();
    EditBar(const EditBar&) = delete;
    EditBar& operator=(const EditBar&) = delete;

    HWND GetWindow() const { return m_window; }
    /// Enables what the selection allows.
    void Update();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    TablexControl& m_control;
    HWND m_window = nullptr;
    HFONT m_font = nullptr;
};

}  // namespace tablex
