// The user's preferences, kept in the section "Settings" of the profile.
#pragma once

#include <string>

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// What Options lets a user choose for the undo levels. A stored count outside them still holds.
inline constexpr unsigned kFewestUndoLevels = 2;
inline constexpr unsigned kMostUndoLevels = 50;
/// The most that Options takes for a spacing, in the unit that it shows (inches or centimetres). A stored spacing below
/// 0 or above this many inches is damaged, and the default holds.
inline constexpr double kLargestShownSpacing = 500.0;

struct PreferenceValues {
    bool showFinishedDialog = true;
    std::string templateDirectory;
    /// The folder last used for documents.
    std::string lastChartDir;
    bool showWelcomeDialog = true;
    int undoLevels = 10;
    bool showSnapSheets = true;
    bool isDefaultTextOffLine = false;
    /// Not stored.
    bool viewHiddenLines = false;
    /// Lengths are shown in centimetres, not inches; new documents take the half-centimetre grid.
    bool metric = false;
    bool allowLinesToLines = false;
    /// On unless the user turns it off: a connector drawn from a shape to empty space keeps a free end there.
    bool allowNonConnectedLines = true;
    bool showGridDots = false;
    bool snapToGrid = true;
    int securityLevel = 2;
    /// Whether a dragged shape lines up with its neighbour, and at which distances between centres.
    bool channelAlignment = true;
    Size channelSpacing{kUnitsPerInch * 3 / 2, kUnitsPerInch * 5 / 4};
};

/// The defaults are in force until the first Load or Save.
class CPreferences : public PreferenceValues {
public:
    /// Reads every stored preference, applies the undo levels and saves, so that the profile holds every value.
    void Load();
    /// A first save that no load came before keeps the stored value of each preference that is still at its default.
    void Save();

    const std::string& GetTemplateDirectory() const { return templateDirectory; }

private:
    void AdoptStoredValues();

    bool m_hasReadProfile = false;
};

CPreferences& GetPreferences();

/// How far routed lines keep from objects, across and down. It is read from the profile on first use.
Size GetLineSpacing();
/// Also stores it.
void SetLineSpacing(Size spacing);
/// Reads it from the profile again, as at the first use.
void ReloadLineSpacing();

/// The user's documents folder; empty when the shell cannot name it.
std::string GetDefaultChartDir();

}  // namespace ledgrove
