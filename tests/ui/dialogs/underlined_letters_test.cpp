// Each underlined letter of a dialog leads to one control: every template of the resource library is read, and two of
// its items that underline the same letter (either case) are a fault, since Alt with the letter goes to the first only.
// A property sheet's pages are templates of their own, so each page is held to this apart.
#include <gmock/gmock.h>

#include <cwctype>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_template.h"

namespace ledgrove {
namespace {

/// A dialog's caption and the texts of its items that underline a letter, by that letter in lower case.
struct UnderlinedLetters {
    std::string caption;
    std::map<wchar_t, std::vector<std::string>> texts;
};

/// Reads a template of either form, the extended one of the resource compiler or the plain one. Empty when the bytes
/// end before the template does.
class TemplateReader {
public:
    explicit TemplateReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::optional<UnderlinedLetters> Read() {
        const bool extended = Word(0) == 1 && Word(2) == 0xFFFF;
        m_at = extended ? 8 : 0;
        const DWORD style = extended ? (Skip(4), Dword()) : Dword();
        if (!extended)
            Skip(4);
        const WORD count = NextWord();
        Skip(8);
        UnderlinedLetters letters;
        SkipNameOrOrdinal();
        SkipNameOrOrdinal();
        letters.caption = ToAnsi(Text());
        if (style & DS_SETFONT) {
            Skip(extended ? 6 : 2);
            Text();
        }
        for (WORD item = 0; item < count; ++item) {
            m_at = (m_at + 3) & ~std::size_t{3};
            const DWORD itemStyle = extended ? (Skip(8), Dword()) : Dword();
            Skip(extended ? 8 + 4 : 4 + 8 + 2);
            const bool isStatic = ClassIsStatic();
            const std::wstring text = m_at + 2 <= m_bytes.size() && Word(m_at) == 0xFFFF ? (Skip(4), L"") : Text();
            Skip(NextWord());
            if (m_at > m_bytes.size())
                return std::nullopt;
            if (isStatic && (itemStyle & SS_NOPREFIX))
                continue;
            if (const std::optional<wchar_t> letter = Underlined(text))
                letters.texts[*letter].push_back(ToAnsi(text));
        }
        return letters;
    }

private:
    /// The letter that follows a lone "&"; "&&" shows an ampersand.
    static std::optional<wchar_t> Underlined(const std::wstring& text) {
        for (std::size_t at = 0; at + 1 < text.size(); ++at) {
            if (text[at] != L'&')
                continue;
            if (text[at + 1] != L'&')
                return static_cast<wchar_t>(std::towlower(text[at + 1]));
            ++at;
        }
        return std::nullopt;
    }

    WORD Word(std::size_t at) const {
        return at + 2 <= m_bytes.size() ? static_cast<WORD>(m_bytes[at] | m_bytes[at + 1] << 8) : 0;
    }
    WORD NextWord() {
        const WORD value = Word(m_at);
        m_at += 2;
        return value;
    }
    DWORD Dword() {
        const WORD low = NextWord();
        return low | DWORD{NextWord()} << 16;
    }
    void Skip(std::size_t count) { m_at += count; }
    std::wstring Text() {
        std::wstring text;
        while (m_at < m_bytes.size()) {
            const WORD unit = NextWord();
            if (unit == 0)
                break;
            text.push_back(static_cast<wchar_t>(unit));
        }
        return text;
    }
    void SkipNameOrOrdinal() {
        if (Word(m_at) == 0xFFFF)
            Skip(4);
        else
            Text();
    }
    /// Reads the item's class, a number of the system's or a name.
    bool ClassIsStatic() {
        if (Word(m_at) == 0xFFFF) {
            Skip(2);
            return NextWord() == static_cast<WORD>(ControlClass::Static);
        }
        std::wstring name = Text();
        for (wchar_t& unit : name)
            unit = static_cast<wchar_t>(std::towlower(unit));
        return name == L"static";
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

/// The letters that two or more items of the template underline, each with the texts that share it; "unreadable"
/// when the template cannot be read.
std::string SharedLetters(std::span<const std::uint8_t> dialogTemplate) {
    const std::optional<UnderlinedLetters> letters = TemplateReader{dialogTemplate}.Read();
    if (!letters)
        return "unreadable";
    std::string shared;
    for (const auto& [letter, texts] : letters->texts) {
        if (texts.size() < 2)
            continue;
        shared += shared.empty() ? "" : "; ";
        shared += ToAnsi(std::wstring(1, letter)) + ":";
        for (const std::string& text : texts)
            shared += " \"" + text + "\"";
    }
    return shared;
}

TEST(UnderlinedLetters, TwoItemsThatUnderlineOneLetterInEitherCaseAreFoundAndAnAmpersandOrAPlainLabelIsNot) {
    const auto dialog = [](std::initializer_list<std::pair<DWORD, std::string>> labels) {
        DialogTemplateWriter writer{
            WS_POPUP | WS_CAPTION, {0, 0, 200, 100}, "Find", DialogTemplateWriter::Font{8, "MS Shell Dlg"}};
        short y = 7;
        for (const auto& [style, label] : labels) {
            writer.AddItem(WS_CHILD | WS_VISIBLE | style, {7, y, 60, 10}, -1, ControlClass::Static, label);
            writer.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP, {70, y, 60, 14}, 100 + y, ControlClass::Button,
                           "Go " + label);
            y = static_cast<short>(y + 16);
        }
        return writer.Finish();
    };
    // Each label is written twice, once on a static and once on a button after "Go ", so each letter is shared.
    EXPECT_EQ(SharedLetters(dialog({{0, "&Name:"}, {0, "Si&ze"}})),
              "n: \"&Name:\" \"Go &Name:\"; z: \"Si&ze\" \"Go Si&ze\"");
    EXPECT_EQ(SharedLetters(dialog({{SS_NOPREFIX, "&Ruler"}})), "");
    EXPECT_EQ(SharedLetters(dialog({{0, "Black && white"}, {0, "Fill &&"}})), "");

    DialogTemplateWriter writer{WS_POPUP | WS_CAPTION, {0, 0, 200, 100}, "Zoom"};
    writer.AddItem(WS_CHILD | WS_VISIBLE, {7, 7, 60, 10}, 1, ControlClass::Button, "&50%");
    writer.AddItem(WS_CHILD | WS_VISIBLE, {7, 20, 60, 10}, 2, ControlClass::Button, "5&0%");
    writer.AddItem(WS_CHILD | WS_VISIBLE, {7, 33, 60, 10}, 3, "msctls_updown32", "");
    writer.AddItem(WS_CHILD | WS_VISIBLE, {7, 46, 60, 10}, 4, ControlClass::Button, "&Search all pages");
    writer.AddItem(WS_CHILD | WS_VISIBLE, {7, 59, 60, 10}, 5, ControlClass::Button, "&save");
    EXPECT_EQ(SharedLetters(writer.Finish()), "s: \"&Search all pages\" \"&save\"");

    const std::vector<std::uint8_t> whole = dialog({{0, "&Name:"}});
    EXPECT_EQ(SharedLetters(std::span{whole}.first(whole.size() - 8)), "unreadable");
}

BOOL CALLBACK CollectDialog(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
    reinterpret_cast<std::vector<LPWSTR>*>(found)->push_back(name);
    return TRUE;
}

TEST(UnderlinedLetters, EachUnderlinedLetterOfEveryDialogOfTheResourceLibraryLeadsToOneControl) {
    const HMODULE module = GetResourceModule();
    ASSERT_NE(module, nullptr);
    std::vector<LPWSTR> names;
    ::EnumResourceNamesW(module, MAKEINTRESOURCEW(5) /* a dialog */, &CollectDialog,
                         reinterpret_cast<LONG_PTR>(&names));
    ASSERT_GT(names.size(), 50u);
    for (LPWSTR name : names) {
        ASSERT_TRUE(IS_INTRESOURCE(name));
        const UINT id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
        const std::vector<std::uint8_t> bytes = LoadDialogTemplate(id, module);
        const std::optional<UnderlinedLetters> letters = TemplateReader{bytes}.Read();
        ASSERT_TRUE(letters) << "dialog " << id;
        EXPECT_EQ(SharedLetters(bytes), "") << "dialog " << id << " \"" << letters->caption << "\"";
    }
}

}  // namespace
}  // namespace ledgrove
