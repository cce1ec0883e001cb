// The editor's one export: the boundary at which exceptions become the exit code.
#define LEDGROVE_BUILDING_LIBRARY
#include <ledgrove/editor.h>

#include "core/app/grov_app.h"
#include "library/start_up.h"
#include "ui/shell/editor.h"
#include "ui/view/grov_view.h"

using namespace ledgrove;

namespace {

/// Drag and drop, the clipboard's objects and embedded objects need OLE on the windows' thread while the editor runs.
class ScopedOle {
public:
    ScopedOle() : m_initialised{SUCCEEDED(::OleInitialize(nullptr))} {}
    ~ScopedOle() {
        if (m_initialised)
            ::OleUninitialize();
    }
    ScopedOle(const ScopedOle&) = delete;
    ScopedOle& operator=(const ScopedOle&) = delete;

private:
    bool m_initialised;
};

}  // namespace

int RunEditor(HINSTANCE, const char* commandLine, int show) {
    try {
        const ScopedOle ole;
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
