// Knows, for one frame window, which view is active and what that view shows.
#pragma once

#include "platform/base/com/com_ptr.h"
#include "platform/base/scope.h"
#include "platform/base/system/win32.h"

#include <vector>

namespace ledgrove {

class CChart;
class CDocComponent;
class CGrovDoc;
class TrackedView;

struct CActiveViewInfo {
    enum class Kind { None = 0, EmptyCustomView = 1, Chart = 2, Component = 3 };

    Kind kind = Kind::None;
    const TrackedView* view = nullptr;
    CGrovDoc* document = nullptr;
    CChart* chart = nullptr;
    CDocComponent* component = nullptr;
    /// The chart's diagram type, or the component's class.
    GUID typeId{};
    /// Null for a diagram view.
    CLSID viewClass{};

    static CActiveViewInfo OfChart(CChart& chart, const CLSID& viewClass = {});
    static CActiveViewInfo OfComponent(CDocComponent& component, const CLSID& viewClass);
};

/// A view, as far as the tracker needs to know it.
class TrackedView {
public:
    virtual CActiveViewInfo Describe() const = 0;
    /// The extension's object behind a view of its own, which prints what the view shows; null for a diagram view.
    virtual ComPtr<IUnknown> GetViewObject() const { return nullptr; }

protected:
    ~TrackedView() = default;
};

class CActiveViewTracker : NonCopyable {
public:
    using ViewCallback = void (*)(const CActiveViewInfo& previous, const CActiveViewInfo& current, HWND frame);
    using DocumentCallback = void (*)(CGrovDoc* current, HWND frame);

    explicit CActiveViewTracker(HWND frame);
    ~CActiveViewTracker();

    const CActiveViewInfo& GetCurrent() const { return m_current; }
    void SetActiveView(const TrackedView* view);
    /// The active chart has taken another diagram type.
    void SetCurrentTypeId(const GUID& typeId) { m_current.typeId = typeId; }
    void AddView() { ++m_viewCount; }
    void RemoveView(const TrackedView& view);

    // A callback may remove itself.
    void AddViewCallback(ViewCallback callback) { m_viewCallbacks.push_back(callback); }
    void RemoveViewCallback(ViewCallback callback);
    void AddDocumentCallback(DocumentCallback callback) { m_documentCallbacks.push_back(callback); }
    void RemoveDocumentCallback(DocumentCallback callback);

    // Each is about to be destroyed, and no tracker may point at it any longer.
    static void ForgetChart(const CChart& chart);
    static void ForgetComponent(const CDocComponent& component);
    static void ForgetDocument(const CGrovDoc& document);
    /// A view goes: a view edited in another program's window can be gone from another frame than the one whose
    /// tracker it became active in.
    static void ForgetView(const TrackedView& view);

private:
    HWND m_frame;
    std::vector<ViewCallback> m_viewCallbacks;
    std::vector<DocumentCallback> m_documentCallbacks;
    int m_viewCount = 0;
    CActiveViewInfo m_current;
};

/// A frame window that keeps the tracker of its views: the editor's main frame, the frame of a diagram edited in
/// another program's window.
class CActiveViewFrame {
public:
    /// Null until the frame has made it.
    virtual CActiveViewTracker* GetActiveViews() const = 0;

protected:
    ~CActiveViewFrame() = default;
};

/// The tracker of the frame window when it keeps one, where null stands for the main window; else null.
CActiveViewTracker* ActiveViewsOf(HWND frame);

}  // namespace ledgrove
