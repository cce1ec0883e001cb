/* The render interface of ledgrove.dll: load a diagram document, ask about its pages, and draw them.
 *
 * Every function is exported under its plain name, uses the cdecl convention, and must be called on the thread that
 * loaded the first drawing. Pages are numbered from 1. Text is in the ANSI code page. Lengths are in micrometres.
 * docs/render-interface.md is the guide; apps/viewer is a complete host. */
#ifndef LEDGROVE_RENDER_H
#define LEDGROVE_RENDER_H

#include <windows.h>

#include <objidl.h>

#ifdef LEDGROVE_BUILDING_LIBRARY
#define LEDGROVE_API __declspec(dllexport)
#else
#define LEDGROVE_API __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif

/** A loaded document with its current page. Opaque; valid from a load until FreeDrawing. */
typedef struct DrawingHandle DrawingHandle;

typedef struct LoadDrawingParams {
    DWORD reserved; /**< Not read. */
    const char* path;
} LoadDrawingParams;

/** For RegisterWindowMessage. Sent by LButtonDblClk for a link to a page: wParam is the page, or 0 when it is gone. */
#define LEDGROVE_MESSAGE_PAGE_TO "ORVVW_PAGETO"
/** For RegisterWindowMessage. Sent by LButtonDblClk for a link to a file or a web address: wParam is 1, and lParam
 * the target as a const char* that is valid during the message. The target comes from the document: distrust it. */
#define LEDGROVE_MESSAGE_FILE_OPEN "ORVVW_FILEOPEN"

/* Versions */

/** The document format version that the library writes: 8. */
LEDGROVE_API int __cdecl GetDrawingVersion(void);
/** The version of this interface: 1. */
LEDGROVE_API int __cdecl GetVRNRenderVersion(void);
/** Whether documents are OLE compound files: TRUE. */
LEDGROVE_API BOOL __cdecl IsDrawingCompoundStorage(void);

/* Loading and saving */

/** Opens a document, with page 1 current. On failure a message box tells the user why, and the result is NULL. */
LEDGROVE_API DrawingHandle* __cdecl LoadDrawing(const char* path);
/** LoadDrawing with the path in a parameter block. */
LEDGROVE_API DrawingHandle* __cdecl LoadDrawingEx(const LoadDrawingParams* params);
/** Closes the document and its note pop-up, and frees the handle. Returns TRUE. */
LEDGROVE_API BOOL __cdecl FreeDrawing(DrawingHandle* drawing);
/** Writes the document with its annotations to `path`, which becomes its file. On failure the result is FALSE, and
 * the drawing and every file are as they were. */
LEDGROVE_API BOOL __cdecl SaveDrawing(DrawingHandle* drawing, const char* path);

/* Pages */

LEDGROVE_API int __cdecl GetNumberOfPages(DrawingHandle* drawing);
/** The largest number of layers that any page has. */
LEDGROVE_API int __cdecl GetNumberOfLayers(DrawingHandle* drawing);
/** Chooses the page that DrawPage and the mouse functions work on. FALSE, with no change, when it does not exist. */
LEDGROVE_API BOOL __cdecl SetCurrentPage(DrawingHandle* drawing, int page);
/** Sets `size` to (0, 0, width, height) of the page, margins included; all zero when it does not exist. */
LEDGROVE_API void __cdecl GetCurrentPageSize(DrawingHandle* drawing, int page, RECT* size);
/** Sets `margins` to the page's four margins, header and footer included; all zero when it does not exist. */
LEDGROVE_API void __cdecl GetPageMargins(DrawingHandle* drawing, int page, RECT* margins);
LEDGROVE_API BOOL __cdecl IsPageLandscape(DrawingHandle* drawing, int page);
/** Copies at most `size` - 1 bytes of the page's name and fills the rest of `buffer` with zeros. FALSE when the page
 * does not exist. */
LEDGROVE_API BOOL __cdecl GetPageName(DrawingHandle* drawing, int page, char* buffer, int size);

/** Draws the current page, stretched to fill `destination` (device coordinates), over what `dc` already shows: the
 * host paints the paper first. Without `drawContents` only the frame, page breaks and guidelines appear.
 * `hostRect`, `reserved1` and `reserved2` have no effect. The mapping mode and colours of `dc` are left changed. */
LEDGROVE_API BOOL __cdecl DrawPage(DrawingHandle* drawing, HDC dc, const RECT* destination, const RECT* hostRect,
                                   int reserved1, int reserved2, BOOL drawContents);

/* The mouse. These work once DrawPage has drawn into a window's device context, and until it draws into another kind.
 * `x` and `y` are client coordinates of that window; `keys` has no effect. */

/** Shows the note of the shape under the pointer in a pop-up window, or takes the pop-up away. */
LEDGROVE_API void __cdecl MouseMove(DrawingHandle* drawing, HWND window, UINT keys, int x, int y);
/** Sends `window` one of the two link messages when the shape under the pointer has a link. */
LEDGROVE_API void __cdecl LButtonDblClk(DrawingHandle* drawing, HWND window, UINT keys, int x, int y);
/* The other buttons do nothing. */
LEDGROVE_API void __cdecl LButtonDown(DrawingHandle* drawing, HWND window, UINT keys, int x, int y);
LEDGROVE_API void __cdecl LButtonUp(DrawingHandle* drawing, HWND window, UINT keys, int x, int y);
LEDGROVE_API void __cdecl RButtonDown(DrawingHandle* drawing, HWND window, UINT keys, int x, int y);
LEDGROVE_API void __cdecl RButtonUp(DrawingHandle* drawing, HWND window, UINT keys, int x, int y);
LEDGROVE_API void __cdecl RButtonDblClk(DrawingHandle* drawing, HWND window, UINT keys, int x, int y);

/* Annotations: bytes of the host's own, kept in the document's file */

/** Whether the document's file is of the type (.GRO) that can hold annotations. */
LEDGROVE_API BOOL __cdecl CanSupportAnnotations(DrawingHandle* drawing);
/** With `keep`, the annotation stream that the document has, or NULL. Without, a new empty one to write to, which
 * replaces it; SaveDrawing stores it. The drawing owns the stream: do not release it, and ask again after a save. */
LEDGROVE_API IStream* __cdecl OpenAnnotationStream(DrawingHandle* drawing, BOOL keep);
/** Does nothing: the stream stays open with the drawing. */
LEDGROVE_API void __cdecl CloseAnnotationStream(DrawingHandle* drawing);

#ifdef __cplusplus
}
#endif

#endif
