// The fields inserted into one rich text, each with the range of the characters that show it.
#pragma once

#include "core/text/model/inline_field.h"
#include "core/text/model/text_range.h"

#include <memory>
#include <vector>

namespace ledgrove {

struct CTextFieldRef {
    TextRange range;
    std::shared_ptr<InlineField> field;  ///< Never null. Shared only with the undo history of the same text.
};

/// In the order of insertion, not of the text.
class CTextFieldArray {
public:
    int GetCount() const { return static_cast<int>(m_fields.size()); }
    bool IsEmpty() const { return m_fields.empty(); }
    const CTextFieldRef& operator[](int index) const { return m_fields[static_cast<std::size_t>(index)]; }
    CTextFieldRef& operator[](int index) { return m_fields[static_cast<std::size_t>(index)]; }
    auto begin() const { return m_fields.begin(); }
    auto end() const { return m_fields.end(); }
    auto begin() { return m_fields.begin(); }
    auto end() { return m_fields.end(); }

    /// The first field whose range holds the position, or null.
    const CTextFieldRef* FindFieldAt(int position) const;
    bool HasFieldAt(int position) const { return FindFieldAt(position) != nullptr; }
    /// The range, grown so that it cuts no field in two.
    TextRange GrowToWholeFields(TextRange range) const;

    void Add(CTextFieldRef field) { m_fields.push_back(std::move(field)); }
    /// These leave the fields' characters in the text, as ordinary ones.
    void RemoveAt(int index);
    void RemoveAll() { m_fields.clear(); }

    /// Follows the replacement of a range by `inserted` characters: fields inside it go, later ones move.
    void FollowReplacement(TextRange replaced, int inserted);
    /// Gives one field a new length and moves those after it.
    void Resize(int index, int length);

    /// A copy whose fields are copies too.
    CTextFieldArray Clone() const;

    void Write(CArchiveEx& ar) const;
    /// Drops fields of unknown kinds, and those that overlap or lie outside a text of `length` characters.
    bool Read(CArchiveEx& ar, int length);

private:
    std::vector<CTextFieldRef> m_fields;
};

}  // namespace ledgrove
