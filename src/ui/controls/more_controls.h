// The picker of every control class that the machine has registered, for the "More Controls" command: it lists them
// with their toolbox pictures and answers the class of the one chosen once an instance of it could be made.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/system/win32.h"

#include <objbase.h>

#include "platform/framework/dialog.h"

struct _IMAGELIST;

namespace ledgrove {

/// One class of the list, and the trial instance that proves it can be made.
class CObjectData {
public:
    ~CObjectData() { ReleaseObjects(); }

    /// Makes an instance through the class factory, in the given context; on failure the user is told why.
    HRESULT CreateControlInstance(DWORD classContext);
    void ReleaseObjects();

    std::string description;
    CLSID classId{};
    int imageIndex = 1;
    IClassFactory* factory = nullptr;
    IUnknown* instance = nullptr;
};

/// The path and resource number of a "ToolboxBitmap32" value ("path,number", the path perhaps in quotes).
struct ToolboxBitmap {
    std::string path;
    int resource = 0;
};
std::optional<ToolboxBitmap> ParseToolboxBitmap(const std::string& value);

class CMoreControlsDlg : public CDialog {
public:
    explicit CMoreControlsDlg(CWnd* parent = nullptr);
    ~CMoreControlsDlg() override;

    /// After OK: the class chosen.
    const CLSID& GetResult() const { return m_result; }
    const std::vector<std::unique_ptr<CObjectData>>& GetEntries() const { return m_entries; }

    virtual void AddControl(std::unique_ptr<CObjectData> entry);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void FillControlList();

    CLSID m_result{};
    std::vector<std::unique_ptr<CObjectData>> m_entries;
    int m_selected = -1;
    _IMAGELIST* m_images = nullptr;
};

}  // namespace ledgrove
