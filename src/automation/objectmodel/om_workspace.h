// Workspace files for a program: saving and opening the arrangement of the open documents.
#pragma once

#include <string>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

/// `COmWorkspace`: no owner, no state. The reader and the writer report their own failures to the person.
class COmWorkspace final : public OmClass<COmWorkspace, IOmWorkspaceGlue<COmWorkspace>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmWorkspace); }

    /// Saves the documents that need it first; E_FAIL when the file was not written.
    void Save(const std::string& fileName);
    /// The documents open already stay open and nobody is asked; E_FAIL when the file could not be read.
    void Open(const std::string& fileName);
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
};

HRESULT GetOmWorkspace(IOmWorkspace** result, int version);

}  // namespace ledgrove
