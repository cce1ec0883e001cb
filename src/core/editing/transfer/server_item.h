// A chart, a part of it or some of its objects, as OLE shows it to other programs and as it is copied and dragged.
#pragma once

#include "core/model/objects/object_set.h"
#include "platform/base/com/data_source.h"

#include <string>
#include <string_view>

namespace ledgrove {

class CShapeLibEntry;

/// The name of a linked item: the four sides of its rectangle, parted by semicolons.
std::string MakeItemName(const Rect& rect);
/// A missing side is 0.
Rect ParseItemName(std::string_view name);

/// What an item of the objects shows: all that is drawn, with a little room around it.
Rect GetItemRect(const CObjectSet& objects);

/// It must not outlive its chart. The data objects that it makes hold all their data, and may.
class CGrovSrvrItem {
public:
    /// Stands for the document as its container shows it, until it is given objects.
    explicit CGrovSrvrItem(CChart& chart);
    /// A link to the rectangle that the name tells.
    CGrovSrvrItem(CChart& chart, std::string_view itemName);
    ~CGrovSrvrItem();

    bool IsLinkedItem() const { return m_isLinked; }
    std::string GetItemName() const { return MakeItemName(m_rect); }

    void SetObjects(const CObjectSet& objects);
    /// The shape format gives this entry in place of the one shape.
    void SetLibraryEntry(Ref<CShapeLibEntry> entry);
    /// Whether a shape with a script arrives as a new class, as it does by default, or as its own.
    void SetFreshGuid(bool fresh) { m_freshGuid = fresh; }

    /// Maps the context to what the item stands for and draws that. Answers its size in HIMETRIC.
    Size OnDraw(HDC dc) const;
    /// Of the document's content, in HIMETRIC.
    Size OnGetExtent() const;
    /// The container opens the item.
    void OnShow() const;

    /// The objects themselves, the formats of a single shape, a picture, and the first text that is no shape's.
    ComPtr<DataSource> OnGetClipboardData() const;
    bool CopyToClipboard() const { return OnGetClipboardData()->SetClipboard(); }

    /// Runs a drag that began in the window, and answers its DROPEFFECT. `grab` is the chart's point under the
    /// pointer, which the object descriptor gives as the point where the pointer holds the item.
    DWORD DoDragDrop(HWND source, Point grab);
    /// The last drag ended because it came back into its window, which goes on moving the objects itself.
    bool WasDroppedOnSource() const { return m_droppedOnSource; }

private:
    Rect GetShownRect() const;
    void OfferShape(DataSource& source, CShape& shape) const;
    void OfferText(DataSource& source) const;

    CChart& m_chart;
    CObjectSet m_objects;
    Ref<CShapeLibEntry> m_libraryEntry;
    Rect m_rect{};
    bool m_isLinked = false;
    bool m_freshGuid = true;
    bool m_droppedOnSource = false;
    /// From the top-left corner of what is shown, in logical units.
    Point m_dragOffset{};
};

}  // namespace ledgrove
