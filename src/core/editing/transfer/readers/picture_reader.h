// Makes a shape from a metafile or a bitmap, and from the older shape data that may come with it.
#pragma once

#include "core/editing/transfer/readers/paste_data_reader.h"

namespace ledgrove {

class CPictureDataReader final : public CPasteDataReader {
public:
    /// The default rectangle.
    CPictureDataReader() : CPasteDataReader{MakeDefaultShapeEntry()} {}
    /// A format of 0 takes the first there is of CF_METAFILEPICT, CF_DIB and CF_BITMAP; CF_ENHMETAFILE is taken only
    /// when it is asked for.
    explicit CPictureDataReader(IDataObject& data, CLIPFORMAT format = 0) : CPasteDataReader{data}, m_format{format} {}

private:
    void Load(IDataObject& data, CShapeLibEntry& definition) override;

    CLIPFORMAT m_format = 0;
};

/// A shape with the reader's picture, at the origin in its own size. It is bound to the chart, but not added to it.
Ref<CShape> CreatePictureShape(CChart& chart, CPictureDataReader& reader);

constexpr bool IsPictureFormat(CLIPFORMAT format) {
    return format == CF_METAFILEPICT || format == CF_DIB || format == CF_BITMAP;
}

}  // namespace ledgrove
