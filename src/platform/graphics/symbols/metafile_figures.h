// Breaks a metafile into symbols.
#pragma once

#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {

class Metafile;

/// The figures, texts and bitmaps that the metafile draws over the rectangle (0, 0, size), in order. Its clipping and
/// its raster operations are not kept.
CSymbolArray GetMetafileFigures(const Metafile& metafile, Size size);

}  // namespace ledgrove
