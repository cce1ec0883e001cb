// The server tests' fixture.
#include "server_fixture.h"

#include <algorithm>

#include "support/windows.h"

namespace ledgrove::test {

// Gives the server tests a shown container window and a registered diagram class, and measures
// pictures by their non-white pixels, so a blank one yields 0.
int CountInk(const BitmapCanvas& canvas) {
    const auto pixels = canvas.GetPixels();
    // The mask drops the top byte, so 0x00FFFFFF and 0xFFFFFFFF both count as white.
    return static_cast<int>(
        std::ranges::count_if(pixels, [](std::uint32_t pixel) { return (pixel & 0xFFFFFF) != 0xFFFFFF; }));
}

int CountItemInk(const samples::CContainerItem& item) {
    const BitmapCanvas canvas{item.GetRect().GetSize()};
    EXPECT_TRUE(item.Draw(canvas, Rect::FromSize({}, item.GetRect().GetSize())));
    return CountInk(canvas);
}

Server::Server() {
    // Comes before any window is created, as a window stays on the desktop it was made on.
    UseOwnDesktop();
    factory->Register(CLSCTX_INPROC_SERVER);
    // The class's entries, under ids of the tests' own, in the test's own registry.
    EXPECT_TRUE(RegisterServer(DescribeDocumentServer(kTestDiagramClass, "", "")));
    EXPECT_TRUE(container.Create("Container", {60, 60, 760, 600}));
    container.ShowWindow(SW_SHOW);
    PumpMessages();
}

Server::~Server() {
    // Items deactivate while the window that parents their in-place frames still exists.
    container.DeactivateItems();
    container.DestroyWindow();
    PumpMessages();
}

CGrovServerDoc& Server::ActiveServer(const COleClientItem& item) {
    CGrovServerDoc* server = FindServerDocument(item.GetInPlaceWindow());
    EXPECT_NE(server, nullptr);
    return *server;
}

}  // namespace ledgrove::test
