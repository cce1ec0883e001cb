// Looking up and calling the entries of dispatch tables.
#include "automation/dispatch/dispatch_table.h"

#include <olectl.h>

#include "automation/com/com_error.h"
#include "automation/com/script_deadline.h"
#include "platform/base/com/variant.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "resources/dispatch_ids.h"
#include "resources/framework_ids.h"

namespace ledgrove {
namespace {

/// An automatic entry's DISPID: its place in its table, and the depth of the table below the class's own.
DISPID DispidOf(const DispatchEntry& entry, std::size_t position, int depth) {
    if (entry.dispid != kAutomaticDispid)
        return entry.dispid;
    // The place is counted from 1, so no automatic DISPID is 0, which is DISPID_VALUE. The first
    // entry of the class's own table gets 1; the third of its base table gets (1 << 16) | 3 =
    // 65539.
    return static_cast<DISPID>((static_cast<std::uint32_t>(depth) << 16) | static_cast<std::uint32_t>(position + 1));
}

void FillException(EXCEPINFO* exception, HRESULT code, const std::string& description) {
    if (!exception)
        return;
    *exception = EXCEPINFO{};
    exception->scode = code;
    exception->bstrDescription = MakeBstr(description).release();
}

/// `shape.FieldValues("Cost")`: a property that takes no arguments, asked with some, hands them to the default member
/// of the object that it answers, as the system's dispatch through a type library does.
HRESULT InvokeDefaultOfValue(DispatchThunk get, CDispatchTarget& object, WORD flags, DISPPARAMS& given, VARIANT* result,
                             EXCEPINFO* exception, UINT* argumentError) {
    DISPPARAMS none{};
    Variant value;
    // `value` keeps the object alive through the Invoke below. The arguments go on untouched,
    // still in the caller's last-first order.
    if (const HRESULT got = get(object, DispatchArguments{none, false}, value.Put(), nullptr); FAILED(got))
        return got;
    if (value.vt != VT_DISPATCH || !value.pdispVal)
        return DISP_E_BADPARAMCOUNT;
    return value.pdispVal->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, flags, &given, result, exception,
                                  argumentError);
}

}  // namespace

DispatchArguments::DispatchArguments(DISPPARAMS& parameters, bool put)
    : m_parameters(parameters), m_put(put), m_count(parameters.cArgs) {}

VARIANT* DispatchArguments::Get(std::size_t index) const {
    // Null stands for an argument not given, whether past the end or left out in the middle, so
    // one test covers both. Otherwise the pointer leads into the caller's own array.
    if (index >= m_count || !m_parameters.rgvarg)
        return nullptr;
    VARIANT* argument = &m_parameters.rgvarg[GetCallerIndex(index)];
    // An optional argument that a caller left out of the middle arrives as this.
    if (argument->vt == VT_ERROR && argument->scode == DISP_E_PARAMNOTFOUND)
        return nullptr;
    return argument;
}

// Needs index < m_count, which Get checks first; the subtraction would wrap otherwise. With three
// arguments, index 0 is slot 2 and index 2 is slot 0, which in a put holds the value.
UINT DispatchArguments::GetCallerIndex(std::size_t index) const {
    // The caller's array holds the arguments last first; a put's value is the named argument at its start.
    if (m_put)
        return index + 1 == m_count ? 0 : static_cast<UINT>(m_count - 1 - index);
    return static_cast<UINT>(m_count - 1 - index);
}

std::optional<DispatchMember> FindDispatchMember(const DispatchTable& table, std::string_view name) {
    int depth = 0;
    // The class's own table comes before its bases, so its entry hides one of the same name
    // further down. The depth counted here becomes the high word of an automatic DISPID.
    for (const DispatchTable* level = &table; level; level = level->base, ++depth) {
        for (std::size_t i = 0; i < level->entries.size(); ++i) {
            const DispatchEntry& entry = level->entries[i];
            if (!entry.isDefault && EqualsNoCase(entry.name, name))
                return DispatchMember{&entry, DispidOf(entry, i, depth)};
        }
    }
    return std::nullopt;
}

std::optional<DispatchMember> FindDispatchMember(const DispatchTable& table, DISPID dispid) {
    if (dispid == DISPID_VALUE) {
        for (const DispatchTable* level = &table; level; level = level->base) {
            for (const DispatchEntry& entry : level->entries) {
                // A default entry only names another member. The search for that name starts again
                // from the class's own table, so an override there is the one found, and the
                // result carries that member's DISPID rather than 0.
                if (entry.isDefault)
                    return FindDispatchMember(table, entry.name);
            }
        }
        return std::nullopt;
    }
    // A positive DISPID names its table by its high word and the entry by its low word, unless that entry carries a
    // DISPID of its own.
    if (dispid > 0) {
        const DispatchTable* level = &table;
        // 65539 is 0x10003: one step down to the base table, then its third entry, at index 2. A
        // depth beyond the last table leaves `level` null, and only the search below remains.
        for (int depth = dispid >> 16; level && depth > 0; --depth)
            level = level->base;
        const std::size_t position = static_cast<std::size_t>(dispid & 0xFFFF);
        if (level && position >= 1 && position <= level->entries.size()) {
            const DispatchEntry& entry = level->entries[position - 1];
            if (!entry.isDefault && (entry.dispid == kAutomaticDispid || entry.dispid == dispid))
                return DispatchMember{&entry, dispid};
        }
    }
    // Finds the fixed DISPIDs, negative ones among them. The test against kAutomaticDispid keeps a
    // caller that passes that very value from matching an automatic entry.
    for (const DispatchTable* level = &table; level; level = level->base) {
        for (const DispatchEntry& entry : level->entries) {
            if (!entry.isDefault && entry.dispid != kAutomaticDispid && entry.dispid == dispid)
                return DispatchMember{&entry, dispid};
        }
    }
    return std::nullopt;
}

HRESULT InvokeDispatchTable(const DispatchTable& table, CDispatchTarget& object, DISPID dispid, WORD flags,
                            DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    const std::optional<DispatchMember> member = FindDispatchMember(table, dispid);
    if (!member)
        return DISP_E_MEMBERNOTFOUND;
    DISPPARAMS none{};
    DISPPARAMS& given = parameters ? *parameters : none;
    const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    DispatchThunk thunk = member->entry->call;
    if (put) {
        if (!member->entry->set)
            return DISP_E_MEMBERNOTFOUND;
        // COM hands over a put's value as the named argument DISPID_PROPERTYPUT; without this test
        // DispatchArguments would take an ordinary argument for the value.
        if (given.cArgs == 0 || given.cNamedArgs != 1 || !given.rgdispidNamedArgs ||
            given.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_PARAMNOTOPTIONAL;
        thunk = member->entry->set;
    } else {
        if (given.cNamedArgs != 0)
            return DISP_E_NONAMEDARGS;
        if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)))
            return DISP_E_MEMBERNOTFOUND;
    }
    // The caller's VARIANT may be uninitialised, so it is set empty, not cleared. StoreResult
    // overwrites it without freeing and relies on this.
    if (result)
        ::VariantInit(result);
    // Tested once before the member is called; a member already running is not interrupted by it.
    if (IsScriptDeadlinePassed()) {
        FillException(exception, kScriptTimedOut, FormatResultText(kScriptTimedOut).value_or(""));
        return DISP_E_EXCEPTION;
    }
    // No C++ exception may cross the COM boundary: whatever is thrown is answered as
    // DISP_E_EXCEPTION, with its own code in the EXCEPINFO.
    try {
        // A setter marks the entry as a property; one without parameters that is read with
        // arguments gives them to its value's default member. An entry without a setter receives
        // them itself.
        if (!put && member->entry->set && member->entry->parameterCodes.empty() && given.cArgs > 0)
            return InvokeDefaultOfValue(thunk, object, flags, given, result, exception, argumentError);
        return thunk(object, DispatchArguments{given, put}, result, argumentError);
    } catch (const DispatchException& failure) {
        FillException(exception, failure.GetCode(), failure.GetDescription());
    } catch (...) {
        const HRESULT code = ResultFromCaughtException();
        FillException(exception, code,
                      LoadResString(code == E_OUTOFMEMORY ? IDS_OUT_OF_MEMORY : IDS_UNEXPECTED_FAILURE));
    }
    return DISP_E_EXCEPTION;
}

HRESULT FindDispatchIds(const DispatchTable& table, LPOLESTR* names, UINT count, DISPID* ids) {
    if (count == 0)
        return S_OK;
    if (!names || !ids)
        return E_POINTER;
    // Marked unknown first, so that the early returns below leave defined values.
    for (UINT i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    if (!names[0])
        return DISP_E_UNKNOWNNAME;
    const std::optional<DispatchMember> member = FindDispatchMember(table, ToAnsi(names[0]));
    if (!member)
        return DISP_E_UNKNOWNNAME;
    // Given even when further names make the call fail: two names yield this DISPID, then
    // DISPID_UNKNOWN, with DISP_E_UNKNOWNNAME.
    ids[0] = member->dispid;
    // The tables do not name parameters.
    return count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
}

// As an entry's `set`, this lets a put past InvokeDispatchTable's test for a null setter; the
// throw then becomes DISP_E_EXCEPTION with CTL_E_SETNOTSUPPORTED as its code.
HRESULT AutoSetNotSupported(CDispatchTarget&, const DispatchArguments&, VARIANT*, UINT*) {
    throw DispatchException{CTL_E_SETNOTSUPPORTED, LoadResString(IDS_SET_NOT_SUPPORTED)};
}

namespace dispatch {

bool Convert(VARIANT* argument, VARTYPE code, Variant& converted) {
    if ((argument->vt & VT_BYREF) && !argument->byref)
        return false;
    const VARTYPE wanted = code == kAnsiTextCode ? VARTYPE{VT_BSTR} : code;
    Variant value;
    // Works on a copy with references looked through, so the conversion leaves the caller's
    // argument unchanged.
    if (FAILED(::VariantCopyInd(&value, argument)))
        return false;
    if (value.vt == wanted) {
        converted = std::move(value);
        return true;
    }
    // JScript's null and undefined stand for no object, as VBScript's Nothing does.
    if ((wanted == VT_DISPATCH || wanted == VT_UNKNOWN) && (value.vt == VT_NULL || value.vt == VT_EMPTY)) {
        converted = Variant{};
        converted.vt = wanted;
        return true;
    }
    // An object stands for its default value, which VariantChangeType asks for.
    return SUCCEEDED(ChangeVariantType(converted.Put(), &value, 0, wanted));
}

// Has the form that callers use for an argument left out. The helpers of coercion.h cannot convert
// it and so answer their marker or fallback.
const VARIANT& MissingArgument() {
    static const VARIANT missing = [] {
        VARIANT value{};
        value.vt = VT_ERROR;
        value.scode = DISP_E_PARAMNOTFOUND;
        return value;
    }();
    return missing;
}

void StoreResult(Variant value, VARIANT* result) {
    // Ownership moves to the caller. With no result wanted, `value` keeps its content and frees it
    // on return.
    if (result)
        *result = value.Detach();
}

Variant Result<double>::To(double value) {
    return Variant::FromDouble(value);
}

Variant Result<float>::To(float value) {
    Variant result;
    result.vt = VT_R4;
    result.fltVal = value;
    return result;
}

Variant Result<ComPtr<IDispatch>>::To(ComPtr<IDispatch> value) {
    Variant result;
    result.vt = VT_DISPATCH;
    // Detach hands the reference over without another AddRef. A null object stays VT_DISPATCH with
    // a null pointer, which VBScript sees as Nothing.
    result.pdispVal = value.Detach();
    return result;
}

Variant Result<ComPtr<IUnknown>>::To(ComPtr<IUnknown> value) {
    Variant result;
    result.vt = VT_UNKNOWN;
    result.punkVal = value.Detach();
    return result;
}

}  // namespace dispatch
}  // namespace ledgrove
