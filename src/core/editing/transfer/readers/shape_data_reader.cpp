// Reads the stream of one shape, and gives a new shape what it holds.
#include "core/editing/transfer/readers/shape_data_reader.h"

#include "core/data/fields/field_storage.h"
#include "core/data/fields/field_value_list.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/formats/clip_info.h"
#include "core/editing/transfer/formats/shape_data.h"
#include "core/editing/transfer/object_transfer.h"
#include "core/model/chart/chart.h"
#include "core/model/properties/property_lists.h"
#include "core/model/records/memory_archive.h"
#include "core/model/shapes/shape.h"
#include "core/text/areas/text_areas.h"
#include "core/text/fonts/font_table.h"
#include "core/text/model/rich_text.h"
#include "core/text/records/portable_text.h"
#include "platform/base/com/data_source.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/symbols/symbol.h"

#include <algorithm>

namespace ledgrove {

// Reads a stream of tagged records into a definition and keeps the parts that belong to each new
// shape: the body, texts, field templates and property names. The body stays as raw bytes and is
// parsed again for every shape made from it. A reader made from data fills these members in Load,
// on the first call of GetShapeDefinition; one made with both a definition and data fills them in
// its constructor. ApplyToShape then shapes the object, and AddToChart brings over what needs a
// chart, such as fonts, fields and property ids. The later reader adds its own records by
// overriding ReadRecord.
CShape7DataReader::CShape7DataReader(IDataObject& data) : CShape7DataReader{data, CShapeClipFormats::Get().shape7} {}

CShape7DataReader::CShape7DataReader(IDataObject& data, CLIPFORMAT format) : CPasteDataReader{data}, m_format{format} {}

CShape7DataReader::CShape7DataReader(Ref<CShapeLibEntry> definition) : CPasteDataReader{std::move(definition)} {}

CShape7DataReader::CShape7DataReader(Ref<CShapeLibEntry> definition, IDataObject& data)
    : CShape7DataReader{std::move(definition)} {
    // With a definition at hand GetShapeDefinition never calls Load, so this is the only chance to
    // read the body, the texts and the fields.
    ReadBesideDefinition(data, CShapeClipFormats::Get().shape7);
}

CShape7DataReader::~CShape7DataReader() = default;

void CShape7DataReader::Load(IDataObject& data, CShapeLibEntry& definition) {
    ReadShapeData(GetGlobalData(data, m_format).value_or(Bytes{}), definition);
    if (!m_body.empty()) {
        // Only a shape that reads the body can tell the graphic and the size.
        const auto probe = MakeRef<CShape>();
        // No document is passed, so the probe gets no texts; only its symbol and position are
        // wanted.
        ReadBodyInto(*probe, definition, nullptr);
        const CPosition2D position = probe->GetNormalizedPosition();
        definition.GetShapeClass().SetSymbol(Ref{probe->GetSymbol()});
        definition.GetShapeClass().SetSize({position.width, position.height});
    }
    // Tested after both the records and the body have been read, as either may have put attributes
    // into the definition. A definition with attributes of its own must not follow the default
    // format.
    if (!definition.GetAttributes().IsEmpty())
        definition.GetShapeClass().SetFlag(ShapeClassFlag::UsesDefaultFormat, false);
}

void CShape7DataReader::ReadBesideDefinition(IDataObject& data, CLIPFORMAT format) {
    m_format = format;
    // The temporary entry takes whatever the records say about a definition and is dropped at the
    // end of the statement, so the given definition stays untouched.
    ReadShapeData(GetGlobalData(data, format).value_or(Bytes{}), *MakeRef<CShapeLibEntry>());
}

void CShape7DataReader::ReadShapeData(ByteSpan stream, CShapeLibEntry& definition) {
    CMemFile file{stream};
    CMemoryArchive ar{file, ArchiveMode::Load};
    ar.SetCopy();
    ar.Skip(sizeof kShapeDataSignature);
    // The version is kept in a member because the body is parsed later, in ReadBodyInto, which
    // chooses between the old and the current layout by it. Any value other than Version7 counts
    // as the current format.
    m_version =
        ar.Read<ShapeDataVersion>() == ShapeDataVersion::Version7 ? kFirstCompoundVersion : kCurrentFormatVersion;
    ar.SetVersion(m_version);
    if (!ar.ReadFamily(ShapeDataRecord::End, [&](ShapeDataRecord) { return ReadRecord(ar, definition); }))
        ThrowArchiveException();
}

bool CShape7DataReader::ReadRecord(CMemoryArchive& ar, CShapeLibEntry&) {
    switch (ar.RecID<ShapeDataRecord>()) {
    case ShapeDataRecord::FieldTemplates:
        // The first record of templates stands; a further one is accepted but not read.
        if (!m_fieldTemplates)
            m_fieldTemplates = ReadFieldTemplates(ar.GetFile());
        return true;
    case ShapeDataRecord::Shape:
        m_body = ar.ReadRest();
        return true;
    case ShapeDataRecord::PropertyNames:
        m_propertyNames.Read(ar);
        return true;
    case ShapeDataRecord::Texts:
        ReadTexts(ar);
        return true;
    default:
        return false;
    }
}

void CShape7DataReader::ReadTexts(CMemoryArchive& ar) {
    for (std::size_t left = ar.ReadCheckedCount(sizeof(std::int32_t)); left > 0; --left) {
        const int area = ar.Read<std::int32_t>();
        const PortableText read = ReadPortableRichText(ar);
        // A text that cannot be read, or a negative area, marks the whole data as damaged.
        if (!read.text || area < 0)
            ThrowArchiveException();
        // The text is written back to bytes because no chart is known yet. GiveTextsTo reads it
        // again for each shape, into the font table of that shape's chart.
        CMemFile kept;
        CArchiveEx out{kept, ArchiveMode::Store};
        WritePortableRichText(*read.text, out);
        // If an area occurs twice, the later text replaces the earlier one.
        m_texts[area] = kept.TakeBytes();
    }
}

void CShape7DataReader::ReadBodyInto(CShape& shape, CShapeLibEntry& definition, CGrovDoc* document) const {
    CMemFile file{m_body};
    CMemoryArchive ar{file, ArchiveMode::Load, document, m_version};
    ar.SetCopy();
    ar.SetShapeLibEntry(shape, definition);
    // The shape gets its class before the body is read, and the class is that of the definition
    // passed in. A caller that passes a temporary definition has to give the shape its real class
    // afterwards.
    shape.SetShapeClass(&definition.GetShapeClass());
    if (m_version < kCurrentFormatVersion)
        shape.ReadBodyOld(ar);
    else
        shape.ReadBody(ar);
    ar.DoPostReadCleanup();
}

void CShape7DataReader::ApplyToShape(CShape& shape) {
    // Fetched before m_body is looked at: this call may be the one that loads the data, and until
    // then the body is empty.
    CShapeLibEntry& definition = GetShapeDefinition();
    // Reading fills a definition again, and this one may be in a library by now.
    if (!m_body.empty())
        ReadBodyInto(shape, *MakeRef<CShapeLibEntry>(), nullptr);
    // The definition is applied after the body, so that it has the last word on what both of them
    // set.
    ApplyEntryToShape(definition, shape);
}

bool CShape7DataReader::ReadStoredShape(CChart& chart, CShape& shape) {
    // As in ApplyToShape, this has to run before the test of m_body, since it may load the data.
    CShapeLibEntry& definition = GetShapeDefinition();
    if (m_body.empty())
        return false;
    shape.SetChart(chart, false);
    ReadBodyInto(shape, *MakeRef<CShapeLibEntry>(), &chart.GetDocument());
    // The body was read against a temporary entry, so the shape still points to that entry's class
    // and must be moved to the real one.
    shape.SetShapeClass(&definition.GetShapeClass());
    GiveTextsTo(chart, shape);
    return true;
}

void CShape7DataReader::GiveTextsTo(CChart& chart, CShape& shape) const {
    for (const auto& [area, stored] : m_texts) {
        // The map is sorted by area, so the first area that the shape lacks ends the loop. With
        // texts for areas 0 and 2 and a shape of two areas, 0 is given and 2 stops it.
        if (area >= shape.GetTextAreas()->GetCount())
            break;
        CMemFile file{stored};
        CArchiveEx ar{file, ArchiveMode::Load};
        shape.SetTextArea(ReadRichTextWithFonts(ar, chart.GetFontTable()), area);
    }
}

void CShape7DataReader::TakeBodyTexts(CChart& chart, CShape& shape) const {
    if (m_body.empty())
        return;
    // Texts are read only into a document's fonts: a shape of its own reads them, and the new one takes copies.
    const auto read = MakeRef<CShape>();
    ReadBodyInto(*read, *MakeRef<CShapeLibEntry>(), &chart.GetDocument());
    // The two shapes may differ in their number of texts, so only the areas that both have are
    // copied. Empty texts are passed over and leave the new shape's own in place.
    for (int area = 0; area < std::min(read->GetTextCount(), shape.GetTextCount()); ++area) {
        if (const CRichText* text = read->GetTextArea(area); text && !text->IsEmpty())
            shape.SetTextArea(text->Clone(), area);
    }
}

void CShape7DataReader::MergeFields(CChart& chart, CShape& shape) const {
    if (!m_fieldTemplates || !shape.HasFieldValues())
        return;
    // Works on a copy, since the reader may make further shapes whose values need other templates.
    FieldTemplateTable used = *m_fieldTemplates;
    // Drops the templates for which this shape has no value, so that the chart does not gain
    // fields that nothing uses.
    std::erase_if(used.templates,
                  [&](const FieldTemplate& field) { return !FindFieldValue(shape.GetFieldValues(), field.id); });
    MergeTransferFields(chart, used, CObjectSet{shape});
}

void CShape7DataReader::AddToChart(CChart& chart, CShape& shape) {
    MergeFields(chart, shape);
    if (CPropertyLists* const lists = shape.FindPropertyLists(); lists && !m_propertyNames.IsEmpty())
        lists->RemapIds(MergeNameTable(m_propertyNames));
    CPasteDataReader::AddToChart(chart, shape);
    // The texts record takes precedence over the texts in the body. With no such record
    // GiveTextsTo has nothing to do, so exactly one of the two sources is used.
    if (m_texts.empty())
        TakeBodyTexts(chart, shape);
    GiveTextsTo(chart, shape);
}

CShape8DataReader::CShape8DataReader(IDataObject& data) : CShape7DataReader{data, CShapeClipFormats::Get().shape8} {}

// While a base constructor runs, a virtual call reaches the base's own ReadRecord. Reading there
// would leave the Definition and Project records unrecognised, so the base is built from the
// definition alone and the data is read in this body.
CShape8DataReader::CShape8DataReader(Ref<CShapeLibEntry> definition, IDataObject& data)
    : CShape7DataReader{std::move(definition)} {
    // Read here, where the records of this release are known.
    ReadBesideDefinition(data, CShapeClipFormats::Get().shape8);
}

void CShape8DataReader::Load(IDataObject& data, CShapeLibEntry& definition) {
    CShape7DataReader::Load(data, definition);
    CShapeClipInfo info;
    info.ParseGuidInfo(GetGlobalData(data, CShapeClipFormats::Get().guidInfo).value_or(Bytes{}));
    // Missing or unreadable GUID text leaves the class with the GUID it has after the base's Load.
    if (const std::optional<GUID> guid = GuidFromText(info.guidText))
        definition.GetShapeClass().SetGuid(*guid);
}

bool CShape8DataReader::ReadRecord(CMemoryArchive& ar, CShapeLibEntry& definition) {
    switch (ar.RecID<ShapeDataRecord>()) {
    case ShapeDataRecord::Definition:
        definition.Read(ar);
        return true;
    case ShapeDataRecord::Project:
        definition.GetShapeClass().GetProject().carried = LoadProjectBlob(ar);
        return true;
    default:
        // The records that both releases share are left to the base.
        return CShape7DataReader::ReadRecord(ar, definition);
    }
}

}  // namespace ledgrove
