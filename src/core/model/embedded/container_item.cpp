// Sizes, verbs and the older stored form of an OLE object's item.
#include "core/model/embedded/container_item.h"

#include "core/app/messages.h"
#include "core/data/links/launching.h"
#include "core/document/grov_doc.h"
#include "core/document/named_classes.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/ole_object.h"
#include "core/ports/macro_port.h"
#include "core/ports/port.h"
#include "platform/framework/busy_cursor.h"
#include "platform/graphics/drawing/draw_info.h"
#include "resources/embedded_ids.h"

#include <ocidl.h>

namespace ledgrove {
namespace {

/// It claims to recompose on resize, but is better scaled.
constexpr CLSID kSpreadsheetChartClass{0x00020811, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

constexpr std::uint8_t kLegacyHeaderTag = 'G';
constexpr std::uint16_t kLegacyHeaderLength = 6;
constexpr std::uint8_t kLegacyImageTag = 'H';

}  // namespace

CGrovDoc* CGrovCntrItem::GetGrovDocument() const {
    return dynamic_cast<CGrovDoc*>(GetDocument());
}

void CGrovCntrItem::SetInPlaceView(HWND view, const Rect& position) {
    m_inPlaceView = view;
    m_inPlacePosition = position;
}

std::optional<InPlaceContext> CGrovCntrItem::GetInPlaceContext() {
    if (!m_inPlaceView || !::IsWindow(m_inPlaceView))
        return std::nullopt;
    // The tools of the object float beside the view's frame, which keeps its own bars: it gives them no room.
    const HWND frame = ::GetAncestor(m_inPlaceView, GA_ROOT);
    if (!m_frameSite || m_frameSite->GetFrame() != frame)
        m_frameSite = MakeRef<COleFrameSite>(frame, nullptr);
    RECT client{};
    ::GetClientRect(m_inPlaceView, &client);
    return InPlaceContext{m_inPlaceView, m_inPlacePosition, FromWin32(client),
                          ComPtr<IOleInPlaceFrame>{m_frameSite.Get()}, nullptr};
}

void CGrovCntrItem::OnChangeItemPosition(const Rect& position) {
    // The object keeps its rectangle on the chart; only its window follows what it asked for.
    MoveInPlace(position);
}

void CGrovCntrItem::MoveInPlace(const Rect& position) {
    m_inPlacePosition = position;
    RECT client{};
    ::GetClientRect(m_inPlaceView, &client);
    SetItemRects(position, FromWin32(client));
}

bool CGrovCntrItem::IsControl() const {
    return QueryAs<IOleControl>(GetOleObject()) != nullptr;
}

ComPtr<IDispatch> CGrovCntrItem::GetDispatch() const {
    return QueryAs<IDispatch>(GetOleObject());
}

bool CGrovCntrItem::IsSpcChart() const {
    return GetOleObject() ? GetClassID() == kSpcChartClass : m_wasSpcChart;
}

void CGrovCntrItem::OnCreated() {
    m_wasSpcChart = IsSpcChart();
    // A control whose own code has just come in (a control read from a file runs it once it is first activated) is
    // heard by its chart's code from now on.
    if (m_owner && m_owner->GetChart() && IsControl())
        Port<MacroPort>::Get().RefreshControlItems(m_owner->GetChart()->GetDocument());
}

void CGrovCntrItem::OnChange(Change change) {
    COleClientItem::OnChange(change);
    if (change == Change::Content && !IsSerializing()) {
        InvalidateOwner();
        UpdateExtent();
    } else if (change == Change::State || change == Change::Aspect) {
        InvalidateOwner();
    }
}

void CGrovCntrItem::InvalidateOwner() {
    if (m_owner)
        m_owner->Redraw();
}

void CGrovCntrItem::UpdateExtent() {
    const std::optional<Size> extent = GetExtent();
    if (!m_owner || !extent || IsInPlaceActive())
        return;
    const Size size = CDrawInfo::HIMETRICtoLP(*extent);
    const Rect bounds = m_owner->GetBounds();
    if (size == bounds.GetSize())
        return;
    InvalidateOwner();
    m_owner->SetRect(Rect::FromSize(bounds.TopLeft(), size));
    InvalidateOwner();
    if (GetDocument())
        GetDocument()->SetModifiedFlag();
}

bool CGrovCntrItem::RecomposesOnResize() const {
    const std::optional<DWORD> status = GetMiscStatus();
    return status &&
           (IsSpcChart() || ((*status & OLEMISC_RECOMPOSEONRESIZE) && GetClassID() != kSpreadsheetChartClass));
}

bool CGrovCntrItem::SetExtentForResize(Size size) {
    // A server that answers with another size must not be told that size in turn. One that has not run since the
    // document was opened is not started for it: its picture is scaled.
    if (m_pushingExtent || IsDrawnFromCache() || !RecomposesOnResize())
        return false;
    const ScopedValue pushing{m_pushingExtent, true};
    if (!IsRunning()) {
        const BusyCursor busy;
        ::OleRun(GetOleObject());
    }
    const bool running = IsRunning();
    if (running) {
        InvalidateOwner();
        SetExtent(CDrawInfo::LPtoHIMETRIC(size));
    }
    GetOleObject()->Update();
    InvalidateOwner();
    return running;
}

void CGrovCntrItem::ActivateRebinding(LONG verb, HWND parent, MSG* message) {
    try {
        Activate(verb, parent, {}, message);
    } catch (const COleException& failure) {
        const auto link = QueryAs<IOleLink>(GetOleObject());
        if (failure.GetResult() != OLE_E_CLASSDIFF || !link)
            throw;
        ComPtr<IBindCtx> context;
        ThrowIfFailed(::CreateBindCtx(0, context.Put()));
        ThrowIfFailed(link->BindToSource(OLELINKBIND_EVENIFCLASSDIFF, context.Get()));
        Activate(verb, parent, {}, message);
    }
}

bool CGrovCntrItem::MayActivateStored() {
    // A link binds to its source when it is activated: one on another computer is named before it is reached.
    if (const std::optional<std::string> source = GetStoredLinkSource(); source && !MayReachComputerOf(*source))
        return false;
    return MayActivateNamedObject(GetGrovDocument(), GetClassID());
}

bool CGrovCntrItem::DoVerb(LONG verb, HWND parent, MSG* message, bool tellFailure) {
    // An object that the document brought is drawn from its pictures: activating it would load the code of its class
    // or start its program, which the person allows first. No leaves it as it was stored.
    if (IsDrawnFromCache() && !MayActivateStored())
        return false;
    try {
        ActivateRebinding(verb, parent, message);
        return true;
    } catch (const COleException& failure) {
        const bool isPicture = failure.GetResult() == OLE_E_STATIC || GetKind() == Kind::Static;
        if (tellFailure)
            ShowMessageById(isPicture ? IDS_OLE_STATIC_OBJECT : IDS_OLE_VERB_FAILED);
    } catch (const std::exception&) {
        if (tellFailure)
            ShowMessageById(IDS_OLE_VERB_FAILED);
    }
    return false;
}

void CGrovCntrItem::DeactivateUnlessControl() {
    if (!IsControl())
        Deactivate();
}

void CGrovCntrItem::WriteLegacyItem(CArchive& ar) {
    const Bytes image = SaveToImage();
    ar.Write<std::uint8_t>(kLegacyHeaderTag);
    ar.Write<std::uint16_t>(kLegacyHeaderLength);
    ar.Write<std::uint32_t>(static_cast<std::uint32_t>(image.size()));
    ar.WriteBool<std::uint16_t>(GetDrawAspect() == DVASPECT_ICON);
    ar.Write<std::uint8_t>(kLegacyImageTag);
    ar.WriteArray<std::uint8_t>(image);
}

void CGrovCntrItem::ReadLegacyItem(CArchive& ar) {
    ar.Skip(sizeof kLegacyHeaderTag + sizeof kLegacyHeaderLength + sizeof(std::uint32_t));
    SetDrawAspect(ar.ReadBool<std::uint16_t>() ? DVASPECT_ICON : DVASPECT_CONTENT);
    ar.Skip(sizeof kLegacyImageTag);
    const Bytes image = ar.ReadArray<std::uint8_t>();
    if (image.empty())
        ThrowArchiveException(CArchiveException::Cause::EndOfFile);
    LoadFromImage(image);
}

}  // namespace ledgrove
