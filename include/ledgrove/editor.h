/* The editor of ledgrove.dll: one call that makes the main window, runs the message loop and answers the exit code.
 *
 * The render interface (render.h) keeps working for hosts that want no editor. docs/editor.md is the guide;
 * apps/editor is the whole host. */
#ifndef LEDGROVE_EDITOR_H
#define LEDGROVE_EDITOR_H

#include <windows.h>

#ifndef LEDGROVE_API
#ifdef LEDGROVE_BUILDING_LIBRARY
#define LEDGROVE_API __declspec(dllexport)
#else
#define LEDGROVE_API __declspec(dllimport)
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/** Runs the editor on the calling thread until its main window closes. `commandLine` holds the files to open,
 * separated by blanks, each in double quotes where it has blanks of its own; without files a new diagram opens.
 * `show` is how the main window first shows (SW_SHOWDEFAULT and the like). Answers 0, or 1 when the main window
 * could not be made. */
LEDGROVE_API int __cdecl RunEditor(HINSTANCE instance, const char* commandLine, int show);

#ifdef __cplusplus
}
#endif

#endif
