// Painting through a buffer: each paint starts from a context as a new one would be, whatever the one before left in
// it, and a paint inside another has a buffer of its own. (The tests of the views and the text editor read what
// their paints show.)
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/framework/paint_context.h"
#include "platform/framework/window.h"
#include "support/windows.h"

namespace ledgrove {
namespace {

constexpr COLORREF kOuter = RGB(200, 40, 40);
constexpr COLORREF kInner = RGB(40, 40, 200);

/// Fills its invalid area with its colour after checking the state that the context starts with, then leaves the
/// context changed in every way that a handler may; `inner`, when set, is painted at once from inside the paint.
class Painted : public CWnd {
public:
    explicit Painted(COLORREF colour) : m_colour(colour) {}

    bool OnWndMsg(Message& message) override {
        static constexpr MessageEntry<Painted> kMessages[] = {On<WM_PAINT, &Painted::OnPaint>()};
        return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
    }

    Painted* inner = nullptr;
    std::vector<HDC> contexts;
    std::vector<std::string> faults;

private:
    void OnPaint(PaintContext& paint) {
        const HDC dc = paint.GetDC();
        contexts.push_back(dc);
        POINT origin{};
        ::GetViewportOrgEx(dc, &origin);
        const Rect invalid = paint.GetInvalidRect();
        if (origin.x != -invalid.left || origin.y != -invalid.top)
            faults.push_back("the origin is not the invalid rectangle's");
        if (::GetMapMode(dc) != MM_TEXT || ::GetTextColor(dc) != RGB(0, 0, 0) || ::GetBkMode(dc) != OPAQUE ||
            ::GetROP2(dc) != R2_COPYPEN)
            faults.push_back("the context keeps what an earlier paint set");
        if (::GetCurrentObject(dc, OBJ_BRUSH) != ::GetStockObject(WHITE_BRUSH))
            faults.push_back("the context keeps an earlier paint's brush");
        // A buffer grown by a larger paint before takes no more than this paint's area, whatever the handler clips.
        ::SelectClipRgn(dc, nullptr);
        RECT box{};
        ::GetClipBox(dc, &box);
        if (FromWin32(box) != invalid)
            faults.push_back("the context reaches past the invalid rectangle");
        if (inner) {
            inner->Invalidate();
            inner->UpdateWindow();
        }
        const RECT area = ToWin32(invalid);
        const HBRUSH brush = ::CreateSolidBrush(m_colour);
        ::FillRect(dc, &area, brush);
        ::DeleteObject(brush);
        // Left behind for the next paint to find, were the context not put back.
        ::SetMapMode(dc, MM_TWIPS);
        ::SetTextColor(dc, RGB(1, 2, 3));
        ::SetBkMode(dc, TRANSPARENT);
        ::SetROP2(dc, R2_XORPEN);
        ::SelectObject(dc, ::GetStockObject(BLACK_BRUSH));
    }

    COLORREF m_colour;
};

TEST(PaintContext, EachPaintStartsAfreshAndAPaintInsideAnotherHasABufferOfItsOwn) {
    test::UseOwnDesktop();
    Painted outer{kOuter};
    Painted inner{kInner};
    ASSERT_TRUE(
        outer.CreateEx(0, CWnd::RegisterWindowClass(0), "", WS_POPUP | WS_VISIBLE, {0, 0, 200, 100}, nullptr, 0));
    ASSERT_TRUE(
        inner.CreateEx(0, CWnd::RegisterWindowClass(0), "", WS_POPUP | WS_VISIBLE, {300, 0, 400, 50}, nullptr, 0));
    test::PumpMessages();
    outer.contexts.clear();
    inner.contexts.clear();

    // Three paints one after the other, of areas large and small, then one inside another.
    for (const RECT area : {RECT{0, 0, 200, 100}, RECT{10, 10, 30, 20}, RECT{0, 0, 200, 100}}) {
        ::InvalidateRect(outer.GetSafeHwnd(), &area, FALSE);
        outer.UpdateWindow();
    }
    inner.Invalidate();
    inner.UpdateWindow();
    outer.inner = &inner;
    outer.Invalidate();
    outer.UpdateWindow();

    EXPECT_THAT(outer.faults, testing::IsEmpty());
    EXPECT_THAT(inner.faults, testing::IsEmpty());
    ASSERT_EQ(outer.contexts.size(), 4U);
    ASSERT_EQ(inner.contexts.size(), 2U);
    EXPECT_NE(inner.contexts[1], outer.contexts[3]) << "the paint inside took the outer paint's buffer";
}

}  // namespace
}  // namespace ledgrove
