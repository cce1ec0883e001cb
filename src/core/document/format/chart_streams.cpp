// The streams in which a current document keeps its charts, one each.
#include "core/document/doc_data.h"
#include "core/document/format/document_body.h"
#include "core/model/chart/chart.h"
#include "core/model/records/memory_archive.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/strings.h"

#include <algorithm>

namespace ledgrove {
namespace {

constexpr std::string_view kStreamPrefix = "Diagram";
/// A storage that was not checked may claim any length; a longer stream grows as it is written.
constexpr std::uint64_t kMostBytesToReserve = 64 << 20;

std::vector<StorageElement> ListChartStreams(IStorage& storage) {
    std::vector<StorageElement> streams = ListElements(storage);
    std::erase_if(streams, [](const StorageElement& element) {
        return element.isStorage || !element.name.starts_with(kStreamPrefix);
    });
    return streams;
}

std::string GetStreamName(const CChart& chart) {
    return std::string{kStreamPrefix} + IntToText(chart.GetSequenceNumber());
}

/// False when it held an object that could not be created.
bool ReadChartStream(CGrovDoc& document, Bytes bytes) {
    CMemFile file{std::move(bytes)};
    CMemoryArchive ar{file, ArchiveMode::Load, &document};
    ar.ReadRecords(DocumentRecord::End, [&](DocumentRecord id) {
        if (id != DocumentRecord::Chart)
            return false;
        const auto number = ar.Read<std::uint32_t>();
        CChart& chart = document.AddChart(ar.ReadString());
        chart.SetSequenceNumber(number);
        chart.ReadBody(ar);
        return true;
    });
    ar.DoPostReadCleanup();
    if (ar.GetBadRecordCount() > 0)
        document.NoteReadDamage();
    return !ar.FoundUncreatableObject();
}

}  // namespace

void CGrovDoc::WriteChartStreams(IStorage& storage) {
    // A chart's stream is likely to be as long as it was in the file, and room for that spares copies while it grows.
    const std::vector<StorageElement> before =
        GetRootStorage() ? ListChartStreams(*GetRootStorage()) : std::vector<StorageElement>{};
    for (const StorageElement& stream : ListChartStreams(storage))
        RemoveElement(storage, stream.name);
    if (m_formatVersion < kCurrentFormatVersion)
        return;
    for (CChart& chart : GetCharts()) {
        CMemFile file;
        const std::string name = GetStreamName(chart);
        if (const auto found = std::ranges::find(before, name, &StorageElement::name); found != before.end())
            file.Reserve(static_cast<std::size_t>(std::min(found->size, kMostBytesToReserve)));
        CMemoryArchive ar{file, ArchiveMode::Store, this};
        ar.WriteRecord(DocumentRecord::Chart, [&] {
            ar.Write<std::uint32_t>(chart.GetSequenceNumber());
            ar.WriteString(chart.GetName());
            chart.WriteBody(ar);
        });
        ar.WriteRecord(DocumentRecord::End);
        WriteStream(storage, name, file.GetBytes());
    }
}

bool CGrovDoc::ReadChartStreams(IStorage& storage) {
    bool complete = true;
    for (const StorageElement& stream : ListChartStreams(storage)) {
        std::optional<Bytes> bytes = ReadStream(storage, stream.name);
        if (!bytes)
            ThrowArchiveException(CArchiveException::Cause::BadSchema);
        complete &= ReadChartStream(*this, std::move(*bytes));
    }

    // Two charts with one number would be saved into one stream.
    std::ranges::stable_sort(m_charts, {}, &CChart::GetSequenceNumber);
    m_nextChartId = m_charts.empty() ? 1 : m_charts.back()->GetSequenceNumber() + 1;
    if (m_nextChartId > INT32_MAX || m_nextChartId == 0)
        ThrowArchiveException();
    std::optional<std::uint32_t> previous;
    for (CChart& chart : GetCharts()) {
        if (std::exchange(previous, chart.GetSequenceNumber()) == chart.GetSequenceNumber())
            chart.SetSequenceNumber(m_nextChartId++);
    }
    GetSimulationData().ReattachEntities();
    return complete;
}

}  // namespace ledgrove
