// The sibling application's activity component, of which each imported shape carries one as a property.
#pragma once

#include "filters/qor/convert/import_state.h"
#include "platform/base/system/win32.h"

namespace ledgrove {
class CPropertyList;
class CPropertyLists;
}  // namespace ledgrove

namespace ledgrove::qor {

/// The diagram type of imported charts. Its text also names the property lists of the sibling application.
inline constexpr GUID kProcessChartType{0x8E2D71B0, 0x35C4, 0x4A9F, {0x9B, 0x16, 0x70, 0xE3, 0x4D, 0xA8, 0x52, 0x40}};
inline constexpr CLSID kActivityClass{0x8E2D71B0, 0x35C4, 0x4A9F, {0x9B, 0x16, 0x70, 0xE3, 0x4D, 0xA8, 0x52, 0x41}};
inline constexpr std::string_view kActivityProperty = "QORACTIVITY";

struct IQorActivity : IUnknown {
    /// The null handle only asks whether the component works.
    virtual HRESULT STDMETHODCALLTYPE SetRecord(QorHandle record) = 0;
    /// What the activities of a template start with.
    virtual HRESULT STDMETHODCALLTYPE SetOptions(LONG optionB, LONG optionA, LONG itemKind, LONG optionC) = 0;

protected:
    ~IQorActivity() = default;
};

/// Whether the component is installed and works.
bool ProbeActivityComponent();
/// Made on first use.
CPropertyList& GetSiblingProperties(CPropertyLists& lists);

void AttachItemActivity(const ChartImport& chart, CShape& shape, ItemKey key);
/// False when the `template_entry` has no options, or the component refuses them.
bool AttachTemplateActivity(CShape& shape, const QorRecord& entry);

}  // namespace ledgrove::qor

__CRT_UUID_DECL(ledgrove::qor::IQorActivity, 0x8e2d71b0, 0x35c4, 0x4a9f, 0x9b, 0x16, 0x70, 0xe3, 0x4d, 0xa8, 0x52, 0x42)
