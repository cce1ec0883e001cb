// Undo actions for what an object carries beside its looks: its name, options, field values and number.
#pragma once

#include "core/model/numbering/number_counters.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/undo/undo_action.h"

namespace ledgrove {

// Swaps the object's name with the saved one, so the same step serves both directions. It must be
// made before the name changes.
class CObjectNameUndo final : public CExchangeUndo {
public:
    explicit CObjectNameUndo(CDiagramObject& object) : m_object{&object}, m_saved{object.GetName()} {}

private:
    void Exchange() override;

    CObjectRef m_object;
    // The old name at first; after an Exchange, the name that was replaced.
    std::string m_saved;
};

/// The object's options.
class CObjectFlagsUndo final : public CExchangeUndo {
public:
    explicit CObjectFlagsUndo(CDiagramObject& object) : m_object{&object}, m_saved{object.GetOptions()} {}

private:
    void Exchange() override;

    CObjectRef m_object;
    Flags<ObjectOption> m_saved;
};

// Holds a full copy of the field values, not a record of single changes, so one step covers an
// edit of several fields.
class CFieldValuesUndo final : public CExchangeUndo {
public:
    explicit CFieldValuesUndo(CDiagramObject& object);
    ~CFieldValuesUndo() override;

private:
    void Exchange() override;

    CObjectRef m_object;
    // Null stands for an object that had no field values.
    std::unique_ptr<FieldValueList> m_saved;
};

// Saves the number as its whole set of counters.
class CShapeNumberUndo final : public CExchangeUndo {
public:
    explicit CShapeNumberUndo(CShape& shape);
    ~CShapeNumberUndo() override;

private:
    void Exchange() override;

    Ref<CShape> m_shape;
    NumberCounters m_saved;
};

}  // namespace ledgrove
