// The catalogue item's shape through the entry properties dialog, and its transfer data given back to the item.
#include "ui/palettes/catalog_edit.h"

#include <memory>

#include "core/app/messages.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/document/grov_doc.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/readers/paste_data_reader.h"
#include "core/editing/transfer/server_item.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/shapes/shape.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/window.h"
#include "resources/document_ids.h"
#include "resources/palettes_ids.h"
#include "ui/dialogs/define/entry_props_dialog.h"
#include "ui/palettes/palette_host.h"

namespace ledgrove {
namespace {

// Edits a catalogue item in place by passing it through a library entry: EditCatalogShape reads
// the entry from the item's data, runs the properties dialog on it, has RenderLibEntry turn the
// edited entry into transfer data and lets CopyShapeFormats put that data back into the same item.
// The entry is the only state that passes between these steps. Both the dialog and the rendering
// get a scratch document of their own, with events held off meanwhile.
void ShowUnreadable() {
    ShowMessageById(IDS_CATALOG_SHAPE_UNREADABLE, MessageIcon::Stop);
}

}  // namespace

bool CopyShapeFormats(IDataObject& source, IDataObject& item) {
    const CShapeClipFormats& formats = CShapeClipFormats::Get();
    bool copied = false;
    for (const CLIPFORMAT format :
         {formats.shape8, formats.clipInfo, formats.guidInfo, static_cast<CLIPFORMAT>(CF_METAFILEPICT)}) {
        // Global memory is asked for first and a metafile picture second. The first medium that
        // the source delivers ends the search for this format, whether or not the item takes it.
        for (const DWORD medium : {static_cast<DWORD>(TYMED_HGLOBAL), static_cast<DWORD>(TYMED_MFPICT)}) {
            FORMATETC request{format, nullptr, DVASPECT_CONTENT, -1, medium};
            STGMEDIUM data{};
            if (FAILED(source.GetData(&request, &data)))
                continue;
            // TRUE hands the medium over to the item, which then frees it. When the item refuses,
            // it still belongs to this function and has to be released here.
            if (SUCCEEDED(item.SetData(&request, &data, TRUE)))
                copied = true;
            else
                ::ReleaseStgMedium(&data);
            break;
        }
    }
    return copied;
}

ComPtr<DataSource> RenderLibEntry(CShapeLibEntry& entry) {
    const ScopedEventsOff eventsOff;
    // Declared ahead of the shape, the server item and the object set, so that the document
    // outlives all three when the function returns.
    const auto scratch = std::make_unique<CGrovDoc>();
    if (!scratch->OnNewDocument())
        return nullptr;
    CChart& chart = scratch->AddChart(LoadResString(IDS_DEFAULT_COMPONENT_NAME) + "1");
    const Ref<CShape> shape = entry.CreateShape(chart);
    CGrovSrvrItem server{chart};
    CObjectSet objects;
    objects.AddUnique(*shape);
    server.SetObjects(objects);
    server.SetLibraryEntry(Ref<CShapeLibEntry>{&entry});
    return server.OnGetClipboardData();
}

std::intptr_t EditCatalogShape(IUnknown* item, int mode) {
    const ComPtr<IDataObject> data = item ? ComPtr<IUnknown>{item}.As<IDataObject>() : nullptr;
    if (!data) {
        ShowUnreadable();
        return 0;
    }
    const ScopedEventsOff eventsOff;
    const Ref<CShapeLibEntry> entry = EntryFromDataObject(*data);
    if (!entry) {
        ShowUnreadable();
        return 0;
    }
    // The dialogs work on shapes in charts: the entry's are made in a document that no window shows.
    const auto scratch = std::make_unique<CGrovDoc>();
    if (!scratch->OnNewDocument())
        return 0;
    scratch->AddChart(LoadResString(IDS_DEFAULT_COMPONENT_NAME) + "1");
    CWnd* owner = CWnd::FromHandle(Port<ViewPort>::Get().GetMainWindow());
    bool changed = false;
    // Mode 1 is ruled out even after OK, so a shape that is only shown is never rendered or
    // written back.
    if (ShowShapeEntryPropsDialog(mode == 1, *entry, *scratch, owner) == IDOK && mode != 1) {
        const ComPtr<DataSource> source = RenderLibEntry(*entry);
        changed = source && CopyShapeFormats(*source, *data);
    }
    // The palettes are refreshed only when the item took at least one format.
    if (changed) {
        if (CShapePaletteHost* host = GetMainPaletteHost())
            host->RefreshPalettes();
    }
    return 0;
}

}  // namespace ledgrove
