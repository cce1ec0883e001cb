// The port through which the core reaches the main window's shape palettes.
#pragma once

#include <string>
#include <string_view>

#include "core/ports/port.h"

namespace ledgrove {

class CGrovDoc;
class CShapeLibEntry;
class ShapeSource;

/// The defaults are those of a program without palettes: no shape is picked or found.
class PalettePort {
public:
    virtual ~PalettePort() = default;

    /// The shape that is selected in the main window's palettes.
    virtual ShapeSource* GetCurrentPaletteShape() { return nullptr; }
    /// The shape with that backslash-separated path in the main window's palettes.
    virtual const CShapeLibEntry* FindPaletteShape(std::string_view /*path*/) { return nullptr; }
    /// Opens the palette of the catalogue's subject and collection for the document, unless one shows it already.
    virtual void OpenPalette(const std::string& /*subject*/, const std::string& /*collection*/,
                             CGrovDoc* /*document*/) {}
};

}  // namespace ledgrove
