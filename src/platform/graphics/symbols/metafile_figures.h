// Breaks a metafile into symbols.
#pragma once

#include "platform/graphics/symbols/symbol.h"

#include <set>

namespace ledgrove {

class Metafile;

/// The figures, texts and bitmaps that the metafile draws over the rectangle (0, 0, size), in order. Its clipping and
/// its raster operations are not kept. With `formatted`, only the outlines at those places (Metafile::FindOutlines)
/// take the format of what shows them, and the other pieces keep their own.
CSymbolArray GetMetafileFigures(const Metafile& metafile, Size size, const std::set<int>* formatted = nullptr);

}  // namespace ledgrove
