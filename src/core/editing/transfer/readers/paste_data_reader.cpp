// What all readers of shape data share, and the choice among them.
#include "core/editing/transfer/readers/paste_data_reader.h"

#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/formats/clip_info.h"
#include "core/editing/transfer/readers/picture_reader.h"
#include "core/editing/transfer/readers/shape_data_reader.h"
#include "core/model/chart/chart.h"
#include "platform/base/com/data_source.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/resource_strings.h"
#include "resources/transfer_ids.h"

namespace ledgrove {

// Chooses a reader for a data object and turns what it reads into a shape definition. A reader
// starts either from data, of which it takes just the names, or from a finished definition.
// GetShapeDefinition runs the subclass's Load on first use, and ApplyToShape, AddToChart and the
// size and symbol queries go through it, so each of them may be the call that reads and throws.
CPasteDataReader::CPasteDataReader(IDataObject& data) : m_data{&data} {
    if (const std::optional<CShapeClipInfo> info = ReadClipInfo(data))
        m_names = info->texts;
    else
        m_names.front() = LoadResString(IDS_PASTED_SHAPE_NAME);
}

CPasteDataReader::CPasteDataReader(Ref<CShapeLibEntry> definition) : m_definition{std::move(definition)} {
    const std::string& name = m_definition->GetName();
    m_names.front() = name.empty() ? m_definition->GetShapeClass().GetName() : name;
}

CShapeLibEntry& CPasteDataReader::GetShapeDefinition() {
    if (!m_definition) {
        auto definition = MakeRef<CShapeLibEntry>();
        definition->GetShapeClass().SetName(GetName());
        for (const EntryName which : {EntryName::First, EntryName::Second, EntryName::Third})
            definition->SetName(m_names[static_cast<std::size_t>(which)], which);
        Load(*m_data, *definition);
        // The definition is kept only once Load has returned. If Load throws, the data object is
        // still held and the next call starts again with a fresh entry; after a success the data
        // object is let go.
        m_definition = std::move(definition);
        m_data.Reset();
    }
    return *m_definition;
}

void CPasteDataReader::ApplyToShape(CShape& shape) {
    ApplyEntryToShape(GetShapeDefinition(), shape);
}

void CPasteDataReader::AddToChart(CChart& chart, CShape& shape) {
    AddEntryToLibrary(chart.GetShapeClassList(), GetShapeDefinition(), shape);
}

std::unique_ptr<CPasteDataReader> CreatePasteDataReader(IDataObject* data) {
    // Shape data of the newer format comes before the older one, and a picture is the last resort,
    // chosen without a test of what the data offers.
    if (!data)
        return std::make_unique<CPictureDataReader>();
    if (HasGlobalData(*data, CShapeClipFormats::Get().shape8))
        return std::make_unique<CShape8DataReader>(*data);
    if (HasGlobalData(*data, CShapeClipFormats::Get().shape7))
        return std::make_unique<CShape7DataReader>(*data);
    return std::make_unique<CPictureDataReader>(*data);
}

std::unique_ptr<ShapeSource> CreateEntryDataReader(Ref<CShapeLibEntry> definition, IDataObject& data) {
    // The readers made here read their data in the constructor, so damaged data throws from this
    // call and not at first use.
    if (HasGlobalData(data, CShapeClipFormats::Get().shape8))
        return std::make_unique<CShape8DataReader>(std::move(definition), data);
    if (HasGlobalData(data, CShapeClipFormats::Get().shape7))
        return std::make_unique<CShape7DataReader>(std::move(definition), data);
    // A picture holds nothing beside the definition.
    return std::make_unique<LibraryShapeSource>(std::move(definition));
}

Ref<CShapeLibEntry> EntryFromDataObject(IDataObject& data) {
    try {
        const std::unique_ptr<CPasteDataReader> reader = CreatePasteDataReader(&data);
        // This call does the actual loading, so it has to stay inside the try block for damaged
        // data to become null.
        if (!reader->HasData())
            return nullptr;
        // The entry needs a reference of its own, as the reader that also holds it is gone on
        // return.
        const Ref<CShapeLibEntry> entry{&reader->GetShapeDefinition()};
        entry->SetShown(true);
        return entry;
    } catch (const CException&) {
        return nullptr;
    }
}

Ref<CShapeLibEntry> EntryFromDataSource(IUnknown& source) {
    const auto data = QueryAs<IDataObject>(&source);
    return data ? EntryFromDataObject(*data) : nullptr;
}

}  // namespace ledgrove
