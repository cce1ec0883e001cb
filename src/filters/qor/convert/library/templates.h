// Turns the palette of a Qor document into a shape library.
#pragma once

#include "filters/qor/convert/import_state.h"

namespace ledgrove {
class CDiagramClass;
}

namespace ledgrove::qor {

/// Replaces the entries of the class's library.
void QorImportTemplates(DocumentImport& import, CDiagramClass& diagramClass);

}  // namespace ledgrove::qor
