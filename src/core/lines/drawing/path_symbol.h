// The symbol that shows a line's path: with its corners, hops and arrowheads, or as a fat band.
#pragma once

#include "platform/base/ref.h"

namespace ledgrove {

class CLine;
class CSymbol;

/// In page coordinates. Null for a line without length.
Ref<CSymbol> BuildPathSymbol(const CLine& line);

}  // namespace ledgrove
