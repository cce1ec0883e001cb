// A form control's members as its code reaches them through IDispatch: each kind has those that fit it.
//
// "Value" is a check box's, option button's or toggle button's tick, a spin button's or scroll bar's number within
// "Min" and "Max", a text box's or combo box's text, and the item chosen in a list box; buttons and labels have a
// "Caption"; list and combo boxes take items with "AddItem", lose them with "Clear" and count them in "ListCount"; an
// image shows its "Picture", which takes a picture object or the path of a picture file.
#include "form_control.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace formcontrols {
namespace {

enum Member : DISPID {
    kValue = 1,
    kCaption,
    kMin,
    kMax,
    kListCount,
    kAddItem,
    kClear,
    kPicture,
};

struct MemberName {
    const wchar_t* name;
    Member id;
};

constexpr auto kMembers = std::to_array<MemberName>({
    {L"Value", kValue},
    {L"Caption", kCaption},
    {L"Min", kMin},
    {L"Max", kMax},
    {L"ListCount", kListCount},
    {L"AddItem", kAddItem},
    {L"Clear", kClear},
    {L"Picture", kPicture},
});

bool KindHas(Kind kind, DISPID id) {
    switch (id) {
    case kValue:
        return HasTick(kind) || HasNumber(kind) || HasText(kind) || HasItems(kind);
    case kCaption:
        return HasCaption(kind);
    case kMin:
    case kMax:
        return HasNumber(kind);
    case kListCount:
    case kAddItem:
    case kClear:
        return HasItems(kind);
    case kPicture:
        return HasPicture(kind);
    default:
        return false;
    }
}

bool IsMethod(DISPID id) {
    return id == kAddItem || id == kClear;
}

/// The value in the type, or nothing when it has no such form.
std::optional<VARIANT> As(const VARIANT& value, VARTYPE type) {
    VARIANT changed;
    ::VariantInit(&changed);
    if (FAILED(::VariantChangeType(&changed, const_cast<VARIANT*>(&value), 0, type)))
        return std::nullopt;
    return changed;
}

/// The text, cut to what a control keeps.
std::wstring TextOf(VARIANT& text) {
    const UINT length = text.bstrVal ? std::min<UINT>(::SysStringLen(text.bstrVal), kLongestText) : 0;
    std::wstring taken{text.bstrVal ? text.bstrVal : L"", length};
    ::VariantClear(&text);
    return taken;
}

void SetText(VARIANT* result, const std::wstring& text) {
    result->vt = VT_BSTR;
    result->bstrVal = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

void SetNumber(VARIANT* result, std::int32_t number) {
    result->vt = VT_I4;
    result->lVal = number;
}

}  // namespace

STDMETHODIMP Control::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (count != 1 || !names || !ids)
        return E_INVALIDARG;
    for (const MemberName& member : kMembers) {
        if (::CompareStringOrdinal(names[0], -1, member.name, -1, TRUE) == CSTR_EQUAL &&
            KindHas(m_state.kind, member.id))
            return *ids = member.id, S_OK;
    }
    *ids = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

STDMETHODIMP Control::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO*,
                             UINT*) {
    if (!KindHas(m_state.kind, id))
        return DISP_E_MEMBERNOTFOUND;
    if (result)
        ::VariantInit(result);
    if (IsMethod(id)) {
        if (!(flags & DISPATCH_METHOD))
            return DISP_E_MEMBERNOTFOUND;
        DISPPARAMS none{};
        return CallMember(id, parameters ? *parameters : none);
    }
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        if (!parameters || parameters->cArgs != 1)
            return DISP_E_BADPARAMCOUNT;
        // A script's variable comes by reference.
        const VARIANT& given = parameters->rgvarg[0];
        return PutMember(id, given.vt == (VT_VARIANT | VT_BYREF) && given.pvarVal ? *given.pvarVal : given);
    }
    if (parameters && parameters->cArgs != 0)
        return DISP_E_BADPARAMCOUNT;
    return result ? GetMember(id, result) : S_OK;
}

HRESULT Control::GetMember(DISPID id, VARIANT* result) const {
    switch (id) {
    case kValue:
        if (HasTick(m_state.kind)) {
            result->vt = VT_BOOL;
            result->boolVal = m_state.ticked ? VARIANT_TRUE : VARIANT_FALSE;
        } else if (HasNumber(m_state.kind)) {
            SetNumber(result, m_state.number);
        } else {
            SetText(result, m_state.ChosenText());
        }
        return S_OK;
    case kCaption:
        SetText(result, m_state.caption);
        return S_OK;
    case kMin:
        SetNumber(result, m_state.minimum);
        return S_OK;
    case kMax:
        SetNumber(result, m_state.maximum);
        return S_OK;
    case kListCount:
        SetNumber(result, static_cast<std::int32_t>(m_state.items.size()));
        return S_OK;
    case kPicture:
        result->vt = VT_DISPATCH;
        if (m_picture)
            m_picture->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&result->pdispVal));
        return S_OK;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT Control::PutMember(DISPID id, const VARIANT& value) {
    if (id == kListCount)
        return DISP_E_MEMBERNOTFOUND;
    if (id == kPicture) {
        const HRESULT result = PutPicture(value);
        if (SUCCEEDED(result))
            Changed();
        return result;
    }
    const bool textual = id == kCaption || (id == kValue && (HasText(m_state.kind) || HasItems(m_state.kind)));
    const VARTYPE type = textual ? VT_BSTR : id == kValue && HasTick(m_state.kind) ? VT_BOOL : VT_I4;
    std::optional<VARIANT> converted = As(value, type);
    if (!converted)
        return DISP_E_TYPEMISMATCH;
    const ControlState before = m_state;
    switch (id) {
    case kCaption:
        m_state.caption = TextOf(*converted);
        break;
    case kMin:
        m_state.minimum = converted->lVal;
        m_state.SetNumber(m_state.number);
        break;
    case kMax:
        m_state.maximum = converted->lVal;
        m_state.SetNumber(m_state.number);
        break;
    default:
        if (HasTick(m_state.kind)) {
            m_state.ticked = converted->boolVal != VARIANT_FALSE;
        } else if (HasNumber(m_state.kind)) {
            m_state.SetNumber(converted->lVal);
        } else if (HasText(m_state.kind)) {
            m_state.caption = TextOf(*converted);
            m_state.chosen = m_state.FindItem(m_state.caption);
        } else {
            // A list box chooses one of its items, or none with an empty text.
            const std::wstring text = TextOf(*converted);
            const std::int32_t chosen = m_state.FindItem(text);
            if (chosen < 0 && !text.empty())
                return CTL_E_INVALIDPROPERTYVALUE;
            m_state.chosen = chosen;
        }
        break;
    }
    ShowStateInChild();
    Changed();
    const bool valueChanged = before.ticked != m_state.ticked || before.number != m_state.number ||
                              before.ChosenText() != m_state.ChosenText() || before.chosen != m_state.chosen;
    if (valueChanged && id != kCaption)
        Fire(kChangeEvent);
    return S_OK;
}

HRESULT Control::CallMember(DISPID id, DISPPARAMS& parameters) {
    if (id == kClear) {
        if (parameters.cArgs != 0)
            return DISP_E_BADPARAMCOUNT;
        const bool hadChoice = m_state.chosen >= 0;
        m_state.items.clear();
        m_state.chosen = -1;
        ShowStateInChild();
        Changed();
        if (hadChoice && !HasText(m_state.kind))
            Fire(kChangeEvent);
        return S_OK;
    }
    if (parameters.cArgs != 1)
        return DISP_E_BADPARAMCOUNT;
    const VARIANT& given = parameters.rgvarg[0];
    std::optional<VARIANT> text =
        As(given.vt == (VT_VARIANT | VT_BYREF) && given.pvarVal ? *given.pvarVal : given, VT_BSTR);
    if (!text)
        return DISP_E_TYPEMISMATCH;
    std::wstring item = TextOf(*text);
    if (!m_state.CanAddItem(item.size()))
        return E_OUTOFMEMORY;
    m_state.items.push_back(std::move(item));
    // A combo box whose text is the new item has it chosen.
    if (HasText(m_state.kind) && m_state.chosen < 0)
        m_state.chosen = m_state.FindItem(m_state.caption);
    ShowStateInChild();
    Changed();
    return S_OK;
}

HRESULT Control::PutPicture(const VARIANT& value) {
    if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) {
        if (!value.punkVal)
            return SetPicture(nullptr);
        const ledgrove::ComPtr<IPicture> picture = ledgrove::QueryAs<IPicture>(value.punkVal);
        return picture ? SetPicture(picture.Get()) : CTL_E_INVALIDPICTURE;
    }
    std::optional<VARIANT> path = As(value, VT_BSTR);
    if (!path)
        return DISP_E_TYPEMISMATCH;
    const std::wstring file = TextOf(*path);
    if (file.empty())
        return SetPicture(nullptr);
    ledgrove::ComPtr<IPicture> picture;
    if (FAILED(
            ::OleLoadPicturePath(const_cast<LPOLESTR>(file.c_str()), nullptr, 0, 0, IID_IPicture, picture.PutVoid())) ||
        !picture)
        return CTL_E_INVALIDPICTURE;
    return SetPicture(picture.Get());
}

}  // namespace formcontrols
