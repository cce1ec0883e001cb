// The base of the fields that stand inside texts and labels, and the envelope in which they are stored.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/text/model/inline_field.h"
#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CChart;
class CGrovDoc;

enum class TextFieldKind : std::int32_t {
    PageNumber = 0,
    PageCount = 1,
    ChartName = 2,
    FileName = 3,
    CurrentDate = 4,
    CreationDate = 5,
    SaveDate = 6,
    DataValue = 7,
    DataValues = 8,  ///< One line for each visible field that the object has a value of.
    DataNames = 9,   ///< The names that go with those lines.
    Expression = 10,
    Component = 11,
    Note = 12,
    ShapeNumber = 13,
};

/// The ids inside an envelope. Their meaning belongs to the class of the field.
enum class TextFieldRecord : std::uint32_t {
    Parameter = 0x25002,   ///< Also the text of an expression.
    ResultMode = 0x25003,  ///< Of an expression.
    Data = 0x25004,        ///< Of a component, and the format of a shape number.
    End = 0x25FFF,
};

/// The first three all name the field; outside components may tell them apart.
enum class FieldNameVariant : std::int32_t { Short = 0, Plain = 1, Long = 2, Description = 3 };

/// What a new label takes over from the field that it shows.
enum class LabelOption : std::int32_t {
    MaxWidth = 0,  ///< In logical units; 0 for none.
    Reserved = 1,  ///< Only outside components answer it.
    ShowNames = 2,
};

class CTextField : public InlineField {
public:
    TextFieldKind GetKind() const final { return m_kind; }
    std::uint32_t GetTag() const final { return m_tag; }
    /// The format of a date, or the id of a data field.
    std::int32_t GetParameter() const { return m_parameter; }
    void SetFormat(std::int32_t format) { m_parameter = format; }
    bool IsNotDataValue() const { return m_kind != TextFieldKind::DataValue; }

    virtual std::unique_ptr<CTextField> Clone() const = 0;
    /// Of the same kind; strictly, also with the same parameter.
    virtual bool IsSame(const CTextField& other, bool strict) const;

    /// The text for a place on a chart, where no object owns the field.
    virtual std::string GetChartText(CChart* chart, const Rect& place) const = 0;
    virtual std::string GetText(CDiagramObject* object) const = 0;
    virtual std::string GetName(FieldNameVariant variant, CGrovDoc* document) const = 0;

    /// The field's own records, inside the envelope.
    virtual void Write(CArchiveEx& /*ar*/) const {}
    /// Takes the open record, or answers false.
    virtual bool Read(CArchiveEx& /*ar*/) { return false; }

    bool HasOptions() const { return GetOption().has_value(); }
    virtual std::vector<std::string> GetOptionNames() const { return {}; }
    virtual std::optional<int> GetOption() const { return std::nullopt; }
    virtual void SetOption(int /*index*/) {}

    virtual bool CanEdit() const { return false; }
    /// Lets the user change all the given fields at once. True when they changed.
    virtual bool Edit(HWND /*parent*/, std::span<CTextField* const> /*fields*/) { return false; }
    virtual bool HasSettingsPanel() const { return false; }
    /// A child window that edits the field inside a dialog.
    virtual HWND CreateSettingsPanel(HWND /*parent*/, Size /*room*/, CGrovDoc* /*document*/) { return nullptr; }

    virtual std::int32_t GetDefaultLabelOption(LabelOption /*option*/) const { return 0; }

    std::unique_ptr<InlineField> CloneInline() const final { return Clone(); }
    std::optional<std::string> Evaluate(CDiagramObject* owner) const override { return GetText(owner); }
    void WriteInline(CArchiveEx& ar) const final;

protected:
    explicit CTextField(TextFieldKind kind, std::int32_t parameter = 0, std::uint32_t tag = 0)
        : m_kind{kind}, m_parameter{parameter}, m_tag{tag} {}

private:
    TextFieldKind m_kind;
    std::int32_t m_parameter;
    std::uint32_t m_tag;
};

/// Every field in a rich text is one of these.
inline CTextField& AsTextField(InlineField& field) {
    return static_cast<CTextField&>(field);
}

inline const CTextField& AsTextField(const InlineField& field) {
    return static_cast<const CTextField&>(field);
}

/// Null for an unknown kind. Only the standard kinds keep the tag.
std::unique_ptr<CTextField> CreateTextField(TextFieldKind kind, std::int32_t parameter = 0, std::uint32_t tag = 0);

void WriteTextField(const CTextField& field, CArchiveEx& ar);
/// Null, with its records read over, for a field of an unknown kind.
std::unique_ptr<CTextField> ReadTextField(CArchiveEx& ar);

}  // namespace ledgrove
