// The editor's main frame with the catalogue of the build: its palettes, as a person meets them at the first start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ports/user_port.h"
#include "platform/framework/application.h"
#include "platform/framework/document.h"
#include "support/windows.h"
#include "ui/palettes/palette_host.h"
#include "ui/shell/editor.h"
#include "ui/shell/editor_ports.h"
#include "ui/shell/main_frame.h"
#include "ui/view/grov_view.h"

#include "catalog_fixture.h"

namespace ledgrove {

class Palettes : public test::CatalogTest {
protected:
    ~Palettes() override { test::CloseDiscardingChanges(editor.GetMainFrame().GetSafeHwnd()); }

    void Start() {
        ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
        test::PumpMessages();
        ASSERT_NE(host(), nullptr);
    }
    CMainFrame& frame() { return editor.GetMainFrame(); }
    CShapePaletteHost* host() { return frame().GetPaletteHost(); }
    CGrovView* view() { return dynamic_cast<CGrovView*>(frame().MDIGetActive()->GetActiveView()); }
    std::vector<std::string> PaletteNames() {
        std::vector<std::string> names;
        for (const Ref<CShapePalette>& palette : host()->GetPalettes())
            names.push_back(palette->GetSubject());
        return names;
    }
    /// The browser view of the palette, which a person clicks.
    static HWND BrowserOf(const CShapePalette& palette) { return ::GetWindow(palette.GetWindowHandle(), GW_CHILD); }

    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
};

}  // namespace ledgrove
