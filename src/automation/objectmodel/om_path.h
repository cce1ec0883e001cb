// The paths of a simulation in the dual model: the paths that leave one object, and one path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CRunPath;
class CRunPathSet;

/// `COmSimPaths`: owns the set of paths that it was made with, a copy taken then. Its origin and the paths' objects
/// are found by their ids on every call.
class COmSimPaths final : public OmClass<COmSimPaths, IOmSimPathsGlue<COmSimPaths>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmSimPaths); }

    std::int32_t GetCount() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmShape> GetOrigin() const;
    /// A new path object for the path at the position from 1; IDE_OM_ITEM_NOT_FOUND otherwise.
    ComPtr<IOmSimPath> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;

private:
    friend HRESULT GetOmSimPaths(std::unique_ptr<CRunPathSet> paths, int version, IOmSimPaths** result);

    std::unique_ptr<CRunPathSet> m_paths;
};

/// `COmSimPath`: owns its copy of one path. Two requests for the same path give two objects.
class COmSimPath final : public OmClass<COmSimPath, IOmSimPathGlue<COmSimPath>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmSimPath); }

    ComPtr<IOmShape> GetOrigin() const;
    ComPtr<IOmShape> GetDestination() const;
    /// From 1 in the origin's records, the record that the path's first connector's label names; 0 for none.
    std::int32_t GetRecordNumber() const;
    ComPtr<IOmFieldValues> GetFieldValues() const;
    std::string GetName() const;
    ComPtr<IOmApplication> GetApplication() const;
    /// The paths that leave the path's origin now.
    ComPtr<IOmSimPaths> GetPaths() const;
    /// A new selection of the connectors along the path.
    ComPtr<IOmSelection> GetConnectors() const;

private:
    friend HRESULT GetOmSimPath(std::unique_ptr<CRunPath> path, int version, IOmSimPath** result);

    std::unique_ptr<CRunPath> m_path;
};

/// The wrapper owns what it is given; E_UNEXPECTED from its members for nothing given.
HRESULT GetOmSimPaths(std::unique_ptr<CRunPathSet> paths, int version, IOmSimPaths** result);
HRESULT GetOmSimPath(std::unique_ptr<CRunPath> path, int version, IOmSimPath** result);

}  // namespace ledgrove
