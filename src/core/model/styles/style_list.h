// A document's list of text, shape or line styles.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/model/styles/style.h"

namespace ledgrove {

class CStyleList {
public:
    int GetCount() const { return static_cast<int>(m_styles.size()); }
    /// Null for a position out of range.
    CStyle* GetAt(int index) const;
    std::span<const std::unique_ptr<CStyle>> GetStyles() const { return m_styles; }
    std::optional<int> FindEqual(const CStyle& style) const;

    /// The number for the next style that is added without a name.
    int GetNextNumber() const { return m_nextNumber; }
    void SetNextNumber(int number) { m_nextNumber = number; }
    /// Grows with every change of the list.
    std::uint32_t GetChangeCount() const { return m_changeCount; }

    /// Adds a copy, unless the style is unset or an equal one is listed. The copy takes the given name, else keeps
    /// its own, else gets a numbered one. `nextNumber` is stored in any case.
    void SetStyle(const CStyle& style, std::optional<int> nextNumber = {}, std::optional<std::string_view> name = {});
    void AddTail(std::unique_ptr<CStyle> style);
    /// Takes over the other list's styles.
    void AppendList(CStyleList&& other);
    bool RemoveAt(int index);
    void DeleteAll() { m_styles.clear(); }
    /// Copies the styles; the copy numbers from 1 again.
    CStyleList Clone() const;

    /// Only the next number: the document stores the styles, one to a record.
    void Write(CArchive& ar) const;
    void Read(CArchive& ar);

private:
    std::vector<std::unique_ptr<CStyle>> m_styles;
    std::int32_t m_nextNumber = 1;
    std::uint32_t m_changeCount = 0;
};

}  // namespace ledgrove
