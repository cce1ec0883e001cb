// The editor's one export: the boundary at which exceptions become the exit code.
#define LEDGROVE_BUILDING_LIBRARY
#include <ledgrove/editor.h>

#include "core/app/grov_app.h"
#include "library/start_up.h"
#include "ui/shell/editor.h"
#include "ui/view/grov_view.h"

using namespace ledgrove;

int RunEditor(HINSTANCE, const char* commandLine, int show) {
    try {
        StartLibrary();
        CEditor editor{[] { return std::make_unique<CGrovView>(); }};
        if (!editor.Start(show, SplitFileArguments(commandLine ? commandLine : "")))
            return 1;
        return GetGrovApp().Run();
    } catch (const std::exception& failure) {
        ::OutputDebugStringA(failure.what());
    } catch (...) {
        ::OutputDebugStringA("unknown exception");
    }
    return 1;
}
