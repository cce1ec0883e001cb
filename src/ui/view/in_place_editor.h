// The editor window of the one in-place text edit, over the edited text area of a diagram view.
#pragma once

#include <memory>

#include "core/ports/port.h"
#include "core/ports/text_editor_port.h"
#include "platform/base/scope.h"
#include "ui/text/rich_text_editor.h"

namespace ledgrove {

class CGrovView;

/// Opens the editor in the active view of the edited chart (or another view of its document), at that view's zoom.
class CInPlaceTextEditor final : public TextEditorPort {
public:
    /// The editor window's id among the view's children.
    static constexpr UINT kEditorId = 0x8108;

    ~CInPlaceTextEditor() override;

    bool OpenEditor(CChart& chart, CRichText& text, const Rect& frame, COLORREF background,
                    bool startedByClick) override;
    void CloseEditor() override;
    void FocusEditor() override;
    std::optional<COLORREF> GetEditorBackground() const override;
    void SetEditorBackground(COLORREF background) override;
    void RefreshEditor() override;

    /// After the view scrolled or zoomed, or the text changed its size: the window goes over the text area again, at
    /// the view's new scale.
    void Reposition();

    /// Null while no edit is open.
    CRichTextEditor* GetEditor() const { return m_editor ? m_editor.get() : nullptr; }
    CGrovView* GetView() const { return m_view; }

    /// The one that the editor installed; null outside the editor.
    static CInPlaceTextEditor* GetInstalled();

private:
    /// The window's place in the view for a text area, in client pixels.
    Rect PlaceOver(const Rect& frame, const CRichText& text) const;
    double GetViewScale() const;

    std::unique_ptr<CRichTextEditor> m_editor;
    CGrovView* m_view = nullptr;
    Rect m_placed;
};

/// The installed editor's Reposition, for the view's scrolling and zoom.
void RepositionInPlaceEditor();

/// Installs the in-place editor for as long as it lives.
class [[nodiscard]] ScopedInPlaceTextEditor : NonCopyable {
public:
    ScopedInPlaceTextEditor();
    ~ScopedInPlaceTextEditor();

    CInPlaceTextEditor& Get() { return m_editor; }

private:
    CInPlaceTextEditor m_editor;
    CInPlaceTextEditor* m_previous;
    ScopedPort<TextEditorPort> m_installed{m_editor};
};

}  // namespace ledgrove
