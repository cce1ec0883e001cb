// Writes one chart, with what it needs of its document, as the body of an older file.
#pragma once

namespace ledgrove {
class CChart;
class CMemoryArchive;
}  // namespace ledgrove

namespace ledgrove::older {

// Each throws the archive exception for a count or a graphic that its version cannot hold. A coordinate that does not
// fit is moved to the edge of what does, once the user agrees; otherwise the user exception ends the save.

void WriteVersion3(CChart& chart, CMemoryArchive& ar);
void WriteVersion5(CChart& chart, CMemoryArchive& ar);
/// Version 7.
void WriteOldBody(CChart& chart, CMemoryArchive& ar);

}  // namespace ledgrove::older
