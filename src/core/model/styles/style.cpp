// The base of the named, reusable bundles of formatting.
#include "core/model/styles/style.h"

#include "platform/base/io/archive.h"
#include "platform/base/text/resource_strings.h"

namespace ledgrove {

// Stores the optional name as a 16-bit flag, followed by the string only if the flag is set;
// ReadName relies on that order.
void CStyle::WriteName(CArchive& ar) const {
    ar.Write<std::uint16_t>(m_name.has_value());
    if (m_name) {
        ar.WriteString(*m_name);
    }
}

void CStyle::ReadName(CArchive& ar) {
    if (ar.Read<std::uint16_t>() != 0) {
        m_name = ar.ReadString();
    }
}

// The number follows the text directly, so any space between them must come from the resource.
void CStyle::SetNameFromResource(unsigned stringId, int number) {
    m_name = LoadResString(stringId) + std::to_string(number);
}

}  // namespace ledgrove
