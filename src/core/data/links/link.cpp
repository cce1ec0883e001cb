// A link's target: setting it, resolving it and following it.
#include "core/data/links/link.h"

#include "core/app/file_types.h"
#include "core/app/messages.h"
#include "core/data/links/launching.h"
#include "core/data/links/link_array.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/snap_sheet_names.h"
#include "core/model/events/macro_events.h"
#include "core/model/shapes/shape.h"
#include "platform/base/io/file_checks.h"
#include "platform/base/paths/paths.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

/// A relative path is looked for beside the document first, and then where it was last found. Only a disk of this
/// machine is looked at: a path on another is taken as it stands.
void ResolveFile(CFileRef& file, const std::string& documentPath) {
    if (IsUrl(file.GetPath())) {
        file.SetPath(BackslashesToSlashes(file.GetPath()));
        return;
    }
    if (IsRelativePath(file.GetGivenPath()) && !documentPath.empty()) {
        CFileRef beside = file;
        beside.SetPath(file.GetGivenPath(), documentPath);
        const bool neverResolved = IsRelativePath(file.GetPath()) && !beside.GetPath().empty();
        if (neverResolved ||
            (CFileRef::IsLocalPath(beside.GetPath()) && beside.Refresh() == CFileRef::RefreshResult::Found))
            file = std::move(beside);
    }
    if (CFileRef::IsLocalPath(file.GetPath()))
        file.Refresh();
}

LaunchResult OpenTargetFile(const std::string& path, MissingDocument missing) {
    // The shell would take an empty path for the current folder.
    if (path.empty())
        return LaunchResult::Failed;
    if (!IsKnownDocumentFile(path))
        return LaunchTarget(path);
    // The program opens its own documents from a disk, never from an address.
    if (IsUrl(path))
        return LaunchResult::Failed;
    if (!MayReachComputerOf(path))
        return LaunchResult::Declined;
    ViewPort& views = Port<ViewPort>::Get();
    if (missing == MissingDocument::Create && !FileSearchFinds(path))
        return views.NewDocumentFile(path) ? LaunchResult::Opened : LaunchResult::Failed;
    return views.OpenDocumentFile(path) ? LaunchResult::Opened : LaunchResult::Failed;
}

}  // namespace

CLink::CLink(const CLink& other) : m_data{other.m_data} {
    m_data.document = other.GetDocument();
}

void CLink::SetPath(const std::string& path, const std::string& base) {
    m_data.type = LinkType::File;
    if (path.empty())
        return;
    m_data.file.SetPath(path, base);
    if (CFileRef::IsLocalPath(m_data.file.GetPath()))
        m_data.file.Refresh();
}

void CLink::SetChartName(std::string_view name) {
    m_data.type = LinkType::Page;
    m_data.chartId = 0;
    if (name.empty())
        return;
    m_data.chartName = name;
    Resolve();
}

void CLink::SetChart(const CChart& chart) {
    m_data.type = LinkType::Page;
    m_data.chartName = chart.GetName();
    m_data.chartId = chart.GetSequenceNumber();
}

void CLink::SetTarget(const std::string& target, const std::string& base) {
    if (m_data.type == LinkType::File) {
        m_data.file.SetPath(target, base);
    } else if (m_data.type == LinkType::Page) {
        m_data.chartId = 0;
        m_data.chartName = target;
    }
}

CChart* CLink::FindTargetChart() const {
    const CGrovDoc* document = GetDocument();
    if (!document || m_data.type != LinkType::Page)
        return nullptr;
    CChart* chart = m_data.chartId != 0 ? document->GetChartById(static_cast<std::int32_t>(m_data.chartId)) : nullptr;
    return chart ? chart : document->FindChartByName(m_data.chartName);
}

void CLink::Resolve() const {
    if (m_data.type == LinkType::File) {
        ResolveFile(m_data.file, GetDocument() ? GetDocument()->GetPathName() : std::string{});
    } else if (const CChart* chart = FindTargetChart()) {
        m_data.chartName = chart->GetName();
        m_data.chartId = chart->GetSequenceNumber();
    }
}

std::string CLink::GetPath() const {
    Resolve();
    return GetTargetText();
}

std::uint32_t CLink::GetChartId() const {
    Resolve();
    return m_data.chartId;
}

std::string CLink::GetTargetText() const {
    if (m_data.type == LinkType::File)
        return m_data.file.GetPath();
    return m_data.type == LinkType::Page ? m_data.chartName : std::string{};
}

std::string CLink::GetDisplayPath() const {
    const std::string& given = m_data.file.GetGivenPath();
    return m_data.type == LinkType::File && IsUrl(given) ? BackslashesToSlashes(given) : given;
}

bool CLink::HasDocumentExtension() const {
    return HasFileType(m_data.file.GetPath(), FileType::Document);
}

bool CLink::IsSame(const CLink& other) const {
    if (m_data.type != other.m_data.type)
        return false;
    if (m_data.type == LinkType::File)
        return m_data.file.IsSamePath(other.m_data.file);
    return m_data.type == LinkType::Page && m_data.chartName == other.m_data.chartName;
}

std::string CLink::GetName() const {
    return m_data.name.empty() ? GetPath() : m_data.name;
}

std::string CLink::GetMenuText() const {
    const std::string keys = GetKeysText();
    return keys.empty() ? GetName() : GetName() + '\t' + keys;
}

bool CLink::CanAccumulate() const {
    return m_data.type == LinkType::Page || (m_data.type == LinkType::File && HasDocumentExtension());
}

void CLink::SetAccumulateData(bool accumulate, bool force) {
    if (force || CanAccumulate())
        m_data.accumulateData = accumulate;
}

void CLink::ApplySnapSheetName(CDiagramObject& object) const {
    CShape* shape = object.AsShape();
    if (!shape || m_data.snapSheetName.empty())
        return;
    if (CChart* chart = shape->GetChart())
        CSnapSheetData{*chart}.AssignSnapSheetName(*shape, m_data.snapSheetName);
    else
        shape->SetSnapSheetName(m_data.snapSheetName);
}

CGrovDoc* CLink::GetDocument() const {
    return m_owner ? m_owner->GetDocument() : m_data.document;
}

void CLink::SetDocument(CGrovDoc* document) {
    if (document)
        m_data.document = document;
}

bool CLink::Execute(bool activate, MissingDocument missing) {
    // A handler may delete this link, or its shape.
    const CObjectRef shape{m_owner ? m_owner->GetOwnerObject() : nullptr};
    m_cancelled = false;
    if (shape) {
        const bool proceed = FireShapeOnQueryLink(*shape, *this);
        if (!shape->GetLinks()->Contains(this))
            return false;
        m_cancelled = !proceed;
        if (m_cancelled)
            return false;
    }
    const std::string target = GetPath();
    CChart* chart = FindTargetChart();
    bool opened = false;
    if (m_data.type == LinkType::File) {
        const LaunchResult result = OpenTargetFile(target, missing);
        opened = result == LaunchResult::Opened;
        // The person, asked about the target, said no: that is not a link that could not be opened.
        m_cancelled = result == LaunchResult::Declined;
    } else {
        opened = chart && chart->ShowInView(activate);
    }
    if (shape)
        shape->GetLinks()->UpdateOwnerShape();
    return opened;
}

void CLink::Follow(bool activate) {
    const CObjectRef shape{m_owner ? m_owner->GetOwnerObject() : nullptr};
    if (Execute(activate) || (shape && !shape->GetLinks()->Contains(this)) || m_cancelled)
        return;
    const Answer answer = ShowMessage({.text = FormatResString(IDS_LINK_NOT_FOUND, GetName()),
                                       .id = IDS_LINK_NOT_FOUND,
                                       .icon = MessageIcon::Question,
                                       .buttons = MessageButtons::YesNo});
    if (answer == Answer::Yes)
        Port<ViewPort>::Get().OpenProperties();
}

}  // namespace ledgrove
