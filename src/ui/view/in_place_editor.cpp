// The editor window of the one in-place text edit.
#include "ui/view/in_place_editor.h"

#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/drawing/draw_info.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

CInPlaceTextEditor* g_installed = nullptr;

CGrovView* FindViewOf(CChart& chart) {
    if (CGrovView* active = GetActiveGrovView(); active && active->GetChart() == &chart && active->IsWindow())
        return active;
    for (CView* view : chart.GetDocument().GetViews()) {
        if (auto* grovView = dynamic_cast<CGrovView*>(view);
            grovView && grovView->GetChart() == &chart && grovView->IsWindow())
            return grovView;
    }
    return nullptr;
}

Point PointFromLong(LPARAM value) {
    return {static_cast<short>(LOWORD(value)), static_cast<short>(HIWORD(value))};
}

bool IsMouseMessage(UINT id) {
    return id >= WM_MOUSEFIRST && id <= WM_MOUSELAST && id != WM_MOUSEWHEEL;
}

}  // namespace

CInPlaceTextEditor::~CInPlaceTextEditor() {
    CloseEditor();
}

CInPlaceTextEditor* CInPlaceTextEditor::GetInstalled() {
    return g_installed;
}

double CInPlaceTextEditor::GetViewScale() const {
    return m_view->GetZoom() * CDrawInfo::ScreenLogPixelsX() / kUnitsPerInch;
}

Rect CInPlaceTextEditor::PlaceOver(const Rect& frame, const CRichText& text) const {
    const Rect area = m_view->LogicalToClient(frame).Normalized();
    const TextFlags flags = text.GetFlags();
    if (!flags.HasAny(kGrowFlags))
        return area;
    // A window that follows its text starts at the size of the text's box, where the alignment puts it.
    Rect box = area;
    const Size pixels = m_editor ? m_editor->GetBoxPixels()
                                 : Size{static_cast<int>(text.GetWidth() * GetViewScale() + 1),
                                        static_cast<int>(text.GetHeight() * GetViewScale() + 1)};
    const bool followsWidth = flags.Has(TextFlag::GrowWidth) && !flags.Has(TextFlag::HoldWidth);
    if (followsWidth)
        box.right = box.left + std::max(pixels.cx, 4);
    else if (m_editor && m_editor->IsWrappedToHolder())
        box.right = box.left + m_editor->GetClientRect().Width();
    const bool followsHeight = flags.Has(TextFlag::GrowHeight) && !flags.Has(TextFlag::HoldHeight);
    if (followsHeight)
        box.bottom = box.top + std::max(pixels.cy, 2);
    box = AlignRectInFrame(flags, area, box);
    // An open editor window that grew from a place in view stays inside the view, as the editor keeps it; one whose
    // text was scrolled out of view goes with it.
    const bool follows = followsWidth || followsHeight || (m_editor && m_editor->IsWrappedToHolder());
    const Rect inside = m_view->GetClientRect().Inflated(-1);
    return m_editor && follows && inside.Contains(area.TopLeft()) ? MoveInside(box, inside) : box;
}

bool CInPlaceTextEditor::OpenEditor(CChart& chart, CRichText& text, const Rect& frame, COLORREF background,
                                    bool startedByClick) {
    CloseEditor();
    m_view = FindViewOf(chart);
    if (!m_view)
        return false;
    text.SetBeingEdited(true);
    text.Reformat();
    const double scale = GetViewScale();
    Rect place = PlaceOver(frame, text);

    // An area that is not wholly in view is edited in a window cut to the view, which then keeps its size.
    const Rect inside = m_view->GetClientRect().Inflated(-1);
    const Rect moved = MoveInside(place, inside).Intersection(inside);
    const bool clipped = moved != place;
    if (clipped || m_view->GetZoom() < 1.0)
        text.SetFlags(text.GetFlags() | kHoldSizeFlags);
    if (clipped)
        startedByClick = false;

    auto editor = std::make_unique<CRichTextEditor>();
    // The view takes no notice of the caret's and the selection's moves.
    editor->SetMoveNotices(false);
    if (!editor->Create(text, moved, background, m_view->GetSafeHwnd(), kEditorId, scale)) {
        text.SetBeingEdited(false);
        m_view = nullptr;
        return false;
    }
    m_editor = std::move(editor);
    m_placed = moved;
    // The selection's handles were on the screen before the edit; what the view paints during it has none.
    m_view->InvalidateToolHandles();
    if (startedByClick) {
        // The press that began the edit places the caret where it was made.
        const MSG& current = CWnd::GetCurrentMessage();
        Point client;
        if (IsMouseMessage(current.message) && current.hwnd == m_view->GetSafeHwnd()) {
            client = PointFromLong(current.lParam) - moved.TopLeft();
        } else {
            const DWORD position = ::GetMessagePos();
            client = m_editor->ScreenToClient(PointFromLong(static_cast<LPARAM>(position)));
        }
        const Rect target = m_editor->GetClientRect().Inflated(-1);
        client = {std::clamp(client.x, target.left, std::max(target.left, target.right - 1)),
                  std::clamp(client.y, target.top, std::max(target.top, target.bottom - 1))};
        m_editor->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        // An edit that a release began has had its button go up already: the editor's press ends there too.
        if (current.message == WM_LBUTTONUP)
            m_editor->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    }
    return true;
}

void CInPlaceTextEditor::CloseEditor() {
    if (!m_editor)
        return;
    const bool hadFocus = ::GetFocus() == m_editor->GetSafeHwnd();
    m_editor.reset();
    if (m_view && m_view->IsWindow()) {
        m_view->InvalidateRect(m_placed.Inflated(1), true);
        if (hadFocus)
            m_view->SetFocus();
    }
    m_view = nullptr;
}

void CInPlaceTextEditor::FocusEditor() {
    if (m_editor && m_editor->IsWindow())
        m_editor->SetFocus();
}

std::optional<COLORREF> CInPlaceTextEditor::GetEditorBackground() const {
    return m_editor ? std::optional{m_editor->GetBackground()} : std::nullopt;
}

void CInPlaceTextEditor::SetEditorBackground(COLORREF background) {
    if (m_editor)
        m_editor->SetBackground(background);
}

void CInPlaceTextEditor::RefreshEditor() {
    if (m_editor)
        m_editor->Refresh();
    if (const CRichText* focused = GetFocusedRichText(); focused && (!m_editor || focused != &m_editor->GetText()))
        RefreshEditorsOf(*focused);
}

void CInPlaceTextEditor::Reposition() {
    const std::optional<Rect> frame = GetTextEditFrame();
    if (!m_editor || !m_view || !frame)
        return;
    m_editor->SetScale(GetViewScale());
    const Rect place = PlaceOver(*frame, m_editor->GetText());
    if (place != m_placed) {
        m_view->InvalidateRect(m_placed.Inflated(1), true);
        m_editor->MoveWindow(place);
        m_placed = place;
    }
    m_editor->Refresh();
}

ScopedInPlaceTextEditor::ScopedInPlaceTextEditor() : m_previous{std::exchange(g_installed, &m_editor)} {}

ScopedInPlaceTextEditor::~ScopedInPlaceTextEditor() {
    m_editor.CloseEditor();
    g_installed = m_previous;
}

void RepositionInPlaceEditor() {
    if (g_installed)
        g_installed->Reposition();
}

}  // namespace ledgrove
