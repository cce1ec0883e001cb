// The parts that the chart blocks of several versions share, to and from a chart.
#pragma once

#include "core/model/records/memory_archive.h"
#include "filters/older/blocks/chart_layouts.h"

namespace ledgrove::older {

using ShownMasterItems = std::array<bool, kDefaultObjectKindCount>;

/// The fonts and colours are the chart's legacy values.
FixedBlock EncodeMarks(const CChart& chart);
/// The marks of links and notes.
void DecodeIndicators(const FixedBlock& block, CChart& chart);
void DecodeNodeStyle(const FixedBlock& block, CChart& chart);
void DecodeLabelPlaces(const FixedBlock& block, CChart& chart);

FixedBlock EncodePage(const CChart& chart);
void DecodePage(const FixedBlock& block, CChart& chart);
/// How many of the chart's sheets an area of that logical size takes.
FixedBlock EncodePageGrid(const CChart& chart, Size extent);

FixedBlock EncodeWork(const CChart& chart);
void DecodeWorkTime(const FixedBlock& block, CChart& chart);
/// The work time and the chart type.
void DecodeWork(const FixedBlock& block, CChart& chart);

/// Reads the table of master items, and tells the archive on which layer they go.
ShownMasterItems DecodeMasterItems(const FixedBlock& chartBlock, PartField table, CMemoryArchive& ar);

/// The nine fields of the C library's broken-down time, in its order; of the present for an OLE date of 0.
std::array<int, 9> BreakDownDate(double oleDate);

/// The marks with which a chart block opens, and the document's date in fields of that type.
template <Scalar DateField>
void EncodePreamble(FixedBlock& chartBlock, double oleDate) {
    chartBlock.Set(preamble::kMark, 1);
    chartBlock.Set(preamble::kMasterItemPlace, preamble::kOnMasterLayer);
    for (Field<DateField> field{preamble::kDateOffset}; const int value : BreakDownDate(oleDate)) {
        chartBlock.Set(field, value);
        field.offset += sizeof(DateField);
    }
}

}  // namespace ledgrove::older
