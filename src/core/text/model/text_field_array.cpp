// Keeps the ranges of a text's fields in step with its characters.
#include "core/text/model/text_field_array.h"

namespace ledgrove {
namespace {

void Shift(TextRange& range, int delta) {
    range.first += delta;
    range.end += delta;
}

}  // namespace

const CTextFieldRef* CTextFieldArray::FindFieldAt(int position) const {
    const auto found =
        std::ranges::find_if(m_fields, [&](const CTextFieldRef& ref) { return ref.range.Contains(position); });
    return found != m_fields.end() ? &*found : nullptr;
}

// The end is tested by its last character, so a field that merely starts there is left out. With a
// field at 4 to 9, the range 6 to 12 becomes 4 to 12, and an empty range at 4 stays empty.
TextRange CTextFieldArray::GrowToWholeFields(TextRange range) const {
    if (const CTextFieldRef* ref = FindFieldAt(range.first)) {
        range.first = ref->range.first;
    }
    if (const CTextFieldRef* ref = FindFieldAt(range.end - 1)) {
        range.end = ref->range.end;
    }
    return range;
}

void CTextFieldArray::RemoveAt(int index) {
    m_fields.erase(m_fields.begin() + index);
}

void CTextFieldArray::FollowReplacement(TextRange replaced, int inserted) {
    std::erase_if(m_fields, [&](const CTextFieldRef& ref) {
        // Both comparisons are strict, so a field that only touches the range survives, while an
        // insertion strictly inside a field removes it. What remains lies wholly before or behind
        // the range and can be shifted whole: replacing 2 to 5 by one character moves a field from
        // 5 to 9 to 3 to 7.
        return ref.range.first < replaced.end && ref.range.end > replaced.first;
    });
    for (CTextFieldRef& ref : m_fields) {
        if (ref.range.first >= replaced.end) {
            Shift(ref.range, inserted - replaced.Count());
        }
    }
}

void CTextFieldArray::Resize(int index, int length) {
    TextRange& resized = (*this)[index].range;
    const TextRange old = resized;
    for (int other = 0; other < GetCount(); ++other) {
        TextRange& range = (*this)[other].range;
        // Empty fields at one position stand in the order of their insertion.
        const bool standsBefore = range == old && other < index;
        // With two empty fields at 4, giving the first a length of 3 moves the second to 7, but
        // resizing the second leaves the first at 4.
        if (other != index && range.first >= old.end && !standsBefore) {
            Shift(range, length - old.Count());
        }
    }
    resized.end = old.first + length;
}

CTextFieldArray CTextFieldArray::Clone() const {
    CTextFieldArray copy;
    for (const CTextFieldRef& ref : m_fields) {
        copy.Add({ref.range, ref.field->CloneInline()});
    }
    return copy;
}

}  // namespace ledgrove
