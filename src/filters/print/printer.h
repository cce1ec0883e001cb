// An open printer: its context, and the settings that the context was made with.
#pragma once

#include <optional>
#include <string>

#include "platform/base/system/handles.h"

namespace ledgrove {

class CPageLayout;

class Printer {
public:
    /// With the printer's own defaults. Nothing when there is no such printer.
    static std::optional<Printer> Open(const std::string& name);

    /// Takes over what a print dialog made.
    Printer(HDC dc, GlobalBlock devMode) : m_dc(dc), m_devMode(std::move(devMode)) {}

    HDC GetDC() const { return m_dc.get(); }
    /// Sets the paper and its orientation for the pages that follow.
    void Apply(const CPageLayout& layout) const;

private:
    UniqueHandle<HDC, DeleteDC> m_dc;
    GlobalBlock m_devMode;
};

}  // namespace ledgrove
