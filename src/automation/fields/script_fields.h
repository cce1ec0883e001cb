// What both object models do with a document's fields: the form in which a script reads a value, and what a change
// of the fields' definitions ends with.
#pragma once

#include "core/data/values/field_type.h"
#include "platform/base/com/variant.h"

namespace ledgrove {

class CGrovDoc;
struct FieldValue;

/// A field's value as both object models hand it to scripts: a text for a text or a date, else a number, a duration
/// in its field's unit or, with `durationInBase`, in the base unit. With no value, the empty value of the field's
/// family (`family` of the field, None when it is gone): an empty text, or 0.
Variant FieldValueVariant(const FieldValue* value, FieldFamily family, bool durationInBase = false);

/// What a change to a document's fields ends with: the document is modified, each chart's values follow the fields
/// and its views, legends and an open Shape Properties sheet show them. `conform` converts or drops the values too.
void AfterFieldTemplatesChanged(CGrovDoc& document, bool conform);

}  // namespace ledgrove
