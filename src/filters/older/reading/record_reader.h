// The records that the bodies of versions 5 to 7 have in common.
#pragma once

#include "filters/older/reading/chart_reader.h"

namespace ledgrove::older {

class RecordReader : protected ChartReader {
protected:
    RecordReader(CChart& chart, CMemoryArchive& ar, ReadMode mode);
    ~RecordReader() = default;

    /// Takes the open record, or answers false.
    bool ReadCommonRecord(BodyRecord id);
    /// Whether a next-number record turns the numbers on.
    virtual bool ShowsNumbers() const { return m_marks.Get(marks::kShowNumber) != 0; }

    /// Where the next object goes.
    int m_layer = 0;

private:
    /// Those that an import skips.
    bool ReadDocumentRecord(BodyRecord id);
    void ReadFontTable();
    void ReadExtent();
};

}  // namespace ledgrove::older
