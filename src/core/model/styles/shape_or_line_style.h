// A named attribute set that formats shapes or lines.
#pragma once

#include "core/model/styles/style.h"
#include "platform/graphics/attributes/attribute_set.h"

namespace ledgrove {

class CArchiveEx;

class CShapeOrLineStyle final : public CStyle {
public:
    CShapeOrLineStyle() = default;
    explicit CShapeOrLineStyle(CAttributeSet attributes) : m_attributes(std::move(attributes)) {}

    CAttributeSet& GetAttributes() { return m_attributes; }
    const CAttributeSet& GetAttributes() const { return m_attributes; }

    void SetNumberedName(int number) override;
    std::unique_ptr<CStyle> Clone() const override;
    bool Equals(const CStyle& other) const override;

    /// It holds none of the attributes that only lines have.
    bool IsShapeStyle() const;
    /// Removes the attributes that only lines have, which makes it a shape style.
    void StripForLineStyle();
    /// Removes fill, shadow and 3-D unless the line is a filled one.
    void StripUnusedLineAttributes();

    void Write(CArchiveEx& ar) const;
    void Read(CArchiveEx& ar);
    /// The readers of the older bodies set what they read and leave the other attributes alone.
    void WriteV7(CArchive& ar) const;
    void ReadV7(CArchive& ar);
    void WriteShapeV6(CArchive& ar) const;
    void ReadShapeV6(CArchive& ar);
    void WriteLineV6(CArchive& ar) const;
    void ReadLineV6(CArchive& ar);

private:
    CAttributeSet m_attributes;
};

}  // namespace ledgrove
