// The accessor through which the rest of the system reads and changes custom data.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/fields/field_templates.h"
#include "core/data/fields/field_value_list.h"

namespace ledgrove {

class CChart;
class CDiagramObject;
class CGrovDoc;
class CObjectSet;

/// Which of a value's two numbers is meant. They differ for durations alone.
enum class FieldNumber { Base, Unit };

/// Whether a number or a text is taken as it stands, or as a value of the field's type.
enum class FieldReading { Plain, AsField };

/// What the total of a field that does not accumulate is.
enum class NonAccumulating {
    Leave,
    Total,  ///< The sum; for a text, the last value.
};

std::optional<std::string> GetFieldValueText(const FieldValueList* list, FieldId id);

/// "Cost [Currency]".
std::string GetFieldDescription(const FieldTemplate& field);

/// Made on the stack for a few calls. The templates that it hands out are valid until the table changes.
class CFieldAccess {
public:
    explicit CFieldAccess(CGrovDoc& document);
    explicit CFieldAccess(const CChart& chart);

    // Templates. A query answers null for a field that does not exist.

    int GetTemplateCount() const;
    int CountVisibleTemplates() const;
    const FieldTemplate* GetTemplateInfo(int index) const;
    const FieldTemplate* FindTemplate(FieldId id) const;
    const FieldTemplate* FindTemplateByName(std::string_view name, std::optional<FieldFamily> family = {}) const;
    std::optional<std::string> GetFormatName(int index) const;
    /// One for each template, in the order of the table.
    std::vector<std::string> GetFieldDescriptions() const;

    // Each answers whether it changed the template. A change that would give two fields of one family the same name is
    // refused. A new type converts the values of all charts.

    bool RenameTemplate(FieldId id, std::string_view name);
    bool SetTemplateType(FieldId id, FieldFamily family);
    bool SetTemplateFormat(FieldId id, FieldType type);
    /// The format and the way the field accumulates, as one change.
    bool SetTemplateFormat(FieldId id, FieldType type, AccumulationMethod method);
    bool SetTemplateHidden(FieldId id, bool hidden);
    bool SetTemplateMethod(FieldId id, AccumulationMethod method);

    // Reading values

    static std::optional<std::string> GetValueText(const CDiagramObject& object, FieldId id);
    static std::optional<double> GetValueNumber(const CDiagramObject& object, FieldId id, FieldNumber which);
    /// What the object shows for the field of that name in the type's family, read as a value of `type`.
    std::optional<FieldValue> GetObjectValueAs(const CDiagramObject& object, std::string_view name,
                                               FieldType type) const;

    // Trying texts and numbers on a field

    bool CanParse(FieldId id, std::string_view text) const;
    /// Whether the number, rounded to a whole one, would parse.
    bool CanParseNumber(FieldId id, double number) const;
    /// Plain: the number rounded to a whole one. As a field: the text of a value with this base value.
    std::optional<std::string> NumberToValueText(FieldId id, double number, FieldReading reading) const;
    std::optional<std::string> NormalizeValueText(FieldId id, std::string_view text, FieldReading reading) const;
    /// The number in the normalised text, and so at the precision in which the field shows it.
    std::optional<double> ParseValueText(FieldId id, std::string_view text, FieldReading reading) const;

    // Changing values. On an object each is one undoable edit, which an event handler can refuse. They answer false,
    // and change nothing, for a text that does not parse. An empty text removes the value.

    bool SetValue(CDiagramObject& object, FieldId id, std::string_view text);
    bool SetValueByName(CDiagramObject& object, std::string_view name, FieldType type, std::string_view text);
    /// Sets the text that `NumberToValueText` gives.
    bool SetValueNumber(CDiagramObject& object, FieldId id, double number, FieldReading reading);
    /// Stores a value as it is, without rounding it to what its text shows.
    bool StoreValue(CDiagramObject& object, FieldId id, FieldValue value);
    /// No events, no undo.
    bool SetValueInList(FieldValueList& list, FieldId id, std::string_view text) const;

    // Totals over a set of objects. Nothing for an empty set.

    std::optional<FieldValue> AccumulateValue(const CObjectSet& objects, int index, NonAccumulating rule) const;
    std::optional<std::string> AccumulateValueText(const CObjectSet& objects, int index, NonAccumulating rule) const;
    std::optional<std::string> AccumulateValueTextById(const CObjectSet& objects, FieldId id,
                                                       NonAccumulating rule) const;
    std::optional<double> AccumulateNumber(const CObjectSet& objects, int index, FieldNumber which,
                                           NonAccumulating rule) const;

private:
    bool ChangeTemplate(FieldId id, const std::function<void(FieldTemplate&)>& change);

    CGrovDoc& m_document;
    FieldTemplateTable& m_table;
};

}  // namespace ledgrove
