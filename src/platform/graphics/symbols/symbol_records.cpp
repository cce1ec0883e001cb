// The stored form of symbols: a version, then for each symbol its type, what all symbols have, and its own content.

#include "platform/base/io/archive.h"
#include "platform/graphics/symbols/box_symbols.h"
#include "platform/graphics/symbols/group_symbol.h"
#include "platform/graphics/symbols/path_symbol.h"
#include "platform/graphics/symbols/picture_symbols.h"

namespace ledgrove {
namespace {

constexpr std::uint16_t kVersion = 1;
constexpr int kDeepestNesting = 128;

/// The members that most symbols do without.
enum class Present : std::uint8_t { Transform = 1, AppliedPosition = 2 };

}  // namespace

Ref<CSymbol> CreateSymbol(SymbolType type) {
    switch (type) {
    case SymbolType::Path:
    case SymbolType::Curve:
    case SymbolType::Paths:
        return MakeRef<CSymPath>();
    case SymbolType::Arc:
        return MakeRef<CSymArc>();
    case SymbolType::Ellipse:
        return MakeRef<CSymEllipse>();
    case SymbolType::Rectangle:
        return MakeRef<CSymRectangle>();
    case SymbolType::Group:
        return MakeRef<CSymGroup>();
    case SymbolType::Bitmap:
        return MakeRef<CSymBitmap>();
    case SymbolType::Text:
        return MakeRef<CTextSymbol>();
    case SymbolType::Metafile:
        return MakeRef<CSymMetafile>();
    }
    return nullptr;
}

void CSymbol::Write(CArchive& ar) const {
    ar.Write<std::uint16_t>(kVersion);
    WriteNested(ar, 0);
}

Ref<CSymbol> CSymbol::Read(CArchive& ar) {
    if (ar.Read<std::uint16_t>() != kVersion)
        ThrowArchiveException(CArchiveException::Cause::BadSchema);
    return ReadNested(ar, 0);
}

void CSymbol::WriteNested(CArchive& ar, int depth) const {
    if (depth > kDeepestNesting)  // it could not be read again
        ThrowArchiveException();
    Flags<Present> present;
    present.Set(Present::Transform, m_transform != CXForm2D{});
    present.Set(Present::AppliedPosition, m_appliedPosition.has_value());

    ar.Write<SymbolType>(GetType());
    ar.Write<std::uint8_t>(present.ToBits());
    ar.Write<std::uint32_t>(m_protection.ToBits());
    WriteRect(ar, m_space);
    if (present.Has(Present::Transform))
        m_transform.Write(ar);
    if (m_appliedPosition)
        m_appliedPosition->Write(ar);
    m_attributes.Write(ar);
    WriteContent(ar, depth);
}

Ref<CSymbol> CSymbol::ReadNested(CArchive& ar, int depth) {
    const Ref<CSymbol> symbol = CreateSymbol(ar.Read<SymbolType>());
    if (!symbol || depth > kDeepestNesting)
        ThrowArchiveException(CArchiveException::Cause::BadClass);
    const auto present = Flags<Present>::FromBits(ar.Read<std::uint8_t>());
    symbol->m_protection = Flags<Protection>::FromBits(ar.Read<std::uint32_t>());
    symbol->m_space = ReadRect(ar);
    if (present.Has(Present::Transform))
        symbol->m_transform = CXForm2D::Read(ar);
    if (present.Has(Present::AppliedPosition))
        symbol->m_appliedPosition = CPosition2D::Read(ar);
    symbol->m_attributes = CAttributeSet::Read(ar);
    symbol->ReadContent(ar, depth);
    return symbol;
}

CConvertSymbol70 CSymbol::Read70(CArchive& ar) {
    const Ref<CSymbol> symbol = Read(ar);
    const CPosition2D position = symbol->m_appliedPosition.value_or(CPosition2D{symbol->m_space});
    const Rect space = CPosition2D{0, 0, position.width, position.height}.GetRect().Normalized();
    const Rect upright = Rect::FromSize({}, space.GetSize());
    if (const std::optional<CXForm2D> unplace = position.GetMapping(upright).Inverse()) {
        symbol->ApplyTransform(*unplace);
        symbol->SetCoordinateSpace(upright);
    }
    return {symbol, position, {}};
}

}  // namespace ledgrove
