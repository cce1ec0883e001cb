// The argument object of one firing of an event to the macros, and the nesting of firings.
#pragma once

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

/// `COmEventInfo`: only a Cancel flag, which stops the later procedures of its firing (not the operation). It has no
/// owner and is in no cache.
class COmEventInfo final : public OmClass<COmEventInfo, IOmEventInfoGlue<COmEventInfo>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmEventInfo); }

    bool GetCancel() const { return m_cancel; }
    void SetCancel(bool cancel) { m_cancel = cancel; }
    ComPtr<IDispatch> GetApplication() const;
    ComPtr<IDispatch> GetParent() const { return GetApplication(); }

private:
    bool m_cancel = false;
};

/// A new argument object on every call, with Cancel false; E_OUTOFMEMORY when it cannot be made.
HRESULT CreateOmEventInfo(IOmEventInfo** result);

/// The argument object of the innermost firing in progress; null when no event is in progress. No reference is
/// added.
IOmEventInfo* GetCurrentOmEventInfo();

/// One firing: while it lives its own new argument object is the current one, and the one before comes back after.
/// Throws CMemoryException when the object cannot be made.
class ScopedOmEvent {
public:
    ScopedOmEvent();
    ~ScopedOmEvent();
    ScopedOmEvent(const ScopedOmEvent&) = delete;
    ScopedOmEvent& operator=(const ScopedOmEvent&) = delete;

    /// Asked before each procedure: one that set Cancel keeps the later ones from being called.
    bool IsCancelled() const;
    IOmEventInfo& GetInfo() const { return *m_info.Get(); }

private:
    ComPtr<IOmEventInfo> m_info;
    ComPtr<IOmEventInfo> m_previous;
};

}  // namespace ledgrove
