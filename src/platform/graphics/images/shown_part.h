// Drawing the part of a figure that a device shows, where GDI would spend its time and memory on the whole.
#pragma once

#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/geometry/outline.h"

namespace ledgrove {

/// GDI draws a curve by its points, and one that spans millions of pixels of the device hangs or crashes it. Beyond
/// this size a curve is traced as a path, which GDI flattens into a few hundred points whatever the size. GDI fills a
/// polygon row by row from its top, seen or not, and one this large is filled where the device shows it. A pen that
/// is wider on the device hangs it too, and is made as wide as this.
constexpr int kLargestDirectFigure = 1 << 15;

/// Fills what the device shows of figures, in device units, that reach far beyond it, cut at its edges, where GDI
/// would spend its time on every row of the whole.
void FillShownPart(HDC dc, FlatFigures figures);

/// Draws what the device shows of the outlines of figures, in device units, that reach far beyond it, in runs that
/// end a pen's reach beyond its edges: GDI makes the line of a wide pen as an area of every row that it crosses, seen
/// or not. The scale is that of the pen's logical units on the device.
void OutlineShownPart(HDC dc, const FlatFigures& figures, double scale);

/// The path that the context holds, flattened, in device units; the context then holds none.
FlatFigures TakeFlatDevicePath(HDC dc);

}  // namespace ledgrove
