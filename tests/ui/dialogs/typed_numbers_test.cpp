// Numbers typed into the fields that read their text themselves, outside the range that the field takes or too large
// for 32 bits: each is refused with the dialog kept open, or limited as its field limits what is typed, and never
// taken as it stands.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/model/labels/shape_label.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "resources/doc_windows_ids.h"
#include "resources/format_ids.h"
#include "resources/properties_ids.h"
#include "support/core/chart_test.h"
#include "support/core/recording_ports.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/dialogs/format/gradient_dialog.h"
#include "ui/dialogs/labels/label_dialogs.h"
#include "ui/documents/web_page_dialogs.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

/// What a dialog made of the text typed: nothing when it refused it and stayed open.
struct Reading {
    std::optional<int> taken;
    std::string prompt;  ///< The message that the refusal showed, if any.
};

class TypedNumbers : public ChartTest {
protected:
    TypedNumbers() { test::UseOwnDesktop(); }

    /// Save As Web Page's scale. A folder that is no absolute path stops the export once the scale has been read.
    Reading WebScale(const std::string& typed) {
        DialogDriver driver;
        Reading reading;
        bool refused = false;
        driver.Expect(IDD_SAVE_AS_WEB_PAGE, [&](DialogAtHand& dialog) {
            dialog.SetText(IDC_WEB_FOLDER, "html");
            dialog.SetText(IDC_WEB_SCALE, typed);
            const std::size_t messages = user.messages.size();
            dialog.Press(IDOK);
            // The folder's refusal would have come after the scale had been read.
            refused = ::IsWindow(dialog.GetHwnd()) && user.messages.size() == messages;
            EXPECT_EQ(refused, ::GetFocus() == dialog.GetItem(IDC_WEB_SCALE)) << "the refused field has the focus";
            dialog.Press(IDCANCEL);
        });
        driver.AnswerOthers([&](DialogAtHand& box) {
            reading.prompt = box.GetText();
            box.Press(IDOK);
        });
        CSaveAsWebPageDlg dialog{nullptr, document};
        dialog.DoModal();
        if (!refused)
            reading.taken = dialog.GetChoices().options.scale;
        return reading;
    }

    /// The gradient dialog's angle, in tenths of a degree, typed in degrees and taken as the field loses the focus.
    static Reading GradientAngle(const std::string& typed) {
        DialogDriver driver;
        Reading reading;
        driver.Expect(IDD_GRADIENT, [&](DialogAtHand& dialog) {
            ::SetFocus(dialog.GetItem(IDC_GRADIENT_ANGLE));
            dialog.SetText(IDC_GRADIENT_ANGLE, typed);
            // Add takes the gradient into the table and ends the dialog, unless the angle was refused.
            const int before = GetPredefinedGradients().GetCount();
            dialog.Press(IDC_GRADIENT_ADD);
            if (GetPredefinedGradients().GetCount() == before)
                dialog.Press(IDCANCEL);
        });
        const int count = GetPredefinedGradients().GetCount();
        CGradientDlg dialog{nullptr, nullptr, 0, false};
        if (dialog.DoModal() == IDOK) {
            reading.taken = dialog.GetFill().gradient.angle;
            GetPredefinedGradients().RemoveCustom(count);
        }
        return reading;
    }

    /// The label options' maximum width, which OK limits to an eighth of an inch and 100 inches.
    static Reading LabelWidth(const std::string& typed) {
        DialogDriver driver;
        driver.Expect(IDD_LABEL_OPTIONS, [&](DialogAtHand& dialog) {
            dialog.Press(IDC_LABEL_MAX_WIDTH_ON);
            dialog.SetText(IDC_LABEL_MAX_WIDTH, typed);
            dialog.Press(IDOK);
        });
        CShapeLabel label;
        CLabelOptionsDlg dialog{{&label}, nullptr};
        Reading reading;
        if (dialog.DoModal() == IDOK)
            reading.taken = label.GetMaxWidth();
        return reading;
    }

    ScriptedUser user{Answer::Yes};
};

TEST_F(TypedNumbers, OutOfRangeOrTooLargeIsRefusedOrLimitedNeverTaken) {
    enum class Field { WebScale, GradientAngle, LabelWidth };
    struct Case {
        Field field;
        const char* typed;
        std::optional<int> taken;  ///< Nothing: refused.
        const char* prompt = "";
    };
    constexpr const char* kScaleRange = "Enter a number between 1 and 1000.";
    const Case cases[] = {
        {Field::WebScale, "250", 250},
        {Field::WebScale, "1000", 1000},
        // As specified: empty, 0 and a text that is no number give the default.
        {Field::WebScale, "", 100},
        {Field::WebScale, "0", 100},
        {Field::WebScale, "many", 100},
        {Field::WebScale, "-5", std::nullopt, kScaleRange},
        {Field::WebScale, "1001", std::nullopt, kScaleRange},
        {Field::WebScale, "-2147483648", std::nullopt, kScaleRange},
        {Field::WebScale, "99999999999", std::nullopt, "Enter a whole number."},
        {Field::GradientAngle, "45", 450},
        {Field::GradientAngle, "360.5", std::nullopt},
        {Field::GradientAngle, "-1", std::nullopt},
        {Field::GradientAngle, "1e300", std::nullopt},
        {Field::GradientAngle, "nan", std::nullopt},
        {Field::LabelWidth, "1e30", 100 * kUnitsPerInch},
        {Field::LabelWidth, "-1e30", kUnitsPerInch / 8},
        {Field::LabelWidth, "nan", kUnitsPerInch / 8},
    };
    for (const Case& typing : cases) {
        SCOPED_TRACE(testing::Message{} << "field " << static_cast<int>(typing.field) << ", typed \"" << typing.typed
                                        << "\"");
        const Reading reading = typing.field == Field::WebScale        ? WebScale(typing.typed)
                                : typing.field == Field::GradientAngle ? GradientAngle(typing.typed)
                                                                       : LabelWidth(typing.typed);
        EXPECT_EQ(reading.taken, typing.taken);
        EXPECT_EQ(reading.prompt, typing.prompt);
    }
}

}  // namespace
}  // namespace ledgrove
