// Opening a Qor file, and loading what is attached to it.
#pragma once

#include <memory>

#include "filters/qor/file/document.h"

namespace ledgrove {
class CDocument;
class COleClientItem;
}  // namespace ledgrove

namespace ledgrove::qor {

/// Whether the file can be read and starts as a Qor document does.
bool QorProbeFile(const std::string& path);

/// Reads the document with all its charts, and brings every record to the current version. Throws a CException; for
/// a version that is too old or too new, a CArchiveException with the cause BadSchema.
QorDocEntry QorOpenDocument(const std::string& path);
QorDocEntry QorReadDocument(Bytes file);

/// The data of a raw attachment. Nothing when there is none, or the file ends within it.
std::optional<ByteSpan> QorLoadAttachment(const QorDocEntry& document, int index);
/// A new item at every call. Null when the attachment is no embedded item of a process chart, or cannot be read.
std::unique_ptr<COleClientItem> QorLoadEmbeddedItem(const QorDocEntry& document, int index, CDocument* owner);

}  // namespace ledgrove::qor
