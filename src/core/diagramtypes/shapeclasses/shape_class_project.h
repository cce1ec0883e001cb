// The script project that a shape class may carry, and how its storage travels between documents.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/io/bytes.h"

namespace ledgrove {

class CArchive;
class CGrovDoc;

/// The project itself lies in a sub-storage of its document's root storage. The project of a class that was copied or
/// pasted has no document yet: it carries that sub-storage along until its class enters a library.
struct ShapeClassProject {
    static constexpr std::int32_t kNoControl = -1;

    /// Midnight, local time, at the start of 1981: the time of a project that never changed.
    [[nodiscard]] static std::int32_t GetInitialTime();
    /// From a local automation date; the initial time for one that is out of range.
    [[nodiscard]] static std::int32_t TimeFromDate(double date);

    bool exists = false;
    std::string codeText;  ///< The project can be rebuilt from it alone.
    std::string storageName;
    std::int32_t controlId = kNoControl;
    std::int32_t scriptTime = GetInitialTime();  ///< Of the last change, in seconds since 1970.
    std::optional<Bytes> carried;                ///< A compound file whose first sub-storage is the project's.

    /// "Formlet" until the project is given a name.
    [[nodiscard]] std::string GetStorageName() const;

    /// What a copy has to carry of the document's storage; the compound file is empty when the document holds no
    /// storage for the project. `CShapeClass::PackProject` takes the live project first.
    [[nodiscard]] Bytes Pack(CGrovDoc* document) const;
    /// Puts what is carried into the document, under a name that is free there. Damaged data puts nothing there: the
    /// code text rebuilds the project.
    void Settle(CGrovDoc& document);
};

/// The form of a packed project in clipboard data: a VARIANT byte array.
void WriteProjectBlob(CArchive& ar, ByteSpan packed);
[[nodiscard]] Bytes LoadProjectBlob(CArchive& ar);

}  // namespace ledgrove
