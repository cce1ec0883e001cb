// What every drawing view shares beyond the mapping: the unit and rulers commands, paging, the rulers' marks, and the
// painting of the background, the paper and the grid.
#pragma once

#include <cstdint>

#include "core/editing/commands/command_ids.h"
#include "platform/base/observable.h"
#include "platform/framework/command_target.h"
#include "ui/view/scroll_view.h"
#include "ui/view/view_update.h"

namespace ledgrove {

class CChart;
class CGrovDoc;

/// The commands of the drawing views.
namespace view_commands {
using cmd::kCentimeters;
using cmd::kInches;
using cmd::kRulers;
/// The rulers' context menu: the same as Rulers, never disabled and never checked.
using cmd::kRulersFromRuler;
using cmd::kSnapToGrid;
constexpr CommandId kPageUp = cmd::kPageUp;
constexpr CommandId kPageDown = cmd::kPageDown;
constexpr CommandId kPageRight = 32994;
constexpr CommandId kPageLeft = 32995;
using cmd::kEditText;
constexpr CommandId kZoomToFit = cmd::kZoomToFit;
constexpr CommandId kZoomToFitToo = cmd::kZoomToFitToo;
/// Zoom to fit, disabled in a split view only.
constexpr CommandId kZoomToFitUnsplit = cmd::kZoomToFitUnsplit;
/// Zoom to fit, disabled only in place.
constexpr CommandId kZoomToFitInPlace = 33122;
constexpr CommandId kZoomActualSize = 33121;
constexpr CommandId kZoomFitWidth = 33278;
using cmd::kZoom;
using cmd::kZoomIn;
using cmd::kZoomOut;
constexpr CommandId kPreviousZoom = cmd::kPreviousZoom;
/// The zoom box of a command bar; it also sends its notifications with this id.
using cmd::kZoomControl;
/// Closes the object that is active in place in the view, saving its changes.
constexpr CommandId kCloseInPlaceItem = 32826;
/// Escape.
constexpr CommandId kCancelEdit = 32827;
using cmd::kFind;
using cmd::kFormatPainter;
using cmd::kImport;
using cmd::kInsertImage;
/// Inserts an object of the class that the program fixes, its own check box, in the middle of the view; no menu or
/// bar sends it.
constexpr CommandId kInsertServerObject = 33035;
using cmd::kInsertLegend;
using cmd::kInsertOleObject;
using cmd::kInsertSpcChart;
using cmd::kInsertTablex;
using cmd::kPaste;
using cmd::kPasteSpecial;
using cmd::kSpelling;
using cmd::kViewGuidelines;
constexpr CommandId kEditMasterLayer = cmd::kEditMasterLayer;
constexpr CommandId kToggleSnapSheets = cmd::kToggleSnapSheets;
using cmd::kFullScreen;
using cmd::kPrint;
using cmd::kPrintDirect;
using cmd::kPrintPreview;
/// Shows or hides the zoom window.
using cmd::kZoomWindow;
constexpr CommandId kEmpty = 50689;
constexpr CommandId kFirstAnnotation = 50697;
constexpr CommandId kLastAnnotation = 51023;
}  // namespace view_commands

enum class MeasurementUnit : std::uint8_t { Inches = 0, Centimeters = 1 };

/// The application's unit of measure, which rulers, the grid and dialogs read. Inches at every start.
MeasurementUnit GetMeasurementUnit();
/// Repaints every ruler of every diagram window whole, as after a change of unit.
void InvalidateAllRulers();
/// What follows a change of the unit, whether it changed or not: every ruler repaints, the views too while objects
/// snap to the grid, and each open document hears of it.
void AnnounceUnitChange();
/// Whether the diagram windows show their rulers. Hidden at every start.
bool AreRulersShown();
/// Changes the flag without the command's checks; the automation's preferences set it so.
void SetRulersShown(bool shown);
/// Told when the rulers flag changes; the diagram splitters show or hide their rulers.
Observable& RulersSetting();

/// A ruler beside a view, as the view sees it.
class ViewRuler {
public:
    /// The extent of the objects being moved or drawn.
    virtual void SetRangeMarks(const Rect& logical) = 0;
    virtual void SetCursorMark(Point logical) = 0;
    virtual void SetRangeMarksFrozen(bool frozen) = 0;
    /// Recomputes what it shows from its view and repaints at once.
    virtual void UpdateVisibleRange() = 0;
    /// Repaints whole, as after a change of unit.
    virtual void InvalidateRuler() = 0;

protected:
    ~ViewRuler() = default;
};

class CDrawingView : public CScrollViewEx {
public:
    /// The child ids of a splitter's rulers: 2000 + the view's column, 3000 + its row.
    static constexpr UINT kFirstHorzRuler = 2000;
    static constexpr UINT kFirstVertRuler = 3000;

    /// Null when the view is not a pane beside rulers.
    ViewRuler* GetHorzRuler() const;
    ViewRuler* GetVertRuler() const;
    void SetRulerRangeMarks(const Rect& logical);
    void SetRulerCursorMark(Point logical);
    void FreezeRulerMarks();
    void UnfreezeRulerMarks();
    void UpdateRulers();

    /// Paints the whole client area: one flat fill outside page mode, else the off-page area, the paper with its
    /// outline, the printable area's outline and the shadow.
    void DrawBackground(HDC dc, const CChart& chart) const;
    /// The grid dots of the document's grid unit over `clip` (logical units), no closer than 14 pixels (10 in
    /// centimetres).
    void DrawGrid(HDC dc, const Rect& clip) const;
    /// Whether selection feedback belongs in this view.
    bool IsActiveView() const;

    bool OnCmdMsg(const CommandMessage& message) override;
    bool OnWndMsg(Message& message) override;

    static void SetMeasurementUnit(MeasurementUnit unit);

protected:
    /// The view's document as the diagram document, or null.
    CGrovDoc* GetGrovDocument() const;
    /// Whether the document is embedded in a container that shows no item of it.
    bool IsEmbeddedWithoutItem() const;

private:
    void OnCentimeters();
    void OnInches();
    void OnUpdateCentimeters(CCmdUI& ui);
    void OnUpdateInches(CCmdUI& ui);
    void OnRulers();
    void OnUpdateRulers(CCmdUI& ui);
    void OnSnapToGrid();
    void OnUpdateSnapToGrid(CCmdUI& ui);
    void OnPageUp();
    void OnPageDown();
    void OnPageLeft();
    void OnPageRight();
    LRESULT OnHScrollAndRulers(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScrollAndRulers(WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM);

    /// The splitter's child with that id, as a ruler.
    ViewRuler* GetRuler(UINT id) const;
};

/// Sends the hint to every view of every open document.
void UpdateViewsOfAllDocuments(ViewUpdate update);

}  // namespace ledgrove
