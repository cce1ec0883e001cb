// The inputs that the companion libraries read: the catalogue's shape files and the grid component's stored tables.
#pragma once

#include <string>

namespace ledgrove::fuzz {

/// One subject of the catalogue in its text form.
inline constexpr const char* kShapesExtension = "shapes";
/// A snap sheet's table as the grid component stores it.
inline constexpr const char* kGridExtension = "grid";

void ExerciseShapeFile(const std::string& path);
void ExerciseGridTable(const std::string& path);

/// The catalogue's own shape files and tables that the grid component saves.
void WriteComponentCorpus(const std::string& folder);

}  // namespace ledgrove::fuzz
