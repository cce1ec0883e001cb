// The tagged records of older files and of field values: a type byte, a length, then the data.
#pragma once

#include <optional>

#include "platform/base/io/file.h"

namespace ledgrove {

/// For `expectedLength`: any length up to the capacity will do.
constexpr std::size_t kAnyLength = 0;

/// The data of the next record; nothing when its type or length is another, it exceeds `capacity`, or it is cut short.
std::optional<Bytes> ReadSmallRecord(CFile& file, std::uint8_t type, std::size_t expectedLength,
                                     std::size_t capacity = SIZE_MAX);
/// Throws CArchiveException when the data does not fit a 16-bit length.
void WriteSmallRecord(CFile& file, std::uint8_t type, ByteSpan data);

/// A list of point records, up to the point (-1, -1), a damaged record or the hundredth point.
std::vector<POINT> ReadPointArray(CFile& file);

/// The packed bitmap of a bitmap file that is `fileSize` bytes long; nothing when it is not one or is cut short.
std::optional<Bytes> ReadDIBFile(CFile& file, std::size_t fileSize);

}  // namespace ledgrove
