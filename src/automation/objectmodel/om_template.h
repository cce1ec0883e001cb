// The application's shell in the dual model: the document templates, the document windows and the recent files.
#pragma once

#include <string>
#include <vector>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

/// `COmTemplates`: the template files of the template folder, listed anew on every call. It has no owner.
class COmTemplates final : public OmClass<COmTemplates, IOmTemplatesGlue<COmTemplates>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmTemplates); }

    std::int32_t GetCount() const;
    /// By position from 1; IDE_OM_ITEM_NOT_FOUND otherwise.
    ComPtr<IOmTemplate> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
    /// The folder preference as stored: empty while the library's own template folder is used.
    std::string GetPath() const;
    /// Stores the folder preference, without a test of it.
    void SetPath(const std::string& path);
};

/// `COmTemplate`: one template file by its full path, which stays when the file goes.
class COmTemplate final : public OmClass<COmTemplate, IOmTemplateGlue<COmTemplate>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmTemplate); }

    /// A new document made from the template in a window of its own; E_FAIL when none is made.
    ComPtr<IOmDocument> NewDocument();
    std::string GetFullName() const { return m_path; }
    /// The text after the last backslash; a path without one whole.
    std::string GetName() const;
    /// The text before the last backslash; a path without one whole.
    std::string GetPath() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }

    void SetFullName(std::string path) { m_path = std::move(path); }

private:
    std::string m_path;
};

/// `COmWindows`: the document windows of the main frame. It has no owner.
class COmWindows final : public OmClass<COmWindows, IOmWindowsGlue<COmWindows>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmWindows); }

    /// The document frames among the main frame's document area's windows; 0 without a main frame.
    std::int32_t GetCount() const;
    /// The document frame of that number from 1, counted as `Count` counts; IDE_OM_ITEM_NOT_FOUND otherwise.
    ComPtr<IOmWindow> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
    /// 0 arranges the icons, 1 cascades, 2 tiles horizontally, 3 vertically; any other IDE_OM_BAD_VALUE.
    void DoArrange(std::int32_t style);

private:
    /// The main frame's document frames, in the order of the document area's windows.
    static std::vector<HWND> Frames();
};

/// `COmRecentFiles`: the application's list of recent files, each change written to the profile at once. Without
/// a list (no editor runs) it has no entries and its changes do nothing.
class COmRecentFiles final : public OmClass<COmRecentFiles, IOmRecentFilesGlue<COmRecentFiles>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmRecentFiles); }

    std::int16_t GetMaximum() const;
    /// Puts the file first; an entry of the same file goes, and when the list is full the last one drops off.
    void Add(const std::string& path);
    std::int32_t GetCount() const;
    /// The entry at the position from 1 up to the maximum, empty for an empty entry; IDE_OM_ITEM_NOT_FOUND outside.
    std::string GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
    // An empty entry is neither moved nor opened.
    void DoMoveToTop(std::int16_t index);
    /// Behind every other entry that names a file.
    void DoMoveToBottom(std::int16_t index);
    void DoRemove(std::int16_t index);
    /// Opens the file as the person's File menu does; what the opening reports is the person's. E_FAIL when no
    /// document comes of it; an empty entry opens nothing.
    void DoOpen(std::int16_t index);
};

/// Each a new object on every call.
HRESULT GetOmTemplates(int version, IOmTemplates** result);
HRESULT GetOmTemplate(const std::string& path, int version, IOmTemplate** result);
HRESULT GetOmWindows(int version, IOmWindows** result);
HRESULT GetOmRecentFiles(int version, IOmRecentFiles** result);

}  // namespace ledgrove
