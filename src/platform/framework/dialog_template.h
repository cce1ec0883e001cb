// Dialog templates made in memory, in the form that a dialog resource has (DLGTEMPLATE and its items).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/system/win32.h"

namespace ledgrove {

/// The system's classes that a template names by number.
enum class ControlClass : WORD {
    Button = 0x80,
    Edit = 0x81,
    Static = 0x82,
    ListBox = 0x83,
    ScrollBar = 0x84,
    ComboBox = 0x85
};

/// A rectangle in dialog units: where a dialog or item lies, and how large it is.
struct DialogBox {
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
};

/// Writes the header, then each item, into a growing block. Texts are converted from ANSI to UTF-16; a text that does
/// not convert is widened byte by byte.
class DialogTemplateWriter {
public:
    struct Font {
        WORD pointSize = 8;
        std::string face;
    };

    /// DS_SETFONT is added to the style when a font is given.
    DialogTemplateWriter(DWORD style, DialogBox box, const std::string& title, std::optional<Font> font = {});

    /// An id of -1 is written as 0xFFFF, as labels have it.
    void AddItem(DWORD style, DialogBox box, int id, ControlClass control, const std::string& title);
    void AddItem(DWORD style, DialogBox box, int id, const std::string& className, const std::string& title);

    /// The template, with its item count.
    std::vector<std::uint8_t> Finish();

private:
    void WriteHeader(DWORD style, DialogBox box);
    void WriteItem(DWORD style, DialogBox box, int id);
    void WriteWord(WORD value);
    void WriteDword(DWORD value);
    void WriteText(const std::string& text);
    void Align(std::size_t boundary);

    std::vector<std::uint8_t> m_bytes;
    WORD m_count = 0;
};

/// A template where the system can read it. The system looks for each item on a boundary of four bytes counted from
/// the address at which the template lies, so the template must start on one, which a block of bytes is not promised.
class DialogTemplate {
public:
    DialogTemplate() = default;
    explicit DialogTemplate(std::span<const std::uint8_t> bytes);

    bool IsEmpty() const { return m_words.empty(); }
    /// Null when empty.
    const DLGTEMPLATE* Get() const {
        return IsEmpty() ? nullptr : reinterpret_cast<const DLGTEMPLATE*>(m_words.data());
    }

private:
    std::vector<DWORD> m_words;
};

/// A copy of a template (of either form) whose dialog shows in the system's interface font, with its face and size;
/// empty when the template is not well formed.
std::vector<std::uint8_t> WithSystemFont(std::span<const std::uint8_t> dialogTemplate);

}  // namespace ledgrove
