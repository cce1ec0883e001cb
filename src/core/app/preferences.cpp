// Loading and saving the preferences.
#include "core/app/preferences.h"

#include <array>
#include <charconv>

#include "core/app/grov_app.h"
#include "core/model/undo/undo_manager.h"

#include <shlobj.h>

namespace ledgrove {
namespace {

// Moves the preferences between memory and one section of the profile. ForEachStored pairs each
// profile name with a member, and Load, Save and AdoptStoredValues run the overloads of ReadValue
// and WriteValue over that one list, so reading and writing cannot drift apart. Undo levels and
// channel spacing need a further step after each read. Line spacing stays outside the list: it
// lives in a function static and is stored as text.
const std::string kSection = "Settings";

/// Calls `visit(name, member)` for each stored preference.
template <class Visitor>
void ForEachStored(Visitor&& visit) {
    using P = PreferenceValues;
    // These names are the keys of profiles already stored: renaming one leaves the user's value
    // unread.
    visit("ShowFinishedDialog", &P::showFinishedDialog);
    visit("ShowWelcomeDialog", &P::showWelcomeDialog);
    visit("UndoLevels", &P::undoLevels);
    visit("ShowSnapSheets", &P::showSnapSheets);
    visit("IsDefaultTextOffLine", &P::isDefaultTextOffLine);
    visit("AllowLinesToLines", &P::allowLinesToLines);
    visit("AllowNonConnectedLines", &P::allowNonConnectedLines);
    visit("TemplateDirectory", &P::templateDirectory);
    visit("LastChartDir", &P::lastChartDir);
    visit("SnapToGrid", &P::snapToGrid);
    visit("ShowGridDots", &P::showGridDots);
    visit("SecurityLevel", &P::securityLevel);
    visit("ChannelAlignment", &P::channelAlignment);
    visit("ChannelSpacing", &P::channelSpacing);
    visit("Metric", &P::metric);
}

/// A number that is not stored keeps its value; a text becomes empty.
template <std::integral T>
void ReadValue(const char* name, T& value) {
    // The present value is passed as the default. For a bool, any stored number but 0 reads as
    // true.
    value = static_cast<T>(GetGrovApp().GetProfileInt(kSection, name, value));
}

void ReadValue(const char* name, std::string& value) {
    value = GetGrovApp().GetProfileString(kSection, name);
}

/// Kept as two numbers, the name followed by X and by Y.
void ReadValue(const char* name, Size& value) {
    ReadValue((std::string{name} + "X").c_str(), value.cx);
    ReadValue((std::string{name} + "Y").c_str(), value.cy);
}

// Takes the bool members as well, as 0 or 1.
void WriteValue(const char* name, int value) {
    GetGrovApp().WriteProfileInt(kSection, name, value);
}

void WriteValue(const char* name, const std::string& value) {
    GetGrovApp().WriteProfileString(kSection, name, value);
}

void WriteValue(const char* name, Size value) {
    WriteValue((std::string{name} + "X").c_str(), value.cx);
    WriteValue((std::string{name} + "Y").c_str(), value.cy);
}

const std::string kHorizontalLineSpacing = "HorzLineSpacing";
const std::string kVerticalLineSpacing = "VertLineSpacing";
constexpr int kDefaultLineSpacing = kUnitsPerInch / 4;

// Both ends count as sound. The 64 bits let a parsed number be checked before it is narrowed to
// int.
bool IsSoundSpacing(std::int64_t spacing) {
    return spacing >= 0 && spacing <= static_cast<std::int64_t>(kLargestShownSpacing * kUnitsPerInch);
}

/// It is stored as text: one that is not a whole number that Options could have stored gives the default.
int ReadLineSpacing(const std::string& name) {
    const std::string text = GetGrovApp().GetProfileString(kSection, name);
    const char* const end = text.data() + text.size();
    std::int64_t spacing = 0;
    // The whole text must be the number: "36" is taken, while "36 ", an empty text and "-1" all
    // give the default.
    const auto [stop, error] = std::from_chars(text.data(), end, spacing);
    return error == std::errc{} && stop == end && IsSoundSpacing(spacing) ? static_cast<int>(spacing)
                                                                          : kDefaultLineSpacing;
}

Size ReadLineSpacing() {
    return {ReadLineSpacing(kHorizontalLineSpacing), ReadLineSpacing(kVerticalLineSpacing)};
}

Size& LineSpacingInForce() {
    // Read once; later changes go through the returned reference.
    static Size spacing = ReadLineSpacing();
    return spacing;
}

/// Any stored count holds, also one that Options does not offer: 0 keeps no step, and -1 keeps every one.
void ApplyUndoLevels(int levels) {
    // The cast turns -1 into 4294967295.
    SetUndoLevels(static_cast<std::uint32_t>(levels));
}

/// A damaged channel spacing gives way to the default, each direction by itself.
void KeepSoundChannelSpacing(Size& spacing) {
    const Size defaults = PreferenceValues{}.channelSpacing;
    spacing = {IsSoundSpacing(spacing.cx) ? spacing.cx : defaults.cx,
               IsSoundSpacing(spacing.cy) ? spacing.cy : defaults.cy};
}

}  // namespace

Size GetLineSpacing() {
    return LineSpacingInForce();
}

void ReloadLineSpacing() {
    LineSpacingInForce() = ReadLineSpacing();
}

void SetLineSpacing(Size spacing) {
    LineSpacingInForce() = spacing;
    // Written as decimal text, the form that ReadLineSpacing parses.
    WriteValue(kHorizontalLineSpacing.c_str(), std::to_string(spacing.cx));
    WriteValue(kVerticalLineSpacing.c_str(), std::to_string(spacing.cy));
}

void CPreferences::Load() {
    ForEachStored([&](const char* name, auto member) { ReadValue(name, this->*member); });
    // Set before the Save below, which would otherwise merge in the stored values once more.
    m_hasReadProfile = true;
    ApplyUndoLevels(undoLevels);
    KeepSoundChannelSpacing(channelSpacing);
    // A text that is not stored has just been read as empty, so the folder is filled in here.
    if (lastChartDir.empty())
        lastChartDir = GetDefaultChartDir();
    Save();
}

void CPreferences::Save() {
    // The exchange answers the old flag, so the merge runs once at most. If metric was switched on
    // before any load, it differs from its default and is written, while undoLevels, still 10,
    // first takes a stored 25.
    if (!std::exchange(m_hasReadProfile, true))
        AdoptStoredValues();
    ForEachStored([&](const char* name, auto member) { WriteValue(name, this->*member); });
}

void CPreferences::AdoptStoredValues() {
    const PreferenceValues defaults;
    ForEachStored([&](const char* name, auto member) {
        if (this->*member == defaults.*member)
            ReadValue(name, this->*member);
    });
    ApplyUndoLevels(undoLevels);
    KeepSoundChannelSpacing(channelSpacing);
}

CPreferences& GetPreferences() {
    static CPreferences preferences;
    return preferences;
}

std::string GetDefaultChartDir() {
    // SHGetFolderPathA is told no size and expects room for MAX_PATH characters.
    std::array<char, MAX_PATH> path{};
    return ::SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path.data()) == S_OK ? path.data()
                                                                                                         : "";
}

}  // namespace ledgrove
