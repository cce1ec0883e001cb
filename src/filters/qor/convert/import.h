// Opens a document of the sibling application Qor as one of ours.
#pragma once

#include "platform/base/system/win32.h"

#include <string>

namespace ledgrove {
class CGrovDoc;
}

namespace ledgrove::qor {

// The sibling application's document components: one holds its whole document, the others each name a chart of that.
inline constexpr CLSID kDocumentClass{0x8E2D71B0, 0x35C4, 0x4A9F, {0x9B, 0x16, 0x70, 0xE3, 0x4D, 0xA8, 0x52, 0x31}};
inline constexpr CLSID kSetupChartClass{0x8E2D71B0, 0x35C4, 0x4A9F, {0x9B, 0x16, 0x70, 0xE3, 0x4D, 0xA8, 0x52, 0x32}};
inline constexpr CLSID kReportChartClass{0x8E2D71B0, 0x35C4, 0x4A9F, {0x9B, 0x16, 0x70, 0xE3, 0x4D, 0xA8, 0x52, 0x33}};

bool IsQorDocument(const std::string& path);

/// Fills a document that has no charts yet. Tells the user of a failure, and answers false.
bool QorImportDocument(const std::string& path, CGrovDoc& document);

}  // namespace ledgrove::qor
