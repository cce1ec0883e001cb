// What an embedded control reads from the site of the OLE object that holds it: the field table, the served value,
// the control site's calls and the ambient properties.
#include <gmock/gmock.h>

#include "core/data/fields/field_access.h"
#include "core/data/fields/field_templates.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "platform/base/system/handles.h"
#include "support/core/chart_test.h"
#include "support/core/test_server.h"

#include <ocidl.h>
#include <olectl.h>
#include <cstring>

namespace ledgrove {
namespace {

class ContainerSite : public ChartTest {
protected:
    /// The site that the object was given, as the object asks it for an interface.
    template <class Interface>
    ComPtr<Interface> SiteAs(COleObject& object) {
        ComPtr<IOleClientSite> site;
        Swatch::Of(object).GetClientSite(site.Put());
        return site.As<Interface>();
    }

    /// What the site answers for a format, and the text of its memory block.
    std::pair<HRESULT, std::string> ReadFormat(IDataObject& data, CLIPFORMAT format) {
        FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        const HRESULT result = data.GetData(&wanted, &medium);
        std::string text;
        if (SUCCEEDED(result) && medium.hGlobal) {
            const LockedGlobal locked{medium.hGlobal};
            const ByteSpan bytes = locked.GetBytes();
            text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            ::ReleaseStgMedium(&medium);
        }
        return {result, text};
    }

    void AddFields(std::initializer_list<const char*> names) {
        for (const char* name : names)
            AddFieldTemplate(document.GetFieldTemplates(), {name, FieldType::Text});
    }

    ScopedComClass swatches = Swatch::Register();
};

TEST_F(ContainerSite, TheSiteAnswersTheThreeInterfacesAsOneObject) {
    COleObject& object = AddSwatch(chart, {90, 90, 900, 900});
    const auto data = SiteAs<IDataObject>(object);
    ASSERT_NE(data, nullptr);
    EXPECT_NE(SiteAs<IOleControlSite>(object), nullptr);
    EXPECT_NE(SiteAs<IDispatch>(object), nullptr);
    // Each leads back to the same site.
    EXPECT_NE(data.As<IOleClientSite>(), nullptr);
    EXPECT_EQ(data.As<IUnknown>().Get(), SiteAs<IUnknown>(object).Get());
}

TEST_F(ContainerSite, TheFieldTableHasAHeaderAndALinePerObjectOfTheItemsChart) {
    COleObject& object = AddSwatch(chart, {90, 90, 900, 900});
    const auto data = SiteAs<IDataObject>(object);
    FORMATETC table{item_formats::kFieldTable, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // Without field templates there is no table.
    EXPECT_EQ(data->QueryGetData(&table), S_FALSE);
    EXPECT_EQ(ReadFormat(*data, item_formats::kFieldTable).first, DV_E_FORMATETC);

    AddFields({"Owner", "Cost", "Notes"});
    CShape& first = AddShape(chart, {1440, 1440, 2880, 2160}, "Order");
    CShape& second = AddShape(chart, {1440, 2880, 2880, 3600}, "Ship");
    CFieldAccess fields{document};
    const FieldTemplateTable& templates = document.GetFieldTemplates();
    fields.SetValue(first, templates.templates[0].id, "Anna");
    fields.SetValue(second, templates.templates[1].id, "12");
    fields.SetValue(second, templates.templates[2].id, "fast\tlane");
    EXPECT_EQ(data->QueryGetData(&table), S_OK);
    const auto [result, text] = ReadFormat(*data, item_formats::kFieldTable);
    EXPECT_EQ(result, S_OK);
    // The swatch is the chart's first object; a tab inside a value goes in as it stands.
    EXPECT_EQ(text,
              "Object\tOwner\tCost\tNotes\r\n"
              "\t\t\t\r\n"
              "Order\tAnna\t\t\r\n"
              "Ship\t\t12\tfast\tlane\r\n");
}

TEST_F(ContainerSite, TheServedValueIsAFloatAndOtherFormatsAreRefused) {
    COleObject& object = AddSwatch(chart, {90, 90, 900, 900});
    const auto data = SiteAs<IDataObject>(object);
    FORMATETC value{item_formats::kServedValue, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    EXPECT_EQ(data->QueryGetData(&value), S_FALSE);
    // Nothing to serve, or a format that the site does not know: a failure, with nothing in the medium.
    EXPECT_EQ(ReadFormat(*data, item_formats::kServedValue).first, DV_E_FORMATETC);
    EXPECT_EQ(ReadFormat(*data, CF_TEXT).first, DV_E_FORMATETC);

    object.GetItem()->SetServedValue(2.5);
    const auto [result, bytes] = ReadFormat(*data, item_formats::kServedValue);
    ASSERT_EQ(result, S_OK);
    ASSERT_GE(bytes.size(), sizeof(float));
    float number = 0;
    std::memcpy(&number, bytes.data(), sizeof number);
    EXPECT_EQ(number, 2.5F);
}

TEST_F(ContainerSite, TheControlSiteAndTheAmbientDispatchAnswerAsAContainerDoes) {
    COleObject& object = AddSwatch(chart, {90, 90, 900, 900});
    const auto control = SiteAs<IOleControlSite>(object);
    EXPECT_EQ(control->OnFocus(TRUE), S_OK);
    EXPECT_EQ(control->LockInPlaceActive(TRUE), E_NOTIMPL);
    EXPECT_EQ(control->ShowPropertyFrame(), E_NOTIMPL);

    const auto ambient = SiteAs<IDispatch>(object);
    UINT count = 7;
    EXPECT_EQ(ambient->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0U);
    std::wstring names[] = {L"BackColor", L"Font", L"UserMode"};
    LPOLESTR pointers[] = {names[0].data(), names[1].data(), names[2].data()};
    DISPID ids[3] = {1, 2, 3};
    EXPECT_EQ(ambient->GetIDsOfNames(IID_NULL, pointers, 3, 0, ids), S_OK);
    EXPECT_THAT(ids, testing::Each(DISPID_UNKNOWN));

    DISPPARAMS none{};
    VARIANT result;
    ::VariantInit(&result);
    EXPECT_EQ(ambient->Invoke(DISPID_AMBIENT_FONT, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(result.vt, VT_EMPTY);
    EXPECT_EQ(
        ambient->Invoke(DISPID_AMBIENT_USERMODE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
        S_OK);
    EXPECT_EQ(result.vt, VT_BOOL);
    ::VariantClear(&result);
}

}  // namespace
}  // namespace ledgrove
