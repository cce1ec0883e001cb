// The note viewer: a small floating window beside a frame that shows the note of the selected shape and lets the
// user write it. What is typed goes into the shape when the viewer turns to another shape, loses the focus or
// closes, as one step that Undo takes back.
#pragma once

#include <memory>

#include "core/text/model/text_range.h"
#include "platform/base/ref.h"
#include "platform/framework/frame.h"
#include "ui/text/rich_text_editor.h"

namespace ledgrove {

class CChart;
class CGrovDoc;
class CDiagramObject;
class CRichText;
class CShape;

/// What the document, the selection and the frames tell the viewer.
enum class NoteNotice {
    DocumentChanged = 1,
    SelectionChanged = 2,
    ObjectChanged = 3,
    ViewActivated = 4,
    /// The shown note's document or chart is going away.
    Closing = 5,
    FramesChanged = 6,
    ObjectsChanged = 7,
};

/// The pane inside the viewer: the note laid out at the pane's width, under a vertical scroll bar, with a caret.
class CNotePane final : public CWnd, public CTextRefreshListener {
public:
    /// Two pixels of white around the text.
    static constexpr int kBorder = 2;

    CNotePane();
    ~CNotePane() override;

    bool Create(CWnd& parent);

    /// A format command changed the shown note: it is an edit of the note, and the pane shows it.
    void OnTextChangedElsewhere(const CRichText& text) override;

    /// Shows the note of the shape of the chart (none: an empty pane that takes no typing). The edits of the note
    /// shown until now go into its shape first.
    void ShowNote(CChart* chart, CShape* shape, bool manySelected);
    /// Puts what was typed into the shape, in one undo step; nothing when nothing changed.
    void CommitEdit();
    /// Shows nothing, and lets what was typed go: its chart is going away.
    void Forget();
    /// Highlights a range of the note shown, as a search shows its match.
    void ShowRange(TextRange range);
    /// Takes the shape's note afresh, which changed other than by typing here, with the caret at the position.
    void Reload(int caret);
    /// The highlight of a search goes; what was typed stays.
    void EndRange();
    /// Takes the shape's note afresh when something other than the pane changed it since the copy was taken or last
    /// put back.
    void ReloadIfStale();

    CShape* GetShape() const { return m_shape.Get(); }
    CChart* GetChart() const { return m_chart; }
    /// The copy being edited, or null without a shape.
    CRichText* GetText() const { return m_text.get(); }
    bool IsModified() const { return m_modified; }
    bool IsEditing() const { return m_editing; }
    /// The text's box in logical units: the pane's width, less the border, from the top.
    Rect GetTextBox() const;

    bool OnWndMsg(Message& message) override;
    /// Typing goes to the note, never to the main window's accelerators (Delete would delete the shape); the
    /// function keys and Alt go on as usual.
    bool PreTranslateMessage(MSG& message) override;

    // The commands of the viewer, on the copy being edited.
    void Cut();
    void Copy() const;
    void Paste();
    void Clear();
    void ToggleBullets();
    void ChangeIndent(bool increase);
    void AlignParagraph(int alignment);

private:
    void OnPaint(PaintContext& paint);
    /// The selection shows inverted, as in the chart's own text editor.
    void DrawHighlight(HDC dc) const;
    void OnSize();
    void OnLButtonDown(const MouseEvent& mouse);
    void OnKeyDown(const KeyEvent& key);
    void OnChar(const KeyEvent& key);
    LRESULT OnVScroll(WPARAM wParam, LPARAM);
    LRESULT OnSetFocus(WPARAM, LPARAM);
    LRESULT OnKillFocus(WPARAM, LPARAM);
    /// After a change of the copy: lays it out at the pane's width, and repaints and scrolls to the caret.
    void Changed(bool modified);
    void UpdateScrollBar();
    void PlaceCaret();
    int PixelsToUnits(int pixels) const;
    int UnitsToPixels(int units) const;

    CChart* m_chart = nullptr;
    Ref<CShape> m_shape;
    std::unique_ptr<CRichText> m_text;
    /// The shape's note as the copy was taken or last put back, null for none.
    std::unique_ptr<CRichText> m_stored;
    bool m_manySelected = false;
    bool m_modified = false;
    bool m_editing = false;
    bool m_hasCaret = false;
    /// In logical units, of the text scrolled off the top.
    int m_scroll = 0;
};

class CNoteViewerFrame;

class CNoteViewer final : public CMiniFrameWnd {
public:
    static constexpr const char* kWindowClass = "TamNote";
    static constexpr int kPaneId = 1;

    ~CNoteViewer() override;

    /// The frame's viewer, made when missing; null stands for the main window. Null when the frame keeps no viewer.
    static CNoteViewer* GetOrCreate(HWND frame);
    /// Shows the main window's viewer, made when missing. While a modal dialog disables the main window, the viewer
    /// opens disabled and below the dialog. Answers whether a viewer exists.
    static bool Show();
    static void Hide();
    static bool IsVisible();
    /// Whether the viewer was last shown rather than hidden.
    static bool IsShownFlagSet();
    /// Follows the active chart's selection: shows the note of the object given, or else of the one selected object,
    /// or else of the first selected shape with a note. Also marks a notified object's note and link indicators for
    /// redrawing.
    static int OnNotify(NoteNotice code, CDiagramObject* object);
    /// The selection of a chart changed: the visible viewer turns to the note to show once the change is done, and
    /// only once for all the objects that one edit selects.
    static void OnSelectionChanged();
    /// The note shown, while the viewer is visible.
    static CRichText* GetVisibleNote();
    /// Whether the user is typing in the visible viewer.
    static bool IsNoteEditorActive();
    /// What was typed goes into the shape now.
    static void CommitPendingEdits();
    /// Each viewer takes its note afresh where something else changed it, as Undo does.
    static void RefreshAll();
    // The chart or document is about to be destroyed: no viewer may show it any longer.
    static void ForgetChart(const CChart& chart);
    static void ForgetDocument(const CGrovDoc& document);

    CWnd* GetFrame() const { return m_frame; }
    CNotePane* GetPane() const { return m_pane.get(); }
    /// Chooses the note to show from the active view's chart, as `OnNotify` does.
    void Refresh(CDiagramObject* object = nullptr);

    bool OnWndMsg(Message& message) override;
    bool OnCmdMsg(const CommandMessage& message) override;

private:
    CNoteViewer(CWnd& frame, CNoteViewerFrame& owner);

    void OnGetMinMaxInfo(MINMAXINFO& info) const;
    LRESULT OnGetMinMaxInfoMessage(WPARAM, LPARAM info);
    /// The pane fills the frame; the frame's own handling follows.
    bool OnSizePane(Message& message);
    void OnFocusPane();
    void OnFollowSelection();
    void OnCloseViewer();
    void OnCloseNote();
    /// Prints the note shown on pages of its own, after the print dialog.
    void OnPrintNote();
    void OnUpdateEditCommand(CCmdUI& ui);
    void OnUpdateParagraphCommand(CCmdUI& ui);
    void UpdateTitle();
    /// A closed viewer ends: its frame makes another when one is asked for.
    void PostNcDestroy() override;

    CWnd* m_frame = nullptr;
    CNoteViewerFrame& m_owner;
    std::unique_ptr<CNotePane> m_pane;
    bool m_followPending = false;
    int m_minTrackWidth = 0;
    int m_minTrackHeight = 0;
};

/// A frame window that keeps a note viewer of its own: the editor's main frame, the frame of a diagram edited in
/// another program's window. The viewer is made when it is first asked for, and again after it was closed.
class CNoteViewerFrame {
public:
    /// The viewer while it is open, or once it could not be made; else null.
    CNoteViewer* GetNoteViewer() const { return m_noteViewer.get(); }

protected:
    CNoteViewerFrame();
    /// The viewer closes with its frame.
    ~CNoteViewerFrame();

private:
    friend class CNoteViewer;
    std::unique_ptr<CNoteViewer> m_noteViewer;
};

/// The viewer of the frame window when it keeps one; null stands for the main window. Null when there is none.
CNoteViewer* NoteViewerOf(HWND frame);

}  // namespace ledgrove
