// What turns data from the clipboard, a drop or a palette into the definition of a shape.
#pragma once

#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "platform/base/com/com_ptr.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace ledgrove {

/// Only the names are read at once. The rest is read when it is first needed, and throws there if it is damaged.
class CPasteDataReader : public ShapeSource {
public:
    const std::string& GetName() const { return m_names.front(); }

    /// Null when the data gives no graphic.
    CSymbol* GetSymbol() { return GetShapeDefinition().GetShapeClass().GetSymbol(); }
    bool HasData() { return GetSymbol() != nullptr; }

    /// That of a new shape.
    Size GetSize() { return GetShapeDefinition().GetShapeClass().GetSize(); }
    void SetSize(Size size) { GetShapeDefinition().GetShapeClass().SetSize(size); }
    /// That of the outline which is shown during a drag.
    Size GetDisplaySize() { return m_displaySize ? *m_displaySize : GetSize(); }
    void SetDisplaySize(Size size) { m_displaySize = size; }

    CShapeLibEntry& GetShapeDefinition() final;
    void ApplyToShape(CShape& shape) override;
    void AddToChart(CChart& chart, CShape& shape) override;

protected:
    explicit CPasteDataReader(IDataObject& data);
    explicit CPasteDataReader(Ref<CShapeLibEntry> definition);

    /// Fills a new definition, which has the names from the clip info already.
    virtual void Load(IDataObject& data, CShapeLibEntry& definition) = 0;

private:
    std::array<std::string, 3> m_names;
    ComPtr<IDataObject> m_data;  ///< Until it has been read.
    Ref<CShapeLibEntry> m_definition;
    std::optional<Size> m_displaySize;
};

/// The reader for the best format that the data offers; without data, one that gives the default rectangle.
std::unique_ptr<CPasteDataReader> CreatePasteDataReader(IDataObject* data);
/// Shapes of the definition given, which was read from the data, with what the data holds beside it in the format
/// that `CreatePasteDataReader` would read: what a shape dropped from the data would have.
std::unique_ptr<ShapeSource> CreateEntryDataReader(Ref<CShapeLibEntry> definition, IDataObject& data);

/// A shown entry that is in no library, and whose class carries its script project. Null when the data holds no shape.
Ref<CShapeLibEntry> EntryFromDataObject(IDataObject& data);
Ref<CShapeLibEntry> EntryFromDataSource(IUnknown& source);

}  // namespace ledgrove
