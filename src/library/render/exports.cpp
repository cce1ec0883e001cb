// The exported functions of the render interface: the boundary at which exceptions become results.
#define LEDGROVE_BUILDING_LIBRARY
#include <ledgrove/render.h>

#include "core/app/file_types.h"
#include "core/app/grov_app.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "core/ports/port.h"
#include "core/ports/user_port.h"
#include "library/render/drawing_handle.h"
#include "library/start_up.h"

#include <algorithm>

using namespace ledgrove;

// Offers a drawing to a host as plain functions. LoadDrawingEx starts the library, opens the
// document and gives out a handle, which FreeDrawing takes back; the page, measure, painting and
// mouse functions work on it in between. Those that use the document run their body in
// GuardExport, so a null handle or an exception reaches the host as a zero result. The two
// functions that fill a RECT share MeasurePage and answer in micrometres.
struct DrawingHandle final : CDrawingHandle {
    using CDrawingHandle::CDrawingHandle;
};

namespace {

constexpr int kInterfaceVersion = 1;
constexpr int kMicrometresPerInch = 25400;

/// Runs the body of an export. Without its first argument, or after any failure, the result is zero.
template <class Subject, class Body>
auto GuardExport(Subject* subject, Body&& body) noexcept -> decltype(body(*subject)) {
    try {
        if (subject)
            return body(*subject);
    } catch (const std::exception& failure) {
        ::OutputDebugStringA(failure.what());
    } catch (...) {
        ::OutputDebugStringA("unknown exception");
    }
    // The empty value of the body's own result type: a null handle or stream, a count of 0, false,
    // or a RECT of zeros. For a body that returns nothing it is simply void.
    return decltype(body(*subject))();
}

LONG ToMicrometres(std::int64_t length) {
    // Multiplying before dividing keeps the precision, and needs 64 bits: in 32 bits the product
    // would overflow from a length of 84547 units. Only the upper end is capped.
    return static_cast<LONG>(std::min<std::int64_t>(length * kMicrometresPerInch / kUnitsPerInch, LONG_MAX));
}

/// Sets `result` to what `measure` makes of the page, or to zeros.
template <class Measure>
void MeasurePage(DrawingHandle* drawing, int page, RECT* result, Measure&& measure) {
    if (!result)
        return;
    *result = GuardExport(drawing, [&](const CDrawingHandle& handle) {
        const CChart* chart = handle.FindPage(page);
        return chart ? measure(PageMeasures{*chart}) : RECT{};
    });
}

}  // namespace

int GetDrawingVersion() {
    return kCurrentFormatVersion;
}

int GetVRNRenderVersion() {
    return kInterfaceVersion;
}

BOOL IsDrawingCompoundStorage() {
    return TRUE;
}

DrawingHandle* LoadDrawing(const char* path) {
    const LoadDrawingParams params{0, path};
    return LoadDrawingEx(&params);
}

DrawingHandle* LoadDrawingEx(const LoadDrawingParams* params) {
    // The path serves as the guarded subject, so null parameters or a null path give a null handle
    // before the library is even started.
    return GuardExport(params ? params->path : nullptr, [&](const char&) -> DrawingHandle* {
        StartLibrary();
        // Until it is dismissed, a refused file and an exception alike make the previously active
        // document current again. It is declared before the new document and so runs after that
        // one has been destroyed.
        ScopeExit restoreCurrent{[previous = GetActiveDocument()] { GetGrovApp().SetCurrentDocument(previous); }};
        auto document = std::make_unique<CGrovDoc>();
        ::OutputDebugStringA("LoadDrawingEx calling AfxSetResourceHandle\n");
        ::OutputDebugStringA("LoadDrawingEx calling CGrovDoc::OnOpenDocument\n");
        if (!document->OnOpenDocument(params->path))
            return nullptr;
        auto handle = std::make_unique<DrawingHandle>(std::move(document));
        // Dismissed only once the handle exists, because making the handle can still throw.
        restoreCurrent.Dismiss();
        return handle.release();
    });
}

BOOL FreeDrawing(DrawingHandle* drawing) {
    // Ownership is taken outside the guard, so the handle is deleted even when Close throws. A
    // null drawing passes through both lines and still gives TRUE.
    const std::unique_ptr<DrawingHandle> owned{drawing};
    GuardExport(drawing, [](CDrawingHandle& handle) { handle.Close(); });
    return TRUE;
}

BOOL SaveDrawing(DrawingHandle* drawing, const char* path) {
    // A host's export fails by its result and the last error: the host decides what its person is told, and no window
    // of the library's waits for one.
    UserPort unattended;
    // Declared after the port that it installs, so it ends first and the port is never in use
    // after its own end.
    const ScopedPort<UserPort> quiet{unattended};
    return GuardExport(drawing,
                       [&](CDrawingHandle& handle) { return path && handle.GetDocument().SaveDrawingTo(path); });
}

int GetNumberOfPages(DrawingHandle* drawing) {
    return GuardExport(drawing, [](CDrawingHandle& handle) { return handle.GetDocument().GetChartCount(); });
}

int GetNumberOfLayers(DrawingHandle* drawing) {
    return GuardExport(drawing, [](CDrawingHandle& handle) { return handle.GetNumberOfLayers(); });
}

BOOL SetCurrentPage(DrawingHandle* drawing, int page) {
    return GuardExport(drawing, [&](CDrawingHandle& handle) { return handle.SetCurrentPage(page); });
}

void GetCurrentPageSize(DrawingHandle* drawing, int page, RECT* size) {
    MeasurePage(drawing, page, size, [](const PageMeasures& measures) {
        // The size is the area of all the printed pages with one set of margins around it. Each
        // sum starts from a 64-bit value, so three large ints cannot overflow before ToMicrometres
        // caps the result.
        const auto& [area, margins] = measures;
        return RECT{0, 0, ToMicrometres(std::int64_t{area.cx} + margins.left + margins.right),
                    ToMicrometres(std::int64_t{area.cy} + margins.top + margins.bottom)};
    });
}

void GetPageMargins(DrawingHandle* drawing, int page, RECT* margins) {
    MeasurePage(drawing, page, margins, [](const PageMeasures& measures) {
        const auto [left, top, right, bottom] = measures.margins;
        return RECT{ToMicrometres(left), ToMicrometres(top), ToMicrometres(right), ToMicrometres(bottom)};
    });
}

BOOL IsPageLandscape(DrawingHandle* drawing, int page) {
    return GuardExport(drawing, [&](CDrawingHandle& handle) {
        const CChart* chart = handle.FindPage(page);
        return chart && chart->GetPageLayout().IsLandscape();
    });
}

BOOL GetPageName(DrawingHandle* drawing, int page, char* buffer, int size) {
    return GuardExport(drawing, [&](CDrawingHandle& handle) {
        const CChart* chart = handle.FindPage(page);
        if (chart && buffer && size > 0) {
            std::fill_n(buffer, size, '\0');
            // std::string::copy writes no terminator. The cleared buffer and the limit of size - 1
            // supply it: with a size of 4, the name "Network" arrives as "Net".
            chart->GetName().copy(buffer, static_cast<std::size_t>(size) - 1);
        }
        // Tells whether the page exists, even when there was no buffer to fill.
        return chart != nullptr;
    });
}

BOOL DrawPage(DrawingHandle* drawing, HDC dc, const RECT* destination, const RECT*, int, int, BOOL drawContents) {
    return GuardExport(drawing, [&](CDrawingHandle& handle) {
        if (!dc || !destination)
            return false;
        handle.DrawPage(dc, FromWin32(*destination), drawContents ? PageContents::With : PageContents::Without);
        // Speaks for the arguments only: a current page without area gives TRUE as well.
        return true;
    });
}

void MouseMove(DrawingHandle* drawing, HWND, UINT, int x, int y) {
    GuardExport(drawing, [&](CDrawingHandle& handle) { handle.ShowNoteAt({x, y}); });
}

void LButtonDblClk(DrawingHandle* drawing, HWND window, UINT, int x, int y) {
    // The handle may be gone when this returns, so neither the body nor GuardExport touches it
    // afterwards. The window given here gets the message, while the point is read against the
    // window last drawn in.
    GuardExport(drawing, [&](CDrawingHandle& handle) { handle.FollowLinkAt({x, y}, window); });
}

// Of the mouse functions, only MouseMove and LButtonDblClk have an effect. The others let a host
// pass on its button messages without sorting them.
void LButtonDown(DrawingHandle*, HWND, UINT, int, int) {}

void LButtonUp(DrawingHandle*, HWND, UINT, int, int) {}

void RButtonDown(DrawingHandle*, HWND, UINT, int, int) {}

void RButtonUp(DrawingHandle*, HWND, UINT, int, int) {}

void RButtonDblClk(DrawingHandle*, HWND, UINT, int, int) {}

BOOL CanSupportAnnotations(DrawingHandle* drawing) {
    return GuardExport(drawing, [](CDrawingHandle& handle) {
        return HasFileType(handle.GetDocument().GetPathName(), FileType::Document);
    });
}

IStream* OpenAnnotationStream(DrawingHandle* drawing, BOOL keep) {
    return GuardExport(drawing, [&](CDrawingHandle& handle) {
        CGrovDoc& document = handle.GetDocument();
        // With `keep` the host gets the stream that the document has; without it, one is created.
        return keep ? document.GetAnnotationStream() : &document.CreateAnnotationStream();
    });
}

// OpenAnnotationStream records nothing in the handle, so there is nothing to undo here.
void CloseAnnotationStream(DrawingHandle*) {}
