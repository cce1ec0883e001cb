// Paste Special while a text is edited offers the text formats that the clipboard holds, each with its name.
#include <gmock/gmock.h>

#include "core/text/clipboard/text_formats.h"
#include "platform/base/com/data_source.h"
#include "platform/base/ref.h"
#include "platform/base/text/resource_strings.h"
#include "resources/text_ids.h"
#include "ui/text/text_paste_special.h"

namespace ledgrove {
namespace {

TEST(TextPasteSpecial, OnlyTheTextFormatsOnOfferAreListedWithTheirNames) {
    const ComPtr<DataSource> data = MakeRef<DataSource>();
    data->CacheData(CF_OEMTEXT, Bytes{'a', 0});
    data->CacheData(CF_DIB, Bytes{1, 2, 3});
    data->CacheData(GetNativeTextFormat(), Bytes{1});
    TextPasteEntries list;
    EXPECT_EQ(AddTextPasteFormats(list, *data), 2);
    ASSERT_EQ(list.entries.size(), 2U);
    // In the program's order: its own format first, then the plain ones.
    EXPECT_EQ(list.entries[0].fmtetc.cfFormat, GetNativeTextFormat());
    EXPECT_EQ(list.entries[1].fmtetc.cfFormat, CF_OEMTEXT);
    EXPECT_EQ(list.entries[1].fmtetc.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
    EXPECT_EQ(std::string{list.entries[1].lpstrFormatName}, LoadResString(IDS_PASTE_OEM_TEXT));
    // A second call adds after the first, and the first names stay where they were.
    const char* first = list.entries[0].lpstrFormatName;
    EXPECT_EQ(AddTextPasteFormats(list, *data), 2);
    EXPECT_EQ(list.entries[0].lpstrFormatName, first);
    EXPECT_EQ(std::string{list.entries[0].lpstrFormatName}, LoadResString(IDS_PASTE_NATIVE_TEXT));
}

}  // namespace
}  // namespace ledgrove
