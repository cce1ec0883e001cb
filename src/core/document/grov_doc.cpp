// The document's construction, its charts, and the way to each of its parts.
#include "core/document/grov_doc.h"

#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/document/doc_data.h"
#include "core/document/storage/project_storages.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/scripts/event_script.h"
#include "core/ports/document_port.h"
#include "core/ports/macro_port.h"
#include "core/text/model/rich_text.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/frame.h"
#include "platform/framework/view.h"
#include "resources/document_ids.h"

#include <algorithm>
#include <map>
#include <set>

namespace ledgrove {
namespace {

/// The grid unit of half a centimetre, which new documents take while lengths are in centimetres; else an eighth of an
/// inch.
constexpr std::int32_t kHalfCentimetreGrid = 3;
/// A file with more than this share of unused space is compacted when its document goes.
constexpr int kCompactionThresholdPercent = 15;

}  // namespace

// The result is an OLE automation date: whole days since 30 December 1899, with the time of day as
// the fraction, so 1.5 is noon on 31 December 1899. It is local time and carries no time zone.
double GetLocalOleDate() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    double date = 0;
    ::SystemTimeToVariantTime(&now, &date);
    return date;
}

CGrovDoc::CGrovDoc() {
    // From here on GetActiveDocument answers with this document, even though it is still being
    // built.
    GetGrovApp().SetCurrentDocument(this);
    // While the CDocData constructor runs, m_data is still null, so that constructor can store the
    // reference but must not call the getters below, which dereference m_data.
    m_data = std::make_unique<CDocData>(*this);
    m_data->diagramType = TakeNewDocumentType();
    // Gives the class list its first entry, which GetFirstDiagramClass and an AddChart without a
    // class rely on.
    m_data->diagramClasses.AddDiagramClass(m_data->diagramType);
    m_options.creationDate = GetLocalOleDate();
    m_options.alignToRulers = GetPreferences().metric ? kHalfCentimetreGrid : 0;
    m_options.drawing.spacing = GetLineSpacing();
}

// The order matters: the destroying notice goes out while the charts and m_data are still there,
// the undo history is emptied before the charts go, and the macro projects are closed only after
// the last chart is gone.
CGrovDoc::~CGrovDoc() {
    m_data->components.RemoveAll();
    CActiveViewTracker::ForgetDocument(*this);
    Port<DocumentPort>::Get().OnDocumentNotice(*this, DocumentNotice::Destroying);
    m_data->undoManager.RemoveAll();
    RemoveAllCharts();
    Port<MacroPort>::Get().CloseProjects(*this);

    // The lock is let go before the compaction, which works on the same file through its path.
    m_data->file.lock.reset();
    if (m_data->file.written && !m_readOnly)
        CompactCompoundFile(GetPathName(), kCompactionThresholdPercent);
}

CGrovDoc* GetActiveDocument() {
    return GetGrovApp().GetCurrentDocument();
}

CChart& CGrovDoc::AddChart(std::string_view name, CDiagramClass* diagramClass, AnnounceChart announce) {
    auto created = std::make_unique<CChart>(diagramClass ? *diagramClass : GetFirstDiagramClass());
    created->SetName(name);
    // Sequence numbers start at 1 and are not reused on removal: after charts 1, 2 and 3, removing
    // 2 and adding another gives 4. An index, by contrast, shifts when an earlier chart goes.
    created->SetSequenceNumber(m_nextChartId++);
    // The list holds pointers, so this reference stays valid when the vector grows, and ends only
    // when the chart is removed. The chart is in the list before the ports hear of it, so they can
    // already look it up.
    CChart& chart = *m_charts.emplace_back(std::move(created));
    Port<MacroPort>::Get().AddChartItem(chart);
    Port<DocumentPort>::Get().OnChartAdded(chart);
    if (announce == AnnounceChart::Yes)
        FireMacroEvent(chart, DiagramMacroEvent::OnCreate);
    return chart;
}

void CGrovDoc::RemoveChart(int index) {
    if (index < 0 || index >= GetChartCount())
        return;
    // The chart leaves the list before it is destroyed, so that nothing finds it half gone.
    const std::unique_ptr<CChart> chart = std::move(m_charts[static_cast<std::size_t>(index)]);
    // The move left a null pointer in this slot. It has to go before anything walks GetCharts,
    // which dereferences every entry.
    m_charts.erase(m_charts.begin() + index);
    // The tracker is told while the chart still exists; the chart is destroyed when the local
    // pointer goes out of scope on return.
    CActiveViewTracker::ForgetChart(*chart);
}

// Goes through RemoveChart, and not a plain clear, so that the view tracker forgets each chart.
// Working from the end means that no remaining chart changes its index.
void CGrovDoc::RemoveAllCharts() {
    while (!m_charts.empty())
        RemoveChart(GetChartCount() - 1);
}

CChart* CGrovDoc::GetChartById(std::uint32_t id) const {
    const auto found = std::ranges::find(m_charts, id, &CChart::GetSequenceNumber);
    return found == m_charts.end() ? nullptr : found->get();
}

std::optional<int> CGrovDoc::GetChartIndex(const CChart& chart) const {
    // Compares addresses, so a different chart with the same name or content is not found.
    const auto found = std::ranges::find(m_charts, &chart, &std::unique_ptr<CChart>::get);
    if (found == m_charts.end())
        return std::nullopt;
    return static_cast<int>(found - m_charts.begin());
}

// When several charts share the name, the first in page order is returned.
CChart* CGrovDoc::FindChartByName(std::string_view name) const {
    const auto found = std::ranges::find(m_charts, name, &CChart::GetName);
    return found == m_charts.end() ? nullptr : found->get();
}

CChart* CGrovDoc::GetCurrentChart() const {
    if (CChart* active = GetActiveChart(); active && &active->GetDocument() == this)
        return active;
    return m_charts.empty() ? nullptr : m_charts.front().get();
}

// Works in passes over the visible windows, since a window's final number depends on all the
// others. With windows A and B on page P and C on page Q, the counting pass gives A 1, B 2 and C
// 1; P then has a count of 2 and Q of 1, so C is set back to 0, which stands for no number.
void CGrovDoc::UpdateFrameCounts() {
    // What a view shows: its page, or the component that an extension's view shows.
    const auto shownBy = [](const CView& view) -> const void* {
        // Views that are not tracked all yield the same key, and so are counted together as if
        // they showed one page.
        const auto* tracked = dynamic_cast<const TrackedView*>(&view);
        const CActiveViewInfo info = tracked ? tracked->Describe() : CActiveViewInfo{};
        return info.chart ? static_cast<const void*>(info.chart) : info.component;
    };
    std::vector<std::pair<const void*, CMDIChildWnd*>> shown;
    for (CView* view : GetViews()) {
        // Hidden windows are left out: they take up no number and keep the one they had.
        if (auto* frame = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()); frame && view->IsWindowVisible())
            shown.emplace_back(shownBy(*view), frame);
    }
    for (const auto& [chart, frame] : shown)
        frame->SetWindowNumber(-1);
    // A frame that holds several views of one page is counted once.
    std::map<const void*, int> counts;
    for (const auto& [chart, frame] : shown) {
        // The -1 from the pass before marks a frame that has no number yet. A new map entry starts
        // at 0, so the first frame of a page gets 1.
        if (frame->GetWindowNumber() == -1)
            frame->SetWindowNumber(++counts[chart]);
    }
    std::set<CMDIChildWnd*> titled;
    for (const auto& [chart, frame] : shown) {
        if (counts[chart] <= 1)
            frame->SetWindowNumber(0);
    }
    for (const auto& [chart, frame] : shown) {
        // The insertion succeeds only the first time, so a frame with several views has its title
        // rebuilt once, after the numbers are final.
        if (titled.insert(frame).second)
            frame->OnUpdateFrameTitle(true);
    }
}

CDiagramObject* CGrovDoc::FindObjectById(std::uint32_t id) const {
    for (const CChart& chart : GetCharts()) {
        if (CDiagramObject* object = chart.FindObjectById(id))
            return object;
    }
    return nullptr;
}

bool CGrovDoc::BroadcastToCharts(std::optional<TextFieldKind> kind) {
    bool changed = false;
    // The |= has no short circuit: the remaining charts are updated even after one has reported a
    // change.
    for (CChart& chart : GetCharts())
        changed |= chart.UpdateFields(kind);
    return changed;
}

void CGrovDoc::UpdateViews(ViewHint hint) {
    // With repainting switched off the hint is dropped here, not kept for later.
    if (!m_options.repaint)
        return;
    for (CChart& chart : GetCharts())
        chart.UpdateAllViews(hint);
}

void CGrovDoc::RebindTexts(CChart& chart, const CObjectSet* objects, const CFontIndexMap* fontMap,
                           TextRepaint repaint) {
    // A generic lambda, because an object set and an object iterator are different types that are
    // walked alike.
    const auto rebind = [&](auto&& all) {
        for (CDiagramObject& object : all) {
            for (int area = 0; area < object.GetTextCount(); ++area) {
                CRichText* text = object.GetTextArea(area);
                if (!text)
                    continue;
                // With a font map each text is rebound, whichever table it uses. Without one, only
                // texts that still point to another table are moved.
                if (fontMap)
                    text->RebindFonts(GetFontTable(), *fontMap);
                else if (&text->GetFontTable() != &GetFontTable())
                    text->MoveToFontTable(GetFontTable());
                // Runs for texts that already had the right table too.
                text->Reformat();
            }
            if (object.GetTextCount() == 0)
                continue;
            if (repaint == TextRepaint::Views)
                object.Redraw();
            else
                object.NoteBoundsChanged();
        }
    };
    if (objects)
        rebind(*objects);
    else
        rebind(CObjectIterator{chart, IteratorKind::MasterAndLayers});
}

void CGrovDoc::ClearCopiedEventScripts() {
    CEventScript* own = GetSimulationData().GetEventScripts();
    if (!own)
        return;
    for (const CChart& chart : GetCharts()) {
        for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers}) {
            // Each script was stored with the document's password if it had none of its own.
            DropInheritedScriptPassword(object, *this);
            CEventScript* script = object.GetEventScript();
            // The comparison takes in the whole text, so a script that differs in a single
            // character is kept. The check against `own` protects the document's script itself,
            // and an emptied script keeps its engine.
            if (script && script != own && script->GetItem().GetScriptText() == own->GetItem().GetScriptText())
                script->GetItem().Set(script->GetItem().GetEngine(), {}, std::nullopt);
        }
    }
}

// This getter and those after it are const yet return mutable references: constness of the
// document does not reach through the m_data pointer. The references are valid as long as the
// document lives.
CFontStyle& CGrovDoc::GetDefaultFontStyle(DefaultFont role) const {
    return m_data->defaultFonts.at(static_cast<std::size_t>(role));
}

CAttributeSet& CGrovDoc::GetDefaultAttributes(DefaultAttributes role) const {
    return m_data->defaultAttributes.at(static_cast<std::size_t>(role));
}

CStyleList& CGrovDoc::GetTextStyles() const {
    return m_data->textStyles;
}

CStyleList& CGrovDoc::GetShapeStyles() const {
    return m_data->shapeStyles;
}

CStyleList& CGrovDoc::GetLineStyles() const {
    return m_data->lineStyles;
}

CFontTable& CGrovDoc::GetFontTable() const {
    return m_data->fonts;
}

CUndoManager& CGrovDoc::GetUndoManager() const {
    return m_data->undoManager;
}

CPropertyLists& CGrovDoc::GetPropertyLists() const {
    return m_data->propertyLists;
}

CDepartmentNames& CGrovDoc::GetDepartmentNames() const {
    return m_data->departmentNames;
}

CRunplanData& CGrovDoc::GetSimulationData() const {
    return m_data->simulation;
}

CEventHandlerTable& CGrovDoc::GetEventHandlers() const {
    return m_data->eventHandlers;
}

CVbaHelper& CGrovDoc::GetVbaHelper() const {
    return m_data->vbaHelper;
}

CDocComponents& CGrovDoc::GetComponents() const {
    return m_data->components;
}

CNamedClasses& CGrovDoc::GetNamedClasses() const {
    return m_data->namedClasses;
}

CCommandGroup& CGrovDoc::GetCommandGroup() const {
    return m_data->commands;
}

WrapperCache& CGrovDoc::GetWrapperCache() const {
    return m_data->wrappers;
}

CWindowLayout& CGrovDoc::GetWindowLayout() const {
    return m_data->windowLayout;
}

FieldTemplateTable& CGrovDoc::GetFieldTemplates() const {
    return m_data->fieldTemplates;
}

CProtection& CGrovDoc::GetProtection() const {
    return m_data->protection;
}

CDiagramClassList& CGrovDoc::GetDiagramClassList() const {
    return m_data->diagramClasses;
}

const std::vector<PaletteName>& CGrovDoc::GetPalettes() const {
    return m_data->palettes;
}

// The document counts as modified only when the palette was really added.
void CGrovDoc::AddPalette(const PaletteName& palette) {
    if (std::ranges::count(m_data->palettes, palette) > 0)
        return;
    m_data->palettes.push_back(palette);
    SetModifiedFlag();
}

bool CGrovDoc::RemovePalette(const PaletteName& palette) {
    return std::erase(m_data->palettes, palette) > 0;
}

// Throws std::out_of_range when the class list is empty.
CDiagramClass& CGrovDoc::GetFirstDiagramClass() const {
    return *m_data->diagramClasses.GetClasses().at(0);
}

// The type is looked up by its stored identifier on each call. Null means that no such type is
// registered, and the two name getters below then fall back to resource strings.
const CDiagramType* CGrovDoc::GetDiagramType() const {
    return FindDiagramType(m_data->diagramType);
}

std::string CGrovDoc::GetDefaultComponentName() const {
    const CDiagramType* type = GetDiagramType();
    return type ? type->defaultComponentName : LoadResString(IDS_DEFAULT_COMPONENT_NAME);
}

std::string CGrovDoc::GetDiagramTypePluralName() const {
    const CDiagramType* type = GetDiagramType();
    return type ? type->pluralName : LoadResString(IDS_UNKNOWN_TYPE_PLURAL_NAME);
}

// An existing root storage is kept and counts as success. Only a CException turns into false;
// other exceptions pass through.
bool CGrovDoc::CreateTemporaryRootStorage() try {
    if (!GetRootStorage())
        SetRootStorage(CreateMemoryStorage());
    return true;
} catch (const CException&) {
    return false;
}

HRESULT CGrovDoc::LoadVbaProject() {
    if (m_data->vbaLoaded)
        return S_OK;
    // Guarantees the root storage that is dereferenced below.
    if (!CreateTemporaryRootStorage())
        return E_FAIL;
    MacroPort& macros = Port<MacroPort>::Get();
    IStorage& root = *GetRootStorage();
    const HRESULT result = HasVbaProjectStorage(root) ? macros.LoadDocumentProject(*this, root)
                                                      : macros.CreateDocumentProject(*this, root);
    // Set only on success, so a failed load is tried again at the next call, while later calls
    // after a success return S_OK at once.
    m_data->vbaLoaded = SUCCEEDED(result);
    return result;
}

std::string CGrovDoc::NewShapeProjectStorageName() {
    const auto isTaken = [this](const std::string& name) {
        // A name is taken when a substorage opens under it or a shape project already bears it.
        // Without a root storage only the second test counts.
        return (GetRootStorage() && OpenSubStorage(*GetRootStorage(), name)) || IsShapeProjectName(*this, name);
    };
    std::string name;
    do {
        // Number 0 gives the bare prefix, later ones append the number. The counter also moves
        // past taken names: if the bare prefix and the one with 1 are in use, the result ends in 2
        // and the next call starts at 3.
        const std::uint32_t number = m_data->shapeProjectCount++;
        name = std::string{kShapeProjectPrefix} + (number == 0 ? "" : IntToText(number));
    } while (isTaken(name));
    return name;
}

}  // namespace ledgrove
