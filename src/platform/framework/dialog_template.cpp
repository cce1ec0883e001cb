// The bytes of a dialog template, as the system reads them.
#include "platform/framework/dialog_template.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ledgrove {
namespace {

/// Where the item count lies in the header: after the style and the extended style.
constexpr std::size_t kCountOffset = 8;
constexpr WORD kNoId = 0xFFFF;
/// Before a class or resource given by number.
constexpr WORD kOrdinal = 0xFFFF;

std::wstring Widen(const std::string& text) {
    if (text.empty())
        return {};
    const int length =
        ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0)
        return {text.begin(), text.end()};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

/// Reads a template's header as far as its font, which the caller replaces.
class TemplateReader {
public:
    explicit TemplateReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool Fits(std::size_t size) const { return m_at + size <= m_bytes.size(); }
    std::size_t GetOffset() const { return m_at; }
    WORD Word() {
        if (!Fits(2)) {
            m_failed = true;
            return 0;
        }
        const WORD value = static_cast<WORD>(m_bytes[m_at] | m_bytes[m_at + 1] << 8);
        m_at += 2;
        return value;
    }
    DWORD Dword() {
        const WORD low = Word();
        return low | DWORD{Word()} << 16;
    }
    void Skip(std::size_t size) {
        m_failed = m_failed || !Fits(size);
        m_at += size;
    }
    /// A menu, class or title: a number after 0xFFFF, or a text that ends in a 0.
    void SkipNameOrNumber() {
        const WORD first = Word();
        if (first == kOrdinal)
            Word();
        else
            SkipText(first);
    }
    void SkipText(WORD first) {
        for (WORD character = first; character != 0 && !m_failed;)
            character = Word();
    }
    bool Failed() const { return m_failed || m_at > m_bytes.size(); }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
    bool m_failed = false;
};

constexpr WORD kExtendedSignature = 0xFFFF;
constexpr std::size_t kExtendedStyleOffset = 12;
constexpr std::size_t kExtendedHeaderSize = 26;
constexpr std::size_t kHeaderSize = 18;

}  // namespace

std::vector<std::uint8_t> WithSystemFont(std::span<const std::uint8_t> dialogTemplate) {
    if (dialogTemplate.size() < kHeaderSize)
        return {};
    const bool extended = (dialogTemplate[2] | dialogTemplate[3] << 8) == kExtendedSignature;
    const std::size_t styleOffset = extended ? kExtendedStyleOffset : 0;
    TemplateReader reader{dialogTemplate};
    reader.Skip(styleOffset);
    const DWORD style = reader.Dword();
    reader = TemplateReader{dialogTemplate};
    reader.Skip(extended ? kExtendedHeaderSize : kHeaderSize);
    reader.SkipNameOrNumber();       // the menu
    reader.SkipNameOrNumber();       // the class
    reader.SkipText(reader.Word());  // the title
    const std::size_t fontOffset = reader.GetOffset();
    if (style & DS_SETFONT) {
        reader.Word();  // the point size
        if (extended)
            reader.Skip(4);  // weight, italic, character set
        reader.SkipText(reader.Word());
    }
    if (reader.Failed())
        return {};
    std::size_t itemsOffset = reader.GetOffset();
    itemsOffset += (4 - itemsOffset % 4) % 4;
    itemsOffset = std::min(itemsOffset, dialogTemplate.size());

    LOGFONTW font{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    HDC screen = ::GetDC(nullptr);
    const int pixelsPerInch = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    const WORD pointSize = static_cast<WORD>(std::abs(::MulDiv(font.lfHeight, 72, pixelsPerInch)));

    std::vector<std::uint8_t> result(dialogTemplate.begin(), dialogTemplate.begin() + fontOffset);
    const DWORD withFont = style | DS_SETFONT;
    for (int index = 0; index < 4; ++index)
        result[styleOffset + index] = static_cast<std::uint8_t>(withFont >> (8 * index));
    const auto word = [&result](WORD value) {
        result.push_back(static_cast<std::uint8_t>(value & 0xFF));
        result.push_back(static_cast<std::uint8_t>(value >> 8));
    };
    word(pointSize);
    if (extended) {
        word(static_cast<WORD>(font.lfWeight));
        result.push_back(font.lfItalic);
        result.push_back(font.lfCharSet);
    }
    for (const wchar_t* face = font.lfFaceName; *face; ++face)
        word(static_cast<WORD>(*face));
    word(0);
    while (result.size() % 4 != 0)
        result.push_back(0);
    result.insert(result.end(), dialogTemplate.begin() + itemsOffset, dialogTemplate.end());
    return result;
}

DialogTemplateWriter::DialogTemplateWriter(DWORD style, DialogBox box, const std::string& title,
                                           std::optional<Font> font) {
    m_bytes.reserve(1024);
    WriteHeader(font ? style | DS_SETFONT : style & ~DWORD{DS_SETFONT}, box);
    WriteWord(0);  // no menu
    WriteWord(0);  // the dialog class
    WriteText(title);
    if (font) {
        WriteWord(font->pointSize);
        WriteText(font->face);
    }
}

void DialogTemplateWriter::WriteHeader(DWORD style, DialogBox box) {
    WriteDword(style);
    WriteDword(0);
    WriteWord(0);  // the count, set by Finish
    WriteWord(static_cast<WORD>(box.x));
    WriteWord(static_cast<WORD>(box.y));
    WriteWord(static_cast<WORD>(box.cx));
    WriteWord(static_cast<WORD>(box.cy));
}

void DialogTemplateWriter::WriteItem(DWORD style, DialogBox box, int id) {
    Align(4);
    WriteDword(style);
    WriteDword(0);
    WriteWord(static_cast<WORD>(box.x));
    WriteWord(static_cast<WORD>(box.y));
    WriteWord(static_cast<WORD>(box.cx));
    WriteWord(static_cast<WORD>(box.cy));
    WriteWord(id < 0 ? kNoId : static_cast<WORD>(id));
    ++m_count;
}

void DialogTemplateWriter::AddItem(DWORD style, DialogBox box, int id, ControlClass control, const std::string& title) {
    WriteItem(style, box, id);
    WriteWord(kOrdinal);
    WriteWord(static_cast<WORD>(control));
    WriteText(title);
    WriteWord(0);  // no creation data
}

void DialogTemplateWriter::AddItem(DWORD style, DialogBox box, int id, const std::string& className,
                                   const std::string& title) {
    WriteItem(style, box, id);
    WriteText(className);
    WriteText(title);
    WriteWord(0);
}

DialogTemplate::DialogTemplate(std::span<const std::uint8_t> bytes) : m_words((bytes.size() + 3) / 4) {
    if (!bytes.empty())
        std::memcpy(m_words.data(), bytes.data(), bytes.size());
}

std::vector<std::uint8_t> DialogTemplateWriter::Finish() {
    Align(4);
    m_bytes[kCountOffset] = static_cast<std::uint8_t>(m_count & 0xFF);
    m_bytes[kCountOffset + 1] = static_cast<std::uint8_t>(m_count >> 8);
    return std::move(m_bytes);
}

void DialogTemplateWriter::WriteWord(WORD value) {
    m_bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void DialogTemplateWriter::WriteDword(DWORD value) {
    WriteWord(static_cast<WORD>(value & 0xFFFF));
    WriteWord(static_cast<WORD>(value >> 16));
}

void DialogTemplateWriter::WriteText(const std::string& text) {
    for (const wchar_t character : Widen(text))
        WriteWord(static_cast<WORD>(character));
    WriteWord(0);
}

void DialogTemplateWriter::Align(std::size_t boundary) {
    while (m_bytes.size() % boundary != 0)
        m_bytes.push_back(0);
}

}  // namespace ledgrove
