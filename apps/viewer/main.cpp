// ledgrove-view: shows a Ledgrove document, draws one of its pages to a PNG file, or lists its pages.
#include "canvas.h"
#include "drawing.h"
#include "message_catcher.h"
#include "page_window.h"
#include "png_file.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace viewer {
namespace {

// Reads the command line and then lists a document's pages, draws one to a PNG file or shows it in
// a window. Main turns what Run throws into an exit code and a message on stderr: wrong usage also
// prints the help text, other failures only their reason. Run loads the drawing, picks the page
// and hands both to the chosen way of output. A successful PNG run ends the process inside Run and
// does not return through main.
constexpr char kUsage[] = R"(usage: ledgrove-view FILE [--page N]                             show it in a window
       ledgrove-view FILE --png OUT [--page N] [--width PIXELS]  draw one page to a PNG file
       ledgrove-view FILE --info                                 list the pages

--info prints a line for each page: number, name, and width and height in millimetres, separated by tabs.
In the window: Page Up, Page Down, the arrows, Home and End turn pages, and Esc closes it. Point at a shape to
read its note; double-click it to follow its link.

Exit code: 0 done, 1 the file or the page cannot be shown, 2 wrong usage.
)";

enum ExitCode { kDone = 0, kFailed = 1, kWrongUsage = 2 };

constexpr int kDefaultWidth = 1600;
constexpr int kLargestWidth = 16000;
constexpr double kMicrometresPerMillimetre = 1000;

// A type of its own lets Main tell a mistake in the arguments from a failure to open or draw.
struct UsageError : std::runtime_error {
    using runtime_error::runtime_error;
};

// An option left out stays empty rather than taking its default, so that ParseOptions can refuse
// combinations.
struct Options {
    std::string file;
    std::optional<std::string> png;
    std::optional<int> page;
    std::optional<int> width;
    bool info = false;
};

int ParseNumber(const std::string& text) {
    int number = 0;
    const char* last = text.data() + text.size();
    // Parsing must use up the whole text, so "12px" is refused, as are an empty text and a number
    // too large for an int. A minus sign is accepted here; ranges are checked elsewhere.
    if (const auto [end, error] = std::from_chars(text.data(), last, number); error != std::errc{} || end != last)
        throw UsageError{"'" + text + "' is not a whole number"};
    return number;
}

Options ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string& argument = *next++;
        // Takes the following argument and moves past it, whatever it looks like, so a value may
        // begin with a dash.
        const auto value = [&] {
            if (next == arguments.end())
                throw UsageError{argument + " needs a value"};
            return *next++;
        };
        if (argument == "--info")
            options.info = true;
        else if (argument == "--png")
            options.png = value();
        else if (argument == "--page")
            options.page = ParseNumber(value());
        else if (argument == "--width")
            options.width = ParseNumber(value());
        else if (argument.starts_with('-') || !options.file.empty())
            throw UsageError{"unexpected argument '" + argument + "'"};
        else
            options.file = argument;
    }
    if (options.file.empty())
        throw UsageError{"no file given"};
    // A width given with --info passes this test but fails the next one, as there is no --png.
    if (options.info && (options.png || options.page))
        throw UsageError{"--info takes no other option"};
    if (options.width && !options.png)
        throw UsageError{"--width goes with --png"};
    if (options.width && (*options.width < 1 || *options.width > kLargestWidth))
        throw UsageError{"--width must be from 1 to " + std::to_string(kLargestWidth)};
    return options;
}

void PrintPages(const Drawing& drawing) {
    for (int page = 1; page <= drawing.PageCount(); ++page) {
        const SIZE size = drawing.PageSize(page);
        std::printf("%d\t%s\t%.1f\t%.1f\n", page, drawing.PageName(page).c_str(), size.cx / kMicrometresPerMillimetre,
                    size.cy / kMicrometresPerMillimetre);
    }
}

void DrawToPng(const Drawing& drawing, int page, int width, const std::string& path) {
    const SIZE size = drawing.PageSize(page);
    // Keeps the page's proportions, rounded to the nearest pixel: 210 by 297 mm at 1600 wide is
    // 2263 high. A very wide page still gets one row, since a bitmap cannot have a height of 0.
    const int height = std::max(MulDiv(width, size.cy, size.cx), 1);
    const Canvas canvas{{width, height}};
    drawing.Paint(canvas.Dc(), {0, 0, width, height});
    WritePng(canvas, path);
}

void Run(const Options& options) {
    // Declared before the drawing, so it exists while the file loads and outlives it. Only the
    // runs without a window have one.
    std::optional<MessageCatcher> unattended;
    if (options.info || options.png)
        unattended.emplace();

    const Drawing drawing{options.file};
    if (options.info)
        return PrintPages(drawing);

    const int page = options.page.value_or(1);
    // Paint draws the current page, so it must be set before either way of showing it.
    if (!SetCurrentPage(drawing.Handle(), page))
        throw std::runtime_error{options.file + " has no page " + std::to_string(page)};
    // The title is the file's name without its folders. With no separator, npos + 1 wraps to 0 and
    // the whole text is kept.
    if (!options.png)
        return ShowInWindow(drawing, options.file.substr(options.file.find_last_of("/\\") + 1), page);

    DrawToPng(drawing, page, options.width.value_or(kDefaultWidth), *options.png);
    // The file is written and closed, and the document was only read. Closing it would free its objects one by one,
    // which takes more than half as long as drawing a page of 1,600 pixels; the end of the process frees them at once.
    ::TerminateProcess(::GetCurrentProcess(), kDone);
}

ExitCode Main(const std::vector<std::string>& arguments) {
    // Checked before parsing, so --help works next to arguments that would otherwise be refused.
    if (std::ranges::count(arguments, "--help") > 0) {
        std::fputs(kUsage, stdout);
        return kDone;
    }
    try {
        Run(ParseOptions(arguments));
        return kDone;
    } catch (const UsageError& error) {
        // This handler has to come before the general one, which would catch a UsageError too.
        std::fprintf(stderr, "ledgrove-view: %s\n%s", error.what(), kUsage);
        return kWrongUsage;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ledgrove-view: %s\n", error.what());
        return kFailed;
    }
}

}  // namespace
}  // namespace viewer

int main(int argc, char* argv[]) {
    // Lines end in a bare line feed, which suits scripts on every system.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    OleInitialize(nullptr);
    // Skips the program's name. Run's objects are gone by the time Main returns, so OLE is shut
    // down after them.
    const int exitCode = viewer::Main({argv + 1, argv + argc});
    OleUninitialize();
    return exitCode;
}
