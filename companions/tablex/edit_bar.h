// The small window that offers the commands of an edit in place beside the edited sheet's view.
#pragma once

#include "platform/base/system/win32.h"
#include "platform/framework/message.h"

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
    static LRESULT CALLBACK WindowProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam);
    // Each answers whether it took the message; the others go to the system's window procedure.
    bool OnCommand(ledgrove::Message& message);
    bool OnClose(ledgrove::Message& message);
    bool OnFinishLater(ledgrove::Message& message);

    TablexControl& m_control;
    HWND m_window = nullptr;
    HFONT m_font = nullptr;
};

}  // namespace tablex
