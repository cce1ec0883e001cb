// The window in which the text of an object is edited in place.
#pragma once

#include "core/ports/port.h"
#include "platform/graphics/geometry/primitives.h"

#include <optional>

namespace ledgrove {

class CChart;
class CRichText;

/// Without a window an edit still opens, and its text is changed through the text's own operations.
class TextEditorPort {
public:
    virtual ~TextEditorPort() = default;

    /// Shows the text over a rectangle of the chart; false when that is not possible. With `startedByClick`, the mouse
    /// press that began the edit is to place the caret.
    virtual bool OpenEditor(CChart&, CRichText&, const Rect& /*frame*/, COLORREF /*background*/,
                            bool /*startedByClick*/) {
        return true;
    }
    virtual void CloseEditor() {}
    virtual void FocusEditor() {}
    /// The colour behind the text in the editor window; nothing without a window.
    virtual std::optional<COLORREF> GetEditorBackground() const { return std::nullopt; }
    virtual void SetEditorBackground(COLORREF /*background*/) {}
    /// After a change of the edited text from outside the editor: its window follows the text and repaints.
    virtual void RefreshEditor() {}
};

}  // namespace ledgrove
