// The formatted text of every shape, text block, label, note, header and footer.
#pragma once

#include "core/text/model/char_table.h"
#include "core/text/model/format_table.h"
#include "core/text/model/line_table.h"
#include "core/text/model/paragraph_array.h"
#include "core/text/model/text_caret.h"
#include "core/text/model/text_field_array.h"
#include "core/text/model/text_flags.h"
#include "core/text/model/text_owner.h"
#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ledgrove {

class CArchiveEx;
class CDiagramObject;
class CDrawInfo;
class CFontEntry;
class CFontTable;

enum class TextDrawFlag : std::uint32_t {
    Unturned = 0x01,      ///< The glyphs stay upright whatever the angle.
    FontsOwnTurn = 0x02,  ///< Only the glyphs of vertical fonts are turned.
    Clip = 0x08,          ///< Nothing is painted outside the rectangle.
    Screen = 0x100,       ///< The special colours are the system's, not white and black.
};
using TextDrawFlags = Flags<TextDrawFlag>;

/// The two screen pixels that the wrap width keeps free for the caret, in logical units.
inline constexpr int kCaretWidth = 2 * kUnitsPerInch / 96;

/// What a text holds besides its tables.
struct RichTextSettings {
    TextFlags flags;
    int width = 0;  ///< The wrap width, which includes kCaretWidth.
    int height = 0;
    int minimumEditorHeight = 0;
    std::uint16_t layoutWord = 0;   ///< Stored and reported in styles; the engine does not act on it.
    std::uint16_t indentStep = 25;  ///< Of bullet levels and tabs, in hundredths of an inch.

    bool operator==(const RichTextSettings&) const = default;
};

/// Lengths are logical units; positions count characters from 0, a double-byte character once, and are clamped to the
/// text. Lines are laid out when first asked for after a change, so every query is up to date.
class CRichText {
public:
    /// An empty text that types in `font` and `color`. The font table must outlive it.
    static std::unique_ptr<CRichText> Create(TextFlags flags, CFontTable& fonts, Size size, const CFontDesc& font,
                                             COLORREF color);
    CRichText(CFontTable& fonts, const RichTextSettings& settings, CRTFormatTable formats, CRTCharTable chars = {});

    /// A copy without an owner, selection or caret.
    std::unique_ptr<CRichText> Clone() const;
    /// Exchanges everything but the owner and whether the text is being edited.
    void SwapContents(CRichText& other);
    /// Whether the two hold the same settings, characters, formats and paragraphs, and, empty, the same format to type
    /// in. Their fields count as the same only where they are the same objects, since a field's own settings are not
    /// compared.
    [[nodiscard]] bool HasSameContents(const CRichText& other) const;

    /// Only handed on: to the fields, the undo history and the text areas (text_owner.h).
    CDiagramObject* GetOwner() const { return m_owner; }
    void SetOwner(CDiagramObject* owner);
    /// The place of this text among its owner's text areas.
    std::optional<int> GetAreaIndex() const;

    // Settings

    const RichTextSettings& GetSettings() const { return m_settings; }
    void SetSettings(const RichTextSettings& settings);
    TextFlags GetFlags() const { return m_settings.flags; }
    void SetFlags(TextFlags flags);
    TextDirection GetDirection() const { return GetTextDirection(GetFlags()); }
    void SetDirection(TextDirection direction) { SetFlags(WithDirection(GetFlags(), direction)); }
    int GetWidth() const { return m_settings.width; }
    int GetHeight() const { return m_settings.height; }
    /// The wrap width without the room for the caret: the width given to SetLayout.
    int GetBoxWidth() const { return m_settings.width - kCaretWidth; }
    void SetMinimumEditorHeight(int height) { m_settings.minimumEditorHeight = height; }
    void SetLayoutWord(std::uint16_t word) { m_settings.layoutWord = word; }
    int GetIndentStep() const;
    void SetIndentStep(int step);
    /// One colour for all characters, whatever their formats say.
    void SetColorOverride(std::optional<COLORREF> color) { m_colorOverride = color; }
    std::optional<COLORREF> GetColorOverride() const { return m_colorOverride; }

    // Characters and formats

    const CRTCharTable& GetChars() const { return m_chars; }
    int GetCharCount() const { return m_chars.GetCount(); }
    bool IsEmpty() const { return GetCharCount() == 0; }
    /// 0 in an empty text.
    CharCode GetCharAt(int position) const;
    std::string GetText(PlainTextOptions options = {}) const { return m_chars.GetText(kWholeText, options); }
    int GetTextLength(PlainTextOptions options = {}) const { return static_cast<int>(GetText(options).size()); }

    CFontTable& GetFontTable() const { return *m_fonts; }
    const CRTFormatTable& GetFormats() const { return m_formats; }
    FormatIndex MakeFormat(const CFontDesc& font, COLORREF color);
    FormatIndex MakeFormat(const CRTFormat& format) { return m_formats.FindOrAdd(format); }
    /// The insertion format in an empty text.
    FormatIndex GetFormatAt(int position) const;
    const CFontEntry& GetFormatFont(FormatIndex format) const;
    const CFontDesc& GetFormatFontDesc(FormatIndex format) const;
    int GetFormatHeight(FormatIndex format) const;

    /// The format that inserted characters get.
    FormatIndex GetInsertionFormat() const { return m_insertionFormat; }
    void SetInsertionFormat(FormatIndex format);
    /// Takes the format of the character before the position (of the first character at 0).
    void SyncInsertionFormat(int position);

    /// Gives each character of a range the format that `change` makes of its own; `change` is asked once per run.
    void ChangeFormats(TextRange range, const std::function<FormatIndex(const CRTChar&)>& change);

    /// Adds the fonts of the characters, the bullets and the insertion format.
    void CollectUsedFonts(FontNumberSet& used) const;
    void RemapFonts(const CFontIndexMap& map);
    /// Binds the text to another table, into which `map` translates its font numbers.
    void RebindFonts(CFontTable& fonts, const CFontIndexMap& map);
    /// Binds the text to another table, adding there the fonts that it lacks.
    void MoveToFontTable(CFontTable& fonts);

    static int PointsToUnits(int points);
    static int UnitsToPoints(int units);

    // Paragraphs

    const CRTParagraphArray& GetParagraphs() const { return m_paragraphs; }
    /// At the end of a text that closes with a paragraph end this is the trailing record.
    int GetParagraphIndex(int position) const;
    const CRTParagraph& GetParagraphAt(int position) const { return m_paragraphs[GetParagraphIndex(position)]; }
    /// The indexes of the paragraphs that hold the characters of a range; for an empty range, its one paragraph.
    TextRange GetParagraphsOf(TextRange range) const;
    HorizontalAlignment GetAlignment(const CRTParagraph& paragraph) const;
    int GetBulletIndent(const CRTParagraph& paragraph) const;

    /// Gives a paragraph the settings of `settings`. This and the operations below record themselves by default.
    void SetParagraph(int paragraph, const CRTParagraph& settings, TextUndo undo = TextUndo::Record);
    /// Switches the bullet of a plain paragraph on (true) and that of a bulleted one off. Without a font: the symbol
    /// font.
    bool SetBullets(int paragraph, BulletKind kind = BulletKind::Bullet, CharCode bulletChar = kDefaultBulletChar,
                    int level = 1, const CFontDesc* font = nullptr);
    bool RemoveBullet(int paragraph);
    /// The paragraph's settings with a bullet, which has the size of its first character.
    CRTParagraph MakeBulleted(int paragraph, BulletKind kind, CharCode bulletChar, int level,
                              const CFontDesc* font = nullptr);
    /// The paragraph's settings at an indent level. A bullet stays at level 1 or more; level 0 is no indent.
    CRTParagraph MakeIndented(int paragraph, int level);
    void SetBulletChar(int paragraph, CharCode bulletChar, const CFontDesc* font = nullptr);
    void ChangeIndent(int paragraph, bool increase);
    void SetParagraphSpacing(int paragraph, std::optional<SpacingUnit> unit, std::optional<int> value,
                             TextUndo undo = TextUndo::Record);
    /// Adds to the line spacing of every paragraph, without recording.
    void AdjustSpacing(int delta);
    /// Of the nearest paragraph at or before this one that draws a bullet.
    BulletKind GetListKind(int paragraph) const;
    CharCode GetListBulletChar(int paragraph) const;

    // Layout and drawing

    /// Sets the flags and the box, and reformats.
    void SetLayout(TextFlags flags, int width, int height);
    /// Brings the fields up to date, drops the lines and, in a grow mode, makes the box as large as the text.
    void Reformat();
    const CRTLineTable& GetLines() const;

    /// The sum of the line heights. An empty last line counts only when asked for.
    int GetTextHeight(bool withEmptyLastLine = true) const;
    int GetMaxLineHeight() const;
    /// Of the lines as they are broken now, with their bullet indents.
    int GetMaxLineWidth() const;
    /// What the widest paragraph needs to stand on one line.
    int GetNaturalWidth() const;
    /// The widest word with the separator after it: the least width that cuts no word.
    int GetWidestWord() const;
    int GetRangeWidth(TextRange range) const { return GetLines().GetWidth(range.ClampedTo(GetCharCount())); }
    /// The next multiple of the indent step above the width of a range.
    int RoundUpToIndentSteps(TextRange range) const;

    /// Paints the text from the top-left corner of `rect`, turned clockwise about `pivot` by tenths of a degree.
    void Draw(CDrawInfo& info, const Rect& rect, Point pivot, int angle, COLORREF background,
              TextDrawFlags flags) const;
    /// Paints only some lines, each where it would be if the whole text started at `origin`.
    void DrawLines(CDrawInfo& info, Point origin, int first, int last) const;
    void DrawUnrotated(CDrawInfo& info, const Rect& rect, COLORREF background, TextDrawFlags flags) const;

    // Changing the characters. What fails (the text would pass kMaxTextLength) changes nothing.

    /// Replaces the whole text, in the format of its first character, and selects it.
    void SetText(std::string_view bytes, TextUndo undo = TextUndo::Skip);
    /// InsertChars, after which the caret stands behind the new characters.
    bool InsertAt(int position, std::string_view bytes, TextUndo undo = TextUndo::Skip);
    /// Inserts in the insertion format, in place of the selection if there is one. Answers the number of characters.
    std::optional<int> InsertChars(int position, std::string_view bytes, TextUndo undo = TextUndo::Skip);
    /// Inserts in a given format, whatever is selected.
    std::optional<int> InsertText(int position, std::string_view bytes, FormatIndex format,
                                  TextUndo undo = TextUndo::Skip);
    /// Inserts characters of a text, which may use another font table, with their formats.
    bool InsertRange(int position, const CRichText& source, TextRange range, TextUndo undo = TextUndo::Skip);
    /// Removes a range, with the whole of each field that it touches. False when it starts past the end.
    bool DeleteChars(TextRange range, TextUndo undo = TextUndo::Skip);
    bool DeleteRange(TextRange range) { return DeleteChars(range, TextUndo::Record); }
    void DeleteSelection(TextUndo undo = TextUndo::Record);
    /// What all of the above come down to. The formats of `chars` are this text's. Answers where they now stand.
    std::optional<TextRange> ReplaceRange(TextRange range, std::span<const CRTChar> chars, TextUndo undo);

    // Fields

    const CTextFieldArray& GetFields() const { return m_fields; }
    CTextFieldArray& GetFields() { return m_fields; }
    /// Inserts a field's text at the caret, which moves behind it. Null if it does not fit.
    const CTextFieldRef* InsertField(std::unique_ptr<InlineField> field, TextUndo undo = TextUndo::Skip);
    /// These answer whether any characters changed. A tag of 0 stands for every tag.
    bool RefreshField(int index);
    bool UpdateFields(std::optional<TextFieldKind> kind = std::nullopt, std::uint32_t tag = 0);

    // Selection and caret

    TextRange GetSelection() const { return m_selection; }
    bool HasSelection() const { return !m_selection.IsEmpty(); }
    /// In either order. Equal positions select nothing; a selection that starts inside a field takes the whole field.
    void SetSelection(int from, int to);
    void SelectAll() { m_selection = {0, GetCharCount()}; }
    void ClearSelection() { m_selection = {}; }

    const TextCaret& GetCaret() const { return m_caret; }
    int GetInsertionPosition() const { return m_caret.position; }
    /// Puts the caret at a position, or at the nearer end of a field there, and takes the format before it.
    void MoveCaret(int position, CaretMove move = CaretMove::Plain, CaretSide side = CaretSide::LineStart);
    void MoveCaretToLine(int line, int column, CaretMove move = CaretMove::Plain);
    void MoveCaretToPoint(Point point, CaretMove move = CaretMove::Plain);
    /// These answer whether the caret moved.
    bool MoveCaretHoriz(TextStep step, TextUnit unit, CaretMove move = CaretMove::Plain);
    bool MoveCaretVert(TextStep step, TextUnit unit, CaretMove move = CaretMove::Plain);
    int GetCaretLine() const;
    /// The top of the caret inside the box, after vertical alignment and scrolling.
    Point GetCaretPos() const;
    int GetXInLine(int line, int column) const;
    /// The column whose left edge is nearest to x.
    int GetColumnAtX(int line, int x) const;

    /// Does nothing while all lines fit the box.
    void Scroll(TextStep step, TextUnit unit);
    CaretVisibility GetCaretVisibility() const;
    /// Scrolls to the caret, which a text without MayScroll refuses (false), or else moves the caret into the box.
    bool KeepCaretVisible(bool scroll);
    int GetFirstVisibleLine() const;
    /// How much of the text is scrolled off the top.
    int GetScrollOffset() const;
    /// The last line that is painted.
    int GetLastVisibleLine() const;
    void ResetScrolling() { m_caret.firstVisibleLine = 0; }

    /// Whether the user is typing in this text: trailing spaces then count in alignment, and paragraph commands
    /// without a selection act on the caret's paragraph.
    bool IsBeingEdited() const { return m_caret.editing; }
    void SetBeingEdited(bool editing);
    /// While the text is edited in a frame wider than its box, which begins `before` left of the box: a line that
    /// runs past the box is aligned in the whole frame. The end of the edit clears it.
    EditFrameSpill GetEditFrameSpill() const { return m_caret.spill; }
    void SetEditFrameSpill(EditFrameSpill spill);

    // What the keys of an editor do. All of it is recorded, and answers whether anything was done.

    bool TypeChar(CharCode code);
    bool DeleteKey(TextStep step);
    bool EnterKey();
    bool HandleKey(unsigned virtualKey, KeyModifiers modifiers = {});

    // Stored forms. The older and the portable ones are in records/.

    void Write(CArchiveEx& ar) const;
    /// The fonts of the formats that `Write` stores, which leaves out those that the text no longer uses.
    FontNumberSet GetStoredFonts() const;
    /// Null when the records are not those of a text; damaged ones throw the archive exception.
    static std::unique_ptr<CRichText> Read(CArchiveEx& ar, CFontTable& fonts);

    /// The selection, or without one the whole text, as Rich Text Format.
    std::string WriteRTF() const;
    /// Inserts at the caret, without recording. Answers the number of characters, or nothing for data that cannot be
    /// read.
    std::optional<int> ReadRTF(std::string_view rtf);

    // Clipboard. Copying takes the selection, or without one the whole text. A format of 0 stands for all formats.

    TextRange GetCopiedRange() const { return HasSelection() ? m_selection : TextRange{0, GetCharCount()}; }
    bool PutOnClipboard(CLIPFORMAT format = 0) const;
    bool Cut();
    /// Replaces the selection. A growing text that would get wider than a non-zero `maxWidth` wraps there instead.
    bool Paste(IDataObject& data, CLIPFORMAT format = 0, int maxWidth = 0);

private:
    friend class CTextCharsAction;

    CRichText(CRichText&&) = default;
    CRichText& operator=(CRichText&&) = default;

    /// Changes the characters and keeps the paragraphs, the selection and the caret in step, but not the fields.
    void Splice(TextRange range, std::span<const CRTChar> chars);
    /// Inserts at the position when nothing is selected.
    std::optional<TextRange> ReplaceSelection(int position, std::string_view bytes, TextUndo undo);
    /// These take formats of another text into this one's table.
    FormatIndex ImportFormat(const CRichText& source, FormatIndex format);
    std::vector<CRTChar> ImportChars(const CRichText& source, TextRange range);
    /// Gives the paragraphs that all of `source` made at `inserted` the settings that they had there.
    void ImportParagraphs(const CRichText& source, TextRange inserted);
    /// Drops the lines and, in a grow mode, fits the box.
    void Relayout();
    void InvalidateLines() { m_linesAreValid = false; }
    bool ShowField(int index);
    bool Backspace();
    bool NavigationKey(unsigned virtualKey, KeyModifiers modifiers);
    bool TabKey(bool shift);
    int FindWordBoundary(TextStep step) const;
    /// The first visible line with which `lastLine` just shows at the bottom of the box.
    int FindFirstLineToShow(int lastLine) const;
    /// The last line whose bottom the box reaches when `first` is the first visible line.
    int FindLastWholeLine(int first) const;
    void MoveCaretToGoalColumn(int line, CaretMove move);
    void MoveCaretIntoBox(CaretMove move);

    CFontTable* m_fonts;
    CDiagramObject* m_owner = nullptr;
    RichTextSettings m_settings;
    CRTCharTable m_chars;
    CRTFormatTable m_formats;
    CRTParagraphArray m_paragraphs;
    CTextFieldArray m_fields;
    FormatIndex m_insertionFormat = 0;
    std::optional<COLORREF> m_colorOverride;
    TextRange m_selection;
    TextCaret m_caret;
    mutable bool m_linesAreValid = false;
    mutable CRTLineTable m_lines;
};

}  // namespace ledgrove
