// What a new shape is made from: a library entry, or data from the clipboard, a drop or a palette.
#pragma once

#include "platform/base/ref.h"

namespace ledgrove {

class CChart;
class CShape;
class CShapeClassList;
class CShapeLibEntry;

class ShapeSource {
public:
    virtual ~ShapeSource() = default;

    /// The entry that describes the shapes of this source.
    [[nodiscard]] virtual CShapeLibEntry& GetShapeDefinition() = 0;

    /// First step: gives a new shape its class, and its nominal size at the origin.
    virtual void ApplyToShape(CShape& shape) = 0;

    /// Second step, once the shape is bound to the chart: brings the definition into the chart's library, and gives the
    /// shape what the definition holds beside the class.
    virtual void AddToChart(CChart& chart, CShape& shape) = 0;
};

/// Makes shapes from a library entry.
class LibraryShapeSource final : public ShapeSource {
public:
    explicit LibraryShapeSource(Ref<CShapeLibEntry> entry);
    ~LibraryShapeSource() override;

    [[nodiscard]] CShapeLibEntry& GetShapeDefinition() override { return *m_entry; }
    void ApplyToShape(CShape& shape) override;
    void AddToChart(CChart& chart, CShape& shape) override;

private:
    Ref<CShapeLibEntry> m_entry;
};

/// The two steps for a definition that is a whole library entry.
void ApplyEntryToShape(const CShapeLibEntry& entry, CShape& shape);
void AddEntryToLibrary(CShapeClassList& library, CShapeLibEntry& entry, CShape& shape);

/// The definition that every new library starts with: a rectangle of one inch by three quarters, with a connect point
/// in the middle of each side.
[[nodiscard]] Ref<CShapeLibEntry> MakeDefaultShapeEntry();

}  // namespace ledgrove
