// A document with the older filters installed, and the ways into and out of an older file.
#pragma once

#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/shapes/shape.h"
#include "filters/older/older_filter.h"
#include "platform/base/io/atomic_file.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/core/document_fixture.h"

namespace ledgrove {

/// The colour that the chart shows at a point of its first ten by ten inches.
inline COLORREF DrawnColorAt(CChart& chart, Point point) {
    const BitmapCanvas canvas{{720, 720}};
    CDrawInfo info{canvas};
    info.SetLogicalRect({0, 0, 14400, 14400});
    info.SetOutputRect({0, 0, 720, 720});
    chart.Draw(info);
    return canvas.GetPixel(info.LPtoDP(point));
}

class OlderTest : public DocumentFixture {
protected:
    std::string SaveAs(int version, std::string_view name = "older.tg3") {
        document.SetFormatVersion(version);
        return SaveCopy(document, name);
    }

    std::unique_ptr<CGrovDoc> Through(int version) {
        document.SetFormatVersion(version);
        return SaveAndReopen(document, "through" + std::to_string(++m_saveCount) + ".tg3");
    }

    static std::string Store(ByteSpan bytes, std::string_view name = "built.tg2") {
        std::string path = test::TempPath(name);
        WriteFileAtomically(path, bytes);
        return path;
    }

private:
    int m_saveCount = 0;  ///< An open document locks its file.
    OlderFilter m_filter;
    ScopedPort<FilterPort> m_installed{m_filter};
};

}  // namespace ledgrove
