// All that the object base knows of its kinds: their names, their classes and the file versions that hold them.
#include "core/data/legend/legend.h"
#include "core/data/simulation/entity.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/lines/line.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/embedded/snap_sheet.h"
#include "core/model/objects/group.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/objects_ids.h"

namespace ledgrove {
namespace {

// One row per kind, looked up by type alone, so the order of the rows carries no meaning.
struct Kind {
    ObjectType type;
    std::string_view typeName;
    ResourceId displayName;
    int firstVersion;  ///< Of those that store objects in records.
};

// A type without a row, such as Legend or Department, is not an error: GetKind answers with
// kOtherKind, so a new kind needs a row only if its names or first version differ from that.
constexpr Kind kKinds[] = {
    {ObjectType::Shape, "Shape", IDS_KIND_SHAPE, 6},        {ObjectType::Line, "Line", IDS_KIND_LINE, 6},
    {ObjectType::TextBlock, "TextBlock", IDS_KIND_TEXT, 6}, {ObjectType::OleObject, "OLE", IDS_KIND_OLE_OBJECT, 6},
    {ObjectType::Entity, "Object", IDS_KIND_OBJECT, 7},     {ObjectType::SnapSheet, "SnapSheet", IDS_KIND_OBJECT, 7},
    {ObjectType::Group, "Group", IDS_KIND_GROUP, 8},
};
constexpr Kind kOtherKind{ObjectType::Any, "Object", IDS_KIND_OBJECT, 8};

// Never fails, and the reference stays valid for the whole run because it points into constant
// tables. An unlisted type gets the name "Object" and first version 8.
const Kind& GetKind(ObjectType type) {
    const auto kind = std::ranges::find(kKinds, type, &Kind::type);
    return kind != std::end(kKinds) ? *kind : kOtherKind;
}

// The cast is unchecked beyond the IsKindOf test, so the type passed in must be the one that
// belongs to Target; the compiler cannot notice a mismatched pair. Object is deduced, which lets
// one template serve the const and the non-const accessors.
template <typename Target, typename Object>
Target* CastTo(ObjectType type, Object* object) {
    return object->IsKindOf(type) ? static_cast<Target*>(object) : nullptr;
}

}  // namespace

// The view refers to a string literal and may be kept. Entity and every unlisted kind share the
// name "Object", so the name does not always identify the type.
std::string_view CDiagramObject::GetTypeName() const {
    return GetKind(m_type).typeName;
}

// A text block with a visible frame is shown to the user as a graphic, while GetTypeName still
// calls it "TextBlock".
std::string CDiagramObject::GetDisplayTypeName() const {
    const CTextBlock* block = AsTextBlock();
    return LoadResString(block && block->HasVisibleFrame() ? IDS_KIND_GRAPHIC : GetKind(m_type).displayName);
}

// Versions before 6 do not store objects in records, so the table does not apply to them and the
// answer is true. For an Entity, with first version 7, version 5 gives true, 6 gives false and 7
// gives true again.
bool CDiagramObject::CanSaveInVersion(int version) const {
    constexpr int kFirstRecordVersion = 6;
    return version < kFirstRecordVersion || version >= GetKind(m_type).firstVersion;
}

// Returns null for every type without a case, Entity among them, so the caller has to test the
// result. The document is used for OLE objects only; the other kinds ignore it.
CObjectRef CDiagramObject::CreateByType(ObjectType type, CGrovDoc* document) {
    switch (type) {
    case ObjectType::Shape:
        return MakeRef<CShape>();
    case ObjectType::Line:
        return MakeRef<CLine>();
    case ObjectType::TextBlock:
        return MakeRef<CTextBlock>();
    case ObjectType::OleObject:
        return MakeRef<COleObject>(document);
    case ObjectType::Legend:
        return MakeRef<CLegend>();
    case ObjectType::Group:
        return MakeRef<CGroup>();
    case ObjectType::SnapSheet:
        return MakeRef<CSnapSheet>();
    case ObjectType::Department:
        return MakeRef<CDepartment>();
    default:
        return nullptr;
    }
}

// Like the other accessors below, gives null when the object is of another kind, so callers test
// and cast in one step. The static_cast inside needs the full class definition, which is why this
// source includes the header of each kind.
CShape* CDiagramObject::AsShape() {
    return CastTo<CShape>(ObjectType::Shape, this);
}

const CShape* CDiagramObject::AsShape() const {
    return CastTo<const CShape>(ObjectType::Shape, this);
}

CLine* CDiagramObject::AsLine() {
    return CastTo<CLine>(ObjectType::Line, this);
}

const CLine* CDiagramObject::AsLine() const {
    return CastTo<const CLine>(ObjectType::Line, this);
}

CTextBlock* CDiagramObject::AsTextBlock() {
    return CastTo<CTextBlock>(ObjectType::TextBlock, this);
}

const CTextBlock* CDiagramObject::AsTextBlock() const {
    return CastTo<const CTextBlock>(ObjectType::TextBlock, this);
}

COleObject* CDiagramObject::AsOleObject() {
    return CastTo<COleObject>(ObjectType::OleObject, this);
}

const COleObject* CDiagramObject::AsOleObject() const {
    return CastTo<const COleObject>(ObjectType::OleObject, this);
}

CGroup* CDiagramObject::AsGroup() {
    return CastTo<CGroup>(ObjectType::Group, this);
}

const CGroup* CDiagramObject::AsGroup() const {
    return CastTo<const CGroup>(ObjectType::Group, this);
}

CEntity* CDiagramObject::AsEntity() {
    return CastTo<CEntity>(ObjectType::Entity, this);
}

const CEntity* CDiagramObject::AsEntity() const {
    return CastTo<const CEntity>(ObjectType::Entity, this);
}

CSnapSheet* CDiagramObject::AsSnapSheet() {
    return CastTo<CSnapSheet>(ObjectType::SnapSheet, this);
}

const CSnapSheet* CDiagramObject::AsSnapSheet() const {
    return CastTo<const CSnapSheet>(ObjectType::SnapSheet, this);
}

CDepartment* CDiagramObject::AsDepartment() {
    return CastTo<CDepartment>(ObjectType::Department, this);
}

const CDepartment* CDiagramObject::AsDepartment() const {
    return CastTo<const CDepartment>(ObjectType::Department, this);
}

}  // namespace ledgrove
