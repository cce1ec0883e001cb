// Reads and writes the tagged link items of the oldest formats.
#include "core/data/links/legacy_links.h"

#include "core/app/file_types.h"
#include "core/data/links/link_array.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/archive.h"
#include "platform/base/io/small_record.h"
#include "platform/base/paths/paths.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

enum class LinkItem : std::uint8_t { DiagramPath = 0x38, LaunchPath = 0x39, LaunchExtra = 0x3C };

constexpr std::size_t kLongestItem = 520;

std::string ReadItem(CArchive& ar, LinkItem item) {
    const auto data = ReadSmallRecord(ar.GetFile(), static_cast<std::uint8_t>(item), kAnyLength, kLongestItem);
    if (!data)
        ThrowArchiveException();
    return ByteReader{*data}.ReadFixedString(data->size());
}

std::unique_ptr<CLink> ReadFileLink(CArchive& ar, LinkItem item) {
    auto link = std::make_unique<CLink>();
    // Through SetTarget, which does not look at the disk: a file that is being read must not make us visit a server.
    link->SetPath({});
    link->SetTarget(ReadItem(ar, item));
    return link;
}

}  // namespace

void ConvertLegacyShapeLinks(CLinkArray& links, CArchive& ar, const LegacyShapeLinks& announced) {
    if (announced.hasDiagram) {
        auto link = ReadFileLink(ar, LinkItem::DiagramPath);
        link->SetAccumulateData(announced.accumulateData.value_or(false), true);
        links.Add(std::move(link));
    }
    if (announced.hasLaunch) {
        auto link = ReadFileLink(ar, LinkItem::LaunchPath);
        link->SetKeys(kLinkKeyCtrl | kLinkKeyButton);
        links.Add(std::move(link));
        if (announced.accumulateData.has_value())
            ReadItem(ar, LinkItem::LaunchExtra);
    }
}

bool WriteLegacyShapeLink(const CLinkArray& links, CArchive& ar) {
    const CLink* link = links.FindDiagramLink();
    if (!link)
        return false;
    std::string path = link->GetPath();
    SetFileExtension(path, GetFileTypeExtension(FileType::Version3));
    WriteSmallRecord(ar.GetFile(), static_cast<std::uint8_t>(LinkItem::DiagramPath),
                     AsBytes(Truncate(path, kLongestItem)));
    return true;
}

}  // namespace ledgrove
