// Moving the storage of a shape class's script project out of one document and into another.
#include "core/diagramtypes/shapeclasses/shape_class_project.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

#include "core/document/grov_doc.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/archive.h"
#include "platform/base/io/compound_check.h"
#include "platform/base/io/storage.h"

namespace ledgrove {
namespace {

constexpr VARTYPE kByteArray = VT_ARRAY | VT_UI1;

/// A day past the month's end carries over into the months and years that follow.
std::int32_t LocalTime(int year, int dayOfJanuary, int second) {
    constexpr int kFirstYear = 1900;
    std::tm time{};
    time.tm_year = year - kFirstYear;
    time.tm_mday = dayOfJanuary;
    time.tm_sec = second;
    time.tm_isdst = -1;
    return static_cast<std::int32_t>(std::mktime(&time));
}

}  // namespace

std::int32_t ShapeClassProject::GetInitialTime() {
    static const std::int32_t time = LocalTime(1981, 1, 0);
    return time;
}

std::int32_t ShapeClassProject::TimeFromDate(double date) {
    constexpr double kStartOf1970 = 25569;
    constexpr double kSecondsPerDay = 24 * 60 * 60;
    const double days = date - kStartOf1970;
    if (!(days >= 1 && days + 1 < INT32_MAX / kSecondsPerDay))
        return GetInitialTime();
    const double wholeDays = std::floor(days);
    return LocalTime(1970, 1 + static_cast<int>(wholeDays), std::lround((days - wholeDays) * kSecondsPerDay));
}

std::string ShapeClassProject::GetStorageName() const {
    return storageName.empty() ? "Formlet" : storageName;
}

Bytes ShapeClassProject::Pack(CGrovDoc* document) const {
    if (carried)
        return *carried;
    IStorage* root = document ? document->GetRootStorage() : nullptr;
    const ComPtr<IStorage> stored = root ? OpenSubStorage(*root, GetStorageName()) : nullptr;
    if (!stored)
        return {};
    const ComPtr<IStorage> packed = CreateMemoryStorage();
    CopyStorage(*stored, *CreateSubStorage(*packed, GetStorageName()));
    return StorageToBytes(*packed);
}

void ShapeClassProject::Settle(CGrovDoc& document) {
    if (!carried)
        return;
    storageName = document.NewShapeProjectStorageName();
    const std::optional<Bytes> bytes = std::exchange(carried, std::nullopt);
    if (bytes->empty() || !document.CreateTemporaryRootStorage())
        return;
    try {
        const ComPtr<IStorage> packed = OpenCompoundImage(*bytes);
        const std::vector<StorageElement> elements = ListElements(*packed);
        const auto first = std::ranges::find_if(elements, &StorageElement::isStorage);
        const ComPtr<IStorage> source = first != elements.end() ? OpenSubStorage(*packed, first->name) : nullptr;
        if (!source)
            return;
        // Read whole before the document's storage is made, so that a copy that fails leaves no half of it.
        const ComPtr<IStorage> copy = CreateMemoryStorage();
        CopyStorage(*source, *copy);
        CopyStorage(*copy, *CreateSubStorage(*document.GetRootStorage(), storageName));
    } catch (const CException&) {
        // Data from outside that is no compound file, or a damaged one.
    }
}

void WriteProjectBlob(CArchive& ar, ByteSpan packed) {
    ar.Write<std::uint16_t>(kByteArray);
    ar.Write<std::uint32_t>(static_cast<std::uint32_t>(packed.size()));
    ar.WriteBytes(packed);
}

Bytes LoadProjectBlob(CArchive& ar) {
    if (ar.Read<std::uint16_t>() != kByteArray)
        ThrowArchiveException();
    return ar.ReadArray<std::uint8_t>();
}

}  // namespace ledgrove
