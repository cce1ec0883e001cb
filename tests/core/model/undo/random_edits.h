// The edits that the random undo test chooses from. Every undoable operation of the model belongs in their table.
#pragma once

#include "core/model/chart/chart.h"

#include <initializer_list>
#include <random>
#include <span>

namespace ledgrove {

/// A chart, and seeded choices of what to do to it. The choices are the same with every standard library.
class EditDice {
public:
    EditDice(CChart& editedChart, std::uint32_t seed) : chart{editedChart}, m_engine{seed} {}

    /// From 0 to `count` - 1.
    int Below(int count) { return static_cast<int>(m_engine() % static_cast<std::uint32_t>(count)); }
    int Between(int least, int greatest) { return least + Below(greatest - least + 1); }
    bool Toss() { return Below(2) == 0; }
    template <typename Value>
    Value OneOf(std::initializer_list<Value> values) {
        return values.begin()[Below(static_cast<int>(values.size()))];
    }

    Point AnyPoint();
    std::string AnyText();
    /// An object of one of the kinds, or null when the chart has none.
    CDiagramObject* AnyObject(std::initializer_list<ObjectType> types);
    CShape* AnyShape();
    CLine* AnyLine();
    /// Up to `count` shapes, lines and text blocks.
    CObjectSet SomeObjects(int count);

    CChart& chart;

private:
    std::mt19937 m_engine;
};

struct RandomEdit {
    const char* name;
    int weight;
    /// Runs inside an open transaction, and does nothing when the chart has nothing that it applies to.
    void (*apply)(EditDice&);
};

std::span<const RandomEdit> GetRandomEdits();
/// Fewer kinds of edit, so that the commands of a selection meet more of what they can do to each other.
std::span<const RandomEdit> GetCommandEdits();

}  // namespace ledgrove
