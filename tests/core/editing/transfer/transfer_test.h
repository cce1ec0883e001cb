// Two documents, and the means to move data between them.
#pragma once

#include "core/editing/commands/command_ids.h"
#include "core/editing/transfer/paste.h"
#include "core/editing/transfer/server_item.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/text/fonts/font_table.h"
#include "core/text/model/rich_text.h"
#include "support/core/document_fixture.h"
#include "support/core/event_log.h"

namespace ledgrove {

// Copies objects out of the fixture's chart as clipboard data, or wraps raw bytes as such data,
// and holds a second document whose chart takes what is pasted, so a transfer crosses documents.
class TransferTest : public DocumentFixture {
protected:
    void Select(std::initializer_list<CDiagramObject*> objects) {
        // Clearing first makes the selection exactly the given objects, whatever an earlier step
        // left selected.
        chart.GetSelection().DeselectAll();
        chart.GetSelection().AddSet(SetOf(objects));
    }

    ComPtr<DataSource> Copy(const CObjectSet& objects) {
        CGrovSrvrItem item{chart};
        item.SetObjects(objects);
        return item.OnGetClipboardData();
    }

    static ComPtr<DataSource> DataOf(CLIPFORMAT format, ByteSpan bytes) {
        const ComPtr<DataSource> data = MakeRef<DataSource>();
        data->CacheData(format, ToBytes(bytes));
        return data;
    }

    CDiagramObject& Pasted(int index = 0) const { return *target.GetSelection().GetAt(index); }

    static void SetFace(CDiagramObject& object, std::string_view face);
    static std::string GetFace(const CDiagramObject& object);

    CGrovDoc other;
    // Declared after other, because members are initialized in this order and StartDocument needs
    // the document constructed.
    CChart& target = StartDocument(other);
};

}  // namespace ledgrove
