// Collects the records of all pages, and the connection tables that stand between them.
#pragma once

#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "filters/qdw/format/layouts.h"
#include "filters/qdw/format/records.h"

namespace ledgrove {
class CDiagramObject;
}

namespace ledgrove::qdw {

/// Converts logical units to those of the file.
class FileUnits {
public:
    explicit FileUnits(int perInch) : m_perInch{perInch} {}

    int PerInch() const { return m_perInch; }
    int operator()(int length) const { return MulDiv(length, m_perInch, kUnitsPerInch); }
    Point operator()(Point point) const { return {(*this)(point.x), (*this)(point.y)}; }
    Rect operator()(const Rect& rect) const {
        return {(*this)(rect.left), (*this)(rect.top), (*this)(rect.right), (*this)(rect.bottom)};
    }

private:
    int m_perInch;
};

/// A table may name an object that is written later, so the numbers are filled in at the end. They are the ones that
/// a reader will count: a label takes none, a group one, and a group's members count from 0 among themselves.
class PageStream {
public:
    struct Reference {
        ReferenceKind kind;
        const CDiagramObject* object = nullptr;
        std::uint32_t value = 0;
    };

    PageStream() : m_scopes(1) {}

    void Write(RecordId id, ByteSpan body = {});
    /// Each point is two 16-bit coordinates, in the file's units.
    void WritePoints(std::span<const Point> points);
    void WritePage(std::uint32_t index);

    /// The next figure or group is the one that stands for this object. Null takes that back.
    void Introduce(const CDiagramObject* object) { m_introduced = object; }
    void WriteFigure(const ObjectRecord& record);
    /// It follows its `TextFollows` reference.
    void WriteTextFrame(const ObjectRecord& record);
    /// Fills in the number of members. The references stand between the record and the members.
    void WriteGroup(ObjectRecord record, std::span<const Reference> references,
                    const std::function<void()>& writeMembers);

    void AddReference(const Reference& reference);

    void CopyTo(ByteSink& out) const;

private:
    struct Number {
        std::size_t scope = 0;
        std::uint32_t slot = 0;
    };

    /// The file, or one group.
    struct Scope {
        Number own;  ///< That of the group, in the scope around it.
        std::uint32_t slotCount = 0;
        std::size_t memberCount = 0;
    };

    /// Records, and the table that follows them.
    struct Stretch {
        ByteWriter records;
        std::vector<std::pair<Reference, std::size_t>> table;  ///< With the scope of each.
    };

    Stretch& GetOpenStretch();
    Number TakeNumber();
    /// Within the scope: the object's own number, or that of the group that holds it.
    std::uint32_t FindNumber(const CDiagramObject* object, std::size_t scope) const;

    std::vector<Stretch> m_stretches;
    std::vector<Scope> m_scopes;
    std::size_t m_scope = 0;
    std::unordered_map<const CDiagramObject*, Number> m_numbers;
    const CDiagramObject* m_introduced = nullptr;
    bool m_canTakeLabel = false;  ///< A figure has been written, and no text since.
};

}  // namespace ledgrove::qdw
