// The port through which the core reaches the views that show its charts, and the main window. The palettes, the
// message bar, help and the Shapes bar have ports of their own.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "core/ports/port.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CView;

class CChart;
class CDiagramObject;
class CShapeLabel;

/// Why the views of a chart are asked to bring themselves up to date.
enum class ViewHint { AfterChange = 1, BeforeChange = 2, PagesChanged = 10, FieldsChanged = 12 };

/// The defaults are those of a program without windows: nothing is shown, so nothing repaints.
class ViewPort {
public:
    virtual ~ViewPort() = default;

    /// Passes the hint to every view that shows the chart.
    virtual void UpdateViews(CChart&, ViewHint) {}
    /// Repaints a rectangle of the chart at once, or all of it.
    virtual void Repaint(CChart&, const std::optional<Rect>&) {}
    /// Repaints the rectangles that an edit collected.
    virtual void RepaintRects(CChart&, std::span<const Rect>) {}
    /// The union of what the chart's views show, in logical units.
    virtual Rect GetVisibleRect(const CChart&) { return {}; }

    /// Where the view shows a rectangle of its chart, in its client pixels; nothing when it is no diagram view.
    virtual std::optional<Rect> MapToClient(const CView&, const Rect&) { return std::nullopt; }
    /// An embedded chart of the chart server is about to be activated in the view: a diagram view tells the server,
    /// through the word that it shares with it, that this program started it.
    virtual void TellChartServerLaunched(const CView&) {}
    /// The chart in the main window's active view.
    virtual CChart* GetActiveChart() { return nullptr; }
    /// The main window's active view when it is a diagram view; null otherwise.
    virtual CView* GetActiveDiagramView() { return nullptr; }
    /// The chart that a diagram view shows; null for another view, or one that shows none.
    virtual CChart* GetShownChart(const CView&) { return nullptr; }
    /// Finds the first view of the chart and activates it if asked, or opens a new one. False if there is no view.
    virtual bool ShowChart(CChart&, bool /*activateExisting*/) { return false; }
    virtual void ActivateMainFrame() {}
    virtual HWND GetMainWindow() { return nullptr; }
    /// Opens a document in a window of its own, and adds it to the recent files.
    virtual bool OpenDocumentFile(std::string_view /*path*/) { return false; }
    /// Opens a new document in a window of its own that is to be saved under the path, or brings the document that has
    /// the path already to the front.
    virtual bool NewDocumentFile(std::string_view /*path*/) { return false; }
    /// The chart is about to be destroyed: no window may refer to it any longer.
    virtual void ForgetChart(CChart&) {}

    /// An edit transaction has ended, nested or not; the main window brings its commands' states up to date.
    virtual void OnTransactionEnded() {}
    /// The format toolbar has new defaults to show; the main window brings its commands' states up to date.
    virtual void OnDefaultFormatChanged() {}
    virtual void OnProtectionChanged(CChart&) {}
    /// An object joined or left the chart's selection; what follows the selection learns of it once the edit is done.
    virtual void OnSelectionChanged(CChart&) {}
    /// Posts the Properties command to the main window.
    virtual void OpenProperties() {}
    /// Opens the label dialog for the selection of the label's chart, on that label.
    virtual void EditShapeLabels(CChart&, CShapeLabel&) {}
    virtual void CloseShapeProperties() {}
    /// Refreshes the data fields that an open Shape Properties sheet shows for the object.
    virtual void RefreshShapePropertiesFields(CDiagramObject&) {}
};

}  // namespace ledgrove
