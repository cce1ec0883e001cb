// What an event carries to its receivers, and what they answer.
#pragma once

#include "platform/graphics/geometry/primitives.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

namespace ledgrove {

class CDiagramObject;
class CEntity;
class CLayer;
class CLine;
class CLink;
class CPropertyValue;

// All of these are lent for the length of the call.

/// A group, or the object that a connector leaves.
struct ObjectArgument {
    CDiagramObject* object = nullptr;
};

/// A name: the new one or the previous one, as the event has it.
struct TextArgument {
    std::string_view text;
};

/// A layer's index or position, a status code or a flag.
struct NumberArgument {
    std::int32_t value = 0;
};

/// In thousandths of the object's frame for an object event, on the page for a chart event.
struct PointArgument {
    Point point;
};

struct TextChangeArguments {
    std::string_view text;
    std::string_view previousText;
};

struct LineEndArguments {
    CLine* line = nullptr;
    bool isSource = false;
    bool isFree = false;       ///< That end now rests on nothing.
    bool lineDeleted = false;  ///< The end lets go because the line is being deleted.
};

/// Null for a free end.
struct ConnectorEndsArguments {
    CDiagramObject* source = nullptr;
    CDiagramObject* destination = nullptr;
};

struct LayerArguments {
    CLayer* layer = nullptr;
    std::string_view name = {};  ///< The name to come before a rename, the previous one after it.
    bool state = false;          ///< The visible or locked state to come.
};

struct EntityArguments {
    CEntity* entity = nullptr;
    std::int32_t tick = 0;
};

struct FieldArgument {
    std::int32_t fieldId = 0;
};

struct LinkArgument {
    CLink* link = nullptr;
};

struct PropertyArgument {
    CPropertyValue* property = nullptr;
};

/// The place is in fractions of the shape's frame, and receivers may change it.
struct HandleArguments {
    int number = 0;  ///< The first control handle is 1.
    double* x = nullptr;
    double* y = nullptr;
};

/// The five values of a script's user event, in the order it gave them.
struct UserEventArguments {
    std::array<const VARIANT*, 5> values = {};
};

/// A name that a script asks for an object by, and where the receivers store the one they supply: with a reference
/// for the asker, in place of one stored before.
struct RequestObjectArguments {
    std::string_view name;
    IDispatch** object = nullptr;
};

/// A menu that a script made, or one of its items, and for a context menu or a popup the number that goes with it.
struct MenuArguments {
    IDispatch* menu = nullptr;
    IDispatch* item = nullptr;  ///< Null for the events of a whole menu.
    std::int32_t number = 0;
};

/// The context menu that is about to open, which the receivers may change before it does.
struct PopupArgument {
    HMENU menu = nullptr;
};

using EventArguments = std::variant<std::monostate, ObjectArgument, TextArgument, NumberArgument, PointArgument,
                                    TextChangeArguments, LineEndArguments, ConnectorEndsArguments, LayerArguments,
                                    EntityArguments, FieldArgument, LinkArgument, PropertyArgument, HandleArguments,
                                    UserEventArguments, RequestObjectArguments, MenuArguments, PopupArgument>;

struct EventReply {
    /// A receiver clears it to veto the operation that the event announces.
    bool proceed = true;
    /// A receiver ended the event, or failed. For a click, that means it was handled.
    bool cancelled = false;
    /// What a simulation event tells the run to do; 0 when nobody said.
    std::int32_t result = 0;
};

}  // namespace ledgrove
