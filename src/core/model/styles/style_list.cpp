// A document's list of text, shape or line styles.
#include "core/model/styles/style_list.h"

#include "platform/base/io/archive.h"

#include <algorithm>
#include <limits>

namespace ledgrove {

// Owns the styles in order, keeps equal ones out when they come through SetStyle, and numbers
// those without a name. AddTail and AppendList make no such check.
CStyle* CStyleList::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? m_styles[index].get() : nullptr;
}

std::optional<int> CStyleList::FindEqual(const CStyle& style) const {
    // Each entry is dereferenced, so the list must never hold a null style.
    const auto found = std::ranges::find_if(m_styles, [&](const auto& listed) { return style.Equals(*listed); });
    return found != m_styles.end() ? std::optional{static_cast<int>(found - m_styles.begin())} : std::nullopt;
}

void CStyleList::SetStyle(const CStyle& style, std::optional<int> nextNumber, std::optional<std::string_view> name) {
    if (!style.IsUnset() && !FindEqual(style)) {
        std::unique_ptr<CStyle> copy = style.Clone();
        if (name) {
            copy->SetName(std::string{*name});
        } else if (!copy->GetName() || copy->GetName()->empty()) {
            copy->SetNumberedName(m_nextNumber);
            // Adds 1 or 0, so the number stops at the largest value instead of overflowing.
            m_nextNumber += m_nextNumber < std::numeric_limits<std::int32_t>::max();
        }
        AddTail(std::move(copy));
    }
    // Runs even if nothing was added, and overrides the step above: with 4 stored and 9 given, a
    // new style is named with 4 and the next with 9.
    m_nextNumber = nextNumber.value_or(m_nextNumber);
}

void CStyleList::AddTail(std::unique_ptr<CStyle> style) {
    m_styles.push_back(std::move(style));
    ++m_changeCount;
}

void CStyleList::AppendList(CStyleList&& other) {
    std::ranges::move(other.m_styles, std::back_inserter(m_styles));
    // The moved-from pointers are null and must not stay listed.
    other.DeleteAll();
    ++m_changeCount;
}

bool CStyleList::RemoveAt(int index) {
    if (!GetAt(index)) {
        return false;
    }
    // Destroys the style and moves later ones down by one index; pointers to those stay valid.
    m_styles.erase(m_styles.begin() + index);
    ++m_changeCount;
    return true;
}

CStyleList CStyleList::Clone() const {
    CStyleList copy;
    for (const auto& style : m_styles) {
        copy.AddTail(style->Clone());
    }
    return copy;
}

void CStyleList::Write(CArchive& ar) const {
    ar.Write<std::int32_t>(m_nextNumber);
}

void CStyleList::Read(CArchive& ar) {
    m_nextNumber = ar.Read<std::int32_t>();
}

}  // namespace ledgrove
