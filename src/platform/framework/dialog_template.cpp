// The bytes of a dialog template, as the system reads them.
#include "platform/framework/dialog_template.h"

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
    const int length = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                             nullptr, 0);
    if (length <= 0)
        return {text.begin(), text.end()};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

}  // namespace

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
