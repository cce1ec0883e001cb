// The record stream that carries a set of objects from one document to another.
#pragma once

#include "core/model/chart/transfer_context.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/io/bytes.h"

namespace ledgrove {

enum class DocumentRecord : std::uint32_t;

/// The fonts and the field definitions of the archive's document, which whatever is copied from it refers to.
void WriteTransferTables(CMemoryArchive& ar);
/// Takes the open record if it is one of those. Texts that are read afterwards come in the receiving document's fonts.
bool ReadTransferTable(CMemoryArchive& ar, DocumentRecord id, CTransferReadContext& data);

/// All that follows the header.
void WriteTransferContent(CMemoryArchive& ar, CChart& chart, const CObjectSet& objects);
/// Reads either header, or none, and the records of its version. Damaged data throws an exception.
void ReadTransferContent(CMemoryArchive& ar, CTransferReadContext& data);

/// The whole stream, as the native clipboard format has it, in the global memory of a COM stream (`CGlobalFile`).
ComPtr<IStream> WriteNativeData(CChart& chart, const CObjectSet& objects);
/// Reads a whole stream for the chart, which does not change yet. The stream is read where it lies.
void ReadNativeData(CChart& chart, ByteSpan stream, CTransferReadContext& data);

}  // namespace ledgrove
