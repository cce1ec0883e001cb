// What a rich text needs to know of a field that is inserted into it: a page number, a date, a data value.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ledgrove {

class CArchiveEx;
class CDiagramObject;
enum class TextFieldKind : std::int32_t;

class InlineField {
public:
    virtual ~InlineField() = default;

    virtual std::unique_ptr<InlineField> CloneInline() const = 0;

    /// The characters that the field shows now in a text of `owner`, which may be null. Nothing leaves them as they
    /// are.
    virtual std::optional<std::string> Evaluate(CDiagramObject* owner) const = 0;

    virtual TextFieldKind GetKind() const = 0;
    virtual std::uint32_t GetTag() const = 0;

    /// Writes what ReadInlineField reads.
    virtual void WriteInline(CArchiveEx& ar) const = 0;
};

/// Null, with the field's records read over, for a kind that is not known. Defined with the kinds of field.
std::unique_ptr<InlineField> ReadInlineField(CArchiveEx& ar);

}  // namespace ledgrove
