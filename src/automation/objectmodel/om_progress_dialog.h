// The program's one progress dialog, as a program shows and moves it.
#pragma once

#include <string>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

/// `COmProgressDialog`: no owner, no state. Every member but `Application` and `Parent` makes and shows the dialog
/// when there is none.
class COmProgressDialog final : public OmClass<COmProgressDialog, IOmProgressDialogGlue<COmProgressDialog>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmProgressDialog); }

    bool GetVisible() const;
    /// Puts the bar back to 0 first.
    void SetVisible(bool visible);
    bool GetCancelEnabled() const;
    void SetCancelEnabled(bool enabled);
    /// Lets the waiting messages through first.
    std::int16_t GetPosition() const;
    void SetPosition(std::int16_t position);
    std::string GetCaption() const;
    void SetCaption(const std::string& caption);
    std::string GetText1() const;
    void SetText1(const std::string& text);
    std::string GetText2() const;
    void SetText2(const std::string& text);
    /// Lets the waiting messages through, so that a press on Cancel is seen.
    bool GetCancelled() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
};

HRESULT GetOmProgressDialog(IOmProgressDialog** result, int version);

}  // namespace ledgrove
