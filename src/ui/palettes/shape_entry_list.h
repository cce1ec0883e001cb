// The rows of the shape library's lists: a tick for the Shapes bar, a picture of the entry's shape and its name.
#pragma once

#include <string>

#include "platform/controls/list_controls.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

class CAttributeSet;
class CShapeLibEntry;

/// Each row's item data is its CShapeLibEntry.
class CShapeEntryListBox final : public CCheckedListBox {
public:
    /// Measures the sample text in the icon titles' font and makes the rows twice as high.
    void SetUpRows();
    Size GetSampleSize() const { return m_sample; }
    /// The box of the tick of a row, in client pixels.
    Rect GetTickBox(const Rect& row) const;
    /// Inverts the tick of the row when the point lies in its tick column, while ticks are shown.
    void ToggleAt(Point client) override;
    /// A list that only picks leaves its tick column empty.
    void SetTicksShown(bool shown) { m_ticksShown = shown; }

    bool OnChildNotify(Message& reflected) override;

private:
    void DrawRow(const DRAWITEMSTRUCT& item) const;
    int GetTickColumn() const { return m_sample.cx + 5; }

    Size m_sample{16, 16};
    GdiFont m_font;
    bool m_ticksShown = true;
};

/// The name of the entry's row: its own, else its class's, else the default shape's.
std::string GetEntryRowName(const CShapeLibEntry& entry);
/// The entry's graphic in its default format with its text areas, fitted into the square with its proportions.
void DrawEntryThumbnail(HDC dc, const CShapeLibEntry& entry, const Rect& square);
/// The box of the entry's class and its text areas, in the class's units; at least one unit each way.
Rect GetEntryBox(const CShapeLibEntry& entry);
/// The entry's graphic with those attributes and its text areas, its box mapped onto the output rectangle.
void DrawEntryGraphic(HDC dc, const CShapeLibEntry& entry, const Rect& output, const CAttributeSet& attributes);

}  // namespace ledgrove
