// The plain values that a document keeps, and the versions of its file format.
#pragma once

#include "platform/graphics/geometry/primitives.h"

#include <cstdint>
#include <string>

namespace ledgrove {

inline constexpr int kCurrentFormatVersion = 8;
/// The first version that is a compound file; earlier ones are flat files.
inline constexpr int kFirstCompoundVersion = 7;
/// Stands for the older drawing format, which is written by a filter.
inline constexpr int kLegacyDrawingVersion = -1;

/// The settings that the header of a file of version 2 to 7 carries.
struct DocSettingsBlock {
    enum class Kind : std::uint8_t { Document = 1, Template = 2 };

    int version = 0;
    Kind kind = Kind::Document;
    /// Versions 3 and 4 only.
    bool isProtected = false;
    /// Versions 3 and 4 only: at most 8 characters, in the older stored form.
    std::string password;
};

/// A shape palette that is open for a document.
struct PaletteName {
    std::string collection;
    std::string subject;

    bool operator==(const PaletteName&) const = default;
};

/// Where, and in which direction, automation places the next shape.
struct DrawingState {
    std::int16_t direction = 1;
    Point position{kUnitsPerInch, kUnitsPerInch * 3 / 2};
    Size spacing;
};

/// Values that mean nothing to the document itself: it keeps them, and stores some, for other areas.
/// Whether the person lets a document's scripts run. A document that nobody was asked about runs none.
enum class ScriptConsent : std::uint8_t { Unasked, Allowed, Refused };

struct DocOptions {
    /// OLE dates, in local time.
    double creationDate = 0;
    double saveDate = 0;
    /// Bit 0: align to the horizontal ruler; bit 1: to the vertical one.
    std::int32_t alignToRulers = 0;
    /// Whether opening asks to update a diagram class whose template file has changed.
    bool templateUpdateCheck = true;
    /// While off, no view is updated and a host gets only the frame of a page.
    bool repaint = true;
    /// While on, a save under a name is handed to the document's scripts.
    bool customSave = false;
    /// The name of the document's item in its macro project.
    std::string vbaCodeName;
    DrawingState drawing;
    /// The index of the palette whose pane is selected; -1 for none.
    std::int32_t selectedPalette = 0;
    /// What a container shows of the document, in hundredths of a millimetre. Empty: all objects.
    Rect serverExtent{0, 0, 10160, 7620};
    /// A view has fired the activation event, and none the deactivation event yet.
    bool activated = false;
    /// Not stored: asked again each time the document opens.
    ScriptConsent scriptConsent = ScriptConsent::Unasked;

    // Only files of version 7 and older carry these.
    bool skipBlankPages = false;
    std::uint8_t olderFormatByte = 0;
    std::int32_t externalId = 0;
    /// The outside program that is tied to the document's chart type.
    std::string chartTypeProgram;
    /// The name of the add-on's document type that owns the document, as automation set it; not stored.
    std::string typeName;
};

}  // namespace ledgrove
