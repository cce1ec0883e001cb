// Reads the body of an older file into a chart.
#pragma once

#include "core/document/doc_settings.h"

namespace ledgrove {
class CChart;
class CMemoryArchive;
}  // namespace ledgrove

namespace ledgrove::older {

/// An import brings a linked file into a document that has charts already, and keeps that document's own settings.
enum class ReadMode : bool { Load, Import };

/// Versions 2 to 4.
void ReadTaggedBody(CChart& chart, CMemoryArchive& ar, const DocSettingsBlock& header, ReadMode mode);
/// Versions 5 and 6.
void ReadVersion5(CChart& chart, CMemoryArchive& ar, ReadMode mode);
/// Version 7.
void ReadOldBody(CChart& chart, CMemoryArchive& ar, ReadMode mode);

/// Chooses among them. Throws the archive exception for any other version.
void ReadChartBody(CChart& chart, CMemoryArchive& ar, const DocSettingsBlock& header, ReadMode mode);

}  // namespace ledgrove::older
