// One link of a shape as scripts read and change it: its name, target, accumulate flag and shortcut keys.
#pragma once

#include <cstdint>
#include <string>

#include "automation/dispatch/event_source.h"
#include "core/ports/wrapper_link.h"

namespace ledgrove {

class CLink;

/// A new wrapper for every request; two wrappers of one link act on the same link. Once the link is removed or its
/// shape is gone, the wrapper answers as one without a link and changes nothing.
class CAutoLink : public CEventSource, public WrapperLink {
public:
    /// Null makes a wrapper without a link.
    explicit CAutoLink(CLink* link = nullptr);

    /// A new wrapper of the link, or of none, with the caller's reference.
    static ComPtr<IDispatch> Make(CLink* link);

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    CLink* GetLink() const { return static_cast<CLink*>(GetOwner()); }

    std::string GetName() const;
    void SetName(const std::string& value);
    /// The target, brought up to date first. A set makes the link one to a file; an empty path keeps the one stored.
    std::string GetPath() const;
    void SetPath(const std::string& value);
    /// Always 0; a set does nothing.
    std::int16_t GetType() const { return 0; }
    void SetType(std::int16_t /*value*/) {}
    /// A link that cannot carry data refuses true.
    bool GetAccumulateData() const;
    void SetAccumulateData(bool value);
    bool GetValid() const { return GetLink() != nullptr; }
    /// The key state by which a double click picks the link.
    std::int16_t GetKeys() const;
    void SetKeys(std::int16_t value);

private:
    /// The links are saved with their shape, so a change must not be lost at close.
    void MarkModified() const;
};

}  // namespace ledgrove
