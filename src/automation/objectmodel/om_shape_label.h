// The labels of a shape through the dual model, one label, its font, and the transaction of a label's change.
#pragma once

#include <cstdint>
#include <functional>

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/om_font.h"
#include "core/model/undo/transactions.h"

namespace ledgrove {

class CFontStyle;
class CShapeLabel;
class CShapeLabelList;
enum class OnOff : std::int32_t;

/// A change of one label: one undo step of its shape's chart that records the whole label and repaints where it was
/// and where it is. It fires no object event.
class CShapeLabelTransaction final : public CChartTransaction {
public:
    /// The label's shape must be on a chart.
    CShapeLabelTransaction(CShapeLabel& label, UndoLabel undoLabel);
    [[nodiscard]] bool Begin() override;
    void End() override;

private:
    CShapeLabel& m_label;
};

/// `COmShapeLabels`: the labels of one shape, numbered from 1. One wrapper a list, in the list's cache.
class COmShapeLabels final : public OmClass<COmShapeLabels, IOmShapeLabelsGlue<COmShapeLabels>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmShapeLabels); }

    std::int32_t GetCount() const;
    /// IDE_OM_ITEM_NOT_FOUND for an index that is no number from 1 to the count.
    ComPtr<IOmShapeLabel> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmObject> GetParent() const;
    /// A label of the field that the kind and the value make, at a preset (0 to 28), at the first free place of
    /// eight around the shape (29), or else at the default place; one undo step. E_FAIL when no field can be made,
    /// IDE_OM_LABEL_ADD_FAILED when a label shows that field already. Null when the history refused the change.
    ComPtr<IOmShapeLabel> Add(std::int32_t kind, const VARIANT& value, std::int32_t position);
    /// A caller may ask for no new label: the label is added all the same.
    STDMETHODIMP Add(LONG kind, VARIANT value, LONG position, IOmShapeLabel** label) override;

private:
    CShapeLabelList& Native() const { return *static_cast<CShapeLabelList*>(GetOwnerObject()); }
};

/// `COmShapeLabel`: one label, the one wrapper cached on it. Each writer is a `CShapeLabelTransaction`.
class COmShapeLabel final : public OmClass<COmShapeLabel, IOmShapeLabelGlue<COmShapeLabel>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmShapeLabel); }

    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmShapeLabels> GetParent() const;
    ComPtr<IOmTextField> GetTextField() const;
    bool GetHidden() const;
    void SetHidden(bool hidden);
    /// A frozen label keeps its text when the values that it shows change.
    bool GetFrozen() const;
    void SetFrozen(bool frozen);
    bool GetShowName() const;
    void SetShowName(bool show);
    /// The first preset with the label's place and anchor, or 29 for none.
    std::int32_t GetPosition() const;
    /// A preset from 0 to 28, which also aligns the text toward the anchor and sets it upright; E_INVALIDARG for 29
    /// and IDE_OM_BAD_VALUE for any other value.
    void SetPosition(std::int32_t position);
    ComPtr<IOmTextFont> GetFont() const;
    /// 0 horizontal, 1 turned by 90 degrees, 3 by 270.
    std::int32_t GetOrientation() const;
    /// 2, a half turn, sets the text upright; IDE_OM_BAD_VALUE outside 0 to 3.
    void SetOrientation(std::int32_t orientation);
    bool GetWordWrap() const;
    /// Wrapping starts at 1440 units unless the label has a width already.
    void SetWordWrap(bool wrap);
    /// 0 for none.
    std::int32_t GetMaxWidth() const;
    /// -1 switches wrapping off.
    void SetMaxWidth(std::int32_t width);
    /// 0 left, 1 right, 2 centre.
    std::int32_t GetHorizontalAlignment() const;
    /// IDE_OM_BAD_VALUE outside 0 to 2.
    void SetHorizontalAlignment(std::int32_t alignment);
    std::int32_t GetOffsetX() const;
    void SetOffsetX(std::int32_t offset);
    std::int32_t GetOffsetY() const;
    void SetOffsetY(std::int32_t offset);
    /// Removes the label, one undo step; its wrappers then answer E_UNEXPECTED.
    void DoDelete();

private:
    CShapeLabel& Native() const { return *static_cast<CShapeLabel*>(GetOwnerObject()); }
    template <class Change>
    void ChangeLabel(Change&& change);
};

/// `COmShapeLabelFont`: the label's own font; a change is a `CShapeLabelTransaction`. The one wrapper cached on the
/// label.
class COmShapeLabelFont final : public COmFontBase<COmShapeLabelFont> {
public:
    CFontStyle ReadStyle() const;
    void ChangeStyle(const std::function<void(CFontStyle&)>& change);
    static std::int32_t ReportOnOff(OnOff value);

private:
    CShapeLabel& Native() const { return *static_cast<CShapeLabel*>(GetOwnerObject()); }
};

/// The list's wrapper, the one in its cache or a new one; E_FAIL for a model version other than 8.
HRESULT GetOmShapeLabels(CShapeLabelList* labels, int version, IOmShapeLabels** result);
/// The label's wrapper, the one in its cache or a new one.
HRESULT GetOmShapeLabel(CShapeLabel* label, int version, IOmShapeLabel** result);
HRESULT GetOmShapeLabelFont(CShapeLabel* label, int version, IOmTextFont** result);

}  // namespace ledgrove
