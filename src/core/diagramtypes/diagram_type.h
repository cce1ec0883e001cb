// The registered kinds of diagram, such as process maps and organisation charts.
#pragma once

#include "core/model/scripts/event_handler_table.h"
#include "platform/base/system/win32.h"

#include <deque>
#include <string>

namespace ledgrove {

class RegKey;

struct CDiagramType {
    /// The built-in type, whose GUID is the null GUID.
    CDiagramType();
    CDiagramType(const RegKey& key, const GUID& typeGuid);

    GUID guid{};
    std::string name;
    std::string singularName;
    /// The name of the diagram classes of this type.
    std::string pluralName;
    /// The description line of the type's commands.
    std::string message;
    std::string defaultTemplate;
    std::string templateFolder;
    /// The base of new charts' names.
    std::string defaultComponentName;
    /// Whether the type gets a New command.
    bool initiallyCreatable = true;
    /// Empty for the application's own icon.
    std::string iconFile;
    int iconIndex = 0;
    CEventHandlerTable eventHandlers;
};

/// In the order of loading. A type is never removed, and never moves.
const std::deque<CDiagramType>& GetDiagramTypes();
const CDiagramType* FindDiagramType(const GUID& guid);
/// Adds the built-in type, unless the table has it.
void AddBuiltInDiagramType();
/// Adds the types of the registry that the table lacks, and then the built-in one.
void LoadDiagramTypes();

/// Chooses the type of the next document to be constructed, and of that one only.
void SetNewDocumentType(const GUID& guid);
GUID TakeNewDocumentType();

}  // namespace ledgrove
