// A test's documents, pages and diagram objects named for its scripts by their wrappers of the dual model.
#pragma once

#include <string>

#include "support/automation/script_host.h"

namespace ledgrove {
class CChart;
class CDiagramObject;
class CGrovDoc;
}  // namespace ledgrove

namespace ledgrove::test {

// Each names the item's wrapper in the host (see ScriptHost::AddObject); a failure, and no name, when the model
// gives no wrapper.

void AddOmDocument(ScriptHost& host, const std::string& name, CGrovDoc& document);
void AddOmDiagram(ScriptHost& host, const std::string& name, CChart& chart);
void AddOmObject(ScriptHost& host, const std::string& name, CDiagramObject& object);

/// Whether the thread holds error information, which the call takes: a failure that the model answers without it
/// leaves none.
bool TakesErrorInfo();

}  // namespace ledgrove::test
