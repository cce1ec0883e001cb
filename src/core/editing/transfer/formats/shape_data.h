// The stream in which one shape, or one library entry, is offered to palettes and other programs.
#pragma once

#include "platform/base/io/bytes.h"

namespace ledgrove {

class CGrovDoc;
class CShape;
class CShapeLibEntry;

inline constexpr std::uint32_t kShapeDataSignature = 0x4A111ACD;

/// Follows the signature. Any other value counts as the current one.
enum class ShapeDataVersion : std::uint32_t { Version7 = 0x70000, Current = 0x80000 };

enum class ShapeDataRecord : std::uint32_t {
    FieldTemplates = 0x5F000,
    Shape = 0x5F001,  ///< Only read.
    PropertyNames = 0x5F002,
    Definition = 0x5F004,
    Project = 0x5F005,
    Texts = 0x5F006,
    End = 0x5FFFF,
};

Bytes WriteShapeDataForEntry(CGrovDoc* document, const CShapeLibEntry& entry);
/// The shape must be on a chart.
Bytes WriteShapeDataForShape(CShape& shape);
/// The stream of the release before: the shape's own records and its texts, without a definition.
Bytes WriteShapeRecordData(CShape& shape);

}  // namespace ledgrove
