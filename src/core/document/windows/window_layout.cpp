// The stored form of a window layout, which documents and workspace files share.
#include "core/document/windows/window_layout.h"

#include "platform/base/io/archive.h"

#include <cmath>

namespace ledgrove {
namespace {

enum class FrameKind : std::uint16_t { Other = 0, Diagram = 1, Component = 2 };

constexpr std::size_t kReservedSize = 4;
constexpr std::uint32_t kPlacementSize = 44;
constexpr std::size_t kSmallestRecordSize = kReservedSize + kPlacementSize + sizeof(FrameKind);

void WritePlacement(CArchive& ar, const WindowPlacement& placement) {
    ar.Write<std::uint32_t>(kPlacementSize);
    ar.Write<std::uint32_t>(placement.flags);
    ar.Write<std::uint32_t>(placement.showCommand);
    WritePoint(ar, placement.minimized);
    WritePoint(ar, placement.maximized);
    WriteRect(ar, placement.normal);
}

WindowPlacement ReadPlacement(CArchive& ar) {
    ar.Skip(sizeof kPlacementSize);
    return {ar.Read<std::uint32_t>(), ar.Read<std::uint32_t>(), ReadPoint(ar), ReadPoint(ar), ReadRect(ar)};
}

void WriteDiagramFrame(CArchive& ar, const DiagramFrame& frame) {
    ar.Write<std::uint32_t>(frame.chartId);
    ar.Write<std::int32_t>(frame.firstRowHeight);
    ar.Write<std::int32_t>(frame.firstColumnWidth);
    for (std::size_t i = 0; i < frame.GetPaneCount(); ++i) {
        const PaneState pane = i < frame.panes.size() ? frame.panes[i] : PaneState{};
        WritePoint(ar, pane.origin);
        ar.Write<double>(pane.zoom);
    }
}

DiagramFrame ReadDiagramFrame(CArchive& ar) {
    DiagramFrame frame{ar.Read<std::uint32_t>(), ar.Read<std::int32_t>(), ar.Read<std::int32_t>(), {}};
    frame.panes.resize(frame.GetPaneCount());
    for (PaneState& pane : frame.panes) {
        pane.origin = ReadPoint(ar);
        if (const auto zoom = ar.Read<double>(); std::isfinite(zoom) && zoom > 0)
            pane.zoom = zoom;
    }
    return frame;
}

void WriteComponentFrame(CArchive& ar, const ComponentFrame& frame) {
    ar.WriteGuid(frame.viewClass);
    ar.Write<ComponentFrame::Target>(frame.target);
    ar.Write<std::uint32_t>(frame.targetId);
    ar.WriteArray<std::uint8_t>(frame.viewState);
}

ComponentFrame ReadComponentFrame(CArchive& ar) {
    return {ar.ReadGuid(), ar.Read<ComponentFrame::Target>(), ar.Read<std::uint32_t>(), ar.ReadArray<std::uint8_t>()};
}

}  // namespace

std::size_t DiagramFrame::GetPaneCount() const {
    if (firstRowHeight == 0 && firstColumnWidth == 0)
        return 1;
    return firstRowHeight > 0 && firstColumnWidth > 0 ? 4 : 2;
}

void CWindowLayout::Write(CArchive& ar) const {
    ar.WriteZeros(kReservedSize);
    ar.Write<std::uint16_t>(static_cast<std::uint16_t>(windows.size()));
    for (const WindowRecord& window : windows) {
        ar.WriteZeros(kReservedSize);
        WritePlacement(ar, window.placement);
        ar.Write<FrameKind>(static_cast<FrameKind>(window.frame.index()));
        if (const auto* diagram = std::get_if<DiagramFrame>(&window.frame))
            WriteDiagramFrame(ar, *diagram);
        else if (const auto* component = std::get_if<ComponentFrame>(&window.frame))
            WriteComponentFrame(ar, *component);
    }
}

void CWindowLayout::Read(CArchive& ar) {
    ar.Skip(kReservedSize);
    windows.assign(ar.ReadCheckedCount<std::uint16_t>(kSmallestRecordSize), {});
    for (WindowRecord& window : windows) {
        ar.Skip(kReservedSize);
        window.placement = ReadPlacement(ar);
        if (const auto kind = ar.Read<FrameKind>(); kind == FrameKind::Diagram)
            window.frame = ReadDiagramFrame(ar);
        else if (kind == FrameKind::Component)
            window.frame = ReadComponentFrame(ar);
    }
}

}  // namespace ledgrove
