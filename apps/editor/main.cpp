// ledgrove-edit: the editor. The library makes its window and runs it.
#include <ledgrove/editor.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    return RunEditor(instance, commandLine, show);
}
