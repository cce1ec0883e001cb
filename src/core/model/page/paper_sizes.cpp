// The paper sizes that page setup offers, with the codes by which printers know them.
#include "core/model/page/paper_sizes.h"

#include "platform/base/io/bytes.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/drawing/draw_info.h"
#include "resources/chart_ids.h"

#include <algorithm>

namespace ledgrove {

namespace {

ByteSpan GetPaperSizesResource() {
    const HMODULE module = GetResourceModule();
    const HRSRC resource = module ? FindResourceA(module, MAKEINTRESOURCEA(IDR_PAPER_SIZES), "papersizes") : nullptr;
    if (!resource) {
        return {};
    }
    return {static_cast<const std::uint8_t*>(LockResource(LoadResource(module, resource))),
            SizeofResource(module, resource)};
}

}  // namespace

const CPaperSizeList& CPaperSizeList::Get() {
    static const CPaperSizeList list;
    return list;
}

CPaperSizeList::CPaperSizeList() {
    constexpr std::size_t kEntrySize = 5 * sizeof(std::uint16_t);
    constexpr double kHundredths = 100.0;
    ByteReader in{GetPaperSizesResource()};
    while (in.BytesLeft() >= kEntrySize) {
        const auto stringId = in.Read<std::uint16_t>();
        if (stringId == 0) {
            break;
        }
        const double width = in.Read<std::uint16_t>() / kHundredths;
        const double height = in.Read<std::uint16_t>() / kHundredths;
        const auto toLogical = in.ReadBool<std::uint16_t>() ? CDrawInfo::CentimeterstoLP : CDrawInfo::InchestoLP;
        m_entries.push_back({stringId, {toLogical(width), toLogical(height)}, in.Read<std::uint16_t>()});
    }
}

const PaperSizeEntry* CPaperSizeList::FindByCode(int code) const {
    const auto found = std::ranges::find(m_entries, code, &PaperSizeEntry::code);
    return found != m_entries.end() ? &*found : nullptr;
}

const PaperSizeEntry* CPaperSizeList::FindBySize(Size size, int tolerance) const {
    const auto found = std::ranges::find_if(m_entries, [&](const PaperSizeEntry& entry) {
        return std::abs(entry.size.cx - size.cx) <= tolerance && std::abs(entry.size.cy - size.cy) <= tolerance;
    });
    return found != m_entries.end() ? &*found : nullptr;
}

}  // namespace ledgrove
