// The OLE item behind an OLE object: it keeps the server's object and the rectangle on the chart in step.
#pragma once

#include <memory>

#include "platform/framework/ole_client_item.h"
#include "platform/framework/ole_frame_site.h"

namespace ledgrove {

class CGrovDoc;
class COleObject;

/// The class of statistical process control charts, which are always told their size.
inline constexpr CLSID kSpcChartClass{0x6B1F5C23, 0x8D47, 0x4E3A, {0x9C, 0x52, 0x1E, 0x7A, 0x30, 0xD4, 0x88, 0x01}};

/// The private clipboard formats that the item's site serves its object.
namespace item_formats {
/// The field table of the document's current chart, as tab-separated text in global memory.
constexpr CLIPFORMAT kFieldTable = 0x11FF;
/// The value that the item serves its control, as a 4-byte float in global memory.
constexpr CLIPFORMAT kServedValue = 0x12FF;
}  // namespace item_formats

class CGrovCntrItem final : public COleClientItem {
public:
    explicit CGrovCntrItem(CGrovDoc* document);
    ~CGrovCntrItem() override;

    CGrovDoc* GetGrovDocument() const;
    /// The number that the site serves its control as kServedValue; none serves nothing.
    const std::optional<double>& GetServedValue() const { return m_servedValue; }
    void SetServedValue(std::optional<double> value) { m_servedValue = value; }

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

    /// The view in which the item may be activated in place, and its rectangle there in client pixels; a null view
    /// opens the item in its server's window.
    void SetInPlaceView(HWND view, const Rect& position);
    HWND GetInPlaceView() const { return m_inPlaceView; }
    /// Moves the object's window to a new rectangle in the view's client pixels, within the view's client area.
    void MoveInPlace(const Rect& position);

    /// Reports a failure to the user, unless `tellFailure` is false, and answers false.
    bool DoVerb(LONG verb, HWND parent = nullptr, MSG* message = nullptr, bool tellFailure = true);
    void DeactivateUnlessControl();

    /// The two tagged items that hold the object in a file of version 2 to 6.
    void WriteLegacyItem(CArchive& ar);
    void ReadLegacyItem(CArchive& ar);

protected:
    /// The field data, the control site and the ambient properties that an embedded control asks its site for.
    void* FindSiteInterface(REFIID id) override;
    std::optional<InPlaceContext> GetInPlaceContext() override;
    void OnChangeItemPosition(const Rect& position) override;

private:
    friend class COleObject;
    class SiteInterfaces;

    void OnChange(Change change) override;
    void OnCreated() override;
    bool RecomposesOnResize() const;
    void ActivateRebinding(LONG verb, HWND parent, MSG* message);
    /// Whether the person allows what activating an object that the document brought would reach or run.
    bool MayActivateStored();

    COleObject* m_owner = nullptr;
    std::unique_ptr<SiteInterfaces> m_siteInterfaces;
    std::optional<double> m_servedValue;
    HWND m_inPlaceView = nullptr;
    Rect m_inPlacePosition;
    /// The frame of the view's window, as the object's tools see it while the item is active in place.
    Ref<COleFrameSite> m_frameSite;
    bool m_wasSpcChart = false;
    bool m_pushingExtent = false;
};

}  // namespace ledgrove
