// The diagram view's drop target: objects, pictures, text, OLE objects and files dragged from other views and
// programs. Diagram objects, and pictures and shapes that become one at once, are dragged by a drop tracker: their
// outlines follow the pointer, snapping as in a move, and the release places them as one step. Everything else shows
// a focus rectangle of its size and is pasted where the dragged object's grab point is released; a document of this
// program dropped as a file is opened instead.
#pragma once

#include <optional>
#include <string>

#include "platform/base/com/com_object.h"
#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"

#include <oleidl.h>

namespace ledgrove {

class CGrovView;
class CTracker;

/// The dragged object's size and where the pointer holds it, in logical units; 30 by 30 held at 15, 15 without an
/// object descriptor.
struct DropExtent {
    Size size{30, 30};
    Point offset{15, 15};
    bool fromDescriptor = false;
};
DropExtent GetDescriptorExtent(IDataObject& data);
/// Data that becomes diagram objects at once: pictures, text and the program's own; never when OLE objects are
/// offered.
bool IsObjectDropData(IDataObject& data);
/// The file that the data carries by name, ANSI first; nothing without one.
std::optional<std::string> GetDroppedFileName(IDataObject& data);

class CViewDropTarget final : public ComObject<IDropTarget> {
public:
    explicit CViewDropTarget(CGrovView& view) : m_view(&view) {}

    /// The view goes away: every later call refuses.
    void Detach() { m_view = nullptr; }
    /// The effect of the rectangle drawn now; none while none is shown.
    DWORD GetShownEffect() const { return m_shownEffect; }
    /// Whether the drag now over the view is followed by a drop tracker, and that tracker while it runs.
    bool IsTrackerMode() const { return m_trackerMode; }
    CTracker* GetDropTracker() const { return m_tracker; }
    /// The data of the drag could not be read: it is refused until it leaves.
    bool IsRefusedDrag() const { return m_refusedDrag; }

    STDMETHODIMP DragEnter(IDataObject* data, DWORD keys, POINTL screen, DWORD* effect) override;
    STDMETHODIMP DragOver(DWORD keys, POINTL screen, DWORD* effect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* data, DWORD keys, POINTL screen, DWORD* effect) override;

    /// The effect that the keys ask for: link with Ctrl and Shift, copy with Ctrl, else move.
    static DWORD EffectOfKeys(DWORD keys, bool linkAllowed);

private:
    bool IsRefused() const;
    Point ToClient(POINTL screen) const;
    /// Reads what the data carries and starts its drop tracker; false when the data cannot be read.
    bool EnterWithObjects(IDataObject& data, DWORD keys, Point logical);
    bool StartObjectTracker(IDataObject& data, Point logical);
    bool StartShapeTracker(IDataObject& data, Point logical);
    /// The drop tracker, while it is still the current one.
    CTracker* CurrentDropTracker() const;
    /// Cancels the drop tracker, which adds nothing.
    void CancelDropTracker();
    /// Moves the focus rectangle to the point and answers the effect.
    DWORD TrackRectangle(DWORD keys, Point client);
    void RemoveRectangle();
    static void AcceptFilesOnMainWindow(bool accept);

    CGrovView* m_view;
    DWORD m_shownEffect = DROPEFFECT_NONE;
    bool m_objectData = false;
    bool m_trackerMode = false;
    bool m_nativeData = false;
    bool m_refusedDrag = false;
    CTracker* m_tracker = nullptr;
    /// The dragged rectangle in client pixels, and where the pointer holds it.
    Size m_extent{};
    Point m_offset{};
    std::optional<Point> m_last;
};

}  // namespace ledgrove
