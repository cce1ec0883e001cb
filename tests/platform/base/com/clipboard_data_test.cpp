#include "platform/base/com/data_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/base/io/file.h"
#include "platform/base/system/handles.h"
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

/// What a CGlobalFile wrote, as a data source offers it.
Ref<DataSource> OfferWritten(CLIPFORMAT format, const Bytes& bytes) {
    CGlobalFile file;
    file.Write(bytes);
    const auto source = MakeRef<DataSource>();
    source->CacheData(format, file.TakeStream());
    return source;
}

// Bytes in a stream's global memory are lent to each receiver as they are, and stay while a receiver holds them, also
// after the source has gone.
TEST(ClipboardData, BytesInAStreamsMemoryAreLentAsTheyAreAndStayWhileAReceiverHoldsThem) {
    const CLIPFORMAT format = RegisterClipFormat("Ledgrove test data");
    const Bytes copied{1, 2, 3, 4, 5};
    Ref<DataSource> source = OfferWritten(format, copied);
    FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM first{};
    STGMEDIUM second{};
    ASSERT_EQ(source->GetData(&wanted, &first), S_OK);
    ASSERT_EQ(source->GetData(&wanted, &second), S_OK);
    EXPECT_EQ(first.hGlobal, second.hGlobal) << "no copy for each";
    EXPECT_NE(first.pUnkForRelease, nullptr) << "the receiver does not free what it was lent";
    ::ReleaseStgMedium(&second);
    source = nullptr;
    EXPECT_EQ(ReadGlobal(first.hGlobal), copied);
    ::ReleaseStgMedium(&first);
}

TEST(ClipboardData, BytesInAStreamsMemoryCrossTheClipboard) {
    const test::ClipboardLock clipboard;
    const CLIPFORMAT format = RegisterClipFormat("Ledgrove test data");
    const Bytes copied{9, 8, 7};
    ASSERT_TRUE(OfferWritten(format, copied)->SetClipboard());
    const ComPtr<IDataObject> data = GetClipboardDataObject();
    ASSERT_TRUE(data);
    const std::optional<Bytes> read = GetGlobalData(*data, format);
    ASSERT_TRUE(read && read->size() >= copied.size());
    EXPECT_TRUE(std::equal(copied.begin(), copied.end(), read->begin()));
}

}  // namespace
}  // namespace ledgrove
