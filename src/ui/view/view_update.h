// What a diagram view is asked to do when its chart or its document changes, and the area that a repaint covers.
#pragma once

#include <span>
#include <variant>

#include "core/ports/view_port.h"
#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// The numbers are the hints that every view of a document receives from `CDocument::UpdateAllViews`.
enum class ViewUpdate : LPARAM {
    /// Repaints the area widened by 43 units, or everything without one.
    Repaint = 0,
    ShowHandles = 1,
    HideHandles = 2,
    /// Another pane of the splitter changed its zoom or origin.
    AlignPanes = 3,
    RepaintSplitter = 4,
    /// Repaints the area exactly.
    RepaintExact = 8,
    /// As Repaint, and at once.
    RepaintNow = 9,
    /// The page layout's extents changed.
    Extents = 10,
    /// Repaints each rectangle of the area's list.
    RepaintRects = 11,
};

/// The logical area that a repaint covers: all that the view shows, one rectangle, or the rectangles that an edit
/// collected.
using RepaintArea = std::variant<std::monostate, Rect, std::span<const Rect>>;

/// The hint that `CDocument::UpdateAllViews` carries for an update.
constexpr LPARAM ToHint(ViewUpdate update) {
    return static_cast<LPARAM>(update);
}

/// What the views of a chart do for the chart's hint: the handles go before a change and come back after it, and a
/// change of the fields repaints everything.
constexpr ViewUpdate ToViewUpdate(ViewHint hint) {
    switch (hint) {
    case ViewHint::AfterChange:
        return ViewUpdate::ShowHandles;
    case ViewHint::BeforeChange:
        return ViewUpdate::HideHandles;
    case ViewHint::PagesChanged:
        return ViewUpdate::Extents;
    case ViewHint::FieldsChanged:
        return ViewUpdate::Repaint;
    }
    return ViewUpdate::Repaint;
}

}  // namespace ledgrove
