// The More Controls picker over classes that the test registers: only controls with a readable name are offered, and
// a control that cannot be made ends the picker as cancelled.
#include <gmock/gmock.h>

#include <commctrl.h>

#include "resources/bars_ids.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/controls/more_controls.h"

namespace ledgrove {
namespace {

// The first class has a name and a Control subkey, the second a name without the subkey, the third
// the subkey without a name. Just the first meets both conditions for being offered.
constexpr const char* kControlClass = "CLSID\\{5A3C2E10-7D41-4B8E-9F60-1C2D3E4F5A01}";
constexpr const char* kPlainClass = "CLSID\\{5A3C2E10-7D41-4B8E-9F60-1C2D3E4F5A02}";
constexpr const char* kNamelessControl = "CLSID\\{5A3C2E10-7D41-4B8E-9F60-1C2D3E4F5A03}";

// Creates the key and, unless `value` is null, writes its default value. With null the key exists
// without a name, which suits both the Control marker and the nameless class.
void SetDefault(const std::string& key, const char* value) {
    HKEY made = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &made, nullptr),
              ERROR_SUCCESS);
    // The size of a REG_SZ value includes the terminating zero, hence the added 1.
    if (value)
        RegSetValueExA(made, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), lstrlenA(value) + 1);
    RegCloseKey(made);
}

class MoreControls : public testing::Test {
protected:
    void SetUp() override {
        test::UseOwnDesktop();
        OleInitialize(nullptr);
        // No server is registered under this class, so it can be listed but not created, which is
        // the failure the first test waits for.
        SetDefault(kControlClass, "Test Gauge Control");
        SetDefault(std::string{kControlClass} + "\\Control", nullptr);
        SetDefault(std::string{kControlClass} + "\\ToolboxBitmap32", "\"C:\\nowhere\\gauge.ocx\", 7");
        SetDefault(kPlainClass, "Test Plain Class");
        SetDefault(kNamelessControl, nullptr);
        SetDefault(std::string{kNamelessControl} + "\\Control", nullptr);
    }
    void TearDown() override {
        // RegDeleteTreeA takes the subkeys along with the class key.
        for (const char* key : {kControlClass, kPlainClass, kNamelessControl})
            RegDeleteTreeA(HKEY_CLASSES_ROOT, key);
        OleUninitialize();
    }

    // The picker also lists controls that the machine has registered. Keeping just the names that
    // start with "Test " makes an exact comparison possible, and the plain class would still show
    // up if it were offered.
    static std::vector<std::string> Listed(const CMoreControlsDlg& picker) {
        std::vector<std::string> names;
        for (const auto& entry : picker.GetEntries()) {
            if (entry->description.starts_with("Test "))
                names.push_back(entry->description);
        }
        return names;
    }
};

TEST_F(MoreControls, OffersTheNamedControlsAndCancelsWhenTheChosenOneCannotBeMade) {
    CMoreControlsDlg picker;
    test::DialogDriver driver;
    std::string why;
    driver.Expect(IDD_MORE_CONTROLS, [&](test::DialogAtHand& dialog) {
        const HWND list = dialog.GetItem(IDC_CONTROL_LIST);
        LVFINDINFOA find{LVFI_STRING, "Test Gauge Control", 0, {}, 0};
        const auto index = static_cast<int>(
            SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
        ASSERT_GE(index, 0);
        // LVM_SETITEMSTATE reads the state and its mask and ignores the other fields.
        LVITEMA item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        test::TakeScreenshot(dialog.GetHwnd(), "more_controls");
        dialog.Press(IDOK);
    });
    // DoModal returns after the picker has closed, so the message box that follows OK has to be
    // expected beforehand.
    driver.ExpectMessageBox(IDOK, &why);
    EXPECT_EQ(picker.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_FALSE(why.empty());
    EXPECT_THAT(Listed(picker), testing::ElementsAre("Test Gauge Control"));
    for (const auto& entry : picker.GetEntries())
        EXPECT_GT(entry->imageIndex, 0);
}

// Without the registrations of the fixture: ctest runs the tests of one suite side by side in one registry, and this
// one's clean-up would take the classes away from the one above while it lists them.
TEST(MoreControlsPicker, OkWithNothingChosenCancels) {
    test::UseOwnDesktop();
    OleInitialize(nullptr);
    CMoreControlsDlg picker;
    test::DialogDriver driver;
    // No message box is expected here, unlike after a failed creation.
    driver.Expect(IDD_MORE_CONTROLS, [](test::DialogAtHand& dialog) { dialog.Press(IDOK); });
    EXPECT_EQ(picker.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.AllAnswered());
    OleUninitialize();
}

TEST(ToolboxBitmaps, AQuotedPathReadsAsABareOne) {
    // The two texts differ in the quotes and in the blank after the comma, and neither may change
    // the result.
    const auto quoted = ParseToolboxBitmap("\"C:\\Program Files\\gauge.ocx\", 7");
    const auto bare = ParseToolboxBitmap("C:\\Program Files\\gauge.ocx,7");
    ASSERT_TRUE(quoted && bare);
    EXPECT_EQ(quoted->path, bare->path);
    EXPECT_EQ(quoted->resource, 7);
    // A text without a number is no bitmap at all, while an explicit 0 is a valid resource number.
    EXPECT_EQ(ParseToolboxBitmap("C:\\gauge.ocx"), std::nullopt);
    EXPECT_EQ(ParseToolboxBitmap("C:\\gauge.ocx,0")->resource, 0);
}

}  // namespace
}  // namespace ledgrove
