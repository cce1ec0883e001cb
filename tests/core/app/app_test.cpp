// The application object, its preferences and its helpers.
#include <gmock/gmock.h>

#include "core/app/file_types.h"
#include "core/app/grov_app.h"
#include "core/app/lengths.h"
#include "core/app/messages.h"
#include "core/app/preferences.h"
#include "core/app/system_text.h"
#include "core/document/grov_doc.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/io/atomic_file.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

using testing::EndsWith;

// Checks application-wide services against live state: stored settings, the measuring device
// context, user messages, new file names, length conversion and text fitting. The preference tests
// write values to the registry, call the code that loads or saves, and compare both the result in
// memory and what the registry then holds. Undo levels and line spacing live outside the fixture's
// object, so they are put back to their defaults after a change. The remaining tests do not use
// the fixture.
class Preferences : public testing::Test {
protected:
    // Load copies the stored count into state that outlives the fixture. The destructor runs even
    // after a failed assertion, so the next test starts from the default.
    ~Preferences() override { SetUndoLevels(kDefaultUndoLevels); }

    static RegKey Settings() {
        return RegKey::OpenForWriting(HKEY_CURRENT_USER, R"(Software\Varnholt\Ledgrove\8.0\Settings)");
    }

    CPreferences preferences;
};

TEST_F(Preferences, LoadingAppliesWhatIsStoredAndStoresTheRest) {
    Settings().SetNumValue("UndoLevels", 3);
    preferences.Load();
    EXPECT_EQ(GetUndoLevels(), 3u);
    // The test stores neither of these two values, so what is read here was written by Load.
    EXPECT_EQ(Settings().GetNumValue("SecurityLevel"), 2);
    EXPECT_EQ(Settings().GetStringValue("LastChartDir"), GetDefaultChartDir());
    EXPECT_NE(preferences.lastChartDir, "");
}

TEST_F(Preferences, TheFirstChangeKeepsTheOtherStoredValues) {
    Settings().SetNumValue("SnapToGrid", 0);
    Settings().SetStringValue("TemplateDirectory", "C:\\old");
    preferences.templateDirectory = "C:\\new";
    // No Load came before, so the object holds defaults for everything except the directory. Save
    // must write only what was changed, or the stored 0 would be lost.
    preferences.Save();
    EXPECT_EQ(Settings().GetNumValue("SnapToGrid", -1), 0);
    EXPECT_EQ(Settings().GetStringValue("TemplateDirectory"), "C:\\new");

    preferences.snapToGrid = true;
    preferences.Save();
    EXPECT_EQ(Settings().GetNumValue("SnapToGrid", -1), 1);
}

TEST_F(Preferences, AStoredCountOfUndoLevelsHoldsAsItIsAndMinusOneKeepsEveryStep) {
    for (const auto& [stored, levels] : std::vector<std::pair<std::int32_t, std::uint32_t>>{
             {3, 3}, {0, 0}, {1, 1}, {51, 51}, {-1, kUnlimitedUndoLevels}}) {
        Settings().SetNumValue("UndoLevels", stored);
        preferences.Load();
        EXPECT_EQ(GetUndoLevels(), levels) << stored;
        // Load leaves the stored number alone, so -1 stays -1 in the registry although it means
        // kUnlimitedUndoLevels in memory.
        EXPECT_EQ(Settings().GetNumValue("UndoLevels"), stored) << stored;
    }
    SetUndoLevels(kDefaultUndoLevels);
}

TEST_F(Preferences, TheLineSpacingIsReadAgainAndTextThatIsNoNumberGivesTheDefault) {
    Settings().SetStringValue("HorzLineSpacing", "500");
    Settings().SetStringValue("VertLineSpacing", "wide");
    ReloadLineSpacing();
    // Each axis falls back by itself: 500 is taken while "wide" becomes 360.
    EXPECT_EQ(GetLineSpacing(), (Size{500, 360}));
    // This also stores both values, which is why the reload below finds 720 where "wide" stood.
    SetLineSpacing({240, 720});
    Settings().SetStringValue("HorzLineSpacing", "");
    ReloadLineSpacing();
    EXPECT_EQ(GetLineSpacing(), (Size{360, 720}));
    // Options stores 0 to 500 inches; anything else is damaged.
    for (const char* damaged : {"-1", "720001", "2147483648", "36O", "360 "}) {
        // The whole text must be a number in range: "36O" ends in a letter, "360 " in a space, and
        // 720001 is one past 500 * 1440.
        Settings().SetStringValue("HorzLineSpacing", damaged);
        ReloadLineSpacing();
        EXPECT_EQ(GetLineSpacing(), (Size{360, 720})) << damaged;
    }
    Settings().SetStringValue("HorzLineSpacing", "720000");
    Settings().SetStringValue("VertLineSpacing", "0");
    ReloadLineSpacing();
    EXPECT_EQ(GetLineSpacing(), (Size{720000, 0}));
    SetLineSpacing({360, 360});
}

TEST_F(Preferences, AChannelSpacingThatOptionsCannotStoreGivesWayToTheDefault) {
    const Size defaults = PreferenceValues{}.channelSpacing;
    for (const std::int32_t damaged : {-1, 720001, INT32_MIN}) {
        Settings().SetNumValue("ChannelSpacingX", damaged);
        Settings().SetNumValue("ChannelSpacingY", 720);
        preferences.Load();
        EXPECT_EQ(preferences.channelSpacing, (Size{defaults.cx, 720})) << damaged;
        // Unlike a count of undo levels, a damaged spacing is also repaired in the registry, and
        // only on the axis that was damaged.
        EXPECT_EQ(Settings().GetNumValue("ChannelSpacingX"), defaults.cx) << damaged;
    }
    Settings().SetNumValue("ChannelSpacingX", 0);
    Settings().SetNumValue("ChannelSpacingY", 720000);
    preferences.Load();
    EXPECT_EQ(preferences.channelSpacing, (Size{0, 720000}));
}

TEST(Application, MeasuresInLogicalUnitsAndForgetsADestroyedDocument) {
    CGrovApp& app = GetGrovApp();
    POINT inch{kUnitsPerInch, 0};
    ::LPtoDP(app.GetReferenceDC(), &inch, 1);
    EXPECT_EQ(inch.x, ::GetDeviceCaps(app.GetReferenceDC(), LOGPIXELSX));
    {
        // The constructor makes the document the current one, and its destructor must clear that
        // pointer before it dangles.
        CGrovDoc document;
        EXPECT_EQ(app.GetCurrentDocument(), &document);
    }
    EXPECT_EQ(app.GetCurrentDocument(), nullptr);
}

TEST(Messages, OnlyTheCannotOpenErrorIsQuiet) {
    struct Recorder : UserPort {
        Answer Show(const UserMessage& message) override { return last = message, Answer::Ok; }
        UserMessage last;
    } user;
    // Declared after the recorder, so it is destroyed first and the port never outlives the object
    // it refers to.
    const ScopedPort<UserPort> installed{user};
    const std::string longName(2000, 'n');

    ShowErrorMessage(IDS_CANNOT_OPEN_FILE, longName);
    EXPECT_THAT(user.last.text, testing::HasSubstr(longName));
    EXPECT_FALSE(user.last.beep);
    ShowErrorMessage(IDS_FILE_IN_USE, "a.gro");
    EXPECT_THAT(user.last.text, testing::HasSubstr("a.gro"));
    EXPECT_TRUE(user.last.beep);
    EXPECT_EQ(user.last.icon, MessageIcon::Warning);
}

TEST(FileTypes, NewNamesAreFreeAndGetTheirExtension) {
    const ScopedValue folder{GetPreferences().lastChartDir, test::TempFolder()};
    const std::string first = MakeUniqueFileName();
    EXPECT_THAT(first, EndsWith("\\CHART1.GRO"));
    // The empty file occupies CHART1.GRO, so the next free number is 2.
    WriteFileAtomically(first, {});
    EXPECT_THAT(MakeUniqueFileName(), EndsWith("\\CHART2.GRO"));

    // The dot in the folder name must not pass for the start of an extension.
    std::string path = R"(C:\v1.0\plan)";
    AddDefaultExtension(path, NewFileKind::Template);
    EXPECT_TRUE(HasDefaultExtension(path));
    EXPECT_FALSE(IsKnownDocumentFile(path));
    EXPECT_TRUE(IsKnownDocumentFile("a.TAM"));
}

TEST(Lengths, RoundUpButNotToTheMinimumSize) {
    using enum LengthUnit;
    EXPECT_EQ(LengthToUnits(1, Inches), 1440);
    EXPECT_EQ(LengthToUnits(1, Centimeters), 567);
    EXPECT_EQ(LengthToUnits(0.0625, Inches), 90);
    // 0.0624 inches are 89.856 units. Rounding up would give 90, the minimum size, so a length
    // just below the minimum stays at 89.
    EXPECT_EQ(LengthToUnits(0.0624, Inches), 89);
    EXPECT_FALSE(LengthToUnits(100.5, Inches));
    EXPECT_FALSE(LengthToUnits(std::nan(""), Inches));
}

TEST(SystemText, ALongTextIsCutBeforeItsSuffix) {
    const MemoryDC dc;
    const std::string text(100, 'm');
    EXPECT_EQ(FitTextToWidth(dc, text, 10'000), text);
    EXPECT_THAT(FitTextToWidth(dc, text, 100),
                testing::AllOf(testing::StartsWith("mm"), EndsWith("m..."), testing::SizeIs(testing::Lt(20u))));
    // The suffix stays even where nothing fits, so the result can be wider than the width asked
    // for.
    EXPECT_EQ(FitTextToWidth(dc, text, 0), "...");
    EXPECT_NE(GetFontFaceForFamily(FF_SWISS), "");
}

}  // namespace
}  // namespace ledgrove
