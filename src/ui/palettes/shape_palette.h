// A shape palette: one subject of the media catalogue shown as a page of the frame's gallery bar, the item last picked
// in it, and the lookups of its items by name or by shape id.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/editing/transfer/formats/clip_info.h"
#include "core/ports/wrapper_link.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/com/data_source.h"
#include "platform/base/com/media_catalog.h"
#include "platform/base/ref.h"

namespace ledgrove {

class CArchiveEx;
class CShapePaletteHost;

/// The data object of one catalogue item, or of another data object.
class CShapeDataObject {
public:
    /// Over the subject's item; without data when the subject gives none.
    CShapeDataObject(ICatalogSubject& subject, int index);
    /// Over another data object; its item index is -1.
    explicit CShapeDataObject(IDataObject* data);

    bool HasData() const { return static_cast<bool>(m_data); }
    int GetItemIndex() const { return m_itemIndex; }
    IDataObject* GetDataObject() const { return m_data.Get(); }

    /// Empty when the item has no readable clip info.
    std::string GetName() const;
    std::optional<CShapeClipInfo> ReadClipInfo() const;
    /// Hands the block to the item, which owns it then; false when the item refuses it.
    bool SetGlobalData(CLIPFORMAT format, HGLOBAL global) const;
    bool SetGlobalData(CLIPFORMAT format, ByteSpan bytes) const;
    /// False when the bits do not make a metafile or the item refuses the picture.
    bool SetMetafileData(const MetafilePicture& picture) const;
    bool AssignShapeID(std::uint32_t id) const;
    bool HasShapeID(std::uint32_t id) const;

private:
    ComPtr<IDataObject> m_data;
    int m_itemIndex = -1;
};

/// The style of the catalogue's view that palettes are given, as the host keeps it.
CatalogViewStyle MapViewStyle(std::int32_t style);

class CShapePalette final : public RefCounted {
public:
    /// The size of the catalogue's view when the workspace names none.
    static constexpr SIZE kDefaultViewSize{400, 200};

    explicit CShapePalette(CShapePaletteHost* host) : m_host{host} {}
    ~CShapePalette() override;

    /// Opens the named subject into a new page of the gallery bar; an empty collection is the default one.
    void OpenSubject(const std::string& subject, const std::string& collection, const SIZE* size, bool select);
    /// Lets the catalogue ask the user; false when nothing was chosen.
    bool ChooseSubject(HWND owner);
    void AttachSubject(ICatalogSubject* subject);

    ICatalogSubject* GetSubjectInterface() const { return m_subject.Get(); }
    CShapePaletteHost* GetHost() const { return m_host; }
    void ClearHost() { m_host = nullptr; }
    std::string GetSubject() const;
    std::string GetCollection() const;
    /// The subject's window, which is the palette's page; null without subject.
    HWND GetWindowHandle() const;

    void Show(bool show) const;
    /// Asks the catalogue to close the subject, which it then reports.
    void Close() const;
    void SetViewStyle(std::int32_t style) const;

    /// -1 without subject.
    int GetItemCount() const;
    ComPtr<IUnknown> GetItem(int index) const;
    std::string GetItemName(int index) const;
    /// An equal name wins over an earlier one that only contains the name; -1 when none is found.
    int FindItem(const std::string& name, bool partial, bool select);
    bool SelectShape(const std::string& name, bool partial) { return FindItem(name, partial, true) != -1; }
    bool SelectShapeAt(int index);
    bool SelectShapeByID(std::uint32_t id);
    void ReselectItem();

    std::unique_ptr<CShapeDataObject> CreateItemData(int index) const;
    /// Over the first item whose name contains the text; null when none does.
    std::unique_ptr<CShapeDataObject> FindShapeData(const std::string& name);
    /// The item last picked; null before a pick.
    const CShapeDataObject* GetSelectedItem() const { return m_selected.get(); }

    /// Called by the host when the palette becomes, or stops being, the current one.
    void Activate(bool current);
    /// Asks the host to put the palette that the path names in this one's place.
    void SetSubjectPath(const std::string& path);

    /// Reads one palette's records of the workspace, then opens its subject.
    void ReadWorkspace(CArchiveEx& ar);

    /// The wrappers that scripts hold of the palette.
    WrapperCache& GetWrapperCache() { return m_wrappers; }

private:
    /// Selects the item as its only selected one, unless it is that already, and tells the host.
    void SelectOnly(int index);

    ComPtr<ICatalogSubject> m_subject;
    CShapePaletteHost* m_host;
    std::unique_ptr<CShapeDataObject> m_selected;
    WrapperCache m_wrappers;
};

}  // namespace ledgrove
