// Two state machines that read a path character by character.
#include "platform/base/paths/path_syntax.h"

#include <optional>

#include "platform/base/paths/paths.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

constexpr std::string_view kReserved = "\\:?*";
constexpr int kLongestName = 256;

/// One character of the path, as the machines classify it.
struct Input {
    bool Is(char c) const { return character == std::string_view{&c, 1}; }
    bool IsEnd() const { return character.empty(); }
    bool IsLetter() const {
        return character.size() == 1 && (character[0] | 0x20) >= 'a' && (character[0] | 0x20) <= 'z';
    }
    bool IsFileNameChar() const { return !IsCharInSet(character, kReserved); }
    bool IsVisibleNameChar() const {
        return !IsEnd() && static_cast<unsigned char>(character[0]) > ' ' && IsFileNameChar();
    }

    std::string_view character;
    bool isDelimiter;
};

/// Feeds the machine until it has a verdict. The end of the text is fed for as long as it takes.
template <class Machine>
PathSyntax Run(std::string_view path, std::string_view delimiters) {
    using State = typename Machine::State;
    Machine machine;
    for (State state = State::Start;; path.remove_prefix(CharAt(path, 0).size())) {
        state = machine.Next(state, {CharAt(path, 0), IsDelimiterChar(CharAt(path, 0), delimiters)});
        if (state == State::Invalid)
            return PathSyntax::Invalid;
        if (state == State::Directory)
            return PathSyntax::Directory;
        if (state == State::File)
            return PathSyntax::File;
    }
}

class ShortPathMachine {
public:
    enum class State {
        Start,
        Letter,
        Drive,
        Root,
        RootDot,
        Dot,
        FolderStart,
        FolderDot,
        DotDot,
        Name,
        AfterFile,
        AfterDirectory,
        Directory,
        File,
        Invalid,
    };

    State Next(State state, const Input& in) {
        using enum State;
        switch (state) {
        case Start:
            return in.IsLetter() ? Letter : in.Is('\\') ? Root : in.Is('.') ? Dot : BeginName(in);
        case Letter:
            if (in.Is(':'))
                return Drive;
            if (in.isDelimiter)
                return in.IsEnd() ? File : AfterFile;
            m_length = 2;
            m_hasDot = in.Is('.');
            return in.IsFileNameChar() ? Name : Invalid;
        case Drive:
            if (in.Is('\\'))
                return FolderStart;
            m_length = 2;
            return in.IsFileNameChar() && !in.Is('.') ? Name : in.isDelimiter ? AfterDirectory : Invalid;
        case Root:
            return in.Is('.') ? RootDot : in.IsFileNameChar() ? BeginName(in) : EndDirectory(in);
        case RootDot:
            return in.Is('\\') ? Root : Invalid;
        case Dot:
            return in.Is('.') ? DotDot : in.Is('\\') ? FolderStart : EndDirectory(in);
        case FolderStart:
            return in.isDelimiter ? AfterDirectory : in.Is('.') ? FolderDot : BeginName(in);
        case FolderDot:
            return in.Is('.') ? DotDot : Invalid;
        case DotDot:
            return in.isDelimiter || !in.Is('\\') ? EndDirectory(in) : FolderStart;
        case Name:
            return ContinueName(in);
        default:  // words after the path: only blanks may part them
            if (in.IsEnd())
                return state == AfterFile ? File : Directory;
            return in.isDelimiter && !in.Is(' ') ? Invalid : state;
        }
    }

private:
    static constexpr int kLongestDottedName = 12;
    static constexpr int kLongestExtension = 3;

    static State EndDirectory(const Input& in) {
        return in.IsEnd() ? State::Directory : in.isDelimiter ? State::AfterDirectory : State::Invalid;
    }

    State BeginName(const Input& in) {
        *this = {};
        return in.IsFileNameChar() ? State::Name : State::Invalid;
    }

    State ContinueName(const Input& in) {
        using enum State;
        if (in.isDelimiter)
            return in.IsEnd() ? File : AfterFile;
        if (in.Is('\\'))
            return FolderStart;
        if (!in.IsFileNameChar())
            return Invalid;
        const int length = m_length++;
        if (m_hasDot)
            return m_extensionLength++ < kLongestExtension && length < kLongestDottedName ? Name : Invalid;
        m_hasDot = in.Is('.');
        return (m_hasDot ? length <= kLongestName : length < kLongestName) ? Name : Invalid;
    }

    int m_length = 1;
    int m_extensionLength = 0;
    bool m_hasDot = false;
};

class LongPathMachine {
public:
    enum class State {
        Start,
        Letter,
        Drive,
        Root,
        Server,
        ServerDot,
        Dot,
        FolderStart,
        FolderDot,
        DotDot,
        Name,
        Blank,
        Directory,
        File,
        Invalid,
    };

    State Next(State state, const Input& in) {
        using enum State;
        const bool startsComponent =
            state == Start || state == Drive || state == Root || state == Server || state == FolderStart;
        m_length = startsComponent ? 0 : m_length + 1;
        switch (state) {
        case Start:
            return in.IsLetter()            ? Letter
                   : in.Is('\\')            ? Root
                   : in.Is('.')             ? Dot
                   : in.IsVisibleNameChar() ? Name
                                            : Invalid;
        case Letter:
            return in.Is(':') ? Drive : in.isDelimiter ? File : NameOr(Invalid, in);
        case Drive:
            if (in.Is('\\'))
                return FolderStart;
            return in.IsVisibleNameChar() && !in.Is('.') ? Name : DirectoryIfEnded(in);
        case Root:
            return in.Is('\\') ? Server : NameOr(DirectoryIfEnded(in), in);
        case Server:
            return in.Is('.') ? ServerDot : in.IsVisibleNameChar() ? Name : Invalid;
        case Dot:
            return in.Is('.') ? DotDot : in.Is('\\') ? FolderStart : NameOr(DirectoryIfEnded(in), in);
        case FolderStart:
            return in.isDelimiter ? Directory : in.Is('.') ? FolderDot : NameOr(Invalid, in);
        case FolderDot:
            m_length += in.Is('.') ? 1 : 0;
            return in.Is('\\') ? FolderStart : in.Is('.') ? DotDot : NameOr(Invalid, in);
        case DotDot:
            return NameOr(in.isDelimiter ? Directory : in.Is('\\') ? FolderStart : Invalid, in);
        case Name:
            if (m_length >= kLongestName)
                return Invalid;
            return in.isDelimiter ? File : in.Is('\\') ? FolderStart : NameOr(Invalid, in);
        case Blank:
            return m_length >= kLongestName ? Invalid : NameOr(Invalid, in);
        default:
            return NameOr(Invalid, in);
        }
    }

private:
    static State NameOr(State otherwise, const Input& in) {
        return in.Is(' ') ? State::Blank : in.IsVisibleNameChar() ? State::Name : otherwise;
    }
    static State DirectoryIfEnded(const Input& in) { return in.isDelimiter ? State::Directory : State::Invalid; }

    int m_length = 0;
};

}  // namespace

PathSyntax ValidatePathSyntax(std::string_view path, std::string_view delimiters) {
    const PathSyntax syntax = Run<LongPathMachine>(path, delimiters);
    const std::string_view name = GetFileNameFromPath(path);
    return syntax == PathSyntax::File && (name.empty() || name.starts_with(' ')) ? PathSyntax::Invalid : syntax;
}

PathSyntax ValidateShortPathSyntax(std::string_view path, std::string_view delimiters) {
    return Run<ShortPathMachine>(path, delimiters);
}

bool IsValidFileName(std::string_view text) {
    return !FindFirstChar(text, kReserved);
}

bool IsDelimiterChar(std::string_view character, std::string_view delimiters) {
    return character.empty() || IsCharInSet(character, delimiters);
}

}  // namespace ledgrove
