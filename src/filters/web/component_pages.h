// The pages of document components, which write them themselves.
#pragma once

#include <string>

namespace ledgrove {

class CComponentItem;
class CWebPageExporter;

/// Empty for a component that cannot be exported.
std::string GetComponentFileName(const CComponentItem& item, int number);

/// A component that cannot be exported is passed over, which is no failure.
bool WriteComponentPages(const CComponentItem& item, const CWebPageExporter& exporter, int number);

}  // namespace ledgrove
