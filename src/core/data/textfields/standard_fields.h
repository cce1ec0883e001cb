// The text fields whose text the program computes itself: pages, names, dates, notes and custom data.
#pragma once

#include "core/data/fields/field_id.h"
#include "core/data/textfields/text_field.h"

namespace ledgrove {

/// A page number, page count, chart name, file name, date or note.
class CStdTextField : public CTextField {
public:
    explicit CStdTextField(TextFieldKind kind, std::int32_t parameter = 0, std::uint32_t tag = 0)
        : CTextField{kind, parameter, tag} {}

    std::unique_ptr<CTextField> Clone() const override;
    std::string GetChartText(CChart* chart, const Rect& place) const override;
    std::string GetText(CDiagramObject* object) const override;
    std::string GetName(FieldNameVariant variant, CGrovDoc* document) const override;
    void Write(CArchiveEx& ar) const override;
    bool Read(CArchiveEx& ar) override;
    std::vector<std::string> GetOptionNames() const override;
    std::optional<int> GetOption() const override;
    void SetOption(int index) override;
    std::int32_t GetDefaultLabelOption(LabelOption option) const override;

protected:
    /// The text of the kinds that need no more than the document: its name and the dates.
    std::string GetDocumentText(const CGrovDoc* document) const;

private:
    bool IsDate() const;
};

/// The object's value of one custom data field.
class CDataTextField final : public CStdTextField {
public:
    explicit CDataTextField(FieldId id) : CStdTextField{TextFieldKind::DataValue, id} {}

    FieldId GetFieldId() const { return static_cast<FieldId>(GetParameter()); }

    std::unique_ptr<CTextField> Clone() const override;
    bool IsSame(const CTextField& other, bool strict) const override;
    std::string GetChartText(CChart* chart, const Rect& place) const override;
    std::string GetText(CDiagramObject* object) const override;
    std::string GetName(FieldNameVariant variant, CGrovDoc* document) const override;
};

/// The values or the names of the object's data fields, one to a line, so that the two kinds line up side by side.
class CDataListTextField final : public CStdTextField {
public:
    explicit CDataListTextField(TextFieldKind kind) : CStdTextField{kind} {}

    std::unique_ptr<CTextField> Clone() const override;
    std::string GetChartText(CChart* chart, const Rect& place) const override;
    std::string GetText(CDiagramObject* object) const override;
    std::int32_t GetDefaultLabelOption(LabelOption option) const override;
};

}  // namespace ledgrove
