// The numbering scheme of a shape-number field in an object's text: its levels and their styles, its texts between
// them and the level that counts.
#pragma once

#include "automation/objectmodel/om_text.h"

namespace ledgrove {

class CShapeLabel;
class CShapeNumber;

/// `COmNumbering`: the field is found again on every call: a label's own field, or the field at an index of the
/// note's or the area's fields; one that is gone or of another kind answers E_UNEXPECTED. Every change is one
/// undoable change of the text or the label that holds the field.
class COmNumbering final : public OmClass<COmNumbering, IOmNumberingGlue<COmNumbering>, COmTextLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmNumbering); }

    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const;
    std::int16_t GetLevels() const;
    /// 0 empties the scheme; more levels are plain digits with nothing between them. IDE_OM_ITEM_NOT_FOUND below 0,
    /// IDE_OM_BAD_VALUE for more than the scheme's text has room for.
    void SetLevels(std::int16_t count);
    /// 0 digits, 1 upper-case, 2 lower-case letters, 3 to 10 digits of at least 2 to 9 places.
    std::int32_t GetLevelStyle(std::int16_t level) const;
    void SetLevelStyle(std::int16_t level, std::int32_t style);
    std::int16_t GetCountingLevel() const;
    void SetCountingLevel(std::int16_t level);
    std::string GetPrefix() const;
    void SetPrefix(const std::string& text);
    std::string GetSuffix() const;
    void SetSuffix(const std::string& text);
    /// 0 is the prefix, the level count the suffix.
    std::string GetSeparator(std::int16_t index) const;
    /// IDE_OM_BAD_VALUE for a text longer than the scheme's text has room for.
    void SetSeparator(std::int16_t index, const std::string& text);

    void SetField(int field) { m_field = field; }

private:
    CShapeLabel* GetLabel() const;
    /// The scheme of the field as it stands.
    CShapeNumber Scheme() const;
    /// Changes a copy of the scheme and gives the field the copy, as one text change.
    template <class Change>
    void ChangeScheme(Change&& change);

    int m_field = 0;
};

/// A new wrapper on every call, over the field at `field` in the owner's note or text area `area`; for a label's
/// reference, over the label's own field. E_FAIL for another owner or model version.
HRESULT GetOmNumbering(const CTextAreaRef& owner, int area, int field, bool note, int version, IOmNumbering** result);

}  // namespace ledgrove
