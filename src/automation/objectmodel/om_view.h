// The windows in which documents are shown, as the dual model hands them out: the views of a document or of one of its
// diagrams, one view, and the visible area of a diagram's view.
#pragma once

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CChart;
class CDocComponent;
class CGrovDoc;
class CGrovView;
class CView;

/// `COmViews`: owned by the document, further linked to a diagram or to nothing, and then to a component or to
/// nothing. A diagram's collection holds the views that show that diagram, a component's those that show that
/// component; a document's every view of the document. Members are counted anew on every call.
class COmViews final : public OmClass<COmViews, IOmViewsGlue<COmViews>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmViews); }

    std::int32_t GetCount() const;
    /// By position from 1 among the members; IDE_OM_ITEM_NOT_FOUND for any other index.
    ComPtr<IOmView> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    /// The diagram of a diagram's collection, a new wrapper of a component's component, else the document.
    ComPtr<IDispatch> GetParent() const;
    /// A new frame on the document showing the diagram given, or the collection's own; IDE_OM_NOT_ON_DIAGRAM without
    /// either, E_INVALIDARG for an object that is no diagram of this document, IDE_OM_NO_NEW_WINDOW when no frame
    /// could be made.
    ComPtr<IOmViewport> Add(const VARIANT& diagram);

    void SetOfComponent() { m_ofComponent = true; }

private:
    CGrovDoc& Document() const { return *static_cast<CGrovDoc*>(GetOwnerObject()); }
    CChart* Diagram() const { return static_cast<CChart*>(GetLinkedObject(1)); }
    /// E_UNEXPECTED for a component's collection whose component has gone.
    CDocComponent* Component() const;
    std::vector<CView*> Members() const;

    bool m_ofComponent = false;
};

/// `COmView`: one diagram or component view. It keeps the view's window and finds the view through it on each call, so
/// that it answers E_UNEXPECTED once the window is closed, however it was closed.
class COmView final : public OmClass<COmView, IOmViewGlue<COmView>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmView); }

    void SetWindow(HWND window) { m_window = window; }

    /// IDE_OM_NOT_DRAWING_VIEW for a view that is no diagram view, or once the document has gone.
    ComPtr<IOmViewport> GetViewport() const;
    /// Destroys the view's frame, unasked and unsaved.
    void DoClose();
    ComPtr<IOmWindow> GetWindow() const;
    ComPtr<IOmApplication> GetApplication() const;
    /// The view object's diagram, else its document.
    ComPtr<IDispatch> GetParent() const;
    void DoRepaint();

private:
    CView& View() const;
    CGrovDoc* Document() const { return static_cast<CGrovDoc*>(GetLinkedObject(1)); }
    CChart* Diagram() const { return static_cast<CChart*>(GetLinkedObject(2)); }

    HWND m_window = nullptr;
};

/// `COmViewport`: the visible area of one diagram view, in the diagram's logical units; E_UNEXPECTED once the view's
/// window is gone.
class COmViewport final : public OmClass<COmViewport, IOmViewportGlue<COmViewport>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmViewport); }

    void SetWindow(HWND window) { m_window = window; }

    ComPtr<IOmApplication> GetApplication() const;
    /// The diagram that the view shows now.
    ComPtr<IOmDiagram> GetDiagram() const;
    /// Writes the screen point into the caller's variables, which scripts pass by reference.
    void LogicalToScreen(std::int32_t x, std::int32_t y, VARIANT* screenX, VARIANT* screenY) const;
    std::int32_t GetScrollLeft() const;
    void SetScrollLeft(std::int32_t x);
    std::int32_t GetScrollTop() const;
    void SetScrollTop(std::int32_t y);
    /// Rounded to the nearest whole percent.
    std::int32_t GetZoomPercentage() const;
    /// Without an entry in the zoom history; 0 or less is refused with IDE_OM_BAD_VALUE.
    void SetZoomPercentage(std::int32_t percent);
    /// The page's top left corner to the view's; the page from 1 in the layout's page order.
    void DoScrollPage(std::int32_t page);
    /// To the object's top left corner, or with `center` its centre to the view's; a reading that fails counts as 0.
    void ScrollToObject(IOmObject* object, bool center);
    std::int32_t GetCenterX() const;
    void SetCenterX(std::int32_t x);
    std::int32_t GetCenterY() const;
    void SetCenterY(std::int32_t y);
    std::int32_t GetWidth() const;
    /// Zooms so that at least that much shows across.
    void SetWidth(std::int32_t width);
    std::int32_t GetHeight() const;
    void SetHeight(std::int32_t height);
    /// Posts the Print Preview command to the view, which starts it after the call.
    void DoPrintPreview();
    ComPtr<IOmView> GetView() const;

private:
    CGrovView& View() const;
    void ScrollTo(Point origin);
    void ZoomTo(Rect rect);

    HWND m_window = nullptr;
};

/// The view object of the main window's active view, when it shows a document (that document, when one is given);
/// IDE_OM_NO_CURRENT_DOCUMENT otherwise.
ComPtr<IOmView> GetActiveOmView(CGrovDoc* of);
/// The first of the document's views that shows the chart, or null.
CView* FindFirstViewOf(CChart& chart);
/// A new collection on every call: of the document's views, or of the diagram's when one is given.
HRESULT GetOmViews(CGrovDoc* document, CChart* diagram, int version, IOmViews** result);
/// A new collection on every call, of the views that show the component.
HRESULT GetOmComponentViews(CDocComponent* component, int version, IOmViews** result);
/// A new view object on every call, for a view of the document; `diagram` is the object's own diagram or null.
HRESULT GetOmView(CGrovDoc* document, CView* view, CChart* diagram, int version, IOmView** result);
/// A new viewport on every call, for a diagram view and the chart it shows.
HRESULT GetOmViewport(CGrovView* view, CChart* diagram, int version, IOmViewport** result);

}  // namespace ledgrove
