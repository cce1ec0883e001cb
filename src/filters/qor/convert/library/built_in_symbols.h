// The figures that every Qor document has without storing them.
#pragma once

#include "platform/base/ref.h"

namespace ledgrove {
class CSymbol;
}

namespace ledgrove::qor {

/// Higher codes name entries of the document's symbol table.
inline constexpr int kLastBuiltInSymbol = 28;
inline constexpr int kRectangleSymbol = 0;

/// A rectangle for a code that names no other figure.
Ref<CSymbol> MakeBuiltInSymbol(int code);

}  // namespace ledgrove::qor
