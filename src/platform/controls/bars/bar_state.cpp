// A bar's saved state: its side, place, visibility, name and items, and the screen resolution of its pixels, as one
// binary value below the bars' registry key.
// A value that does not read is ignored, and the bar keeps its built-in layout.
#include <cstdint>

#include "platform/base/exceptions.h"
#include "platform/base/system/registry.h"
#include "platform/controls/bars/bar_app.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/bar_window.h"
#include "platform/controls/painting.h"
#include "platform/graphics/drawing/draw_info.h"

namespace ledgrove {
namespace {

/// Version 2 adds the screen resolution that the pixels were saved at; version 1 was saved at 96 dots per inch.
constexpr std::uint16_t kStateVersion = 2;
constexpr std::uint16_t kFirstStateVersion = 1;
/// The resolutions that a saved state may name; another is damage.
constexpr int kFewestDotsPerInch = 24;
constexpr int kMostDotsPerInch = 2400;
constexpr const char* kStateValue = "State";
/// More items than any bar holds: a count above it is damage.
constexpr std::uint16_t kMostItems = 1000;
/// The count of a built-in bar that has not made its items yet, and makes them when shown.
constexpr std::uint16_t kItemsNotBuilt = 0xFFFF;

void WriteText(ByteSink& sink, const std::string& text) {
    sink.Write<std::uint16_t>(static_cast<std::uint16_t>(std::min<std::size_t>(text.size(), 0xFFFF)));
    sink.WriteChars(std::string_view{text}.substr(0, 0xFFFF));
}

std::string ReadText(ByteSource& source) {
    return source.ReadChars(source.Read<std::uint16_t>());
}

}  // namespace

Bytes CBarWnd::SaveState() const {
    ByteWriter sink;
    sink.Write<std::uint16_t>(kStateVersion);
    sink.Write<std::uint32_t>(static_cast<std::uint32_t>(m_side));
    sink.Write<std::uint8_t>(m_markedShown ? 1 : 0);
    sink.Write<std::int32_t>(m_row);
    sink.Write<std::int32_t>(m_offset);
    // The small frame of a floating bar is gone when its owner closes before the state is saved: the place it was
    // last given stands then.
    const bool inFrame = IsFloating() && m_floatFrame && ::IsWindow(m_floatFrame);
    const Rect place = inFrame ? GetPositionRect() : Rect::FromSize(m_floatPlace, {m_floatWidth, 0});
    sink.Write<std::int32_t>(place.left);
    sink.Write<std::int32_t>(place.top);
    sink.Write<std::int32_t>(inFrame ? m_floatWidth : place.Width());
    sink.Write<std::uint16_t>(static_cast<std::uint16_t>(CDrawInfo::ScreenLogPixelsY()));
    sink.Write<std::uint8_t>(m_nameByUser ? 1 : 0);
    WriteText(sink, m_name);
    CTBarApp* app = CTBarApp::GetCurrent();
    // A menu bar's titles come from its menu, not from the saved state.
    if ((!m_itemsBuilt && IsBuiltInBar()) || m_menuBar) {
        sink.Write<std::uint16_t>(kItemsNotBuilt);
        return sink.TakeBytes();
    }
    sink.Write<std::uint16_t>(static_cast<std::uint16_t>(app ? std::min<std::size_t>(m_items.size(), kMostItems) : 0));
    for (std::size_t i = 0; app && i < m_items.size() && i < kMostItems; ++i)
        app->WriteItemId(sink, m_items[i]->IsSeparator() ? CommandId{0} : m_items[i]->GetCommandId());
    return sink.TakeBytes();
}

bool CBarWnd::LoadState(ByteSpan bytes) {
    CTBarApp* app = CTBarApp::GetCurrent();
    std::uint32_t side = 0;
    bool shown = false;
    std::int32_t row = 0;
    std::int32_t offset = 0;
    Point floatPlace;
    std::int32_t floatWidth = 0;
    int savedDotsPerInch = kUnscaledDotsPerInch;
    bool nameByUser = false;
    std::string name;
    std::vector<std::int32_t> ids;
    bool itemsBuilt = true;
    try {
        ByteReader source{bytes};
        const std::uint16_t version = source.Read<std::uint16_t>();
        if (version != kStateVersion && version != kFirstStateVersion)
            return false;
        side = source.Read<std::uint32_t>();
        shown = source.Read<std::uint8_t>() != 0;
        row = source.Read<std::int32_t>();
        offset = source.Read<std::int32_t>();
        floatPlace.x = source.Read<std::int32_t>();
        floatPlace.y = source.Read<std::int32_t>();
        floatWidth = source.Read<std::int32_t>();
        savedDotsPerInch = version == kFirstStateVersion ? kUnscaledDotsPerInch : source.Read<std::uint16_t>();
        nameByUser = source.Read<std::uint8_t>() != 0;
        name = ReadText(source);
        const std::uint16_t count = source.Read<std::uint16_t>();
        itemsBuilt = count != kItemsNotBuilt;
        // Reading items takes the host; a bar that keeps none needs it not.
        if (itemsBuilt && (count > kMostItems || !app))
            return false;
        for (std::uint16_t i = 0; itemsBuilt && i < count; ++i)
            ids.push_back(app->ReadItemId(source));
        if (source.BytesLeft() != 0)
            return false;
    } catch (const CException&) {
        return false;
    }
    if (!IsDockSide(side) || row < kMenuBarRow || row > 100 || offset < 0 || floatWidth < 0 || floatWidth > 10000 ||
        savedDotsPerInch < kFewestDotsPerInch || savedDotsPerInch > kMostDotsPerInch)
        return false;
    // Everything read: now the bar changes, and is laid out once.
    const RecalcHold hold{*this};
    if (itemsBuilt) {
        m_itemsBuilt = true;
        RemoveAllItems();
    }
    for (const std::int32_t id : ids) {
        if (id < 0 || id > 0xFFFF)  // kNoCommand among them
            continue;
        auto item = id == 0 ? CreateBarSeparator() : app->CreateItem(static_cast<CommandId>(id));
        if (item)
            InsertItem(GetItemCount(), std::move(item));
    }
    // A built-in bar keeps the name it is made with unless the user gave it another; a user's bar has only this one.
    if (nameByUser || !IsBuiltInBar())
        SetName(name, nameByUser);
    m_side = static_cast<DockSide>(side);
    m_row = row;
    // The lengths were pixels of the screen that saved them: on this one they keep their length in inches. A
    // floating bar stays where it was, as a docking window does.
    const int dotsPerInch = CDrawInfo::ScreenLogPixelsY();
    m_offset = MulDiv(offset, dotsPerInch, savedDotsPerInch);
    m_floatPlace = floatPlace;
    m_floatWidth = MulDiv(floatWidth, dotsPerInch, savedDotsPerInch);
    m_markedShown = shown;
    return true;
}

void CBarWnd::SaveStateToRegistry() {
    if (m_manager.GetRegistryKey().empty() || m_registryName.empty())
        return;
    const RegKey key = RegKey::OpenForWriting(HKEY_CURRENT_USER, m_manager.GetRegistryKey() + "\\" + m_registryName);
    const Bytes state = SaveState();
    key.SetBinaryValue(kStateValue, state);
}

bool CBarWnd::RestoreStateFromRegistry() {
    if (m_manager.GetRegistryKey().empty() || m_registryName.empty())
        return false;
    const RegKey key = RegKey::OpenForReading(HKEY_CURRENT_USER, m_manager.GetRegistryKey() + "\\" + m_registryName);
    const auto state = key ? key.GetBinaryValue(kStateValue) : std::nullopt;
    return state && LoadState(*state);
}

void CBarWnd::DeleteRegKey() {
    if (m_manager.GetRegistryKey().empty() || m_registryName.empty())
        return;
    RegDeleteTreeA(HKEY_CURRENT_USER, (m_manager.GetRegistryKey() + "\\" + m_registryName).c_str());
}

}  // namespace ledgrove
