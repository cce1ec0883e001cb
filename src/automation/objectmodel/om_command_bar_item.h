// The items of command bars, menus and menu definitions in the dual model: the items of one bar, one item, its
// menu-item side and its button side, and the commands that clients add with a handler of their own.
#pragma once

#include <memory>

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/om_command_bar_refs.h"
#include "platform/framework/dynamic_command.h"

struct _IMAGELIST;

namespace ledgrove {

class CBarWnd;

/// What the items of bars and menus share.
namespace command_bar_items {
/// The pictures of buttons and menu items: 16 by 15 pixels, this grey standing for the clear ones.
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;
constexpr COLORREF kImageMask = RGB(0xC0, 0xC0, 0xC0);

/// A menu changed: the frames' menu bars that show it follow.
void MenuChanged(HMENU menu);
/// A bar changed: it is laid out again, with its frame's bars.
void BarChanged(CBarWnd& bar);
}  // namespace command_bar_items

/// A command that a client added with its handler: choosing it calls the handler's OnAction, updating it the
/// handler's OnUpdate with the item being updated, whose Enabled and Checked then act on that update. The handler is
/// either an `IOmCommandHandler` or an object that answers those names through IDispatch (a script's object), or a
/// script's function, which is called as OnAction. The command keeps the handler while it is in its group.
class CHandlerCommand final : public CCaptionCommand {
public:
    /// Registered in the group: it has an id from then on. Throws when the group has no free id.
    static Ref<CHandlerCommand> Create(CCommandGroup& group, const std::string& caption, IUnknown* handler);
    /// A command for a menu definition, which the definition registers itself.
    static Ref<CHandlerCommand> CreateUnregistered(const std::string& caption, IUnknown* handler);
    ~CHandlerCommand() override;

    void Execute() override;
    void Update(CCmdUI& ui) override;
    void ShowHelp() override;
    std::string GetDescription() const override { return m_description; }
    void SetDescription(std::string description) { m_description = std::move(description); }
    std::optional<CommandImage> GetImage() const override;

    /// The image list, made on first use: 16x15 images, masked.
    _IMAGELIST* GetOrMakeImageList();
    _IMAGELIST* GetImageList() const { return m_images; }

    /// While the handler's Update runs: the update's enabling and check.
    bool IsUpdating() const { return m_update != nullptr; }
    void EnableUpdate(bool enabled) const;
    void CheckUpdate(bool checked) const;

private:
    explicit CHandlerCommand(IUnknown* handler);
    /// Calls the handler's method, by its interface or by name; a failure of the handler is its own.
    void CallHandler(int method, IDispatch* item) const;

    ComPtr<IUnknown> m_handler;
    std::string m_description;
    _IMAGELIST* m_images = nullptr;
    CCmdUI* m_update = nullptr;
};

/// `COmCommandBarItems`: the items of one bar, menu or menu definition.
class COmCommandBarItems final
    : public OmClass<COmCommandBarItems, IOmCommandBarItemsGlue<COmCommandBarItems>, COmLinkBase,
                     OmExtensionInterface<COmCommandBarItems, IOmExtensionCommandBarItems>>,
      public OmRefOwner<CBarRef> {
public:
    static const GUID& GetClassId() { return __uuidof(OmCommandBarItems); }

    /// A copy of a model item before the position from 1; S_OK and nothing for any other object.
    ComPtr<IOmCommandBarItem> AddCopy(IDispatch* item, std::int16_t before);
    /// Case-sensitive. An empty name fails with the collection's own text, a name that no item has with E_FAIL.
    ComPtr<IOmCommandBarItem> FindByName(const std::string& name) const;
    std::int32_t GetCount() const;
    /// By caption, or by position from 1; fails with the collection's own texts.
    ComPtr<IOmCommandBarItem> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IDispatch> GetParent() const;
    void DoAddSeparator(std::int16_t before);
    /// An item that opens the bar given, a command bar of the model; E_FAIL for anything else.
    ComPtr<IOmCommandBarItem> AddPopup(IDispatch* bar, std::int16_t before);
    ComPtr<IOmCommandBarItem> FindByCommand(std::int32_t number) const;
    /// A button of a new command of the collection's group, bound to the handler.
    ComPtr<IOmCommandBarItem> AddButton(const std::string& caption, IUnknown* handler, std::int16_t before);
    ComPtr<IOmCommandBarItem> AddCommand(std::int32_t number, std::int16_t before);

    // IOmExtensionCommandBarItems
    STDMETHODIMP GetItems(IOmCommandBarItems** items) override;
    STDMETHODIMP FindCommand(GUID* extension, LONG number, IOmExtensionCommandBarItem** item) override;
    STDMETHODIMP InsertCommand(GUID* extension, LONG number, LONG index, IOmExtensionCommandBarItem** item) override;
    STDMETHODIMP AppendCommands(GUID* extension, LONG count, LONG* numbers) override;

private:
    CBarRef& Items() const { return Target(*this); }
    /// Puts a new bar item into the bar, or the menu's item for the command into the menu, at the position from 0
    /// (past the end or negative: at the end), and hands out its reference.
    std::unique_ptr<CBarControlRef> Insert(CBarItemRef item, CommandId menuCommand, int index);
    ComPtr<IOmCommandBarItem> Wrap(std::unique_ptr<CBarControlRef> control) const;
    std::unique_ptr<CBarControlRef> InsertCommandAt(CommandId id, int index);
};

/// `COmCommandBarItem`: one item; it answers E_UNEXPECTED once deleted through it, or once its bar has gone.
class COmCommandBarItem final : public OmClass<COmCommandBarItem, IOmCommandBarItemGlue<COmCommandBarItem>, COmLinkBase,
                                               OmExtensionInterface<COmCommandBarItem, IOmExtensionCommandBarItem>>,
                                public OmRefOwner<CBarControlRef> {
public:
    static const GUID& GetClassId() { return __uuidof(OmCommandBarItem); }

    void DoDelete();
    bool GetValid() const { return true; }
    std::string GetCaption() const;
    void SetCaption(const std::string& caption);
    std::string GetDescription() const;
    /// IDE_OM_COMMAND_NOT_IN_TABLE for an item of no client's command.
    void SetDescription(const std::string& description);
    /// 1 text, 3 image and text, 2 image.
    std::int32_t GetStyle() const;
    void SetStyle(std::int32_t style);
    /// IDE_OM_ITEM_NO_STATE for a definition's entry and a menu item that has gone.
    bool GetVisible() const;
    void SetVisible(bool visible);
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IDispatch> GetParent() const;
    ComPtr<IOmBarButton> GetBarButton() const;
    ComPtr<IOmMenuItem> GetMenuItem() const;
    ComPtr<IOmCommandBar> GetCommandBar() const;
    std::int32_t GetType() const;
    std::int16_t GetIndex() const;
    /// The first image of the item's command as a picture; null without one.
    ComPtr<IDispatch> GetPicture() const;
    /// The picture's top left 16 by 15 pixels become the command's image; E_FAIL for no picture.
    void SetPicture(IUnknown* picture);

    // IOmExtensionCommandBarItem
    STDMETHODIMP GetItem(IOmCommandBarItem** item) override;
    STDMETHODIMP GetExtensionGuid(GUID* extension) override;
    STDMETHODIMP GetExtensionCommand(LONG* number) override;

    CBarControlRef& Control() const { return Target(*this); }

private:
    CHandlerCommand* Handler() const;
};

/// `COmMenuItem`: the menu-item side of an item, which a handler's Update receives.
class COmMenuItem final : public OmClass<COmMenuItem, IOmMenuItemGlue<COmMenuItem>, COmLinkBase>,
                          public OmRefOwner<CBarControlRef> {
public:
    static const GUID& GetClassId() { return __uuidof(OmMenuItem); }

    std::int32_t GetCommandId() const;
    /// Runs the command through the main window, as the menu does.
    void DoExecute();
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmCommandBarItem> GetParent() const;
    bool GetEnabled() const;
    void SetEnabled(bool enabled);
    /// 1 checked, else 0.
    std::int32_t GetChecked() const;
    void SetChecked(std::int32_t checked);

private:
    CBarControlRef& Control() const { return Target(*this); }
    CHandlerCommand* Handler() const;
};

/// `COmBarButton`: the button behind a control item.
class COmBarButton final : public OmClass<COmBarButton, IOmBarButtonGlue<COmBarButton>, COmLinkBase>,
                           public OmRefOwner<CBarControlRef> {
public:
    static const GUID& GetClassId() { return __uuidof(OmBarButton); }

    ~COmBarButton() override;
    /// The bar item whose one wrapper this is.
    void SetButton(const CBarItem* button) { m_button = button; }

    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }

private:
    const CBarItem* m_button = nullptr;
};

HRESULT GetOmCommandBarItems(std::unique_ptr<CBarRef> items, int version, IOmCommandBarItems** result);
HRESULT GetOmCommandBarItem(std::unique_ptr<CBarControlRef> item, int version, IOmCommandBarItem** result);
HRESULT GetOmMenuItem(std::unique_ptr<CBarControlRef> item, int version, IOmMenuItem** result);
/// One wrapper a bar item's button while clients hold it.
HRESULT GetOmBarButton(std::unique_ptr<CBarControlRef> item, int version, IOmBarButton** result);

}  // namespace ledgrove
