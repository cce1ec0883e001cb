// The dialogs' exchanges of numbers, lengths, percentages and colours, through a field of a window of the framework;
// a bad entry is answered with its prompt by the dialog driver.
#include <gmock/gmock.h>

#include "platform/base/exceptions.h"
#include "platform/controls/color_button.h"
#include "platform/controls/colors.h"
#include "platform/controls/control_class.h"
#include "platform/controls/number_fields.h"
#include "platform/controls/number_text.h"
#include "platform/graphics/drawing/draw_info.h"
#include "support/dialog_driver.h"
#include "support/windows.h"

namespace ledgrove {
namespace {

// Drives the exchange routines against a real edit control, which SetUp makes as a child of a
// framework window. A CDataExchange built with true saves, from the control's text into the
// variable; one built with false loads, from the variable into the control. The tests therefore
// set text and check the variable, or exchange a variable and check the text. Exchanges that must
// fail go through FailingSave, which prepares the answer to the prompt, expects the CUserException
// and hands back the prompt's text.
constexpr int kField = 10;

class NumberFields : public testing::Test {
protected:
    void SetUp() override {
        test::UseOwnDesktop();
        ASSERT_TRUE(dialog.CreateEx(0, CWnd::RegisterWindowClass(0), "fields", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    {0, 0, 300, 200}, nullptr, 0));
        field = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 120, 22, dialog.GetSafeHwnd(),
                                reinterpret_cast<HMENU>(kField), GetModuleHandleA(nullptr), nullptr);
    }

    std::string Text() const {
        char text[64]{};
        GetWindowTextA(field, text, sizeof(text));
        return text;
    }
    void Type(const char* text) const { SetWindowTextA(field, text); }

    /// Runs a saving exchange that is to fail, and answers its prompt; gives the prompt's text.
    template <class Exchange>
    std::string FailingSave(Exchange exchange) {
        test::DialogDriver driver;
        std::string prompt;
        // The answer is prepared before the exchange runs, because a message box is modal: the
        // call that shows it returns only once it is answered.
        driver.ExpectMessageBox(IDOK, &prompt);
        CDataExchange dx{dialog, true};
        EXPECT_THROW(exchange(dx), CUserException);
        EXPECT_TRUE(driver.AllAnswered());
        return prompt;
    }

    CWnd dialog;
    HWND field = nullptr;
};

TEST_F(NumberFields, ALengthIsShownRoundedAndStoredAsTyped) {
    // 0.996 inch lies 0.004 from a whole inch, so it is shown as 1, while a third of an inch is
    // shown cut to thousandths. Only the text is rounded: the 0.52 saved below is stored as 0.52.
    std::int32_t length = CDrawInfo::InchestoLP(0.996);
    CDataExchange load{dialog, false};
    DDX_Measurement(load, kField, length, false);
    EXPECT_EQ(Text(), "1");
    length = CDrawInfo::InchestoLP(1.0 / 3);
    DDX_Measurement(load, kField, length, false);
    EXPECT_EQ(Text(), "0.333");
    Type("0.52");
    CDataExchange save{dialog, true};
    DDX_Measurement(save, kField, length, false);
    EXPECT_EQ(length, CDrawInfo::InchestoLP(0.52));
    Type("2.54");
    // The last argument chooses centimetres, so the typed 2.54 becomes one inch.
    DDX_Measurement(save, kField, length, true);
    EXPECT_EQ(length, CDrawInfo::InchestoLP(1));
    // The bounds are inclusive; beyond them the prompt names both in the field's unit and the field shows the top.
    DDV_MinMaxMeasurement(save, kField, 10 * 1440, 0, 10 * 1440, false);
    const std::string inches =
        FailingSave([&](CDataExchange& dx) { DDV_MinMaxMeasurement(dx, kField, 11 * 1440, 0, 10 * 1440, false); });
    EXPECT_THAT(inches, testing::HasSubstr("10"));
    EXPECT_EQ(Text(), "10");
    FailingSave([&](CDataExchange& dx) { DDV_MinMaxMeasurement(dx, kField, 11 * 1440, 0, 10 * 1440, true); });
    // The top of 10 inches is 25.4 centimetres. The expected text is made with the user's decimal
    // separator, as the field's is.
    EXPECT_EQ(Text(), DoubleToStrLocale(25.4));
    EXPECT_EQ(GetFocus(), field);
}

TEST_F(NumberFields, ABadEntryFailsAndKeepsTheValueAndAPercentageIsAFraction) {
    double value = 7;
    Type("12 x");
    const std::string prompt = FailingSave([&](CDataExchange& dx) { DDX_TextLocale(dx, kField, value); });
    EXPECT_FALSE(prompt.empty());
    // The failed exchange leaves the variable as it was, not at the 12 that could be read before
    // the stray letter.
    EXPECT_EQ(value, 7);
    Type("50%");
    CDataExchange save{dialog, true};
    double fraction = 0;
    DDX_Percent(save, kField, fraction);
    EXPECT_DOUBLE_EQ(fraction, 0.5);
    // The field still holds "50%". The plain number exchange passes over the sign and gives 50,
    // where DDX_Percent gave 0.5.
    DDX_TextLocale(save, kField, value);
    EXPECT_EQ(value, 50);
    float single = 0;
    Type("2.5");
    DDX_TextLocale(save, kField, single);
    EXPECT_EQ(single, 2.5f);
    CDataExchange load{dialog, false};
    fraction = 0.25;
    DDX_Percent(load, kField, fraction);
    EXPECT_EQ(Text(), "25%");
    // Loading shows an out-of-range value without complaint.
    DDV_MinMaxDoubleLocale(load, kField, value, 0, 10);
    // The value is still the 50 saved above, outside 0 to 10, yet the text from DDX_Percent stays.
    EXPECT_EQ(Text(), "25%");
}

TEST_F(NumberFields, AColourButtonExchangesItsColourAndTheSpecialOnes) {
    RegisterControlClasses();
    CreateWindowExA(0, kColorButtonClass, "", WS_CHILD | WS_VISIBLE, 10, 50, 60, 24, dialog.GetSafeHwnd(),
                    reinterpret_cast<HMENU>(11), GetModuleHandleA(nullptr), nullptr);
    // The two special values must come back as themselves, not as the system colours they are
    // shown in.
    for (const COLORREF color : {RGB(10, 20, 30), kWindowColor, kAutomaticColor}) {
        COLORREF shown = color;
        CDataExchange load{dialog, false};
        DDX_ComboBtn(load, 11, shown);
        COLORREF read = 0;
        CDataExchange save{dialog, true};
        DDX_ComboBtn(save, 11, read);
        EXPECT_EQ(read, color);
    }
}

}  // namespace
}  // namespace ledgrove
