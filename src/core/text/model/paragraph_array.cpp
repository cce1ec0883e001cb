// The paragraphs of a rich text.
#include "core/text/model/paragraph_array.h"

#include "core/text/fonts/font_desc.h"

namespace ledgrove {

int LineSpacing::Apply(int fontHeight) const {
    if (unit == SpacingUnit::Percent) {
        // The product is formed in 64 bits and the division rounds down for positive heights: 15
        // at 150 percent gives 22. Spacing in points, below, ignores the font height.
        return static_cast<int>(std::int64_t{fontHeight} * value / 100);
    }
    return value * kUnitsPerInch / kDefaultPointsPerInch;
}

void CRTParagraph::TakeSettings(const CRTParagraph& other) {
    const TextRange own = range;
    *this = other;
    range = own;
}

void CRTParagraphArray::Rebuild(const CRTCharTable& chars) {
    int count = 0;
    const auto place = [&](TextRange range) {
        // Records are reused by index, which is how settings survive. A missing one is copied from
        // its predecessor's spacing, so the array must not be empty on entry.
        if (count == GetCount()) {
            InsertAfter(count - 1, 1);
        }
        (*this)[count++].range = range;
    };
    const int length = chars.GetCount();
    int first = 0;
    for (int position = 0; position < length; ++position) {
        // The last character closes a paragraph even if it is no paragraph end. Five characters
        // with an end at position 2 give {0, 3} and {3, 5}, then the trailing {5, 5}.
        if (chars[position].code == kParagraphEnd || position == length - 1) {
            place({first, position + 1});
            first = position + 1;
        }
    }
    place({length, length});
    // Drops records left over from a longer text.
    m_paragraphs.resize(static_cast<std::size_t>(count));
}

void CRTParagraphArray::InsertAfter(int index, int count) {
    CRTParagraph plain;
    plain.spacing = (*this)[index].spacing;
    m_paragraphs.insert(m_paragraphs.begin() + index + 1, static_cast<std::size_t>(count), plain);
}

void CRTParagraphArray::RemoveAfter(int index, int count) {
    // Clamping lets a count reach past the last record; the rest is then removed, the trailing
    // record included.
    const TextRange removed = TextRange{index + 1, index + 1 + count}.ClampedTo(GetCount());
    m_paragraphs.erase(m_paragraphs.begin() + removed.first, m_paragraphs.begin() + removed.end);
}

}  // namespace ledgrove
