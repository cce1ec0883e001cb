// Makes a shape from the engine's own shape data, of this release or the one before.
#pragma once

#include "core/data/fields/field_templates.h"
#include "core/editing/transfer/readers/paste_data_reader.h"
#include "core/model/properties/property_names.h"
#include "platform/base/io/bytes.h"

#include <map>

namespace ledgrove {

class CGrovDoc;

/// Such data holds a whole shape, which is read anew into every shape that is made from it.
class CShape7DataReader : public CPasteDataReader {
public:
    explicit CShape7DataReader(IDataObject& data);
    /// The definition given stands; the data gives the rest: the shape read into each new one, its texts and fields.
    CShape7DataReader(Ref<CShapeLibEntry> definition, IDataObject& data);
    ~CShape7DataReader() override;

    void ApplyToShape(CShape& shape) override;
    void AddToChart(CChart& chart, CShape& shape) override;
    /// Gives a new shape of the chart what the data holds, texts included, as it stands: unlike a shape that is drawn
    /// from the data, it keeps its own attributes, options and place. False when the data holds no shape.
    bool ReadStoredShape(CChart& chart, CShape& shape);

protected:
    CShape7DataReader(IDataObject& data, CLIPFORMAT format);
    explicit CShape7DataReader(Ref<CShapeLibEntry> definition);

    void Load(IDataObject& data, CShapeLibEntry& definition) override;
    /// Takes the open record, or answers false.
    virtual bool ReadRecord(CMemoryArchive& ar, CShapeLibEntry& definition);
    /// For a definition that was given: what would describe it again is read into one of its own, and dropped.
    void ReadBesideDefinition(IDataObject& data, CLIPFORMAT format);

private:
    void ReadShapeData(ByteSpan stream, CShapeLibEntry& definition);
    void ReadTexts(CMemoryArchive& ar);
    /// Texts are read only with a document.
    void ReadBodyInto(CShape& shape, CShapeLibEntry& definition, CGrovDoc* document) const;
    /// For data whose texts are only in the shape's body.
    void TakeBodyTexts(CChart& chart, CShape& shape) const;
    /// Those of the texts record, in the chart's fonts.
    void GiveTextsTo(CChart& chart, CShape& shape) const;
    void MergeFields(CChart& chart, CShape& shape) const;

    CLIPFORMAT m_format = 0;
    int m_version = 0;
    Bytes m_body;  ///< Of the shape; empty when the data has none.
    std::optional<FieldTemplateTable> m_fieldTemplates;
    CPropertyNameTable m_propertyNames;
    std::map<int, Bytes> m_texts;  ///< By text area, in the portable form.
};

/// Such data holds a library entry.
class CShape8DataReader final : public CShape7DataReader {
public:
    explicit CShape8DataReader(IDataObject& data);
    explicit CShape8DataReader(Ref<CShapeLibEntry> definition) : CShape7DataReader{std::move(definition)} {}
    /// The definition given stands; the data gives the rest, as for the reader of the release before.
    CShape8DataReader(Ref<CShapeLibEntry> definition, IDataObject& data);

private:
    void Load(IDataObject& data, CShapeLibEntry& definition) override;
    bool ReadRecord(CMemoryArchive& ar, CShapeLibEntry& definition) override;
};

}  // namespace ledgrove
