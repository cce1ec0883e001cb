#include "platform/base/com/data_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "support/sandbox.h"

namespace ledgrove {
namespace {

// What was copied is pasted even while another program holds the clipboard open for a moment, as one that shows the
// clipboard or asks what it offers does.
TEST(ClipboardData, WhatWasCopiedIsReadWhileAnotherHoldsTheClipboardForAMoment) {
    const test::ClipboardLock clipboard;
    const CLIPFORMAT format = RegisterClipFormat("Ledgrove test data");
    const Bytes copied{1, 2, 3, 4};
    const auto source = MakeRef<DataSource>();
    source->CacheData(format, copied);
    ASSERT_TRUE(source->SetClipboard());

    std::atomic<bool> held{false};
    std::thread other{[&] {
        const HWND window = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        EXPECT_TRUE(::OpenClipboard(window));
        held = true;
        ::Sleep(60);
        ::CloseClipboard();
        ::DestroyWindow(window);
    }};
    while (!held)
        ::Sleep(1);
    const ComPtr<IDataObject> data = GetClipboardDataObject();
    ASSERT_TRUE(data);
    // The block may be longer than what was put into it.
    const std::optional<Bytes> read = GetGlobalData(*data, format);
    ASSERT_TRUE(read && read->size() >= copied.size());
    EXPECT_TRUE(std::equal(copied.begin(), copied.end(), read->begin()));
    other.join();
}

}  // namespace
}  // namespace ledgrove
