// A document's design mode and ambient properties.
#include "core/document/vba_helper.h"

#include "core/document/doc_settings.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/selection/selection.h"
#include "core/ports/document_port.h"
#include "core/ports/macro_port.h"
#include "core/ports/view_port.h"
#include "platform/base/io/archive.h"
#include "platform/base/ref.h"
#include "platform/base/scope.h"
#include "platform/base/system/handles.h"
#include "platform/base/text/strings.h"
#include "platform/framework/view.h"
#include "platform/graphics/attributes/color.h"

#include <olectl.h>

#include <algorithm>
#include <array>
#include <vector>

namespace ledgrove {
namespace {

struct ControlClass {
    FormControlKind kind;
    std::string_view classId;
};

/// The published classes of Microsoft Forms 2.0, in the kinds' order.
constexpr std::array<ControlClass, kFormControlKindCount> kControlClasses{{
    {FormControlKind::CheckBox, "{8BD21D40-EC42-11CE-9E0D-00AA006002F3}"},
    {FormControlKind::TextBox, "{8BD21D10-EC42-11CE-9E0D-00AA006002F3}"},
    {FormControlKind::CommandButton, "{D7053240-CE69-11CD-A777-00DD01143C57}"},
    {FormControlKind::OptionButton, "{8BD21D50-EC42-11CE-9E0D-00AA006002F3}"},
    {FormControlKind::ListBox, "{8BD21D20-EC42-11CE-9E0D-00AA006002F3}"},
    {FormControlKind::ComboBox, "{8BD21D30-EC42-11CE-9E0D-00AA006002F3}"},
    {FormControlKind::ToggleButton, "{8BD21D60-EC42-11CE-9E0D-00AA006002F3}"},
    {FormControlKind::SpinButton, "{79176FB0-B7F2-11CE-97EF-00AA006D2776}"},
    {FormControlKind::ScrollBar, "{DFD181E0-5E2F-11CE-A449-00AA004A803D}"},
    {FormControlKind::Label, "{978C9E23-D4B0-11CE-BF2D-00AA003F40D0}"},
    {FormControlKind::Image, "{4C599241-6926-101B-9992-00000B65C6F9}"},
}};

static_assert(std::ranges::all_of(kFormControlKinds, [](FormControlKind kind) {
    return kControlClasses[static_cast<std::size_t>(kind)].kind == kind;
}));
// The vocabulary names each kind's command; they lie in a row in the kinds' order.
static_assert(cmd::kImageControl - cmd::kCheckBoxControl + 1 == kFormControlKindCount);

constexpr std::int16_t kThreeDAppearance = 1;

/// The colour that the window gives to the text of its static controls.
COLORREF AskTextColor(HWND container) {
    const UniqueHandle<HDC, DeleteDC> dc{::CreateCompatibleDC(nullptr)};
    ::SendMessageA(container, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()),
                   reinterpret_cast<LPARAM>(container));
    return ::GetTextColor(dc.get());
}

bool WantsToBeActiveWhenVisible(const CGrovCntrItem& item) {
    const std::optional<DWORD> status = item.GetMiscStatus();
    return status && (*status & OLEMISC_ACTIVATEWHENVISIBLE) != 0;
}

/// The windows of the controls that are active in the view lie over each other as their objects do, so that a click
/// where two overlap reaches the one that is drawn on top.
void StackActiveControls(const CChart& chart, HWND view) {
    for (const CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers}) {
        const auto* embedded = dynamic_cast<const COleObject*>(&object);
        const CGrovCntrItem* item = embedded ? embedded->GetItem() : nullptr;
        if (!item || !item->IsControl() || !item->IsInPlaceActive() || item->GetInPlaceView() != view)
            continue;
        if (const HWND window = item->GetInPlaceWindow(); window && ::GetParent(window) == view)
            ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

}  // namespace

CommandId InsertControlCommand(FormControlKind kind) {
    return static_cast<CommandId>(cmd::kCheckBoxControl + static_cast<CommandId>(kind));
}

std::optional<FormControlKind> InsertedControlKind(CommandId command) {
    if (command < cmd::kCheckBoxControl || command > cmd::kImageControl)
        return std::nullopt;
    return static_cast<FormControlKind>(command - cmd::kCheckBoxControl);
}

CLSID SystemFormControlClass(FormControlKind kind) {
    return GuidFromText(kControlClasses[static_cast<std::size_t>(kind)].classId).value();
}

CVbaHelper::CVbaHelper(CGrovDoc& document) : m_document{document}, m_currentControl{cmd::kCheckBoxControl} {}

void CVbaHelper::SetDesignMode(bool designMode) {
    m_designMode = designMode;
    Port<MacroPort>::Get().SetDesignMode(m_document, designMode);
    NotifyAmbientChange(DISPID_AMBIENT_USERMODE);
}

void CVbaHelper::OnHostDesignModeChanged(bool designMode) {
    m_designMode = designMode;
    NotifyAmbientChange(DISPID_AMBIENT_USERMODE);
    Port<DocumentPort>::Get().OnDocumentNotice(m_document, DocumentNotice::DesignModeChanged);
}

std::optional<Variant> CVbaHelper::GetAmbientProperty(DISPID property, HWND container) {
    switch (property) {
    case DISPID_AMBIENT_BACKCOLOR:
        return Variant::FromInt(static_cast<std::int32_t>(kWhite));
    case DISPID_AMBIENT_FORECOLOR:
        if (!m_foreColor)
            m_foreColor = AskTextColor(container);
        return Variant::FromInt(static_cast<std::int32_t>(*m_foreColor));
    case DISPID_AMBIENT_LOCALEID:
        return Variant::FromInt(static_cast<std::int32_t>(::GetThreadLocale()));
    case DISPID_AMBIENT_SCALEUNITS:
        return Variant::FromText("Inches");
    case DISPID_AMBIENT_USERMODE:
        return Variant::FromBool(!m_designMode);
    case DISPID_AMBIENT_MESSAGEREFLECT:
    case DISPID_AMBIENT_UIDEAD:
    case DISPID_AMBIENT_SHOWGRABHANDLES:
    case DISPID_AMBIENT_SHOWHATCHING:
    case DISPID_AMBIENT_DISPLAYASDEFAULT:
    case DISPID_AMBIENT_SUPPORTSMNEMONICS:
    case DISPID_AMBIENT_AUTOCLIP:
        return Variant::FromBool(false);
    case DISPID_AMBIENT_APPEARANCE:
        return Variant::FromShort(kThreeDAppearance);
    default:
        return std::nullopt;
    }
}

void CVbaHelper::NotifyAmbientChange(DISPID property) const {
    if (m_document.GetItems().empty())
        return;
    const bool modeChanged = property == DISPID_AMBIENT_USERMODE;
    // Controls come up where the person looks: in the active diagram view, for the chart that it shows.
    CView* view = modeChanged && !m_designMode ? Port<ViewPort>::Get().GetActiveDiagramView() : nullptr;
    const CChart* shown = view ? Port<ViewPort>::Get().GetShownChart(*view) : nullptr;
    for (CChart& chart : m_document.GetCharts()) {
        for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers}) {
            auto* embedded = dynamic_cast<COleObject*>(&object);
            CGrovCntrItem* item = embedded ? embedded->GetItem() : nullptr;
            if (!item || !item->IsControl())
                continue;
            embedded->NotifyAmbientChange(property);
            if (!modeChanged)
                continue;
            if (m_designMode) {
                // A control is set up from its picture and its handles, not from its own window.
                item->DeactivateUI();
                item->Deactivate();
                continue;
            }
            if (&chart == shown && WantsToBeActiveWhenVisible(*item) && !item->IsInPlaceActive())
                embedded->RunVerb(OLEIVERB_SHOW, view, false);
            if (object.IsSelected()) {
                chart.UpdateAllViews(ViewHint::BeforeChange);
                chart.GetSelection().Remove(object);
                chart.UpdateAllViews(ViewHint::AfterChange);
            }
        }
    }
    if (shown)
        StackActiveControls(*shown, view->GetSafeHwnd());
}

void CVbaHelper::ShowActiveControls(CView& view) const {
    CChart* chart = Port<ViewPort>::Get().GetShownChart(view);
    // A document whose code the person refused keeps its controls as the pictures that they stored. A question about a
    // control's program may bring the view to the front again while it is asked: that asks nothing more.
    if (!chart || m_designMode || m_showingControls || m_document.GetOptions().scriptConsent == ScriptConsent::Refused)
        return;
    const ScopedValue showing{m_showingControls, true};
    // Found first, since a control that comes up may change the chart that is walked.
    std::vector<Ref<COleObject>> wanting;
    for (CDiagramObject& object : CObjectIterator{*chart, IteratorKind::MasterAndLayers}) {
        auto* embedded = dynamic_cast<COleObject*>(&object);
        const CGrovCntrItem* item = embedded ? embedded->GetItem() : nullptr;
        // One that a file brought is drawn from its picture until it is first activated, and only then says that it is
        // a control; what it wants, its class's entry says.
        if (item && (item->IsControl() || item->IsDrawnFromCache()) && WantsToBeActiveWhenVisible(*item))
            wanting.emplace_back(embedded);
    }
    for (const Ref<COleObject>& embedded : wanting) {
        CGrovCntrItem* item = embedded->GetItem();
        if (!item || item->IsInPlaceActive() || embedded->GetChart() != chart)
            continue;
        const bool stored = item->IsDrawnFromCache();
        const std::string classId = GuidToText(item->GetClassID());
        if (stored && m_refusedClasses.contains(classId))
            continue;
        embedded->RunVerb(OLEIVERB_SHOW, &view, false);
        // The person said No to its program: it stays its picture.
        if (stored && item->IsDrawnFromCache())
            m_refusedClasses.insert(classId);
    }
    StackActiveControls(*chart, view.GetSafeHwnd());
}

void CVbaHelper::RepositionActiveControls(const CView& view) const {
    const CChart* chart = Port<ViewPort>::Get().GetShownChart(view);
    if (!chart || m_designMode)
        return;
    for (const CDiagramObject& object : CObjectIterator{*chart, IteratorKind::MasterAndLayers}) {
        const auto* embedded = dynamic_cast<const COleObject*>(&object);
        CGrovCntrItem* item = embedded ? embedded->GetItem() : nullptr;
        // A control's window is a child of the view that showed it; another view of the chart places its own.
        if (!item || !item->IsControl() || !item->IsInPlaceActive() || item->GetInPlaceView() != view.GetSafeHwnd())
            continue;
        if (const std::optional<Rect> place = Port<ViewPort>::Get().MapToClient(view, object.GetBounds()))
            item->MoveInPlace(*place);
    }
    StackActiveControls(*chart, view.GetSafeHwnd());
}

void CVbaHelper::Write(CArchive& ar) const {
    ar.Write<CommandId>(m_currentControl);
}

void CVbaHelper::Read(CArchive& ar) {
    // The value is posted as a command later on, so a file may name nothing but an insertion.
    const auto stored = ar.Read<CommandId>();
    const bool inserts = stored == cmd::kMoreControls || InsertedControlKind(stored);
    m_currentControl = inserts ? stored : cmd::kCheckBoxControl;
}

bool CVbaHelper::OnCmdMsg(const CommandMessage& message) {
    static constexpr CommandEntry<CVbaHelper> kCommands[] = {
        {cmd::kDesignMode, &CVbaHelper::OnDesignMode, &CVbaHelper::OnUpdateDesignMode}};
    return Dispatch(*this, kCommands, message);
}

void CVbaHelper::OnDesignMode() {
    SetDesignMode(!m_designMode);
    Port<DocumentPort>::Get().OnDocumentNotice(m_document, DocumentNotice::DesignModeChanged);
}

void CVbaHelper::OnUpdateDesignMode(CCmdUI& ui) {
    ui.SetCheck(m_designMode);
    // As every macro command: a host to run the code, and a chart whose controls the mode applies to.
    ui.Enable(Port<MacroPort>::Get().HasHost() && m_document.GetCurrentChart());
}

}  // namespace ledgrove
