// One text area of an object, and its stored form.
#include "core/text/areas/text_area.h"

#include "platform/base/io/archive.h"

namespace ledgrove {
namespace {

// Holds the state of one text area and carries it to and from an archive. Sizes and margins pass
// through a limit on their way into the fields, also while reading, so that a damaged file cannot
// bring in lengths beyond it. The stored form begins with a version, and reading has to take the
// values in the order in which writing put them.
enum class AreaVersion : std::int32_t { WithFields = 2, WithMinimumSize = 3 };

const CAttributeSet& GetInvisibleBackground() {
    static const CAttributeSet attributes{{Attribute::FillKind, FillKind::None},
                                          {Attribute::LineStyle, LineStyle::Solid},
                                          {Attribute::LineWidth, 0},
                                          {Attribute::LineColor, kWindowColor}};
    return attributes;
}

}  // namespace

CTextArea::CTextArea(TextAreaSide side) : m_side(side), m_attributes(GetInvisibleBackground()) {}

// A minimum that is already set is kept; otherwise this size becomes it. A first call with 500
// sets both to 500, a later 300 still gives 500, and 800 gives 800 with the minimum left at 500.
int CTextArea::SetNeededSize(int size) {
    const int minimumSize = m_minimumSize != 0 ? m_minimumSize : size;
    SetSize(std::max(size, minimumSize), minimumSize);
    return m_size;
}

void CTextArea::SetSize(int size, int minimumSize) {
    m_size = LimitAreaLength(size);
    m_minimumSize = LimitAreaLength(minimumSize);
}

void CTextArea::SetMargin(int margin) {
    m_margin = LimitAreaLength(margin);
}

bool CTextArea::HasBackground() const {
    return !m_attributes.IsEmpty() && m_attributes != GetInvisibleBackground();
}

bool CTextArea::IsEqual(const CTextArea& other) const {
    return m_size == other.m_size && m_margin == other.m_margin && m_side == other.m_side &&
           m_attributes == other.m_attributes;
}

void CTextArea::Write(CArchive& ar) const {
    ar.Write<AreaVersion>(AreaVersion::WithMinimumSize);
    ar.Write<std::int32_t>(m_size);
    ar.Write<std::int32_t>(m_margin);
    ar.Write<TextAreaSide>(m_side);
    m_attributes.Write(ar);
    ar.Write<LayoutMode>(m_sizeMode);
    ar.Write<std::int32_t>(m_minimumSize);
}

void CTextArea::Read(CArchive& ar) {
    const auto version = ar.Read<AreaVersion>();
    if (version < AreaVersion::WithFields) {
        return;
    }
    const int size = ar.Read<std::int32_t>();
    SetMargin(ar.Read<std::int32_t>());
    m_side = ar.Read<TextAreaSide>();
    m_attributes = CAttributeSet::Read(ar);
    m_sizeMode = ar.ReadBool() ? LayoutMode::Relative : LayoutMode::Absolute;
    // The older version stores no minimum, so the size itself serves as one.
    SetSize(size, version >= AreaVersion::WithMinimumSize ? ar.Read<std::int32_t>() : size);
}

}  // namespace ledgrove
