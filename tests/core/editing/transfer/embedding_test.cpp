// Another program embeds or links a copy, through the machine's clipboard.
#include "transfer_test.h"

#include "core/app/grov_app.h"
#include "core/app/server_class.h"
#include "core/document/storage/stream_names.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "platform/base/io/storage.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

// Plays the other program's part in OLE, using only what a copy puts on the clipboard.
// CopyTwoShapes runs the copy command and hands back the clipboard's data object. One test creates
// an embedded object from it, draws it, saves it and pastes the stored bytes back into a second
// document. The other saves the document first, then reads the link that the copy offers and
// compares its name with the file's path and the item's name.
class Embedding : public TransferTest {
protected:
    /// A copy of two shapes, taken from the clipboard as another program takes it.
    ComPtr<IDataObject> CopyTwoShapes() {
        Select({&AddShape(chart, {1440, 1440, 2880, 2160}, "One"), &AddShape(chart, {3600, 1440, 5040, 2160}, "Two")});
        EXPECT_TRUE(chart.ExecuteCommand(cmd::kCopy));
        return GetClipboardDataObject();
    }

    /// Whether the object's picture, drawn into 200 by 100 pixels, leaves some ink.
    static bool DrawsSomething(IUnknown& object, DVASPECT aspect = DVASPECT_CONTENT) {
        const auto view = QueryAs<IViewObject>(&object);
        // The negative height puts the top row first, and 32 bits a pixel leave no padding between
        // rows, so the bits can be read as 200 * 100 plain words.
        const BITMAPINFO info{{sizeof(BITMAPINFOHEADER), 200, -100, 1, 32}};
        void* bits = nullptr;
        const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ old = SelectObject(dc, bitmap);
        const RECT whole{0, 0, 200, 100};
        // A new section holds zeros, which is black and would count as ink.
        FillRect(dc, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        const RECTL bounds{0, 0, 200, 100};
        const bool drawn =
            view && SUCCEEDED(view->Draw(aspect, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0));
        const auto pixels = static_cast<const std::uint32_t*>(bits);
        // The mask drops the top byte, which carries no colour in such a bitmap. The pixels have
        // to be read before the bitmap is deleted, since its memory goes with it.
        const bool inked =
            std::any_of(pixels, pixels + 200 * 100, [](std::uint32_t pixel) { return (pixel & 0xFFFFFF) != 0xFFFFFF; });
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back in first.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
        return drawn && inked;
    }

    const SystemClipFormats& formats = SystemClipFormats::Get();
};

TEST_F(Embedding, AnotherProgramEmbedsTheCopyAndShowsItWithoutUs) {
    ASSERT_TRUE(RegisterServerClass());
    const std::string key = "Software\\Classes\\CLSID\\" + GuidToText(CGrovApp::GetAppClsid());
    EXPECT_EQ(RegKey::OpenForReading(HKEY_CURRENT_USER, key).GetStringValue({}), "Ledgrove document");
    // This names OLE's own default handler, which can draw an embedded object from its cached
    // picture without starting the server.
    EXPECT_EQ(RegKey::OpenForReading(HKEY_CURRENT_USER, key + "\\InprocHandler32").GetStringValue({}), "ole32.dll");

    const test::ClipboardLock lock;
    const ComPtr<IDataObject> clipboard = CopyTwoShapes();
    ASSERT_TRUE(clipboard);
    EXPECT_EQ(OleQueryCreateFromData(clipboard.Get()), S_OK);
    EXPECT_FALSE(HasData(*clipboard, formats.linkSource, TYMED_ISTREAM)) << "a document without a file";

    const ComPtr<IStorage> kept = CreateMemoryStorage();
    ComPtr<IOleObject> embedded;
    // OLERENDER_DRAW has OLE cache a picture to draw from, and that picture is what DrawsSomething
    // looks for.
    ASSERT_EQ(OleCreateFromData(clipboard.Get(), IID_IOleObject, OLERENDER_DRAW, nullptr, nullptr, kept.Get(),
                                reinterpret_cast<void**>(embedded.Put())),
              S_OK);
    CLSID classId{};
    ASSERT_EQ(embedded->GetUserClassID(&classId), S_OK);
    EXPECT_EQ(classId, CGrovApp::GetAppClsid());
    EXPECT_TRUE(DrawsSomething(*embedded));

    // What it stores holds our copy, which a paste reads back.
    ASSERT_EQ(QueryAs<IPersistStorage>(embedded.Get())->Save(kept.Get(), TRUE), S_OK);
    const auto embedding = MakeRef<DataSource>();
    // The offer owns the bytes and opens a new storage for each request; Detach hands the
    // reference to the medium, which whoever receives it releases.
    embedding->Offer(formats.embedSource, TYMED_ISTORAGE, [image = StorageToBytes(*kept)](STGMEDIUM& medium) {
        medium.pstg = OpenMemoryStorage(image).Detach();
    });
    embedding->CacheData(formats.objectDescriptor, *GetGlobalData(*clipboard, formats.objectDescriptor));
    ASSERT_TRUE(PasteData(target, embedding.Get()));
    ASSERT_EQ(target.GetSelection().GetCount(), 2);
    EXPECT_EQ(Pasted(1).GetText(), "Two");
}

TEST_F(Embedding, ACopyFromAFileLinksToItsPlaceThere) {
    // A link needs a file to point to, so the document is saved before the copy is made.
    ASSERT_TRUE(document.OnSaveDocument(test::TempPath("linked.gro"), SaveName::Replace));
    const test::ClipboardLock lock;
    const ComPtr<IDataObject> clipboard = CopyTwoShapes();
    ASSERT_TRUE(clipboard);

    const ReceivedData link{*clipboard, formats.linkSource, TYMED_ISTREAM};
    ASSERT_TRUE(link);
    ComPtr<IMoniker> moniker;
    // The stream holds the moniker and then the class id, so the class id can be read only from
    // where the moniker ends.
    ASSERT_EQ(OleLoadFromStream(link->pstm, IID_IMoniker, reinterpret_cast<void**>(moniker.Put())), S_OK);
    CLSID classId{};
    ASSERT_EQ(ReadClassStm(link->pstm, &classId), S_OK);
    EXPECT_EQ(classId, CGrovApp::GetAppClsid());
    ComPtr<IBindCtx> context;
    ASSERT_EQ(CreateBindCtx(0, context.Put()), S_OK);
    LPOLESTR nameText = nullptr;
    ASSERT_EQ(moniker->GetDisplayName(context.Get(), nullptr, &nameText), S_OK);
    // The caller owns the name that GetDisplayName returns and has to free it with the task
    // allocator.
    const TaskMemory<wchar_t> name{nameText};
    CGrovSrvrItem item{chart};
    item.SetObjects(chart.GetSelection().GetObjects());
    // The display name joins the file's path and the item's name with '!'. The expected item name
    // comes from a server item over the same selection.
    EXPECT_EQ(ToAnsi(name.get()), test::TempPath("linked.gro") + '!' + item.GetItemName());
}

}  // namespace
}  // namespace ledgrove
