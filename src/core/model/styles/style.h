// The base of the named, reusable bundles of formatting.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace ledgrove {

class CArchive;

class CStyle {
public:
    virtual ~CStyle() = default;

    /// An absent name and an empty one are stored differently.
    const std::optional<std::string>& GetName() const { return m_name; }
    void SetName(std::optional<std::string> name) { m_name = std::move(name); }
    /// Names the style after its kind and the number.
    virtual void SetNumberedName(int number) = 0;

    virtual std::unique_ptr<CStyle> Clone() const = 0;
    /// Compares the formatting, never the names.
    virtual bool Equals(const CStyle& other) const = 0;
    /// The style says nothing at all.
    virtual bool IsUnset() const { return false; }

protected:
    CStyle() = default;
    CStyle(const CStyle&) = default;
    CStyle& operator=(const CStyle&) = default;

    void WriteName(CArchive& ar) const;
    /// A body without a name leaves the name as it is.
    void ReadName(CArchive& ar);
    void SetNameFromResource(unsigned stringId, int number);

private:
    std::optional<std::string> m_name;
};

}  // namespace ledgrove
