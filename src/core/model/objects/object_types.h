// The vocabulary of diagram objects: their kinds, flags, capabilities and hit codes.
#pragma once

#include "platform/base/flags.h"
#include "platform/base/ref.h"

#include <cstdint>

namespace ledgrove {

class CDiagramObject;

/// A counted reference to a diagram object; the last one to go destroys the object.
using CObjectRef = Ref<CDiagramObject>;

/// Unique within a document.
using ObjectId = std::uint32_t;
inline constexpr ObjectId kNoObjectId = 0;

/// The kinds of object. The value is also the id of the record that holds such an object.
enum class ObjectType : std::int32_t {
    Any = 1,  ///< Every object is of this kind, and none has it as its type.
    Shape = 2,
    Line = 3,
    TextBlock = 4,
    OleObject = 6,
    Legend = 7,
    Group = 9,
    Entity = 10,
    SnapSheet = 11,
    Department = 12,
};

/// What a command may ask of an object without knowing its kind.
enum class Capability : std::int32_t {
    Selected = 1,
    Linear = 2,
    HasText = 3,
    HasLinks = 4,
    CanHaveLinks = 5,
    HasConnectPoints = 6,
    Hidden = 7,          ///< Neither drawn nor hit.
    HasFieldValues = 8,  ///< The hit test reports the indicator rectangle.
    Selectable = 9,
    OnChart = 10,
    AcceptsConnections = 11,
    FixedTextSize = 12,
    Attached = 13,
    HasLinkArray = 14,
    CanHaveNote = 15,
    EditableText = 17,
    Flippable = 18,
    Empty = 19,
    DeletesDependents = 20,       ///< Deleting goes on through this object to those attached to it.
    RecomputesAttachPoints = 21,  ///< The attach points on this host follow its geometry.
    RoutedByHand = 22,
    Rotatable = 23,
    Shearable = 24,
    Marked = 25,
    Area = 26,
    ClosedOutline = 27,
    FixedPosition = 28,
    ConnectsAnywhere = 29,
    RotatableText = 30,
    HasTextFields = 31,
    Formattable = 32,
};

/// Saved with the object as one word; bits without a name are kept as they were read.
enum class ObjectOption : std::uint32_t {
    NoPresentationSelect = 0x0001,  ///< A click in the full-screen window does not select the object.
    KeepAspectRatio = 0x0002,
    RotateTextWithShape = 0x2000,
    KeepOwnAttributes = 0x4000,  ///< Does not take the chart's default attributes when it is placed.
    NoAutoFit = 0x8000,
};

/// An object stores its name, and two further texts that mean nothing to it.
enum class ObjectString : std::uint8_t { Name, Second, Third };
inline constexpr std::size_t kObjectStringCount = 3;

/// Working state, never saved.
enum class ObjectFlag : std::uint16_t {
    Selected = 0x0001,  ///< Belongs to the chart's selection, which alone sets and clears it.
    Marked = 0x0002,
    Listed = 0x0004,  ///< Belongs to its chart's set of all objects, which the chart alone keeps.
    CrossoversStale = 0x0008,
    ConnectionsUnresolved = 0x0010,
    StretchFromCorner = 0x0020,  ///< A new width or height keeps the left or top edge instead of the centre.
    LayoutPending = 0x0040,
    TextLayoutPending = 0x0080,
    Detached = 0x0800,  ///< Taken off its chart for good.
};

/// Why an object is given a position.
enum class PositionChange : std::int32_t {
    Initial = 0,    ///< It is being read, built or shifted.
    Adjust = 1,     ///< It follows something else; its nominal size and its lanes stay.
    Placement = 2,  ///< The user placed it: the size becomes its nominal size and its lanes are worked out again.
};

/// Other values come from files and are kept; they count as fixed.
enum class TextSizing : std::uint32_t { GrowToFit = 0, Fixed = 1 };

/// How far a walk over connected objects has come with an object. `Entered` is the walk's own, until it is done with
/// the object.
enum class WalkMark : std::uint8_t { None = 0, Ordered = 1, Visited = 2, Entered = 3 };

/// The low three bits tell in which rectangle the point lies, the others which part it hits.
enum class Hit : std::uint32_t {
    InFrame = 0x01,
    InTextArea = 0x02,
    InIndicator = 0x04,
    OnBody = 0x08,
    OnText = 0x10,
    OnLabel = 0x20,
    OnDecoration = 0x40,
};

struct HitResult {
    Flags<Hit> code;
    int distance = 0;  ///< Ranks several hits; only lines give one.

    void AddBody() { code.Set(Hit::InFrame).Set(Hit::OnBody); }
    void AddText() { code.Set(Hit::InTextArea).Set(Hit::OnText); }
    void AddIndicator() { code.Set(Hit::InIndicator).Set(Hit::OnLabel); }

    /// A part of the object was hit, and not only its frame.
    [[nodiscard]] bool IsHit() const {
        return code.Has(Hit::OnBody) || code.Has(Hit::OnText) || code.Has(Hit::OnLabel) || code.Has(Hit::OnDecoration);
    }
};

enum class HandleType : std::int32_t { None = 0, BezierControl = 1, Vertex = 2, ShapeHandle = 10, TextAttach = 11 };

/// The eight sizing handles come first; a shape's control points follow.
inline constexpr int kSizingHandleCount = 8;

enum class DragPhase : std::int32_t { Move = 0, Begin = 1, End = 2 };

enum class ConnectPointKind : std::uint32_t { ClassPoints = 0x10, Outline = 0x20, Centre = 0x40 };

/// What a search looks at.
enum class SearchScope : std::uint32_t { Text = 1, Notes = 2, Fields = 4 };

/// How `SetAttributeValue` makes its change undoable.
enum class UndoMode : std::int32_t {
    OwnTransaction = 0,
    None = 1,
    JoinOpenTransaction = 2,  ///< Its own transaction only when none is open.
};

}  // namespace ledgrove
