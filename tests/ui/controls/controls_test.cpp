// The program's combo boxes on a bar and in a dialog: the font name and size boxes and the text style box.
#include <gmock/gmock.h>

#include "core/model/styles/font_style.h"
#include "core/model/styles/shape_or_line_style.h"
#include "core/model/styles/style_list.h"
#include "core/text/fonts/font_desc.h"
#include "core/text/fonts/screen_font_list.h"
#include "platform/base/exceptions.h"
#include "platform/controls/control_class.h"
#include "platform/controls/painting.h"
#include "platform/framework/window.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/controls/font_boxes.h"
#include "ui/controls/style_combos.h"

namespace ledgrove {
namespace {

// A visible top-level window that serves as parent to the boxes under test. The boxes are made by
// window class name, as a dialog or bar would make them, and the tests then fetch the C++ object
// behind the handle.
class Host : public CWnd {
public:
    Host() {
        // `EXPECT_TRUE` is used because the `ASSERT` macros return from the function, which a
        // constructor does not allow. A system colour index plus 1 is how Win32 accepts a system
        // colour as a class background.
        EXPECT_TRUE(CreateEx(0, RegisterWindowClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), "host",
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 400, 300}, nullptr, 0));
    }
    // For a child window the menu argument carries the control's id. The id is widened to pointer
    // size before it is cast to a handle.
    HWND Make(const char* className, DWORD style, const Rect& rect, int id) const {
        return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top, rect.Width(),
                               rect.Height(), m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), nullptr);
    }
};

// `CBS_DROPDOWN` gives the box an edit field, which can show text that is not in the list.
// `CBS_HASSTRINGS` makes an owner-drawn box store the item strings itself. The style boxes below
// use neither flag.
constexpr DWORD kEditable = WS_VSCROLL | CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_AUTOHSCROLL | CBS_HASSTRINGS;

class Controls : public testing::Test {
protected:
    // The desktop is chosen before a test makes any window, and the classes are registered before
    // `Host::Make` names them.
    void SetUp() override {
        test::UseOwnDesktop();
        RegisterFontBoxClasses();
        RegisterStyleBoxClasses();
    }
};

// Takes the box through a listed face, a missing one, typing by the user and the COM interface, in
// that order. The same window is used throughout, so each part starts from the text the last one
// left.
TEST_F(Controls, TheFontNameBoxListsTheFacesAndShowsAFaceThatIsNotInstalledWithoutASelection) {
    Host host;
    const HWND window = host.Make(CFontNameComboBox::kClassName, kEditable, {10, 10, 200, 200}, 1080);
    // The cast succeeds only if creating the window by class name also made a C++ object of this
    // type, so it tests the registration too.
    auto* box = dynamic_cast<CFontNameComboBox*>(CWnd::FromHandle(window));
    ASSERT_NE(box, nullptr);
    const auto fonts = GetScreenFonts().GetFonts();
    ASSERT_FALSE(fonts.empty());
    EXPECT_GT(box->SendMessage(CB_GETCOUNT), 0);
    // Uses a face from the machine's own list, so the test does not depend on a particular font
    // being installed.
    const std::string face = fonts[0].face;
    box->SelectFontName(face);
    EXPECT_EQ(box->GetWindowText(), face);
    EXPECT_GE(box->SendMessage(CB_GETCURSEL), 0);
    // Refilling keeps the face shown.
    EXPECT_TRUE(box->FillFontNames());
    EXPECT_EQ(box->GetWindowText(), face);
    // The name has 40 characters, longer than the 31 that a Windows `LOGFONT` can hold beside its
    // terminating zero. The box is expected to show it cut to 31.
    const std::string missing(40, 'Q');
    box->ShowFormatFont(CFontDesc{.face = missing});
    EXPECT_EQ(box->GetWindowText(), missing.substr(0, 31));
    EXPECT_EQ(box->SendMessage(CB_GETCURSEL), CB_ERR);
    // While the user types, updates leave the text alone.
    SendMessageA(box->GetEditWindow(), WM_CHAR, 'A', 1);
    // The character typed just before puts the box in the middle of an edit, so this call must not
    // replace the text.
    box->SelectFontName(face);
    EXPECT_NE(box->GetWindowText(), face);
    // Scripts reach the box through the interface that the registered message answers.
    box->CancelEdit();
    // The reply to the registered message is an interface pointer carried in the message result.
    // `CancelEdit` comes first, so the typing above no longer holds back updates.
    auto* unknown = reinterpret_cast<IUnknown*>(box->SendMessage(GetGrovIUnknownMessage()));
    ASSERT_NE(unknown, nullptr);
    IGrovFontNameBox* names = nullptr;
    ASSERT_EQ(unknown->QueryInterface(IID_IGrovFontNameBox, reinterpret_cast<void**>(&names)), S_OK);
    std::wstring wide(face.begin(), face.end());
    BSTR text = SysAllocString(wide.c_str());
    EXPECT_EQ(names->SetText(text), S_OK);
    SysFreeString(text);
    EXPECT_EQ(box->GetWindowText(), face);
    // `GetText` hands over a string that the caller has to free, just as the caller frees the one
    // it passed to `SetText`.
    BSTR shown = nullptr;
    EXPECT_EQ(names->GetText(&shown), S_OK);
    EXPECT_EQ(std::wstring(shown, SysStringLen(shown)), wide);
    SysFreeString(shown);
    IUnknown* other = nullptr;
    // The name box does not answer for the size box's interface, so a script can tell the two
    // apart by asking.
    EXPECT_EQ(unknown->QueryInterface(IID_IGrovFontSizeBox, reinterpret_cast<void**>(&other)), E_NOINTERFACE);
    box->SendMessage(CB_SHOWDROPDOWN, TRUE);
    test::TakeScreenshot(host.GetSafeHwnd(), "font_name_box");
    box->SendMessage(CB_SHOWDROPDOWN, FALSE);
}

TEST_F(Controls, TheFontSizeBoxShowsASizeThatIsNotListedWithoutASelection) {
    Host host;
    const HWND window = host.Make(CFontSizeComboBox::kClassName, kEditable, {10, 10, 70, 200}, 1081);
    auto* box = dynamic_cast<CFontSizeComboBox*>(CWnd::FromHandle(window));
    ASSERT_NE(box, nullptr);
    const auto sizes = GetScreenFonts().GetSizes();
    ASSERT_FALSE(sizes.empty());
    // The box takes both size and face from the description. It shows the size and keeps the face,
    // which `GetFormatFace` returns below.
    box->ShowFormatSize(CFontDesc{.face = "Arial", .size = sizes[0]});
    EXPECT_EQ(box->GetWindowText(), CScreenFontList::FormatSize(sizes[0], false));
    EXPECT_EQ(box->SendMessage(CB_GETCURSEL), 0);
    EXPECT_EQ(box->GetFormatFace(), "Arial");
    EXPECT_EQ(box->GetFontSize(), sizes[0]);
    box->SelectFontSize(PointsToSize(37));
    EXPECT_EQ(box->GetWindowText(), "37");
    // 37 points is not among the listed sizes, so it appears as text with no list entry selected.
    EXPECT_EQ(box->SendMessage(CB_GETCURSEL), CB_ERR);
    // -1 stands for no size and empties the text.
    box->SelectFontSize(-1);
    EXPECT_EQ(box->GetWindowText(), "");
    EXPECT_TRUE(CFontSizeComboBox::IsValidFontSize(PointsToSize(72)));
    {
        test::DialogDriver driver;
        // The answer has to be arranged before the failing validation, because the message box
        // blocks until it is closed.
        driver.ExpectMessageBox(IDOK);
        CDataExchange save{host, true};
        CFontSizeComboBox::ValidateFontSize(save, PointsToSize(72));
        // While saving, 80 points brings up the message box and then throws, whereas 72 passes in
        // silence.
        EXPECT_THROW(CFontSizeComboBox::ValidateFontSize(save, PointsToSize(80)), CUserException);
        EXPECT_TRUE(driver.AllAnswered());
        // With false the exchange loads the controls instead of reading them, and then the same 80
        // points is let through.
        CDataExchange load{host, false};
        CFontSizeComboBox::ValidateFontSize(load, PointsToSize(80));
    }
    EXPECT_FALSE(CFontSizeComboBox::IsValidFontSize(PointsToSize(3)));
    auto* unknown = reinterpret_cast<IUnknown*>(box->SendMessage(GetGrovIUnknownMessage()));
    IGrovFontSizeBox* size = nullptr;
    ASSERT_EQ(unknown->QueryInterface(IID_IGrovFontSizeBox, reinterpret_cast<void**>(&size)), S_OK);
    EXPECT_EQ(size->SetSize(PointsToSize(12)), S_OK);
    int read = 0;
    EXPECT_EQ(size->GetSize(&read), S_OK);
    EXPECT_EQ(read, PointsToSize(12));
}

// Returns the style as a `unique_ptr` because `CStyleList::AddTail` takes ownership; the tests
// reach it afterwards through the list.
std::unique_ptr<CFontStyle> MakeTextStyle(const char* name, COLORREF color) {
    auto style = std::make_unique<CFontStyle>();
    style->SetName(std::string{name});
    style->faceName = "Arial";
    style->size = PointsToSize(10);
    style->color = color;
    return style;
}

// Separates the entry the box displays from the style the user has chosen, then paints entries
// straight into a bitmap to examine their pixels.
TEST_F(Controls, TheTextStyleBoxKeepsItsChoiceForOneListAndPaintsEachStyleInItself) {
    Host host;
    const HWND window = host.Make(CTextStyleComboBox::kClassName, WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                                  {10, 10, 210, 200}, 1083);
    auto* box = dynamic_cast<CTextStyleComboBox*>(CWnd::FromHandle(window));
    ASSERT_NE(box, nullptr);
    CStyleList list;
    list.AddTail(MakeTextStyle("Heading", RGB(0, 0, 255)));
    list.AddTail(MakeTextStyle("Body", RGB(0, 0, 0)));
    EXPECT_EQ(box->GetSelectedStyle(), nullptr);
    box->SetStyleList(&list, list.GetAt(1));
    EXPECT_EQ(box->SendMessage(CB_GETCOUNT), 2);
    EXPECT_EQ(box->SendMessage(CB_GETCURSEL), 1);
    EXPECT_EQ(box->GetSelectedStyle(), nullptr) << "showing a style is not choosing it";
    // `CB_SETCURSEL` sends no `CBN_SELCHANGE` to the parent, so the next line sends that
    // notification as a user's pick would.
    box->SendMessage(CB_SETCURSEL, 0);
    host.SendMessage(WM_COMMAND, MAKEWPARAM(1083, CBN_SELCHANGE), reinterpret_cast<LPARAM>(window));
    EXPECT_EQ(box->GetSelectedStyle(), list.GetAt(0));
    // The same list keeps the choice; another forgets it.
    box->SetStyleList(&list, nullptr);
    EXPECT_EQ(box->GetSelectedStyle(), list.GetAt(0));
    CStyleList other;
    box->SetStyleList(&other, nullptr);
    // After a change of list the index is -2, which differs from the -1 that `CB_ERR` gives for an
    // empty selection.
    EXPECT_EQ(box->GetSelectedIndex(), -2);
    EXPECT_EQ(box->GetSelectedStyle(), nullptr);
    // A selected blue style shows its sample in yellow on the highlight.
    const WindowDC screen;
    const MemoryDC dc;
    // Made compatible with the screen, because a new memory DC holds a monochrome bitmap and one
    // compatible with that would lose the colours. The bitmap is declared before `selected`, so it
    // is deselected before it is deleted.
    const GdiBitmap canvas{CreateCompatibleBitmap(screen, 240, 20)};
    const ScopedSelect selected{dc, canvas};
    DRAWITEMSTRUCT item{ODT_COMBOBOX, 1083, 0, ODA_DRAWENTIRE, ODS_SELECTED, window, dc, {0, 0, 240, 20}, 0};
    DrawTextStyleItem(item, &list, nullptr);
    bool yellow = false;
    // The sample lies in the columns from 160 on. Yellow is blue with its channels inverted: 255 -
    // 0, 255 - 0 and 255 - 255.
    for (int x = 160; x < 240; ++x) {
        for (int y = 0; y < 20; ++y)
            yellow = yellow || GetPixel(dc, x, y) == RGB(255, 255, 0);
    }
    EXPECT_TRUE(yellow);
    EXPECT_EQ(GetPixel(dc, 1, 19), GetSysColor(COLOR_HIGHLIGHT));
    // An entry past the end of the list paints nothing.
    SetPixel(dc, 5, 5, RGB(1, 2, 3));
    // The list has two entries, so index 7 is past its end. The marker pixel set above must still
    // be there after the call.
    item.itemID = 7;
    DrawTextStyleItem(item, &list, nullptr);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(1, 2, 3));
    box->SetStyleList(&list, list.GetAt(0));
    box->SendMessage(CB_SHOWDROPDOWN, TRUE);
    test::TakeScreenshot(host.GetSafeHwnd(), "text_style_box");
    box->SendMessage(CB_SHOWDROPDOWN, FALSE);
}

// Makes samples that can be recognised by counting pixels of one colour: a thick line with a large
// arrowhead, or a filled box.
std::unique_ptr<CShapeOrLineStyle> MakeSymbolStyle(const char* name, COLORREF color, bool line) {
    CAttributeSet attributes;
    if (line) {
        attributes.SetAttribute(Attribute::LineColor, color);
        attributes.SetAttribute(Attribute::LineStyle, LineStyle::Solid);
        attributes.SetAttribute(Attribute::LineWidth, kUnitsPerInch / 24);
        attributes.SetAttribute(Attribute::DestArrowStyle, kFilledArrow);
        attributes.SetAttribute(Attribute::DestArrowSize, kLargestArrowSize);
        // The arrowhead has a colour of its own, so it is given the line's colour for its pixels
        // to count as well.
        attributes.SetAttribute(Attribute::DestArrowColor, color);
    } else {
        attributes.SetAttribute(Attribute::FillKind, FillKind::Solid);
        attributes.SetAttribute(Attribute::FillColor, color);
        // A black outline keeps the fill the only part of the box drawn in `color`.
        attributes.SetAttribute(Attribute::LineColor, RGB(0, 0, 0));
        attributes.SetAttribute(Attribute::LineStyle, LineStyle::Solid);
        attributes.SetAttribute(Attribute::ShadowKind, 1);
    }
    auto style = std::make_unique<CShapeOrLineStyle>(attributes);
    style->SetName(std::string{name});
    return style;
}

/// The pixels of that colour in the columns from `left`.
int CountColor(HDC dc, int left, int right, int bottom, COLORREF color) {
    // `right` and `bottom` are excluded, and only exact matches count, so pixels blended at an
    // edge are left out.
    int count = 0;
    for (int x = left; x < right; ++x) {
        for (int y = 0; y < bottom; ++y)
            count += GetPixel(dc, x, y) == color ? 1 : 0;
    }
    return count;
}

TEST_F(Controls, TheShapeAndLineStyleBoxesPaintEachStyleAsASampleBesideItsName) {
    Host host;
    const HWND shapeWindow = host.Make(CShapeStyleComboBox::kClassName,
                                       WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, {10, 10, 210, 200}, 33013);
    const HWND lineWindow = host.Make(CLineStyleComboBox::kClassName,
                                      WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, {220, 10, 390, 200}, 33014);
    auto* shapes = dynamic_cast<CShapeStyleComboBox*>(CWnd::FromHandle(shapeWindow));
    auto* lines = dynamic_cast<CLineStyleComboBox*>(CWnd::FromHandle(lineWindow));
    ASSERT_NE(shapes, nullptr) << "the bars make the shape style box by its class name";
    ASSERT_NE(lines, nullptr);
    CStyleList shapeList;
    shapeList.AddTail(MakeSymbolStyle("Red box", RGB(255, 0, 0), false));
    CStyleList lineList;
    lineList.AddTail(MakeSymbolStyle("Blue arrow", RGB(0, 0, 255), true));
    shapes->SetStyleList(&shapeList, shapeList.GetAt(0));
    lines->SetStyleList(&lineList, lineList.GetAt(0));
    EXPECT_EQ(shapes->SendMessage(CB_GETCURSEL), 0);

    const WindowDC screen;
    const MemoryDC dc;
    const GdiBitmap canvas{CreateCompatibleBitmap(screen, 240, 20)};
    const ScopedSelect selected{dc, canvas};
    DRAWITEMSTRUCT item{ODT_COMBOBOX, 33013, 0, ODA_DRAWENTIRE, 0, shapeWindow, dc, {0, 0, 240, 20}, 0};
    DrawShapeStyleItem(item, &shapeList, nullptr);
    // The sample's area is 80 by 20, or 1600 pixels. More than 40 red ones prove that it is filled
    // without fixing its exact shape.
    EXPECT_GT(CountColor(dc, 160, 240, 20, RGB(255, 0, 0)), 40) << "the sample is filled in the style";
    EXPECT_EQ(CountColor(dc, 0, 160, 20, RGB(255, 0, 0)), 0) << "the name's part has no sample";
    // Covers the red box with a colour that neither sample uses, so that what is found next must
    // come from the line's painting.
    SolidRect(dc, {0, 0, 240, 20}, RGB(1, 2, 3));
    item.hwndItem = lineWindow;
    DrawLineStyleItem(item, &lineList, nullptr);
    EXPECT_GT(CountColor(dc, 160, 240, 20, RGB(0, 0, 255)), 20);
    // Row 4 is above the line in the middle of the sample. It must have changed from the marker
    // colour to the window colour, which shows that the background is painted too.
    EXPECT_EQ(GetPixel(dc, 200, 4), GetSysColor(COLOR_WINDOW)) << "lines show on the window colour";
    // A style without a name gets only its background.
    CStyleList unnamed;
    // A style made without attributes has no name until `SetName` is called.
    unnamed.AddTail(std::make_unique<CShapeOrLineStyle>());
    SolidRect(dc, {0, 0, 240, 20}, RGB(1, 2, 3));
    DrawShapeStyleItem(item, &unnamed, nullptr);
    // This point is in the middle of the sample's area, where a drawn sample would leave its own
    // colour.
    EXPECT_EQ(GetPixel(dc, 200, 10), GetSysColor(COLOR_WINDOW));

    shapes->SendMessage(CB_SHOWDROPDOWN, TRUE);
    test::TakeScreenshot(host.GetSafeHwnd(), "shape_style_box");
    shapes->SendMessage(CB_SHOWDROPDOWN, FALSE);
    lines->SendMessage(CB_SHOWDROPDOWN, TRUE);
    test::TakeScreenshot(host.GetSafeHwnd(), "line_style_box");
    lines->SendMessage(CB_SHOWDROPDOWN, FALSE);
}

}  // namespace
}  // namespace ledgrove
