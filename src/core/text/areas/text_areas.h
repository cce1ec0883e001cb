// Where the texts of an object lie in its frame: insets, a main area, and further areas docked along its sides.
#pragma once

#include "core/text/areas/text_area.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/model/text_caret.h"
#include "core/text/model/text_flags.h"
#include "platform/graphics/geometry/position.h"

#include <optional>
#include <vector>

namespace ledgrove {

class CArchive;
class CDrawInfo;

struct TextInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    LayoutMode mode = LayoutMode::Relative;

    bool operator==(const TextInsets&) const = default;
};

enum class AreaMargin : bool { Without, With };

/// Where an area's text is edited: the frame, and how far it reaches past the text's box.
struct EditFrame {
    Rect rect;
    EditFrameSpill spill;
};

/// What a text-frame block holds beside the insets.
struct TextFrame {
    CPosition2D ownerPosition;
    std::uint32_t directionWord = 0;  ///< As stored: a TextDirection.
};

/// A value. The texts themselves are the owner's, one for each area, and are reached through a CTextAreaRef, to which
/// an object converts: `areas.Draw(shape, info)`.
class CTextAreas {
public:
    /// One main area that fills the frame.
    CTextAreas();

    int GetCount() const { return static_cast<int>(m_areas.size()); }
    /// Null out of range.
    const CTextArea* GetAt(int index) const;
    CTextArea* GetAt(int index);
    const CTextArea& GetMainArea() const { return m_areas.front(); }
    CTextArea& GetMainArea() { return m_areas.front(); }

    /// Appends a docked area; null for TextAreaSide::Main. A negative margin stands for the default.
    CTextArea* AddArea(TextAreaSide side, int size, int margin = -1);
    /// Puts a docked area before the one at `index`, or at the end.
    void InsertArea(int index, const CTextArea& area);
    /// Refuses the main area.
    bool RemoveAt(int index);

    bool IsEqual(const CTextAreas& other) const;

    // Insets

    const TextInsets& GetInsets() const { return m_insets; }
    void SetInsets(const TextInsets& insets);
    /// Converts the insets.
    void SetInsetMode(const CTextAreaRef& owner, LayoutMode mode);
    /// From the inner frame in thousandths of the owner's. The insets become relative.
    void SetInsetsFromRect(const Rect& thousandths);
    /// From the inner frame on the page, before the owner is turned. The mode stays.
    void SetInsetsFromPageRect(const CTextAreaRef& owner, const Rect& rect);
    /// The inner frame in thousandths of the owner's.
    Rect GetInsetRect(const CTextAreaRef& owner) const;
    /// The owner's frame less the insets.
    CPosition2D GetInnerFrame(const CTextAreaRef& owner) const;

    // Placement. An index out of range gives zeros.

    /// In logical units.
    int GetAreaSize(const CTextAreaRef& owner, int index) const;
    /// Converts the size of a docked area.
    void SetAreaSizeMode(const CTextAreaRef& owner, int index, LayoutMode mode);
    /// The rectangle of each area inside an upright frame. They grow to the right and down when it is too small.
    std::vector<Rect> LayoutAreas(const Rect& frame) const;
    /// The top-left corner is the text's origin on the page, about which GetAreaAngle turns the rectangle; the size is
    /// the area's as its text sees it, so swapped for a text that runs up or down.
    Rect GetAreaRect(const CTextAreaRef& owner, int index, AreaMargin margin = AreaMargin::Without) const;
    /// The owner's angle and the text's direction together, in tenths of a degree.
    int GetAreaAngle(const CTextAreaRef& owner, int index) const;
    /// The size of the area as the owner sees it.
    Size GetNeededSize(const CTextAreaRef& owner, int index) const;
    /// What the areas cover on the page; `withText` adds the lines that run over.
    Rect GetBounds(const CTextAreaRef& owner, bool withText) const;
    /// The upright frame in which the area's text is edited.
    Rect GetEditRect(const CTextAreaRef& owner, int index) const { return GetEditFrame(owner, index).rect; }
    /// The same, with how far it reaches past the text's box on either side.
    EditFrame GetEditFrame(const CTextAreaRef& owner, int index) const;
    /// How far a line may run past its box to keep a word: half the room around an only area, else nothing.
    int GetBreakAllowance(TextDirection direction, int boxWidth) const;
    std::optional<int> HitTest(const CTextAreaRef& owner, Point point) const;

    /// Gives each text its box and angle. The owner calls it whenever its frame or its areas change.
    void UpdateTextLayout(const CTextAreaRef& owner) const;
    /// Paints the background and the text of every area.
    void Draw(const CTextAreaRef& owner, CDrawInfo& info) const;

    // Stored forms, without the texts

    /// The insets and the areas.
    void Write(CArchive& ar) const;
    void Read(CArchive& ar);

    /// The inner frame, the owner's transform and the direction of the first text, for documents from version 7 on.
    void WriteTextFrame(CArchive& ar, const CTextAreaRef& owner, int documentVersion) const;
    /// Sets the insets. The caller takes what it needs of the rest.
    TextFrame ReadTextFrame(CArchive& ar);

private:
    /// An area that is smaller than its margins leaves an empty rectangle in its middle.
    static Rect WithoutMargin(const Rect& area, int margin);
    /// The one rectangle of LayoutAreas at that index, which is in range.
    Rect LayoutArea(const Rect& frame, std::size_t index) const;
    Rect ApplyInsets(const Rect& frame) const;
    /// Places one of the rectangles of LayoutAreas on the page, as GetAreaRect does.
    static CPosition2D PlaceArea(const CPosition2D& owner, const Rect& area, TextDirection direction);

    TextInsets m_insets;
    std::vector<CTextArea> m_areas;
};

/// The colour behind an area's text: its own fill, else that of the owner, else the window colour.
COLORREF GetTextBackground(const CTextArea& area, const CDiagramObject* owner);

/// Upright for an area without text.
TextDirection GetAreaTextRotation(const CTextAreaRef& owner, int index);
void SetAreaTextRotation(const CTextAreaRef& owner, int index, TextDirection direction);

}  // namespace ledgrove
