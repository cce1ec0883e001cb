// The server tests' fixture: the samples' container window, with the tests' own class of diagrams registered in the
// test's own registry, and what the tests count of an item's picture.
#pragma once

#include <gtest/gtest.h>

#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/base/com/com_ptr.h"
#include "platform/graphics/drawing/gdi.h"
#include "samples/container/container_window.h"
#include "ui/server/grov_server_doc.h"
#include "ui/server/server_registration.h"
#include "ui/view/diagram_view_port.h"

namespace ledgrove::test {

/// The tests' own class of diagrams, so that they leave the program's class alone.
constexpr CLSID kTestDiagramClass{0x2F7C1A90, 0x55E1, 0x4B6D, {0xA4, 0x03, 0x19, 0x8E, 0x6C, 0x2B, 0x70, 0x11}};
constexpr Rect kItemPlace{20, 20, 404, 308};

/// How many of the picture's pixels are not white.
int CountInk(const BitmapCanvas& canvas);
/// How many pixels of the item's picture, drawn at its size, are not white.
int CountItemInk(const samples::CContainerItem& item);

class Server : public testing::Test {
protected:
    Server();
    ~Server() override;

    /// The served document of the item that is active in place.
    CGrovServerDoc& ActiveServer(const COleClientItem& item);

    DiagramViewPort views;
    ScopedPort<ViewPort> installed{views};
    ComPtr<COleObjectFactory> factory = MakeDocumentFactory(kTestDiagramClass);
    samples::CContainerWindow container;
};

}  // namespace ledgrove::test
