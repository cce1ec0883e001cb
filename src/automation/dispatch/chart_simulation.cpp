// The chart object's members that start and stop the simulation, convert its time units and write the log file.
#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/entities.h"
#include "core/data/fields/field_access.h"
#include "core/data/fields/field_templates.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/runplan_data.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"
#include "ui/simulation/run_control.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

// Milliseconds in one hour, 60 * 60 * 1000. It is a double, so the products in GetmsDay and
// GetmsWeek are worked out in floating point.
constexpr double kHourInMilliseconds = 3600000.0;

/// What a log line says of a drawing object: its name, its id and its field values, each followed by a tab.
std::string DescribeForLog(CGrovDoc& document, const CDiagramObject& object) {
    // The result always ends in a tab, so Log can append its text directly as the last column.
    // With two templates, an object named Box with id 12 and only the second value set to Red
    // gives Box, tab, 12, tab, tab, Red, tab.
    std::string line = object.GetName() + '\t' + std::to_string(object.GetId()) + '\t';
    const CFieldAccess fields{document};
    for (int index = 0; index < fields.GetTemplateCount(); ++index) {
        if (const FieldTemplate* field = fields.GetTemplateInfo(index)) {
            if (const std::optional<std::string> value = CFieldAccess::GetValueText(object, field->id))
                line += *value;
        }
        // The tab is written even when the template or the value is absent. That keeps each field
        // in the same column on every line of the log.
        line += '\t';
    }
    return line;
}

}  // namespace

// The command is posted, not sent, so the call returns before the view has handled it and the run
// may not have begun when the script goes on. Without a view for the chart nothing happens.
void CAutoChart::Run() {
    if (CGrovView* view = FindChartView())
        ::PostMessageA(view->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(cmd::kRunRunplan, 0), 0);
}

// Posted like the command in Run, so a Run followed at once by a Stop reaches the view's queue in
// that order.
void CAutoChart::Stop() {
    if (CGrovView* view = FindChartView())
        ::PostMessageA(view->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(cmd::kStopRunplan, 0), 0);
}

ComPtr<IDispatch> CAutoChart::GetEntities() {
    CGrovDoc* document = GetDocument();
    return document ? MakeRef<CAuto7EntityCollection>(document)->Share() : nullptr;
}

// Makes an entity at a drawing object and adds it to the document's simulation data. The source
// may be an object id or an object's dispatch; null comes back only without a chart or when no
// starting place is found.
ComPtr<IDispatch> CAutoChart::CreateEntity(const VARIANT& name, const VARIANT& source) {
    CChart* chart = GetChart();
    if (!chart)
        return nullptr;
    const std::string given = AutoVariantPeekString(name);
    // The fallback -1 marks a source that gives no number, which is then tried as an object. A
    // source that is the number -1 takes the same way.
    const std::int32_t id = AutoVariantToLong(source, -1);
    CDiagramObject* at = id == -1 ? AutoObjectFromDispatch(AutoVariantToDispatch(source))
                                  : chart->FindObjectById(static_cast<ObjectId>(id));
    // An entity is placed only at a shape. An unknown id, a line or an omitted source all fall
    // back to the chart's start object instead of failing.
    if (!at || !at->IsKindOf(ObjectType::Shape))
        at = FindStartObject(*chart);
    if (!at)
        return nullptr;
    // The qualified name is needed: inside this member a plain CreateEntity would find the member
    // itself, not the free function.
    const Ref<CEntity> entity = ::ledgrove::CreateEntity(*at);
    // An empty or missing name leaves the entity with whatever name it was created with.
    if (!given.empty())
        entity->SetName(given);
    chart->GetDocument().GetSimulationData().AddEntity(*entity);
    chart->SetModifiedFlag();
    return CAuto7Entity::GetEntityDispatch(entity.Get());
}

std::int32_t CAutoChart::GetCurTime() const {
    const CGrovDoc* document = GetDocument();
    const CRunControl* run = document ? CRunControl::Of(*document) : nullptr;
    return run ? run->GetTickCount() : 0;
}

// Length of a working day as the chart defines it, not of a calendar day: 8 hours per day give
// 28,800,000.
double CAutoChart::GetmsDay() const {
    const CChart* chart = GetChart();
    return chart ? chart->GetSettings().hoursPerDay * kHourInMilliseconds : 0.0;
}

// Builds on GetmsDay, so both settings count: 5 days of 8 hours give 144,000,000.
double CAutoChart::GetmsWeek() const {
    const CChart* chart = GetChart();
    return chart ? chart->GetSettings().daysPerWeek * GetmsDay() : 0.0;
}

// Opens a new log for the document and returns its file handle as a number, or 0 on failure. The
// former log is closed before the path is looked at, so a call that fails, even with an empty
// path, still leaves the document without a log.
std::int32_t CAutoChart::CreateLogFile(const VARIANT& path, const VARIANT& /*flag*/) {
    CGrovDoc* document = GetDocument();
    if (!document)
        return 0;
    CloseLogFile();
    const std::string target = AutoVariantToString(path, {});
    if (target.empty())
        return 0;
    std::unique_ptr<CDiskFile> file;
    try {
        file = std::make_unique<CDiskFile>(target, CDiskFile::Access::Create);
    } catch (const CFileException&) {
        // The exception ends here, so a script sees a file that cannot be created as 0 and not as
        // an error.
        return 0;
    }
    // The handle has to be read before the move below, which leaves the pointer empty.
    const auto handle = static_cast<std::int32_t>(HandleToLong(file->GetHandle()));
    document->GetSimulationData().SetLogFile(std::move(file));
    return handle;
}

void CAutoChart::CloseLogFile() {
    if (CGrovDoc* document = GetDocument(); document && document->GetSimulationData().GetLogFile())
        document->GetSimulationData().SetLogFile(nullptr);
}

// Writes one line, the item followed by the text, and does nothing while no log is open. An item
// that is an object is described with its fields; any other item is written as its text, with no
// tab added between the two.
void CAutoChart::Log(const VARIANT& item, const VARIANT& text) {
    CGrovDoc* document = GetDocument();
    if (!document)
        return;
    CFile* file = document->GetSimulationData().GetLogFile();
    if (!file)
        return;
    std::string line;
    if (IDispatch* object = AutoVariantToDispatch(item)) {
        // An entity may have a wrapper of its own kind, so the dispatch is tried as a drawing
        // object first and as an entity second. Only when both fail does the line carry the error
        // text.
        const CDiagramObject* drawn = AutoObjectFromDispatch(object);
        if (!drawn)
            drawn = CAuto7Entity::EntityFromDispatch(object);
        line = drawn ? DescribeForLog(*document, *drawn) : "ERROR - UNKNOWN OBJECT";
    } else {
        line = AutoVariantToString(item, {});
    }
    line += AutoVariantToString(text, {});
    line += "\r\n";
    file->Write(AsBytes(line));
}

}  // namespace ledgrove
