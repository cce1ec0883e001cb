// The site through which a component gets the export's shared markup.
#include "filters/web/component_pages.h"

#include "core/document/components/doc_component.h"
#include "filters/web/gif_writer.h"
#include "filters/web/web_exporter.h"
#include "filters/web/web_interfaces.h"
#include "platform/base/com/com_object.h"
#include "platform/base/com/variant.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

// Lets a component write its own export pages while it borrows the shared HTML head, end, contents
// and GIF encoder. WriteComponentPages asks the component's object for its export interface and
// hands it a site bound to the running exporter. The component calls back into that site with its
// own streams, and the markup callbacks go through WriteTo. When the call ends the site drops its
// exporter pointer, because a component may keep its COM reference for longer than the exporter
// lives.
class WebPageSite final : public ComObject<IWebPageSite> {
public:
    explicit WebPageSite(const CWebPageExporter& exporter) : m_exporter(&exporter) {}

    /// A component that keeps the site beyond its export gets only failures from it.
    void Disconnect() { m_exporter = nullptr; }

    STDMETHODIMP WriteHead(IStream* stream, LPCWSTR title) override {
        return WriteTo(stream, [&](std::string& page) { WriteHtmlHead(page, title ? ToAnsi(title) : ""); });
    }
    STDMETHODIMP WriteEnd(IStream* stream) override { return WriteTo(stream, WriteHtmlEnd); }
    STDMETHODIMP WriteContents(IStream* stream) override {
        return WriteTo(stream, [&](std::string& page) { m_exporter->WriteContents(page); });
    }
    STDMETHODIMP WriteGif(LPCWSTR path, HDC dc, HBITMAP bitmap, int width, int height) override {
        return GuardComMethod([&] {
            return path && WriteBitmapAsGif(dc, bitmap, {width, height}, ToAnsi(path)) ? S_OK : E_FAIL;
        });
    }

private:
    template <class Writer>
    HRESULT WriteTo(IStream* stream, Writer&& write) const {
        if (!stream || !m_exporter)
            return E_FAIL;
        return GuardComMethod([&] {
            std::string page;
            // The whole piece is built in memory first, so a writer that throws leaves the stream
            // untouched.
            write(page);
            CStreamFile{stream}.Write(AsBytes(page));
            return S_OK;
        });
    }

    const CWebPageExporter* m_exporter;
};

ComPtr<IWebPageComponent> FindExportInterface(const CComponentItem& item) {
    // Both callers take an empty result as a component that cannot be exported.
    return QueryAs<IWebPageComponent>(item.GetComponent() ? item.GetComponent()->GetComponentObject() : nullptr);
}

}  // namespace

std::string GetComponentFileName(const CComponentItem& item, int number) {
    BSTR name = nullptr;
    const auto component = FindExportInterface(item);
    if (!component || FAILED(component->GetFileName(number, 0, &name)))
        return {};
    // The component allocates the name and the caller must free it, so UniqueBstr takes it over.
    return BstrToAnsi(UniqueBstr{name}.get());
}

bool WriteComponentPages(const CComponentItem& item, const CWebPageExporter& exporter, int number) {
    const auto component = FindExportInterface(item);
    if (!component)
        return true;
    const auto site = MakeRef<WebPageSite>(exporter);
    // Declared after the site, so it runs before this reference is given up, and also when Export
    // throws.
    const ScopeExit disconnect{[&] { site->Disconnect(); }};
    return SUCCEEDED(component->Export(site->GetUnknown(), ToWide(exporter.GetFolder()).c_str(), number, 0));
}

}  // namespace ledgrove
