// The fonts of one document, under the numbers by which its texts name them.
#pragma once

#include "core/text/fonts/font_desc.h"
#include "core/text/fonts/font_entry.h"

#include <map>
#include <memory>
#include <optional>

namespace ledgrove {

class CArchiveEx;
class FontCache;

/// A font stays until Compact or RemoveAll takes it out: texts, their copies and the undo history share its number.
/// Fonts are measured when first used, so a table that was just read needs no further step.
class CFontTable {
public:
    /// A table with the default font as number 0, and the application's points per inch and character mode.
    CFontTable();
    ~CFontTable();
    CFontTable(const CFontTable&) = delete;
    CFontTable& operator=(const CFontTable&) = delete;

    int GetPointsPerInch() const { return m_pointsPerInch; }
    /// 1 on a single-byte system, 2 on one with double-byte characters.
    int GetCharacterMode() const { return m_characterMode; }
    const std::map<FontNumber, CFontEntry>& GetEntries() const { return m_entries; }

    /// The lowest number whose description matches.
    std::optional<FontNumber> Find(const CFontDesc& desc) const;
    FontNumber FindOrAdd(const CFontDesc& desc);
    /// The font of bullets.
    FontNumber AddSymbolFont(int points);
    /// Puts a font that was read under its own number, in place of any that has it.
    void SetEntry(FontNumber number, const CFontDesc& desc);
    /// Numbers that were handed out are not used again.
    void RemoveAll();

    bool HasFont(FontNumber number) const { return m_entries.contains(number); }
    /// Null for an unknown number.
    const CFontDesc* GetFontDesc(FontNumber number) const;
    /// Falls back on number 0 and, in a table without that, on the default font.
    const CFontEntry& GetEntry(FontNumber number) const;

    /// Forgets all measurements, so that each font is checked against the installed ones again.
    void ValidateFonts();

    /// Adds the fonts of another table and answers where each of them is here.
    CFontIndexMap Merge(const CFontTable& other);
    /// Keeps only the fonts in use.
    void RemoveUnused(const FontNumberSet& used);
    /// RemoveUnused, after which the fonts are numbered without gaps. Number 0 stays 0.
    CFontIndexMap Compact(const FontNumberSet& used);

    /// The document's GDI fonts and character widths.
    FontCache& GetCache() const { return *m_cache; }

    /// The records of format version 8. What is read is put over the fonts that the table has.
    void Write(CArchiveEx& ar) const;
    void Read(CArchiveEx& ar);
    /// For the readers of other formats. A value that cannot be right gives the default.
    void SetUnits(int pointsPerInch, int characterMode);

private:
    CFontEntry MakeEntry(const CFontDesc& desc) const;
    FontNumber TakeNextNumber();

    std::unique_ptr<FontCache> m_cache;
    int m_pointsPerInch;
    int m_characterMode;
    FontNumber m_lastNumber = -1;
    std::map<FontNumber, CFontEntry> m_entries;
    CFontEntry m_lastResort;
};

}  // namespace ledgrove
