// Pasting and dropping: picks the best format that a data object offers, and makes objects of a chart from it.
#pragma once

#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"

#include <optional>

namespace ledgrove {

class CChart;
class CShape;
class CTextBlock;

struct PasteOptions {
    /// 0 leaves the choice to the paste.
    CLIPFORMAT format = 0;
    /// For the top-left corner of what is pasted, which is otherwise put where `GetInsertRect` says.
    std::optional<Point> point{};
    /// An OLE object is linked, not embedded.
    bool link = false;
    /// What the Paste Special dialog answers. Without it, the data tells whether an OLE object shows as an icon.
    std::optional<bool> asIcon{};
};

/// One undo step, after which the new objects are the selection; during a text edit, pastes into that text. Null data
/// is the clipboard. A failure changes nothing, and is reported to the user unless the paste was refused.
bool PasteData(CChart& chart, IDataObject* data = nullptr, const PasteOptions& options = {});

/// Whether OLE can embed something from the data, or it has text.
bool CanPasteSpecial(IDataObject& data);
bool CanPasteData(IDataObject& data);

/// Centred in the active view when that shows the chart, else at the origin.
Rect GetInsertRect(const CChart& chart, Size size = {kUnitsPerInch, kUnitsPerInch});

// These expect an open transaction. Null, with nothing changed, when the data does not have what they need.

/// Adds a shape that shows the picture, at the origin in its own size. A format of 0 takes any picture.
CShape* PastePictureShape(CChart& chart, IDataObject& data, CLIPFORMAT format = 0);
CTextBlock* PasteTextBlock(CChart& chart, IDataObject& data, Point point, CLIPFORMAT format = 0);

}  // namespace ledgrove
