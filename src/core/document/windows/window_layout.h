// How a document's windows looked when it was saved.
#pragma once

#include "platform/base/io/bytes.h"
#include "platform/graphics/geometry/primitives.h"

#include <variant>
#include <vector>

namespace ledgrove {

class CArchive;

struct WindowPlacement {
    std::uint32_t flags = 0;
    std::uint32_t showCommand = SW_SHOWNORMAL;
    Point minimized;
    Point maximized;
    Rect normal;

    bool operator==(const WindowPlacement&) const = default;
};

struct PaneState {
    Point origin;
    double zoom = 1.0;

    bool operator==(const PaneState&) const = default;
};

/// A frame that shows a chart in one, two or four panes.
struct DiagramFrame {
    /// The sequence number of the chart in the top-left pane.
    std::uint32_t chartId = 0;
    /// 0 where the frame is not split that way.
    std::int32_t firstRowHeight = 0;
    std::int32_t firstColumnWidth = 0;
    /// Row by row.
    std::vector<PaneState> panes;

    std::size_t GetPaneCount() const;
    bool operator==(const DiagramFrame&) const = default;
};

/// A frame that shows a view of an extension's own.
struct ComponentFrame {
    enum class Target : std::uint16_t { NotFound = 0, None = 1, Chart = 2, Component = 3 };

    CLSID viewClass{};
    Target target = Target::NotFound;
    /// The chart's sequence number, or the component's number.
    std::uint32_t targetId = 0;
    Bytes viewState;

    bool operator==(const ComponentFrame&) const = default;
};

struct WindowRecord {
    WindowPlacement placement;
    /// The index of the alternative is the stored kind.
    std::variant<std::monostate, DiagramFrame, ComponentFrame> frame;

    bool operator==(const WindowRecord&) const = default;
};

class CWindowLayout {
public:
    /// Topmost first.
    std::vector<WindowRecord> windows;

    void Write(CArchive& ar) const;
    void Read(CArchive& ar);
};

}  // namespace ledgrove
