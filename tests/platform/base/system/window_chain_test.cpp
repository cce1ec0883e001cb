#include "platform/base/system/window_chain.h"

#include <gtest/gtest.h>

#include <vector>

namespace ledgrove {
namespace {

constexpr UINT kProbe = WM_APP + 7;

/// What the procedures of a test heard, in order.
std::vector<char>& Heard() {
    static std::vector<char> heard;
    return heard;
}

/// The window's own procedure: it answers the probe with 10.
LRESULT CALLBACK OwnProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    if (id == kProbe) {
        Heard().push_back('o');
        return 10;
    }
    return ::DefWindowProcA(window, id, wParam, lParam);
}

/// Adds its data, a number, to what the procedures after it answer.
template <char Name>
LRESULT Adds(HWND window, UINT id, WPARAM wParam, LPARAM lParam, WNDPROC next, void* data) {
    if (id == WM_NCDESTROY)
        Heard().push_back('d');
    if (id != kProbe)
        return ::CallWindowProcA(next, window, id, wParam, lParam);
    Heard().push_back(Name);
    return ::CallWindowProcA(next, window, id, wParam, lParam) + *static_cast<int*>(data);
}

class WindowChain : public testing::Test {
protected:
    void SetUp() override {
        Heard().clear();
        WNDCLASSA windowClass{
            .lpfnWndProc = OwnProc, .hInstance = ::GetModuleHandleA(nullptr), .lpszClassName = "LedgroveChainTest"};
        ::RegisterClassA(&windowClass);
        m_window = ::CreateWindowExA(0, "LedgroveChainTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(m_window);
    }
    void TearDown() override {
        if (::IsWindow(m_window))
            ::DestroyWindow(m_window);
    }

    LRESULT Probe() const { return ::SendMessageA(m_window, kProbe, 0, 0); }
    WNDPROC CurrentProc() const { return reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_window, GWLP_WNDPROC)); }

    HWND m_window = nullptr;
    int m_one = 1;
    int m_hundred = 100;
};

TEST_F(WindowChain, CallsEachProcedureBeforeTheWindowsOwnAndTakesThemOutAgain) {
    const WNDPROC own = CurrentProc();
    ASSERT_TRUE(ChainWindowProc<Adds<'a'>>(m_window, &m_one));
    ASSERT_TRUE(ChainWindowProc<Adds<'b'>>(m_window, &m_hundred));
    EXPECT_EQ(Probe(), 111);
    EXPECT_EQ(Heard(), (std::vector{'b', 'a', 'o'}));

    // Taken out while the last one stands before it, the first one only passes the messages on.
    UnchainWindowProc<Adds<'a'>>(m_window);
    Heard().clear();
    EXPECT_EQ(Probe(), 110);
    EXPECT_EQ(Heard(), (std::vector{'b', 'o'}));

    // The last one is the first of the chain: the window gets back what it had before it.
    UnchainWindowProc<Adds<'b'>>(m_window);
    Heard().clear();
    EXPECT_EQ(Probe(), 10);
    EXPECT_EQ(Heard(), (std::vector{'o'}));
    EXPECT_NE(CurrentProc(), own) << "the first one still passes the messages on";
}

TEST_F(WindowChain, ChainsAProcedureOnceAndHearsTheWindowsEnd) {
    ASSERT_TRUE(ChainWindowProc<Adds<'a'>>(m_window, &m_one));
    // Chained again, it takes the new data and is still called once.
    ASSERT_TRUE(ChainWindowProc<Adds<'a'>>(m_window, &m_hundred));
    EXPECT_EQ(Probe(), 110);
    EXPECT_EQ(Heard(), (std::vector{'a', 'o'}));

    Heard().clear();
    ::DestroyWindow(m_window);
    EXPECT_EQ(Heard(), (std::vector{'d'}));
    // Nothing is left of the window to take out.
    UnchainWindowProc<Adds<'a'>>(m_window);
}

TEST_F(WindowChain, TakesNoWindowOfAnotherProcessNorNone) {
    EXPECT_FALSE(ChainWindowProc<Adds<'a'>>(nullptr, &m_one));
    // The desktop's window belongs to the system's own process.
    EXPECT_FALSE(ChainWindowProc<Adds<'a'>>(::GetDesktopWindow(), &m_one));
}

}  // namespace
}  // namespace ledgrove
