// Diagram types registered on the machine for a test, as an installed extension registers its own.
#pragma once

#include <string>

#include <windows.h>

namespace ledgrove {

class CDiagramType;

/// Registers a type of that id under those names (an empty one is left unwritten) and loads the registered types;
/// answers the loaded type.
const CDiagramType& RegisterDiagramType(const GUID& guid, const std::string& singularName,
                                        const std::string& pluralName);

}  // namespace ledgrove
