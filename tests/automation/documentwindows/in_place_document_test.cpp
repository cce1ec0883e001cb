// A document active in place in the samples' container, through the dual model: it knows itself in place, and
// activating it brings the container's window to the front as the container had it.
#include <gtest/gtest.h>

#include "automation/objectmodel/om_document.h"
#include "core/document/grov_doc.h"
#include "support/windows.h"
#include "ui/server/in_place_frame.h"
#include "ui/server/server_fixture.h"

namespace ledgrove::test {
namespace {

class InPlaceDocument : public Server {
protected:
    InPlaceDocument() {
        EXPECT_TRUE(container.DoVerb(item, OLEIVERB_PRIMARY));
        PumpMessages();
    }

    samples::CContainerItem& item = container.InsertNew(kTestDiagramClass, kItemPlace);
};

TEST_F(InPlaceDocument, ActivatingItRestoresTheContainersWindowOrKeepsItMaximizedAndBringsItToTheFront) {
    CGrovServerDoc& served = ActiveServer(item);
    ASSERT_NE(served.GetInPlaceFrameWnd(), nullptr);
    ComPtr<IOmDocument> document;
    ASSERT_EQ(GetOmDocument(&served.GetDocument(), kOmModelVersion, document.Put()), S_OK);
    VARIANT_BOOL inPlace = VARIANT_FALSE;
    EXPECT_EQ(document->get_InPlaceActive(&inPlace), S_OK);
    EXPECT_EQ(inPlace, VARIANT_TRUE);
    const HWND window = container.GetSafeHwnd();

    // Another program's window in front of the container.
    const HWND other = ::CreateWindowExA(0, "STATIC", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                                         nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    for (const int shown : {SW_MINIMIZE, SW_MAXIMIZE}) {
        ::ShowWindow(window, shown);
        ::SetForegroundWindow(other);
        PumpMessages();
        ASSERT_NE(::GetForegroundWindow(), window) << shown;
        EXPECT_EQ(document->Activate(), S_OK);
        PumpMessages();
        EXPECT_FALSE(::IsIconic(window)) << shown;
        EXPECT_EQ(::IsZoomed(window) != FALSE, shown == SW_MAXIMIZE) << "a maximized container stays so";
        EXPECT_EQ(::GetForegroundWindow(), window) << shown;
        ASSERT_NE(served.GetInPlaceFrameWnd(), nullptr) << "still active in place";
    }
    ::DestroyWindow(other);
}

}  // namespace
}  // namespace ledgrove::test
