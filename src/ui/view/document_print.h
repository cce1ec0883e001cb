// The printing interface that a document offers a container that hosts it whole: the container names the printer
// by its target device, the pages, and whom to ask whether to go on.
#pragma once

#include "platform/base/com/com_object.h"
#include "platform/base/system/handles.h"

#include <commdlg.h>
#include <docobj.h>

namespace ledgrove {

class CGrovDoc;

/// A printer context for a target device; for none, the screen's. Null when it cannot be made.
UniqueHandle<HDC, DeleteDC> CreateDCFromTargetDevice(const DVTARGETDEVICE* device);
/// A target device of the task allocator from a printer's names (DEVNAMES) and settings; null without memory.
DVTARGETDEVICE* BuildTargetDevice(const DEVNAMES& names, const DEVMODEA& settings);
/// The target device of the default printer; null when there is none.
DVTARGETDEVICE* GetDefaultPrinterTargetDevice();

/// Prints the document's pages for the container: its current page, or every page and component when it has none.
class CDocObjectPrintServer final : public ComObject<IPrint> {
public:
    explicit CDocObjectPrintServer(CGrovDoc& document);

    STDMETHODIMP SetInitialPageNum(LONG firstPage) override;
    STDMETHODIMP GetPageInfo(LONG* firstPage, LONG* pageCount) override;
    STDMETHODIMP Print(DWORD flags, DVTARGETDEVICE** device, PAGESET** pages, STGMEDIUM* options,
                       IContinueCallback* callback, LONG firstPage, LONG* pagesPrinted, LONG* lastPage) override;

private:
    HRESULT PrintPages(DWORD flags, const DVTARGETDEVICE& device, const PAGESET* pages, IContinueCallback* callback,
                       LONG* pagesPrinted, LONG* lastPage);

    CGrovDoc& m_document;
    LONG m_firstPage = 1;
};

}  // namespace ledgrove
