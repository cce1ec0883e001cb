// The extension projects in the dual model: the collection of the program's list of them, and one project's wrapper.
#pragma once

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CExtensionProject;

/// `COmExtensions`: the extension projects of the program's list, in the order they were added; no owner. Without a
/// macro host the list is empty and nothing can be added.
class COmExtensions final : public OmClass<COmExtensions, IOmExtensionsGlue<COmExtensions>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmExtensions); }

    /// Lists a project for the path that keeps the flag, and loads it when `open` is set; E_FAIL when the path is
    /// listed already or the project did not load (it stays listed then).
    ComPtr<IOmExtension> Add(const std::string& path, bool flag, bool open);
    /// Makes a new project in a new file at the path and lists it; E_FAIL when the path is listed already or the file
    /// could not be made.
    ComPtr<IOmExtension> Create(const std::string& path);
    std::int32_t GetCount() const;
    /// By position from 1, given as a whole number; IDE_OM_ITEM_NOT_FOUND otherwise.
    ComPtr<IOmExtension> GetItem(const VARIANT& index) const;
    /// A snapshot of the projects' wrappers.
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
};

HRESULT GetOmExtensions(int version, IOmExtensions** result);

/// `COmExtension`: linked to one extension project of the list; once it has been removed, every member answers
/// E_UNEXPECTED.
class COmExtension final : public OmClass<COmExtension, IOmExtensionGlue<COmExtension>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmExtension); }

    /// The path exactly as it was added.
    std::string GetFullName() const;
    /// The path up to its last backslash, without it; empty for a path without one.
    std::string GetPath() const;
    bool GetLoadMode() const;
    void SetLoadMode(bool mode);
    /// Unloads a loaded project, and takes it out of the list. A project whose changes could not be saved stays
    /// listed and loaded, and the failure is answered.
    void DoRemove();
    /// Loads the project when it is not loaded, and answers the loading's failure.
    void DoLoad();
    /// Saves and unloads the project when it is loaded, and answers the failure of either.
    void DoUnload();
    bool GetIsLoaded() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmExtensions> GetParent() const;
    /// The project's scopes while it is loaded; before that a project object that answers as one whose owner is gone.
    ComPtr<IOmVbaProject> GetVBProject() const;

private:
    CExtensionProject& Native() const { return *static_cast<CExtensionProject*>(GetOwnerObject()); }
};

/// A new wrapper of the project on every call; E_FAIL for a model version other than 8.
HRESULT GetOmExtension(CExtensionProject* project, int version, IOmExtension** result);

}  // namespace ledgrove
