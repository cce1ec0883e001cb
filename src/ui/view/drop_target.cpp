// What a drag over a diagram view shows, and what its drop pastes or opens.
#include "ui/view/drop_target.h"

#include <cstring>
#include <cwchar>

#include <shellapi.h>
#include <shlobj.h>

#include "core/document/grov_doc.h"
#include "core/document/vba_helper.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/formats/transfer_stream.h"
#include "core/editing/transfer/paste.h"
#include "core/editing/transfer/readers/paste_data_reader.h"
#include "core/editing/transfer/server_item.h"
#include "core/model/chart/chart.h"
#include "core/model/chart/transfer_context.h"
#include "core/model/shapes/shape.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "core/text/clipboard/text_formats.h"
#include "platform/base/com/data_source.h"
#include "platform/base/exceptions.h"
#include "platform/base/system/file_list.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/app_ids.h"
#include "ui/tools/trackers/drop_tracker.h"
#include "ui/tools/trackers/place_shape_tracker.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

// Answers an OLE drag over a diagram view from the moment it enters until it leaves or drops.
// DragEnter looks at the data once and picks a mode: a tracker that carries real objects, or a
// focus rectangle followed by a paste on release. DragOver and Drop rely on that choice, on the
// stored tracker and on the refusal flag, so they only make sense after DragEnter. The refusal
// flag lasts until the next DragEnter. Dropping files on the main window is switched off on entry
// and back on when the drag leaves or drops.
constexpr int kHimetricPerInch = 2540;

// A format of 0 means that its name could not be registered, so nothing can offer it. Only the
// exact answer S_OK counts as an offer.
bool Offers(IDataObject& data, CLIPFORMAT format, DWORD medium = TYMED_HGLOBAL) {
    FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, medium};
    return format != 0 && data.QueryGetData(&wanted) == S_OK;
}

/// Reads a global-memory rendering; empty when the data has none.
std::string ReadGlobal(IDataObject& data, CLIPFORMAT format) {
    FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (format == 0 || data.GetData(&wanted, &medium) != S_OK)
        return {};
    std::string bytes;
    if (const void* block = ::GlobalLock(medium.hGlobal)) {
        // GlobalSize may be larger than what the source asked for, so the bytes can have a tail
        // behind the real content. Readers of names cut at the terminator, and readers of
        // structures check for a minimum size only.
        bytes.assign(static_cast<const char*>(block), ::GlobalSize(medium.hGlobal));
        ::GlobalUnlock(medium.hGlobal);
    }
    ::ReleaseStgMedium(&medium);
    return bytes;
}

// MulDiv multiplies in 64 bits and rounds to the nearest unit: 2540 gives one inch of logical
// units, 1270 half of that.
int HimetricToLogical(long value) {
    return ::MulDiv(static_cast<int>(value), kUnitsPerInch, kHimetricPerInch);
}

/// Whether the file is a document of this program, by its extension.
bool IsOwnDocument(const std::string& path) {
    const std::string extension = LoadResString(IDS_EXT_DOCUMENT);
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || extension.empty())
        return false;
    std::string own = extension;
    // The resource may hold the extension with or without its dot; both forms end up with one. The
    // comparison ignores case, so a file ending in capitals matches as well.
    if (!own.empty() && own.front() != '.')
        own.insert(own.begin(), '.');
    return ::lstrcmpiA(path.substr(dot).c_str(), own.c_str()) == 0;
}

/// The wide name of the bytes, up to its terminator or their end; nothing when it is empty.
std::optional<std::string> WideName(std::string_view bytes) {
    // Whole characters only: 7 bytes give 3 characters and the odd byte is dropped. The bytes are
    // copied because a byte string need not be aligned for wide characters.
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    // The string ends in a null of its own, so wcslen stops at the end even when the data carries
    // no terminator.
    text.resize(std::wcslen(text.c_str()));
    std::string name = ToAnsi(text);
    return name.empty() ? std::nullopt : std::optional{name};
}

}  // namespace

// A block longer than the structure is normal, since the descriptor's strings follow it; only a
// shorter one falls back to the default extent. Sizes and the grab point arrive in hundredths of a
// millimetre.
DropExtent GetDescriptorExtent(IDataObject& data) {
    const std::string bytes = ReadGlobal(data, SystemClipFormats::Get().objectDescriptor);
    if (bytes.size() < sizeof(OBJECTDESCRIPTOR))
        return {};
    OBJECTDESCRIPTOR descriptor{};
    std::memcpy(&descriptor, bytes.data(), sizeof descriptor);
    return {{HimetricToLogical(descriptor.sizel.cx), HimetricToLogical(descriptor.sizel.cy)},
            {HimetricToLogical(descriptor.pointl.x), HimetricToLogical(descriptor.pointl.y)},
            true};
}

// The OLE formats are checked first because an embeddable object usually offers a picture of
// itself too. Testing the pictures first would take such an object for a plain picture.
bool IsObjectDropData(IDataObject& data) {
    const SystemClipFormats& formats = SystemClipFormats::Get();
    for (const CLIPFORMAT format :
         {formats.embeddedObject, formats.embedSource, formats.linkSource, formats.linkSourceDescriptor}) {
        if (Offers(data, format, TYMED_HGLOBAL | TYMED_ISTORAGE | TYMED_ISTREAM))
            return false;
    }
    return Offers(data, CF_METAFILEPICT, TYMED_MFPICT) || Offers(data, CF_DIB) || Offers(data, CF_BITMAP, TYMED_GDI) ||
           IsTextPasteAvailable(data) || Offers(data, GetNativeClipboardFormat());
}

std::optional<std::string> GetDroppedFileName(IDataObject& data) {
    const SystemClipFormats& formats = SystemClipFormats::Get();
    // The conversion through c_str cuts the name at its first null and drops the padding of the
    // memory block. The first format that has bytes settles the answer, and the later ones are not
    // asked.
    if (std::string name = ReadGlobal(data, formats.fileName); !name.empty())
        return std::string{name.c_str()};
    if (const std::string wide = ReadGlobal(data, formats.wideFileName); !wide.empty())
        return WideName(wide);
    // A file list: the first name is the one.
    const std::vector<std::string> names = ReadFileList(AsBytes(ReadGlobal(data, CF_HDROP)));
    return names.empty() ? std::nullopt : std::optional{names.front()};
}

// The drag.

DWORD CViewDropTarget::EffectOfKeys(DWORD keys, bool linkAllowed) {
    // Ctrl with Shift where linking is not allowed falls through to copy, since Ctrl is down.
    // Shift alone is a move.
    if (linkAllowed && (keys & MK_CONTROL) && (keys & MK_SHIFT))
        return DROPEFFECT_LINK;
    return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// When this answers false, both the view and its chart exist. The callers use m_view and
// GetChart() without another check on the strength of that.
bool CViewDropTarget::IsRefused() const {
    const CChart* chart = m_view ? m_view->GetChart() : nullptr;
    return !chart || chart->IsProtected();
}

// Needs an attached view, so it is called only after IsRefused has answered false.
Point CViewDropTarget::ToClient(POINTL screen) const {
    POINT point{screen.x, screen.y};
    ::ScreenToClient(m_view->GetSafeHwnd(), &point);
    return FromWin32(point);
}

void CViewDropTarget::AcceptFilesOnMainWindow(bool accept) {
    if (const HWND main = Port<ViewPort>::Get().GetMainWindow())
        ::DragAcceptFiles(main, accept);
}

STDMETHODIMP CViewDropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL screen, DWORD* effect) {
    if (!effect)
        return E_INVALIDARG;
    *effect = DROPEFFECT_NONE;
    // Done before the refusal below, so a refused drag switches it off too; DragLeave and Drop
    // therefore switch it on again whatever the drag came to.
    AcceptFilesOnMainWindow(false);
    m_refusedDrag = false;
    m_tracker = nullptr;
    m_trackerMode = false;
    // A refusal is shown through the effect, not through an error code.
    if (!data || IsRefused())
        return S_OK;
    m_nativeData = HasGlobalData(*data, GetNativeClipboardFormat());
    m_objectData = IsObjectDropData(*data);
    m_trackerMode = m_nativeData || m_objectData;
    if (m_trackerMode) {
        const Point logical = m_view->ClientToLogical(ToClient(screen));
        if (EnterWithObjects(*data, keys, logical)) {
            *effect = (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
            return S_OK;
        }
        // m_trackerMode stays true for refused data. Drop then takes the tracker path, finds no
        // tracker and ends without an effect instead of trying a paste.
        if (m_refusedDrag)
            return S_OK;
        // Text that no shape can be made of is pasted as a text where it is let go.
        m_trackerMode = false;
    }
    const DropExtent extent = GetDescriptorExtent(*data);
    // The rectangle follows the pointer in client pixels, at the view's zoom.
    const Point origin = m_view->LogicalToClient(Point{0, 0});
    // The view's mapping includes an origin, so lengths are taken as differences of two mapped
    // points. With the origin at pixel 20 and the corner at 50, the rectangle is 30 pixels wide.
    const Point corner = m_view->LogicalToClient(Point{extent.size.cx, extent.size.cy});
    const Point held = m_view->LogicalToClient(extent.offset);
    m_extent = {corner.x - origin.x, corner.y - origin.y};
    m_offset = held - origin;
    // Without a last position the first call of TrackRectangle has nothing to erase, whatever the
    // previous drag left behind.
    m_last.reset();
    m_shownEffect = DROPEFFECT_NONE;
    *effect = TrackRectangle(keys, ToClient(screen));
    return S_OK;
}

// The drop tracker.

bool CViewDropTarget::EnterWithObjects(IDataObject& data, DWORD keys, Point logical) {
    // The program's own data goes first when both kinds are present. A false answer has two
    // meanings, told apart by m_refusedDrag: refuse the drag, or, for text, go on with the focus
    // rectangle.
    const bool started = m_nativeData ? StartObjectTracker(data, logical) : StartShapeTracker(data, logical);
    if (!started)
        return false;
    // The start functions return no tracker, so it is taken from the view's stack. If it cannot
    // begin, it is ended here and the whole drag is refused.
    m_tracker = CTracker::GetCurrent(m_view->GetTrackerStack());
    if (!m_tracker || !m_tracker->BeginTrack(*m_view, keys, logical)) {
        if (m_tracker)
            m_view->EndTracking(m_tracker);
        m_tracker = nullptr;
        m_refusedDrag = true;
        return false;
    }
    return true;
}

bool CViewDropTarget::StartObjectTracker(IDataObject& data, Point logical) {
    CChart& chart = *m_view->GetChart();
    const DropExtent extent = GetDescriptorExtent(data);
    auto carried = std::make_unique<CTransferReadContext>();
    bool read = false;
    // An exception must not cross the COM call that runs this. A failed read, absent data and an
    // empty list all end in the same refusal.
    try {
        if (std::optional<Bytes> stream = GetGlobalData(data, GetNativeClipboardFormat())) {
            ReadNativeData(chart, *stream, *carried);
            read = true;
        }
    } catch (const CException&) {
        read = false;
    }
    if (!read || carried->objects.IsEmpty()) {
        m_refusedDrag = true;
        return false;
    }
    // All of them move together, so that the point where the pointer holds them lies under it; the point is given
    // from the corner of what the dragged item shows.
    const Rect bounds = GetItemRect(carried->objects);
    // With the bounds at 100, 100, a grab offset of 15, 15 and the pointer at 200, 150, the shift
    // is 85, 35. The corner lands at 185, 135, and the pointer is again 15 units inside it.
    const Point way = logical - extent.offset - bounds.TopLeft();
    for (CDiagramObject& object : carried->objects) {
        // Groups and departments are left out of the shift; the objects of other kinds each get it
        // exactly once.
        if (object.AsGroup() || object.AsDepartment())
            continue;
        CPosition2D position = object.GetPosition();
        position.Translate(way.x, way.y);
        object.SetPosition(position, PositionChange::Placement);
    }
    // Measured from the first object, not from the common bounds, and only after the shift. The
    // list is known not to be empty. The value can be negative: a first object now at 205, 135
    // under a pointer at 200, 150 gives -5, 15.
    const Point grab = logical - carried->objects.GetAt(0)->GetPosition().TopLeft();
    MakeGesture<CDropMoveTracker>(*m_view, std::move(carried), grab);
    return true;
}

bool CViewDropTarget::StartShapeTracker(IDataObject& data, Point logical) {
    std::unique_ptr<CPasteDataReader> reader;
    try {
        reader = CreatePasteDataReader(&data);
        // A reader without data is treated like one that could not be made.
        if (!reader->HasData())
            reader.reset();
    } catch (const CException&) {
        reader.reset();
    }
    if (!reader) {
        // Text becomes a text block where it is let go; other data is refused.
        m_refusedDrag = !IsTextPasteAvailable(data);
        return false;
    }
    const auto shape = MakeRef<CShape>();
    reader->ApplyToShape(*shape);
    // The data gives a size but no grab point, so the shape is centred on the pointer: 80 by 40 at
    // 200, 150 starts at 160, 130.
    const Size size = shape->GetBounds().GetSize();
    shape->SetPosition(CPosition2D{Rect::FromSize(logical - Point{size.cx / 2, size.cy / 2}, size)},
                       PositionChange::Initial);
    // The reader goes to the tracker together with the shape, so it must not be used here
    // afterwards.
    MakeGesture<CDropPlaceTracker>(*m_view, *shape, std::move(reader));
    return true;
}

// The tracker may have ended without this class hearing of it. The stored pointer is therefore
// only compared with the view's current tracker and used when the two agree.
CTracker* CViewDropTarget::CurrentDropTracker() const {
    if (!m_tracker || !m_view)
        return nullptr;
    return CTracker::GetCurrent(m_view->GetTrackerStack()) == m_tracker ? m_tracker : nullptr;
}

void CViewDropTarget::CancelDropTracker() {
    if (CTracker* tracker = CurrentDropTracker()) {
        // Cancel has to come before EndTracking: Drop ends the tracker without cancelling, and
        // that is what places the objects.
        tracker->Cancel();
        m_view->EndTracking(tracker);
    }
    m_tracker = nullptr;
}

// The focus rectangle.

DWORD CViewDropTarget::TrackRectangle(DWORD keys, Point client) {
    const Point corner = client - m_offset;
    const Rect dragged = Rect::FromSize(corner, m_extent);
    const Rect view = m_view->GetClientRect();
    // The corner test matters for a rectangle without area, which never has an intersection but
    // still belongs to the view while its corner is inside. Links are offered only for data that
    // does not become diagram objects.
    const DWORD effect = view.Contains(corner) || !view.Intersection(dragged).IsEmpty()
                             ? EffectOfKeys(keys, !m_objectData)
                             : DROPEFFECT_NONE;
    // Nothing to draw while the rectangle stands where it is already shown, or stays hidden.
    if (m_last == corner && (m_shownEffect != DROPEFFECT_NONE) == (effect != DROPEFFECT_NONE))
        return effect;
    const WindowDC dc{m_view->GetSafeHwnd()};
    // DrawFocusRect inverts pixels, so drawing the same rectangle again removes it. The old one
    // has to go before the new one is drawn, with exactly the position and size it had.
    if (m_shownEffect != DROPEFFECT_NONE && m_last) {
        const RECT shown = ToWin32(Rect::FromSize(*m_last, m_extent));
        ::DrawFocusRect(dc, &shown);
    }
    m_shownEffect = effect;
    if (effect != DROPEFFECT_NONE) {
        const RECT now = ToWin32(dragged);
        ::DrawFocusRect(dc, &now);
        // Recorded only for a rectangle that was really drawn. While it is hidden, m_shownEffect
        // keeps the stale position from being erased.
        m_last = corner;
    }
    return effect;
}

void CViewDropTarget::RemoveRectangle() {
    // After Detach there is no window to draw on, and only the state is cleared. A second call
    // draws nothing.
    if (m_shownEffect != DROPEFFECT_NONE && m_last && m_view) {
        const RECT shown = ToWin32(Rect::FromSize(*m_last, m_extent));
        ::DrawFocusRect(WindowDC{m_view->GetSafeHwnd()}, &shown);
    }
    m_shownEffect = DROPEFFECT_NONE;
    m_last.reset();
}

STDMETHODIMP CViewDropTarget::DragOver(DWORD keys, POINTL screen, DWORD* effect) {
    if (!effect)
        return E_INVALIDARG;
    // Asked at every move, since the view can be detached or the chart protected while the drag is
    // under way.
    if (IsRefused() || m_refusedDrag) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    if (!m_trackerMode) {
        *effect = TrackRectangle(keys, ToClient(screen));
        return S_OK;
    }
    CTracker* tracker = CurrentDropTracker();
    // The tracker was ended elsewhere: the drag shows no effect but is not marked as refused.
    if (!tracker) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    if (!tracker->Track(*m_view, keys, m_view->ClientToLogical(ToClient(screen)))) {
        // The tracker gave up: the rest of the drag drops nothing.
        m_view->EndTracking(tracker);
        m_tracker = nullptr;
        m_refusedDrag = true;
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    *effect = (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    return S_OK;
}

// Serves both modes, because each of the two clean-up steps does nothing when its mode was not in
// use. Drop calls it for its own clean-up too.
STDMETHODIMP CViewDropTarget::DragLeave() {
    AcceptFilesOnMainWindow(true);
    CancelDropTracker();
    RemoveRectangle();
    return S_OK;
}

STDMETHODIMP CViewDropTarget::Drop(IDataObject* data, DWORD keys, POINTL screen, DWORD* effect) {
    if (!effect) {
        DragLeave();
        return E_INVALIDARG;
    }
    // On entry the value holds the effects that the source permits, so it has to be saved before
    // it is overwritten.
    const DWORD wanted = *effect;
    *effect = DROPEFFECT_NONE;
    if (m_trackerMode && m_view && !IsRefused()) {
        // DragLeave is not called on this path, because it would cancel the tracker whose objects
        // are about to be placed.
        AcceptFilesOnMainWindow(true);
        CTracker* tracker = CurrentDropTracker();
        m_tracker = nullptr;
        if (!tracker)
            return S_OK;
        // One more step at the release point, so that the objects land there and not where the
        // last DragOver saw the pointer.
        tracker->Track(*m_view, keys, m_view->ClientToLogical(ToClient(screen)));
        // The drop tells the source what happened: a move it was told of takes the objects away there.
        CChart& chart = *m_view->GetChart();
        const int before = chart.GetObjectCount();
        m_view->EndTracking(tracker);
        // Growth of the chart is the sign that something was placed: from 5 objects to 7 reports
        // an effect, 5 and still 5 reports none. A move is reported only if the source permits one
        // and Ctrl is up.
        if (chart.GetObjectCount() <= before)
            return S_OK;
        *effect = (keys & MK_CONTROL) || !(wanted & DROPEFFECT_MOVE) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
        if (!m_nativeData) {
            if (const HWND top = ::GetAncestor(m_view->GetSafeHwnd(), GA_ROOT))
                ::SetActiveWindow(top);
        }
        m_view->SetFocus();
        return S_OK;
    }
    // Whatever happens, the main window takes dropped files again.
    DragLeave();
    // DragLeave leaves m_refusedDrag alone, so the refusal can still be read here.
    if (!data || IsRefused() || m_refusedDrag)
        return S_OK;
    if (const std::optional<std::string> file = GetDroppedFileName(*data); file && IsOwnDocument(*file)) {
        // A document of this program opens in a window of its own rather than inside this one.
        if (Port<ViewPort>::Get().OpenDocumentFile(*file))
            *effect = DROPEFFECT_COPY;
        // Returns even when the document could not be opened, so its file is never pasted into the
        // chart instead.
        return S_OK;
    }
    CChart& chart = *m_view->GetChart();
    const DropExtent extent = GetDescriptorExtent(*data);
    // The offset is in logical units and so is taken off after the mapping. The result is the top
    // left corner of the dragged object, not the pointer.
    const Point at = m_view->ClientToLogical(ToClient(screen)) - extent.offset;
    // Keys and source must agree. Ctrl with Shift against a source that permits copy and move
    // leaves 0, so no link is tried and the data is pasted plainly. A source that names no effects
    // is treated as permitting copy and move.
    const DWORD asked = EffectOfKeys(keys, !m_objectData) & (wanted ? wanted : DROPEFFECT_COPY | DROPEFFECT_MOVE);
    bool pasted = false;
    if (asked & DROPEFFECT_LINK)
        pasted = PasteData(chart, data, {.point = at, .link = true});
    if (!pasted)
        pasted = PasteData(chart, data, {.point = at});
    if (pasted) {
        *effect = asked & DROPEFFECT_LINK ? DROPEFFECT_LINK : (keys & MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE);
        if (!Offers(*data, GetNativeClipboardFormat()))
            m_view->GetGrovDocument()->GetVbaHelper().SetDesignMode(true);
        m_view->SetFocus();
    }
    return S_OK;
}

}  // namespace ledgrove
