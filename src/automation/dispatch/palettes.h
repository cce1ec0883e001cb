// The shape palettes of the main window as scripts of the dispatch model see them: the collection with its own
// search, and one palette with its subject, selection and shape ids.
#pragma once

#include <cstdint>
#include <string>

#include "automation/dispatch/event_source.h"
#include "core/ports/wrapper_link.h"

namespace ledgrove {

class CShapePalette;
class CShapePaletteHost;

/// A new collection on every request, linked to the host with its cache, so that it stands for nothing once the
/// host is gone. Each keeps its own search index for `Item` without an index.
class CAutoPalettes : public CEventSource, public WrapperLink {
public:
    explicit CAutoPalettes(CShapePaletteHost* host);
    ~CAutoPalettes() override;

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    /// 0 without a host.
    std::int16_t GetCount() const;
    ComPtr<IDispatch> GetParent() const;
    ComPtr<IDispatch> GetApplication() const;
    bool GetVisible() const;
    /// Shows or hides every palette window; with none open the flag is only cleared.
    void SetVisible(bool visible);
    /// By "collection\subject" or a subject (equal without regard to case, else the first that holds the text or is
    /// held in it); by number from 1, which the search goes on from; or, without either, the next of the search. A
    /// wrapper bound to no palette when none is found; null without a host.
    ComPtr<IDispatch> Item(const VARIANT& index);
    bool GetValid() const { return m_valid; }
    void ResetSearch() { m_searchIndex = 0; }

private:
    CShapePaletteHost* Host() const { return static_cast<CShapePaletteHost*>(GetOwner()); }
    void OnOwnerGone() noexcept override { m_valid = false; }
    CShapePalette* FindByName(const std::string& name) const;

    int m_searchIndex = 0;
    bool m_valid = false;
};

/// A palette has one wrapper while it lives, found through the palette's cache; once the palette is closed the
/// wrapper answers `Deleted`, empty texts, 0 and FALSE, and does nothing. One bound to no palette is not `Valid`.
class CAutoPalette : public CEventSource, public WrapperLink {
public:
    explicit CAutoPalette(CShapePalette* palette);
    ~CAutoPalette() override;

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    ComPtr<IDispatch> GetApplication() const;
    /// "collection\subject"; empty without a palette.
    std::string GetSubject() const;
    /// Opens that subject in this palette's place.
    void SetSubject(const std::string& subject);
    std::int32_t GetWindowHandle() const;
    bool GetDeleted() const { return m_deleted; }
    bool GetValid() const { return m_valid; }
    std::string GetCollection() const;
    void Close();
    /// By the catalogue's name, or by number from 1 (one outside the items selects the first).
    bool SelectShape(const VARIANT& shape);
    /// The first item that carries the shape id.
    bool SelectShapeByID(std::int32_t id);
    /// Stores the shape id on the item named or numbered.
    bool AssignShapeID(const VARIANT& shape, std::int32_t id);

private:
    CShapePalette* Palette() const { return static_cast<CShapePalette*>(GetOwner()); }
    void OnOwnerGone() noexcept override { m_deleted = true; }
    /// The item's place, or -1.
    int FindItem(const VARIANT& shape) const;

    bool m_deleted = false;
    bool m_valid = false;
};

/// The palette's one wrapper with a reference for the caller, made now when it has none; a wrapper bound to no palette
/// for null.
ComPtr<IDispatch> GetPaletteDispatch(CShapePalette* palette);

}  // namespace ledgrove
