// The tools that draw free figures, each of which becomes a text block framed by the drawn outline: squares,
// rectangles, circles and ellipses with one drag each, and polygons and lines point by point. A tool picked with a
// double click stays after each figure; otherwise the selector comes back after one.
#pragma once

#include "platform/base/ref.h"
#include "platform/graphics/geometry/point_list.h"
#include "platform/graphics/symbols/symbol.h"
#include "ui/tools/tool.h"

namespace ledgrove {

class CToolManager;

/// The figures, as the tools and their trackers name them.
enum class FigureKind : int {
    Rectangle = 37,
    RoundedRectangle = 38,
    Circle = 81,
    Ellipse = 82,
    Polygon = 83,
    SmoothedPolygon = 84,
    Square = 85,
    RoundedSquare = 86,
    JointedLine = 33069,
    CurvedLine = 61298,
};

enum class FigureFamily : int { Polygon = 1, SmoothedPolygon = 2, Ellipse = 4, Rectangle = 5 };

/// The figure of a drag from one corner to the other: its outline while dragging, and its symbol at the end.
Ref<CSymbol> MakeFigureSymbol(FigureKind kind, const Rect& rect);
/// The far corner for a drag from `start`; a square figure takes the side of the larger distance.
Rect SpanFigure(Point start, Point pointer, bool square);

class CRectangleTool : public CTool {
public:
    CRectangleTool(CToolManager& tools, bool sticky, FigureFamily family, bool constrained, bool rounded);
    ~CRectangleTool() override;

    FigureKind GetFigure() const { return m_figure; }
    ToolKind GetKind() const override { return static_cast<ToolKind>(m_figure); }
    bool IsSticky() const { return m_sticky; }
    /// Makes the text block that the symbol frames, as one undo step; then, unless sticky, the tool gives way to the
    /// selector when asked to.
    /// Without a host, only the tool gives way.
    void MakeTextBlock(Ref<CSymbol> symbol, CTrackerHost* host, bool givesWay = true);
    void Finish() override {}

protected:
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonDblClk(CTrackerHost&, UINT, Point) override { return true; }
    bool OnSetCursor(CTrackerHost& host) override;
    void SetFigure(FigureKind figure) { m_figure = figure; }

private:
    FigureFamily m_family;
    FigureKind m_figure;
    bool m_sticky;
};

class CPolygonTool final : public CRectangleTool {
public:
    CPolygonTool(CToolManager& tools, bool sticky, bool smooth, bool closed);
    ~CPolygonTool() override;

    const CPtsArray& GetPoints() const { return m_points; }
    /// Ends the figure under way: a sticky tool makes it and stays, any other ends through Finished.
    void EndFigure();
    void Finish() override;
    void RestoreFeedback(CDrawInfo& info) override { DrawPoints(info); }

protected:
    void DrawFeedback() override;
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonDblClk(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnSetCursor(CTrackerHost& host) override;
    bool OnKeyDown(CTrackerHost& host, UINT virtualKey, UINT keyData) override;
    bool OnCancel() override;
    void OnActivate() override;
    void OnHostGone(const CTrackerHost& host) override;

private:
    void DrawPoints(CDrawInfo& info) const;
    void FinishFigure();
    void DropFigure();

    CPtsArray m_points;
    bool m_closed;
    bool m_smooth;
    bool m_finished = false;
    bool m_newFigure = true;
    /// The view that the figure is drawn in.
    CTrackerHost* m_view = nullptr;
};

/// Drags out the figure of a rectangle tool.
class CRectangleTracker final : public CTracker {
public:
    CRectangleTracker(CRectangleTool& tool, FigureKind kind);

    const Rect& GetRect() const { return m_rect; }
    void Finish() override;

protected:
    void DrawFeedback() override;
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonUp(CTrackerHost&, UINT, Point) override { return false; }
    bool OnLButtonDblClk(CTrackerHost&, UINT, Point) override { return false; }
    bool OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) override;

private:
    Rect m_rect;
    FigureKind m_kind;
    Point m_start;
    CRectangleTool& m_tool;
};

/// Drags the next segment of a polygon tool's figure, and adds its end to the tool's points.
class CPolygonSegmentTracker final : public CTracker {
public:
    CPolygonSegmentTracker(CPtsArray& points, Point start, bool smooth, bool closed);

    void Finish() override;

protected:
    void DrawFeedback() override;
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonUp(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonDblClk(CTrackerHost&, UINT, Point) override { return true; }
    bool OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) override;

private:
    Point m_start;
    Point m_current;
    CPtsArray& m_points;
    bool m_smooth;
    bool m_closed;
};

}  // namespace ledgrove
