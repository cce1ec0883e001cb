// Counting the GDI objects of the process, to find what leaks them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ledgrove::test {

/// The GDI objects that this process holds.
int CountGdiObjects();

/// The handles of the GDI objects that this process holds, in order, where the system lets them be listed (Wine knows
/// a handle by its index alone); empty where it does not.
std::vector<std::uintptr_t> ListGdiObjects();

/// What a GDI object is, for telling what a run left held: its kind, and a font's face, height and style, a
/// bitmap's size, a pen's or brush's colour.
std::string DescribeGdiObject(std::uintptr_t handle);

/// The objects held now and not among `before` (a list of ListGdiObjects), each described, for a failure's message.
std::string DescribeGdiObjectsAdded(const std::vector<std::uintptr_t>& before);

/// Does the action once, for what it makes once and keeps, then three times more, and expects those to leave the
/// process holding the GDI objects that it held before them.
void ExpectRepeatingLeavesNoGdiObjects(const std::function<void()>& action);

}  // namespace ledgrove::test
