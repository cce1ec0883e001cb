// Writes a canvas as a PNG file.
#pragma once

#include <string>

namespace viewer {

class Canvas;

/// Throws when the file cannot be written. COM must be initialised.
void WritePng(const Canvas& canvas, const std::string& path);

}  // namespace viewer
