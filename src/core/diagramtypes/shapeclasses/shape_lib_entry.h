// An entry of a shape library: a shape class together with all else that a new shape of it gets.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/ports/wrapper_link.h"
#include "platform/base/io/bytes.h"
#include "platform/base/ref.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CDiagramObject;
class CFontStyle;
class CShape;
class CShapeLabelList;
struct CObjectRecord;

enum class NewGuid : bool { No, Yes };

/// An entry has the three names of a diagram object.
enum class EntryName { First, Second, Third };

class CShapeLibEntry final : public RefCounted {
public:
    /// An entry with a new, empty class.
    CShapeLibEntry();
    explicit CShapeLibEntry(Ref<CShapeClass> shapeClass);
    ~CShapeLibEntry() override;
    CShapeLibEntry(const CShapeLibEntry&) = delete;
    CShapeLibEntry& operator=(const CShapeLibEntry&) = delete;

    [[nodiscard]] CShapeClass& GetShapeClass() const { return *m_shapeClass; }
    void SetShapeClass(CShapeClass& shapeClass);

    /// A shown entry is on the Shapes bar, and counts as a use of its class.
    [[nodiscard]] bool IsShown() const { return m_shown; }
    void SetShown(bool shown);

    [[nodiscard]] const std::string& GetName(EntryName which = EntryName::First) const;
    void SetName(std::string name, EntryName which = EntryName::First);
    void GiveNamesTo(CDiagramObject& object) const;

    /// Empty for the chart's defaults.
    [[nodiscard]] CAttributeSet& GetAttributes() { return m_attributes; }
    [[nodiscard]] const CAttributeSet& GetAttributes() const { return m_attributes; }

    /// The control points of a new shape.
    [[nodiscard]] const std::vector<Point>& GetPoints() const { return m_points; }
    void SetPoints(std::vector<Point> points) { m_points = std::move(points); }

    /// The `Get` forms create on first use; the `Find` forms answer null until then.
    [[nodiscard]] CFontStyle& GetFontStyle();
    [[nodiscard]] const CFontStyle* FindFontStyle() const { return m_fontStyle.get(); }
    [[nodiscard]] CShapeLabelList& GetNumberItems();
    [[nodiscard]] const CShapeLabelList* FindNumberItems() const { return m_numberItems.get(); }

    [[nodiscard]] bool HasSnapSheet() const { return m_hasSnapSheet; }
    [[nodiscard]] const std::string& GetSnapSheetName() const { return m_snapSheetName; }
    void SetSnapSheet(bool has, std::string name);

    [[nodiscard]] int GetRecordCount() const;
    /// Null for an index out of range.
    [[nodiscard]] CObjectRecord* GetRecord(int index) const;
    void AddRecord(const CObjectRecord& record);
    void ClearRecords();

    void StorePropertyLists(CShape& shape);
    void ApplyPropertyLists(CShape& shape, bool rebind) const;

    /// Null while the entry is in no library.
    [[nodiscard]] CShapeClassList* GetOwner() const { return m_owner; }
    [[nodiscard]] CGrovDoc* GetDocument() const;

    [[nodiscard]] bool IsEqual(const CShapeLibEntry& other) const;
    [[nodiscard]] bool HasSameSettings(const CShapeLibEntry& other) const;

    /// A copy for a document that shares nothing with this entry and is in no library.
    [[nodiscard]] Ref<CShapeLibEntry> Clone(CGrovDoc* document, NewGuid newGuid, WithProject withProject) const;

    /// Puts a shape of this entry on a chart, at the origin in its nominal size, as the only selected object. A scratch
    /// document with such a chart is what an entry is rendered from when it is copied or dragged.
    Ref<CShape> CreateShape(CChart& chart) const;

    void Write(CMemoryArchive& ar) const;
    void Read(CMemoryArchive& ar);

    /// The wrappers that scripts hold of the entry.
    [[nodiscard]] WrapperCache& GetWrapperCache() { return m_wrappers; }

private:
    friend class CShapeClassList;

    bool ReadRecord(CMemoryArchive& ar);
    /// The lists are read only when a shape is made, so that damaged ones would stop that half-way: they are read once
    /// when the entry is. Throws CArchiveException.
    void CheckPropertyLists(CGrovDoc* document) const;

    Ref<CShapeClass> m_shapeClass;
    std::array<std::string, 3> m_names;
    CAttributeSet m_attributes;
    std::vector<Point> m_points;
    std::unique_ptr<CFontStyle> m_fontStyle;
    std::unique_ptr<CShapeLabelList> m_numberItems;
    std::vector<std::unique_ptr<CObjectRecord>> m_records;
    Bytes m_propertyLists;  ///< In their stored form.
    std::string m_snapSheetName;
    bool m_hasSnapSheet = false;
    bool m_shown = false;
    CShapeClassList* m_owner = nullptr;
    WrapperCache m_wrappers;
};

/// An entry, in no library, that makes shapes like this one, which must be on a chart. Its class is a copy of the
/// shape's with the shape's graphic, size and text areas.
[[nodiscard]] Ref<CShapeLibEntry> BuildLibEntryFromShape(CShape& shape, WithProject withProject, NewGuid newGuid);

/// The same with a given class, which stays as it is.
[[nodiscard]] Ref<CShapeLibEntry> BuildLibEntryFromShape(CShape& shape, CShapeClass& shapeClass);

}  // namespace ledgrove
