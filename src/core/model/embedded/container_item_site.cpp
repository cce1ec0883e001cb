// What an embedded control asks of the site of the item that holds it: the diagram's field data, the control site's
// calls and the container's ambient properties.
#include "core/data/fields/field_access.h"
#include "core/data/fields/field_templates.h"
#include "core/document/grov_doc.h"
#include "core/document/vba_helper.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/objects/object_iterator.h"
#include "core/text/model/rich_text.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"
#include "platform/base/system/handles.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/view.h"
#include "resources/embedded_ids.h"

#include <ocidl.h>
#include <cstring>

namespace ledgrove {
namespace {

/// The table's cells: one line of names, then one line an object, each cell after the first opened by a tab.
/// Cells are written as they stand: a tab or line break inside one goes into the table.
std::string BuildFieldTable(const CGrovDoc& document, const CChart& chart) {
    const FieldTemplateTable& fields = document.GetFieldTemplates();
    std::string table = LoadResString(IDS_FIELD_TABLE_CORNER);
    for (const FieldTemplate& field : fields.templates)
        table += '\t' + field.name;
    table += "\r\n";
    for (const CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        const CRichText* text = object.GetTextArea(0);
        table += text ? text->GetText() : std::string{};
        for (const FieldTemplate& field : fields.templates)
            table += '\t' + CFieldAccess::GetValueText(object, field.id).value_or(std::string{});
        table += "\r\n";
    }
    return table;
}

}  // namespace

/// Its IUnknown is the site's, so that the object sees one site with all its interfaces.
class CGrovCntrItem::SiteInterfaces final : public IDataObject, public IOleControlSite, public IDispatch {
public:
    explicit SiteInterfaces(CGrovCntrItem& item) : m_item{item} {}
    virtual ~SiteInterfaces() = default;
    SiteInterfaces(const SiteInterfaces&) = delete;
    SiteInterfaces& operator=(const SiteInterfaces&) = delete;

    void* Find(REFIID id) {
        if (id == IID_IDataObject)
            return static_cast<IDataObject*>(this);
        if (id == IID_IOleControlSite)
            return static_cast<IOleControlSite*>(this);
        if (id == IID_IDispatch)
            return static_cast<IDispatch*>(this);
        return nullptr;
    }

    STDMETHODIMP QueryInterface(REFIID id, void** result) override {
        return m_item.GetSiteUnknown()->QueryInterface(id, result);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return m_item.GetSiteUnknown()->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_item.GetSiteUnknown()->Release(); }

    // IDataObject

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (!format || !medium)
            return E_POINTER;
        return GuardComMethod([&] {
            if (format->cfFormat == item_formats::kFieldTable)
                return GetFieldTable(*medium);
            if (format->cfFormat == item_formats::kServedValue)
                return GetServedValue(*medium);
            return DV_E_FORMATETC;
        });
    }
    STDMETHODIMP QueryGetData(FORMATETC* format) override {
        if (!format)
            return E_POINTER;
        const CGrovDoc* document = m_item.GetGrovDocument();
        const bool hasFields = document && !document->GetFieldTemplates().IsEmpty();
        return format->cfFormat == item_formats::kFieldTable && hasFields ? S_OK : S_FALSE;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

    // IOleControlSite

    STDMETHODIMP OnControlInfoChanged() override { return E_NOTIMPL; }
    STDMETHODIMP LockInPlaceActive(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP GetExtendedControl(IDispatch**) override { return E_NOTIMPL; }
    STDMETHODIMP TransformCoords(POINTL*, POINTF*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP OnFocus(BOOL) override { return S_OK; }
    STDMETHODIMP ShowPropertyFrame() override { return E_NOTIMPL; }

    // IDispatch: the ambient properties of the site

    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) override {
        if (count > 0 && !ids)
            return E_POINTER;
        for (UINT index = 0; index < count; ++index)
            ids[index] = DISPID_UNKNOWN;
        return S_OK;
    }
    STDMETHODIMP Invoke(DISPID property, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override {
        return GuardComMethod([&] {
            CGrovDoc* document = m_item.GetGrovDocument();
            if (!m_item.GetOwner() || !document)
                return S_OK;
            const auto& views = document->GetViews();
            const HWND view = views.empty() ? nullptr : views.front()->GetSafeHwnd();
            std::optional<Variant> value = document->GetVbaHelper().GetAmbientProperty(property, view);
            if (!value)
                return DISP_E_MEMBERNOTFOUND;
            if (result)
                *result = value->Detach();
            return S_OK;
        });
    }

private:
    HRESULT GetFieldTable(STGMEDIUM& medium) {
        FORMATETC wanted{item_formats::kFieldTable, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        if (QueryGetData(&wanted) != S_OK)
            return DV_E_FORMATETC;
        // The item's own document, whichever document is active.
        const CGrovDoc& document = *m_item.GetGrovDocument();
        const CChart* chart = document.GetCurrentChart();
        if (!chart)
            return DV_E_FORMATETC;
        const std::string table = BuildFieldTable(document, *chart);
        GlobalBlock block = GlobalBlock::FromBytes(AsBytes(table));
        medium = {TYMED_HGLOBAL, {.hGlobal = block.Detach()}, nullptr};
        return S_OK;
    }

    HRESULT GetServedValue(STGMEDIUM& medium) const {
        const std::optional<double>& value = m_item.GetServedValue();
        if (!value)
            return DV_E_FORMATETC;
        constexpr UINT kShareableFlags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE;
        const HGLOBAL block = ::GlobalAlloc(kShareableFlags, sizeof(float));
        if (!block)
            return E_OUTOFMEMORY;
        const auto number = static_cast<float>(*value);
        std::memcpy(::GlobalLock(block), &number, sizeof number);
        ::GlobalUnlock(block);
        medium = {TYMED_HGLOBAL, {.hGlobal = block}, nullptr};
        return S_OK;
    }

    CGrovCntrItem& m_item;
};

// Beside the site's interfaces, which the item owns.
CGrovCntrItem::CGrovCntrItem(CGrovDoc* document) : COleClientItem(document) {}

CGrovCntrItem::~CGrovCntrItem() {
    // The object lets go of the site's interfaces before they go.
    Release();
}

void* CGrovCntrItem::FindSiteInterface(REFIID id) {
    if (!m_siteInterfaces)
        m_siteInterfaces = std::make_unique<SiteInterfaces>(*this);
    return m_siteInterfaces->Find(id);
}

}  // namespace ledgrove
