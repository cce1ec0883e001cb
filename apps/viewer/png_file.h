// Writes a canvas as a PNG file.
#pragma once

#include <string>

namespace viewer {

class Canvas;

/// Throws when the file cannot be written, and then leaves no file behind.
void WritePng(const Canvas& canvas, const std::string& path);

}  // namespace viewer
