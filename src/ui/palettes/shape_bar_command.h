// A button of the Shapes bar: the command of one entry of a shape library, which starts the shape tool with that entry
// and shows a small picture of its shape.
#pragma once

#include <optional>
#include <string>

#include "platform/framework/dynamic_command.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CShapeLibEntry;

/// The entry's library holds the command, and lets it go before the entry leaves the library.
class CShapeBarCommand final : public CDynamicCommand {
public:
    /// The picture's size in pixels.
    static constexpr Size kImageSize{16, 15};

    /// Takes an id of the application's command group and draws its picture.
    explicit CShapeBarCommand(CShapeLibEntry& entry);

    const CShapeLibEntry& GetEntry() const { return m_entry; }

    /// Starts the shape tool with the entry; after a double click on its button the tool stays for further shapes.
    void Execute() override;
    /// Enabled in a document that is not protected; checked while the shape tool draws this entry.
    void Update(CCmdUI& ui) override;
    /// The entry's name, in the menu and the button's tip.
    std::string GetCaption() const override;
    std::string GetTip() const override { return GetCaption(); }
    /// The status bar's prompt, which names the shape class.
    std::string GetDescription() const override;
    std::optional<CommandImage> GetImage() const override;

    /// Draws the picture again, after the entry's class or format changed.
    void RenderImage();

private:
    CShapeLibEntry& m_entry;
    /// The picture's index in the list that every button's pictures share, or -1 before it is drawn.
    int m_image = -1;
};

/// Where the picture of a class's box goes in a button's image of `kImageSize`: its longer side across the image,
/// centred on (8, 7).
Rect ShapeIconPlace(Size box);

}  // namespace ledgrove
