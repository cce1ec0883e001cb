// What the format commands change: the attributes of the selected objects, or the defaults when nothing is selected.
//
// A command builds a target, lets a dialog, a well or a named style edit its attributes, and commits it.
#pragma once

#include "core/model/objects/object_types.h"
#include "platform/graphics/attributes/attribute_set.h"

namespace ledgrove {

class CChart;
class CShapeOrLineStyle;

enum class FormatTargetKind { Defaults = 1, Selection = 4 };

/// What the format controls of the toolbar show.
[[nodiscard]] const CAttributeSet& GetSelectionFormatAttributes(const CChart& chart);

class CAttributeFormatTarget {
public:
    virtual ~CAttributeFormatTarget() = default;

    FormatTargetKind GetKind() const { return m_kind; }
    /// To be edited in place. What differs among the selected objects is ambiguous, and then changes none of them.
    CAttributeSet& GetAttributes() { return m_attributes.working; }
    const CAttributeSet& GetAttributes() const { return m_attributes.working; }
    void Assign(const CShapeOrLineStyle& style);
    /// Takes the attributes as they are now for unchanged.
    void Snapshot() { m_attributes.Snapshot(); }
    /// The chart whose selection or defaults it formats.
    CChart& GetChart() const { return m_chart; }

    /// Makes the attributes the defaults, unless a handler objects, and gives them to the selected objects as one undo
    /// step. Does nothing when they are unchanged, or the chart is protected.
    virtual void Commit() = 0;

protected:
    struct EditedSet {
        CAttributeSet working;
        CAttributeSet reference;

        bool IsChanged() const { return working != reference; }
        void Snapshot() { reference = working; }
    };

    CAttributeFormatTarget(CChart& chart, const CAttributeSet& attributes);

    bool AreAttributesChanged() const { return m_attributes.IsChanged(); }

private:
    CChart& m_chart;
    FormatTargetKind m_kind;
    EditedSet m_attributes;
};

/// The target of nearly every format command. A second commit without an edit does nothing.
class CObjectFormatTarget final : public CAttributeFormatTarget {
public:
    explicit CObjectFormatTarget(CChart& chart);

    bool IsEqual(const CAttributeFormatTarget& other) const { return GetAttributes() == other.GetAttributes(); }
    /// Only the selected objects of that kind get the attributes.
    void SetApplyKind(ObjectType kind) { m_applyKind = kind; }
    void Commit() override;

private:
    void WriteDefaults() const;

    ObjectType m_applyKind = ObjectType::Any;
};

/// The target of the fill commands when departments are selected, whose lanes have a fill beside that of their headers.
/// Every commit is compared with what was picked up.
class CFillFormatTarget final : public CAttributeFormatTarget {
public:
    explicit CFillFormatTarget(CChart& chart);

    CAttributeSet& GetLaneFill() { return m_laneFill.working; }
    void AssignLaneFill(const CShapeOrLineStyle& style);
    void SnapshotLaneFill() { m_laneFill.Snapshot(); }

    bool IsEqual(const CFillFormatTarget& other) const;
    void Commit() override;

private:
    void WriteDefaults() const;
    void FormatSelection() const;

    EditedSet m_laneFill;
};

}  // namespace ledgrove
