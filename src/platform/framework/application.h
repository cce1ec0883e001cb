// The base of the one application object: its open documents and its profile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/system/registry.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CDocument;

class CWinApp : NonCopyable {
public:
    /// Every document that exists, oldest first.
    static const std::vector<CDocument*>& GetDocuments();

    /// The profile lies in the user's registry below Software\registryKey\profileName. Without a registry key it is
    /// the file `profileName`.
    CWinApp(std::string registryKey, std::string profileName);

    std::int32_t GetProfileInt(const std::string& section, const std::string& name, std::int32_t fallback) const;
    std::string GetProfileString(const std::string& section, const std::string& name,
                                 const std::string& fallback = {}) const;
    /// Two numbers stored as "x,y". A missing one keeps its fallback.
    Point GetProfilePair(const std::string& section, const std::string& name, Point fallback = {}) const;

    bool WriteProfileInt(const std::string& section, const std::string& name, std::int32_t value) const;
    bool WriteProfileString(const std::string& section, const std::string& name, const std::string& value) const;
    bool WriteProfilePair(const std::string& section, const std::string& name, Point value) const;

protected:
    /// Null once that document has been destroyed.
    static CDocument*& CurrentDocument();

private:
    friend class CDocument;
    static void AddDocument(CDocument& document);
    static void RemoveDocument(CDocument& document);

    std::string SectionPath(const std::string& section) const;

    std::string m_registryKey;
    std::string m_profileName;
};

}  // namespace ledgrove
