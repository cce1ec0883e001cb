// A shape of the media catalogue edited in place: its properties, and its definition in a scratch document, written
// back into the catalogue's item.
#pragma once

#include "platform/base/system/win32.h"

#include <cstdint>

namespace ledgrove {

/// What the catalogue asks when a person edits one of its items; mode 1 only shows it. Answers 0.
std::intptr_t EditCatalogShape(IUnknown* item, int mode);

}  // namespace ledgrove
