// What a document can do about older and foreign files when no filter is installed: refuse them.
#include "core/ports/filter_port.h"

#include "core/app/messages.h"
#include "core/document/grov_doc.h"
#include "core/model/records/memory_archive.h"
#include "platform/base/exceptions.h"
#include "resources/app_ids.h"

namespace ledgrove {

// Fails through the archive before any of the document's charts is replaced.
void FilterPort::ReadVersion7(CGrovDoc&, CMemoryArchive& ar) {
    ar.OnFatalError();
}

void FilterPort::ReadOlderChart(CChart&, CMemoryArchive& ar, const DocSettingsBlock&) {
    ar.OnFatalError();
}

// Throws before a byte is written, so the archive gets no partial chart body from here.
void FilterPort::WriteOlderChart(CChart&, CMemoryArchive&) {
    ThrowArchiveException(CArchiveException::Cause::BadSchema);
}

// The throw must not return: no object reference follows it.
CObjectRef FilterPort::ReadObjectItem(CMemoryArchive&) {
    ThrowArchiveException(CArchiveException::Cause::BadSchema);
}

// Shows the message itself, because false carries no reason; the file stays unread.
bool FilterPort::ImportLegacyDrawing(CFile&, CGrovDoc& document) {
    ShowErrorMessage(IDS_CANNOT_READ_FILE, document.GetOpenPath());
    return false;
}

// The in-memory file stays untouched, and false means that the target is not replaced.
bool FilterPort::ExportLegacyDrawing(CFile&, CGrovDoc& document) {
    ShowErrorMessage(IDS_CANNOT_WRITE_FILE, document.GetOpenPath());
    return false;
}

}  // namespace ledgrove
