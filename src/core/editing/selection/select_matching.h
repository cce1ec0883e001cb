// Selecting, in one step, every object of a chart's editable layers that meets a set of criteria: kinds of object, a
// shape's name, its department, three kinds of text block, and tests that extensions add for shapes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ledgrove {

class CChart;
class CShape;

struct SelectCriteria {
    /// Shapes that pass the name, department and extension tests.
    bool shapes = false;
    bool lines = false;
    bool oleObjects = false;
    /// Text blocks that mark a line's record (record labels).
    bool markedTextBlocks = false;
    /// Text blocks that show neither fill nor outline and are attached to nothing.
    bool freeTextBlocks = false;
    /// Text blocks that show a fill or an outline.
    bool filledTextBlocks = false;
    bool departments = false;

    /// A shape's name must be this one, exactly; none takes any name.
    std::optional<std::string> shapeName;
    enum class Department {
        Any,
        /// The shapes that reach into a second department.
        Second,
        /// The shapes whose one department is named `departmentName`, exactly.
        Named,
    };
    Department department = Department::Any;
    std::string departmentName;

    /// Further tests of a shape, in order; a shape that one of them refuses is not selected.
    std::vector<std::function<bool(CShape&)>> shapeTests;
};

/// Whether a shape meets the criteria's department filter.
bool MatchesDepartment(const SelectCriteria& criteria, const CShape& shape);

/// Empties the chart's selection and selects the objects of its editable layers that meet the criteria. Choosing a
/// selection is no edit: no undo step is recorded.
void SelectMatching(CChart& chart, const SelectCriteria& criteria);

}  // namespace ledgrove
