// Writes a canvas as a PNG file.
#pragma once

#include <string>

namespace viewer {

class Canvas;

/// Compresses the rows in `parts` runs at once, each but the first on a thread of its own, and joins them into one
/// stream; 0 chooses the count from the picture's size and the processors. Throws when the file cannot be written,
/// and then leaves no file behind.
void WritePng(const Canvas& canvas, const std::string& path, int parts = 0);

}  // namespace viewer
