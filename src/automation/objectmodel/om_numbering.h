// The numbering scheme of a shape-number field in an object's text: its levels and their styles, its texts between
// them and the level that counts.
#pragma once

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CDiagramObject;
class CShapeNumber;
class NumberingScheme;

/// `COmNumbering`: the field is found again on every call, by its index in the note's or the area's fields; one
/// that is gone or of another kind answers E_UNEXPECTED. Every change is one undoable text change.
class COmNumbering final : public OmClass<COmNumbering, IOmNumberingGlue<COmNumbering>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmNumbering); }

    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const;
    std::int16_t GetLevels() const;
    /// 0 empties the scheme; more levels are plain digits with nothing between them. IDE_OM_ITEM_NOT_FOUND below 0.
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
    void SetSeparator(std::int16_t index, const std::string& text);

    void SetPlace(int area, int field, bool note) {
        m_area = area;
        m_field = field;
        m_note = note;
    }

private:
    CDiagramObject& Native() const { return *static_cast<CDiagramObject*>(GetOwnerObject()); }
    /// The scheme of the field as it stands.
    CShapeNumber Scheme() const;
    /// Changes a copy of the scheme and gives the field the copy, as one text change.
    template <class Change>
    void ChangeScheme(Change&& change);

    int m_area = 0;
    int m_field = 0;
    bool m_note = false;
};

/// A new wrapper on every call, over the field at `field` in the object's note or text area `area`.
HRESULT GetOmNumbering(CDiagramObject* object, int area, int field, bool note, int version, IOmNumbering** result);

}  // namespace ledgrove
