// The views collection, the view object and the viewport: which windows show a document, and what they show.
#include "automation/objectmodel/om_view.h"

#include <cmath>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_application_window.h"
#include "automation/objectmodel/om_closing.h"
#include "automation/objectmodel/om_component.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_variants.h"
#include "automation/objectmodel/om_window.h"
#include "core/document/components/doc_component.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/frame.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

/// What a view shows: its document and, for a diagram view, its chart; nothing for a view of another kind.
CActiveViewInfo Classify(const CView& view) {
    // A view that is no TrackedView gets an empty description, so its null document and chart
    // match no real one in the callers' comparisons.
    const auto* tracked = dynamic_cast<const TrackedView*>(&view);
    return tracked ? tracked->Describe() : CActiveViewInfo{};
}

// The accessors report by HRESULT while the model's methods throw; this helper and the next turn a
// failure of the one into the other.
ComPtr<IOmView> ViewWrapper(CGrovDoc* document, CView& view, CChart* diagram) {
    ComPtr<IOmView> wrapper;
    ThrowIfFailed(GetOmView(document, &view, diagram, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

ComPtr<IOmViewport> ViewportWrapper(CGrovView& view, CChart* diagram) {
    ComPtr<IOmViewport> wrapper;
    ThrowIfFailed(GetOmViewport(&view, diagram, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

// The diagram wins when both are given; the document is used only without one, so a caller must
// have at least one of the two.
ComPtr<IDispatch> DiagramOrDocument(CChart* diagram, CGrovDoc* document) {
    if (diagram) {
        ComPtr<IOmDiagram> wrapper;
        ThrowIfFailed(GetOmDiagram(diagram, kOmModelVersion, wrapper.Put()));
        return ComPtr<IDispatch>{wrapper.Get()};
    }
    ComPtr<IOmDocument> wrapper;
    ThrowIfFailed(GetOmDocument(document, kOmModelVersion, wrapper.Put()));
    return ComPtr<IDispatch>{wrapper.Get()};
}

/// The view of a window that the object was made for, while that window lives.
template <class View>
View& FindView(HWND window, const void* expected) {
    // The handle may be stale, so IsWindow is asked before the framework looks it up. The cast
    // gives null for no window and for a window of another class.
    auto* view = dynamic_cast<View*>(window && ::IsWindow(window) ? CWnd::FromHandle(window) : nullptr);
    // Windows can give a closed window's handle to a new one, hence the comparison with the view
    // the object was made for. It compares plain addresses: `View` must be the type whose pointer
    // was linked as the owner, CView in GetOmView and CGrovView in GetOmViewport, since a base
    // class may lie at another address.
    if (!view || view != expected)
        ThrowOmError(E_UNEXPECTED);
    return *view;
}

}  // namespace

// Views

CDocComponent* COmViews::Component() const {
    // A null link has two meanings: the collection never had a component, or the component has
    // gone. m_ofComponent tells them apart, and only the second throws.
    auto* component = static_cast<CDocComponent*>(GetLinkedObject(2));
    if (m_ofComponent && !component)
        ThrowOmError(E_UNEXPECTED);
    return component;
}

std::vector<CView*> COmViews::Members() const {
    CGrovDoc& document = Document();
    CChart* diagram = Diagram();
    // A component's collection answers only while its component lives; its members are all the document's views.
    Component();
    std::vector<CView*> members;
    for (CView* view : document.GetViews()) {
        // Views are classified at each call, so one that has changed its chart since is judged by
        // what it shows now. A view with an empty description fails the document test and is left
        // out.
        const CActiveViewInfo shown = Classify(*view);
        if (shown.document != &document)
            continue;
        if (diagram && shown.chart != diagram)
            continue;
        members.push_back(view);
    }
    return members;
}

std::int32_t COmViews::GetCount() const {
    return static_cast<std::int32_t>(Members().size());
}

ComPtr<IOmView> COmViews::GetItem(const VARIANT& index) const {
    const std::vector<CView*> members = Members();
    std::int32_t number = 0;
    // The tests run in this order because `number` means something only after a successful read,
    // and the subtraction below needs it to be at least 1. With three members, 3 gives members[2],
    // while 0, 4 and the text "2" are all refused.
    if (!VariantToLong(index, number) || number < 1 || number > static_cast<std::int32_t>(members.size()))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return ViewWrapper(&Document(), *members[static_cast<std::size_t>(number - 1)], Diagram());
}

ComPtr<IUnknown> COmViews::GetNewEnum() const {
    // The member list is taken at this call, and a member is wrapped as in GetItem, with the
    // collection's own diagram.
    return MakeObjectEnumerator(Members(), [&](CView* view) { return ViewWrapper(&Document(), *view, Diagram()); });
}

ComPtr<IOmApplication> COmViews::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IDispatch> COmViews::GetParent() const {
    // The component is asked first: its collection has no diagram, so the line at the end would
    // name the document as its parent.
    if (CDocComponent* component = Component()) {
        ComPtr<IOmDocComponent> wrapper;
        ThrowIfFailed(GetOmDocComponent(component, kOmModelVersion, wrapper.Put()));
        return ComPtr<IDispatch>{wrapper.Get()};
    }
    return DiagramOrDocument(Diagram(), &Document());
}

ComPtr<IOmViewport> COmViews::Add(const VARIANT& diagram) {
    CGrovDoc& document = Document();
    CChart* shown = Diagram();
    // An object replaces the collection's own diagram, but a null object pointer keeps it. Reading
    // punkVal serves both types, because IDispatch derives from IUnknown and the two pointers
    // share their place in the VARIANT.
    if (diagram.vt == VT_DISPATCH || diagram.vt == VT_UNKNOWN) {
        if (IUnknown* given = diagram.punkVal) {
            void* native = nullptr;
            if (FAILED(GetNativeFromWrapper(given, __uuidof(IOmDiagram), &native)))
                ThrowOmError(E_INVALIDARG);
            shown = static_cast<CChart*>(native);
            // The new frame is made on this collection's document, so a diagram of another
            // document cannot be shown in it.
            if (&shown->GetDocument() != &document)
                ThrowOmError(E_INVALIDARG);
        }
    } else if (diagram.vt != VT_ERROR && diagram.vt != VT_EMPTY && diagram.vt != VT_NULL) {
        // Automation passes an omitted optional argument as VT_ERROR; that, VT_EMPTY and VT_NULL
        // all mean the collection's own diagram. A number or a text is an error.
        ThrowOmError(E_INVALIDARG);
    }
    if (!shown)
        ThrowOmError(IDE_OM_NOT_ON_DIAGRAM);
    CDocTemplate* docTemplate = document.GetDocTemplate();
    // The chart has to be pending before the frame is created, because CreateNewFrame receives
    // only the document and has no parameter for a chart.
    CGrovView::SetPendingViewChart(shown);
    CFrameWnd* frame = docTemplate ? docTemplate->CreateNewFrame(document, nullptr) : nullptr;
    // A missing template ends here too, as it leaves `frame` null. The pending chart is withdrawn
    // before the throw, so that it does not linger for a view created later.
    if (!frame) {
        CGrovView::SetPendingViewChart(nullptr);
        ThrowOmError(IDE_OM_NO_NEW_WINDOW);
    }
    // The template needs no check of its own: a frame exists only if a template made it.
    docTemplate->InitialUpdateFrame(*frame, document, true);
    auto* view = dynamic_cast<CGrovView*>(frame->GetActiveView());
    if (!view)
        ThrowOmError(IDE_OM_NO_NEW_WINDOW);
    return ViewportWrapper(*view, shown);
}

// View

CView& COmView::View() const {
    // The owner pointer serves only for comparison and is not followed, so it does no harm that it
    // outlives the view.
    return FindView<CView>(m_window, GetOwnerObject());
}

ComPtr<IOmViewport> COmView::GetViewport() const {
    // The view is looked up before the other tests, so a closed window answers E_UNEXPECTED and
    // not that it is no drawing view.
    auto* view = dynamic_cast<CGrovView*>(&View());
    if (!Document() || !view)
        ThrowOmError(IDE_OM_NOT_DRAWING_VIEW);
    return ViewportWrapper(*view, Diagram());
}

void COmView::DoClose() {
    // A close that is put off leaves before anything is touched. m_window stays set, and the
    // object still finds its view.
    if (PutOffCloseDuringEvent<IOmView>(this))
        return;
    // The document's items that are active in place end their activation while their windows are still there.
    if (CGrovDoc* document = Document()) {
        if (CFrameWnd* frame = View().GetParentFrame())
            document->PreCloseFrame(*frame);
    }
    // The view is looked up again because PreCloseFrame may have changed the windows; if the
    // view's window went meanwhile, this throws instead of using a stale reference.
    CView& view = View();
    CFrameWnd* frame = view.GetParentFrame();
    // The frame goes without asking the document, and the view with it; the document closes with its last view.
    if (frame)
        frame->DestroyWindow();
    else
        view.DestroyWindow();
    // From here on View() throws on the null handle, without asking about a number that Windows
    // may have given to another window.
    m_window = nullptr;
}

ComPtr<IOmWindow> COmView::GetWindow() const {
    CFrameWnd* frame = View().GetParentFrame();
    ComPtr<IOmWindow> window;
    // A view without a frame gives a window object on a null handle; its methods that need the
    // window then throw.
    ThrowIfFailed(GetOmWindowFromHandle(frame ? frame->GetSafeHwnd() : nullptr, kOmModelVersion, window.Put()));
    return window;
}

ComPtr<IOmApplication> COmView::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IDispatch> COmView::GetParent() const {
    // Called only for its check: a closed view throws here, even while its diagram or document
    // lives on.
    View();
    // DiagramOrDocument needs one of the two, and both links can be null.
    if (!Diagram() && !Document())
        ThrowOmError(E_UNEXPECTED);
    return DiagramOrDocument(Diagram(), Document());
}

void COmView::DoRepaint() {
    ::InvalidateRect(View().GetSafeHwnd(), nullptr, TRUE);
}

// Viewport

CGrovView& COmViewport::View() const {
    return FindView<CGrovView>(m_window, GetOwnerObject());
}

ComPtr<IOmApplication> COmViewport::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDiagram> COmViewport::GetDiagram() const {
    // The chart comes from the view and not from the diagram linked at creation, which may no
    // longer be the one on show.
    CChart* chart = View().Describe().chart;
    if (!chart)
        ThrowOmError(E_UNEXPECTED);
    ComPtr<IOmDiagram> wrapper;
    ThrowIfFailed(GetOmDiagram(chart, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

void COmViewport::LogicalToScreen(std::int32_t x, std::int32_t y, VARIANT* screenX, VARIANT* screenY) const {
    CGrovView& view = View();
    // Two steps: the view maps logical units to its client area, then Windows adds where that area
    // lies on the screen. A client point (40, 30) in an area that starts at (200, 100) becomes
    // (240, 130).
    const Point client = view.LogicalToClient(Point{x, y});
    POINT screen{client.x, client.y};
    ::ClientToScreen(view.GetSafeHwnd(), &screen);
    WriteNumber(screenX, screen.x);
    WriteNumber(screenY, screen.y);
}

void COmViewport::ScrollTo(Point origin) {
    View().ScrollToOrigin(origin);
}

std::int32_t COmViewport::GetScrollLeft() const {
    return View().GetOrigin().x;
}

void COmViewport::SetScrollLeft(std::int32_t x) {
    // A scroll takes both coordinates, so the one that is to stay is read back from the current
    // origin; SetScrollTop does the same for the other axis.
    ScrollTo({x, View().GetOrigin().y});
}

std::int32_t COmViewport::GetScrollTop() const {
    return View().GetOrigin().y;
}

void COmViewport::SetScrollTop(std::int32_t y) {
    ScrollTo({View().GetOrigin().x, y});
}

std::int32_t COmViewport::GetZoomPercentage() const {
    // Rounding matters because a factor is seldom exact in binary: 0.29 times 100 comes out just
    // below 29, and cutting it off would report 28.
    return static_cast<std::int32_t>(std::lround(View().GetZoom() * 100.0));
}

void COmViewport::SetZoomPercentage(std::int32_t percent) {
    CGrovView& view = View();
    // The view is found first, so a closed window is reported before a bad value.
    if (percent <= 0)
        ThrowOmError(IDE_OM_BAD_VALUE);
    // 150 becomes the factor 1.5. The factor is set before the repaint and before OnZoomChanged,
    // so both work with the new zoom.
    view.SetZoom(percent * 0.01, false);
    ::InvalidateRect(view.GetSafeHwnd(), nullptr, TRUE);
    view.OnZoomChanged();
}

void COmViewport::DoScrollPage(std::int32_t page) {
    CGrovView& view = View();
    CChart* chart = view.Describe().chart;
    // Without a chart there are no pages, and the call does nothing; GetDiagram throws in the same
    // case.
    if (!chart)
        return;
    // Callers count pages from 1 and GetPageRef from 0, so page 3 asks for 2.
    const Rect pageRect = chart->GetPageLayout().GetPageRef(page - 1).GetPageRect();
    ScrollTo({pageRect.left, pageRect.top});
}

void COmViewport::ScrollToObject(IOmObject* object, bool center) {
    // Called for its check alone, so that a closed window is reported before a null object and
    // before the object is asked for anything.
    View();
    if (!object)
        ThrowOmError(E_INVALIDARG);
    LONG x = 0;
    LONG y = 0;
    if (center) {
        // A getter that fails may have written to its argument first, so the value is set back to
        // 0.
        if (FAILED(object->get_CenterX(&x)))
            x = 0;
        if (FAILED(object->get_CenterY(&y)))
            y = 0;
        // Each setter moves one axis and keeps the other as it finds it, so the two calls together
        // reach the point.
        SetCenterX(x);
        SetCenterY(y);
    } else {
        if (FAILED(object->get_Left(&x)))
            x = 0;
        if (FAILED(object->get_Top(&y)))
            y = 0;
        SetScrollLeft(x);
        SetScrollTop(y);
    }
}

std::int32_t COmViewport::GetCenterX() const {
    const Rect& visible = View().GetVisibleRect();
    // Whole-number division drops the half: edges 100 and 401 give 250.
    return (visible.left + visible.right) / 2;
}

void COmViewport::SetCenterX(std::int32_t x) {
    // The origin moves by the distance between the wanted and the present centre. With the left at
    // 100 and 100 to 500 visible, the centre is 300; asking for 450 scrolls the left to 250.
    SetScrollLeft(GetScrollLeft() + (x - GetCenterX()));
}

std::int32_t COmViewport::GetCenterY() const {
    const Rect& visible = View().GetVisibleRect();
    return (visible.top + visible.bottom) / 2;
}

void COmViewport::SetCenterY(std::int32_t y) {
    SetScrollTop(GetScrollTop() + (y - GetCenterY()));
}

std::int32_t COmViewport::GetWidth() const {
    return View().GetVisibleRect().Width();
}

std::int32_t COmViewport::GetHeight() const {
    return View().GetVisibleRect().Height();
}

// The common end of SetWidth and SetHeight. As in SetZoomPercentage, OnZoomChanged comes last,
// when the view has its new zoom.
void COmViewport::ZoomTo(Rect rect) {
    CGrovView& view = View();
    view.ZoomToRect(rect, false, 0);
    ::InvalidateRect(view.GetSafeHwnd(), nullptr, TRUE);
    view.OnZoomChanged();
}

void COmViewport::SetWidth(std::int32_t width) {
    if (width <= 0)
        ThrowOmError(IDE_OM_BAD_VALUE);
    Rect rect = View().GetVisibleRect();
    rect.right = rect.left + width;
    // The old height is replaced by a small one, so that for ordinary widths the width decides the
    // zoom: 2000 asks for an area of 2000 by 10.
    rect.bottom = rect.top + 10;
    ZoomTo(rect);
}

void COmViewport::SetHeight(std::int32_t height) {
    if (height <= 0)
        ThrowOmError(IDE_OM_BAD_VALUE);
    Rect rect = View().GetVisibleRect();
    rect.bottom = rect.top + height;
    // The width is cut to at most the height, so that a wide area does not decide the zoom. For a
    // height of 500, a visible width of 800 becomes 500, while one of 300 stays.
    if (rect.Width() > height)
        rect.right = rect.left + height;
    ZoomTo(rect);
}

void COmViewport::DoPrintPreview() {
    ::PostMessageA(View().GetSafeHwnd(), WM_COMMAND, cmd::kPrintPreview, 0);
}

ComPtr<IOmView> COmViewport::GetView() const {
    CGrovView& view = View();
    // Document and chart are both taken from the view as it is now, so the new object's links
    // agree with each other.
    const CActiveViewInfo shown = view.Describe();
    return ViewWrapper(shown.document, view, shown.chart);
}

ComPtr<IOmView> GetActiveOmView(CGrovDoc* of) {
    // Any missing link in this chain, from the main window to its active child and that child's
    // view, leaves `shown` empty, and the one test below covers them all.
    const auto* main = dynamic_cast<const CMDIFrameWnd*>(OmMainWindow());
    const CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    CView* view = child ? child->GetActiveView() : nullptr;
    const CActiveViewInfo shown = view ? Classify(*view) : CActiveViewInfo{};
    if (!shown.document || (of && shown.document != of))
        ThrowOmError(IDE_OM_NO_CURRENT_DOCUMENT);
    // `view` cannot be null here, because a document in `shown` can only have come from a view.
    return ViewWrapper(shown.document, *view, shown.chart);
}

CView* FindFirstViewOf(CChart& chart) {
    for (CView* view : chart.GetDocument().GetViews()) {
        // A view without a chart describes a null one, which never equals the address of `chart`.
        if (Classify(*view).chart == &chart)
            return view;
    }
    return nullptr;
}

// Accessors

HRESULT GetOmViews(CGrovDoc* document, CChart* diagram, int version, IOmViews** result) {
    // Compared with S_OK and not tested by FAILED, so any other result of the check, a success
    // code included, ends the call and is passed on.
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    if (!document)
        return E_INVALIDARG;
    // The first pair is the owner, and the list after it holds the further links, numbered from 1
    // as GetLinkedObject reads them. A pair is an object with its wrapper cache, and a null
    // diagram goes with a null cache.
    return MakeOm<COmViews>(result, {document, &document->GetWrapperCache()},
                            {{diagram, diagram ? &diagram->GetWrapperCache() : nullptr}});
}

HRESULT GetOmComponentViews(CDocComponent* component, int version, IOmViews** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    if (!component)
        return E_INVALIDARG;
    CGrovDoc& document = component->GetDocument();
    // The empty pair holds the diagram's place, so that the component becomes link 2, where
    // Component() looks for it. SetOfComponent must accompany that link, or a component that has
    // gone would pass for none.
    return MakeOm<COmViews>(result, {&document, &document.GetWrapperCache()},
                            {{nullptr, nullptr}, {component, &component->GetWrapperCache()}},
                            [](COmViews& made) { made.SetOfComponent(); });
}

HRESULT GetOmView(CGrovDoc* document, CView* view, CChart* diagram, int version, IOmView** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // Only the view is required; document and diagram may be null. The links differ from those of
    // COmViews: here the document is 1 and the diagram 2.
    if (!view)
        return E_INVALIDARG;
    // The view has no cache: the object finds it through its window on every call instead.
    return MakeOm<COmView>(result, {view, nullptr},
                           {{document, document ? &document->GetWrapperCache() : nullptr},
                            {diagram, diagram ? &diagram->GetWrapperCache() : nullptr}},
                           [view](COmView& made) { made.SetWindow(view->GetSafeHwnd()); });
}

HRESULT GetOmViewport(CGrovView* view, CChart* diagram, int version, IOmViewport** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    if (!view)
        return E_INVALIDARG;
    // Without the handle set here, View() would throw on every call, since the owner pointer alone
    // does not lead to the view.
    return MakeOm<COmViewport>(result, {view, nullptr}, {{diagram, diagram ? &diagram->GetWrapperCache() : nullptr}},
                               [view](COmViewport& made) { made.SetWindow(view->GetSafeHwnd()); });
}

}  // namespace ledgrove
