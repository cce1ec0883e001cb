// Comparing a chart with what it was, for the tests of Undo and Redo.
#pragma once

#include "platform/base/io/bytes.h"

#include <gtest/gtest.h>

namespace ledgrove {

class CChart;

/// The chart's records without its next shape number, which only grows.
Bytes GetState(CChart& chart);

/// Says where the records first differ.
testing::AssertionResult IsSameState(const Bytes& actual, const Bytes& expected);

}  // namespace ledgrove
