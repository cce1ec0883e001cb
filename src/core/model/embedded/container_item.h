// The OLE item behind an OLE object: it keeps the server's object and the rectangle on the chart in step.
#pragma once

#include "platform/framework/ole_client_item.h"

namespace ledgrove {

class CGrovDoc;
class COleObject;

/// The class of statistical process control charts, which are always told their size.
inline constexpr CLSID kSpcChartClass{0x6B1F5C23, 0x8D47, 0x4E3A, {0x9C, 0x52, 0x1E, 0x7A, 0x30, 0xD4, 0x88, 0x01}};

class CGrovCntrItem final : public COleClientItem {
public:
    explicit CGrovCntrItem(CGrovDoc* document);

    /// An item without an owner ignores its server's notices.
    COleObject* GetOwner() const { return m_owner; }

    bool IsControl() const;
    ComPtr<IDispatch> GetDispatch() const;
    bool IsSpcChart() const;

    /// Gives the owner the size that the server reports.
    void UpdateExtent();
    /// Tells an object that recomposes itself its new size in logical units. Others are only scaled when drawn.
    bool SetExtentForResize(Size size);
    void InvalidateOwner();

    /// Reports a failure to the user, and answers false.
    bool DoVerb(LONG verb, HWND parent = nullptr, MSG* message = nullptr);
    void DeactivateUnlessControl();

    /// The two tagged items that hold the object in a file of version 2 to 6.
    void WriteLegacyItem(CArchive& ar);
    void ReadLegacyItem(CArchive& ar);

private:
    friend class COleObject;

    void OnChange(Change change) override;
    void OnCreated() override;
    bool RecomposesOnResize() const;
    void ActivateRebinding(LONG verb, HWND parent, MSG* message);

    COleObject* m_owner = nullptr;
    bool m_wasSpcChart = false;
    bool m_pushingExtent = false;
};

}  // namespace ledgrove
