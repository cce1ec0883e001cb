// Undo actions for the position, the size and the handles of an object.
#pragma once

#include "core/model/objects/diagram_object.h"
#include "core/model/undo/undo_action.h"
#include "core/text/model/text_flags.h"

#include <optional>

namespace ledgrove {

enum class ShapeTransform : std::int32_t;

/// An object's geometry. Undo and redo fire the move or size events, and a veto leaves the object where it is. Kept by
/// value in the step.
class CObjectUndo final {
public:
    explicit CObjectUndo(CDiagramObject& object);
    CObjectUndo(CObjectUndo&&) noexcept;
    CObjectUndo& operator=(CObjectUndo&&) noexcept;
    ~CObjectUndo();

    void Undo();
    void Redo();
    /// Only for a geometry that is a bare position, such as a shape's or a text block's.
    [[nodiscard]] bool ChangedNothing() const;

private:
    struct State {
        std::unique_ptr<CGeometryMemento> geometry;
        Size nominalSize{};
    };

    [[nodiscard]] State Capture() const;
    void Apply(const State& state);

    CObjectRef m_object;
    State m_before;
    State m_after;  ///< Taken at every Undo.
};

/// How a text block's box follows its text: the object's sizing and the flags of its text, which a resize fixes. It
/// is recorded after the object's geometry, whose Redo places the object while the text still follows its characters:
/// Redo places it again as Undo found it, with the sizing that the resize gave it.
class CTextSizingUndo final : public CUndoAction {
public:
    explicit CTextSizingUndo(CDiagramObject& object);
    ~CTextSizingUndo() override;

    void Undo() override;
    void Redo() override;

private:
    void Exchange();

    CObjectRef m_object;
    TextSizing m_sizing;
    std::optional<TextFlags> m_flags;
    std::unique_ptr<CGeometryMemento> m_placed;  ///< Taken at every Undo, with the nominal size.
    Size m_placedNominalSize{};
};

/// A quarter turn or a flip of a shape, made once the action is recorded. Undo puts the shape back as it was, its
/// nominal size with it (which the turned or mirrored frame replaces), where the inverse turn or flip could end a unit
/// off, because the centre is rounded.
class CRotateFlipUndo final : public CUndoAction {
public:
    explicit CRotateFlipUndo(CShape& shape);
    ~CRotateFlipUndo() override;

    void Undo() override;
    void Redo() override;

private:
    Ref<CShape> m_shape;
    std::unique_ptr<CGeometryMemento> m_before;
    Size m_nominalSizeBefore;
    std::unique_ptr<CGeometryMemento> m_after;
    Size m_nominalSizeAfter{};
};

/// The place of one control point of a shape; `handle` counts the sizing handles too.
class CConnectPointUndo final : public CExchangeUndo {
public:
    CConnectPointUndo(CShape& shape, int handle);
    ~CConnectPointUndo() override;

private:
    void Exchange() override;

    Ref<CShape> m_shape;
    std::size_t m_index;
    Point m_saved{};  ///< In thousandths of the frame.
};

/// All control points of a shape.
class CConnectPointsUndo final : public CExchangeUndo {
public:
    explicit CConnectPointsUndo(CShape& shape);
    ~CConnectPointsUndo() override;

private:
    void Exchange() override;

    Ref<CShape> m_shape;
    std::vector<Point> m_saved;
};

}  // namespace ledgrove
