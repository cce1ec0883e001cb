// A loaded drawing: the render interface's handle with an owner, and the few questions the viewer asks it.
#pragma once

#include <ledgrove/render.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

namespace viewer {

class Drawing {
public:
    /// Throws when the library cannot open the file.
    explicit Drawing(const std::string& path) : m_handle{LoadDrawing(path.c_str()), &FreeDrawing} {
        if (!m_handle)
            throw std::runtime_error{"cannot open " + path};
    }

    DrawingHandle* Handle() const { return m_handle.get(); }
    int PageCount() const { return GetNumberOfPages(Handle()); }

    std::string PageName(int page) const {
        std::array<char, 1024> name{};
        GetPageName(Handle(), page, name.data(), static_cast<int>(name.size()));
        return name.data();
    }

    /// In micrometres.
    SIZE PageSize(int page) const {
        RECT size{};
        GetCurrentPageSize(Handle(), page, &size);
        return {size.right, size.bottom};
    }

    /// Paints white paper and the current page on it, and leaves `dc` as it found it.
    void Paint(HDC dc, const RECT& paper) const {
        FillRect(dc, &paper, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, paper.left, paper.top, paper.right, paper.bottom);
        DrawPage(Handle(), dc, &paper, &paper, 0, 0, TRUE);
        RestoreDC(dc, saved);
    }

private:
    std::unique_ptr<DrawingHandle, decltype(&FreeDrawing)> m_handle;
};

}  // namespace viewer
