// Error information from the message table of the resource library, so that a script sees the number and the text.
#include "automation/com/com_error.h"

#include <new>

#include "platform/base/com/com_ptr.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

constexpr DWORD kUserDefaultLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT);

// With inserts the last argument is a plain array of DWORD_PTR, which
// FORMAT_MESSAGE_ARGUMENT_ARRAY announces; the cast to va_list only satisfies the signature.
// Without them a %1 stays in the text as it is, since there is no value to put there.
std::optional<std::string> FormatFrom(DWORD source, HMODULE module, HRESULT result, const DWORD_PTR* inserts) {
    DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | source;
    flags |= inserts ? FORMAT_MESSAGE_ARGUMENT_ARRAY : FORMAT_MESSAGE_IGNORE_INSERTS;
    char* buffer = nullptr;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the function write the address of its own buffer, so it
    // gets the address of the pointer, cast to the type of a text. The 0 is then the least size to
    // allocate, not a limit.
    const DWORD length = ::FormatMessageA(flags, module, static_cast<DWORD>(result), kUserDefaultLanguage,
                                          reinterpret_cast<char*>(&buffer), 0,
                                          reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(inserts)));
    if (!length || !buffer)
        return std::nullopt;
    std::string text{buffer, length};
    ::LocalFree(buffer);
    // Message texts end in a line break, which a script would show: "Not found.\r\n" becomes "Not
    // found.". A text of nothing else ends up empty, which still counts as found.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

// The inserts are copied, because the list's own array ends with the throwing expression. An
// insert that is a pointer is copied as a number only, so what it points to must live until the
// text is formatted.
ComFailure::ComFailure(HRESULT result, std::initializer_list<DWORD_PTR> inserts)
    : CException("automation call failed"), m_result(result), m_inserts(inserts) {}

// An empty description counts as none: ReportCurrentException then takes the text from the message
// table.
ComFailure::ComFailure(HRESULT result, std::string description)
    : CException("automation call failed"), m_result(result), m_description(std::move(description)) {}

ComFailure ComFailure::WithoutInformation(HRESULT result) {
    ComFailure failure{result};
    failure.m_withoutInformation = true;
    return failure;
}

std::optional<std::string> FormatResultText(HRESULT result, std::span<const DWORD_PTR> inserts) {
    // A text that wants more inserts than it is given fails to format rather than read past them.
    std::vector<DWORD_PTR> padded(inserts.begin(), inserts.end());
    // The array is filled with zeros up to nine places: inserts 5 and 7 become 5, 7 and seven
    // zeros, so that a %3 finds a value of the array. A longer list keeps its length.
    padded.resize(std::max<std::size_t>(padded.size(), 9));
    if (const HMODULE resources = GetResourceModule())
        if (auto text = FormatFrom(FORMAT_MESSAGE_FROM_HMODULE, resources, result, padded.data()))
            return text;
    return FormatFrom(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, result, nullptr);
}

HRESULT ReportComError(const GUID& classId, const GUID& interfaceId, HRESULT result,
                       std::span<const DWORD_PTR> inserts) {
    // Every success becomes S_OK, so S_FALSE (1) does not survive this call. A method that answers
    // S_FALSE must return it without coming here, as GuardComMethod does.
    if (!FAILED(result))
        return S_OK;
    // Building the text allocates memory. An exception must not get out, for
    // ReportCurrentException is noexcept and calls this from its handlers.
    try {
        return ReportComErrorText(classId, interfaceId, result,
                                  FormatResultText(result, inserts).value_or("Unknown Error"));
    } catch (...) {
        // Without memory for the text there is no error information; the result still stands.
    }
    return result;
}

HRESULT ReportComErrorText(const GUID& classId, const GUID& interfaceId, HRESULT result,
                           const std::string& description) {
    if (!FAILED(result))
        return S_OK;
    try {
        ComPtr<ICreateErrorInfo> error;
        if (FAILED(::CreateErrorInfo(error.Put())))
            return result;
        error->SetGUID(interfaceId);
        LPOLESTR progId = nullptr;
        // A class without a registered ProgID leaves the source unset. The system allocates the
        // name and SetSource copies it, so it is freed right after.
        if (SUCCEEDED(::ProgIDFromCLSID(classId, &progId)) && progId) {
            error->SetSource(progId);
            ::CoTaskMemFree(progId);
        }
        const std::wstring text = ToWide(description);
        error->SetDescription(const_cast<LPOLESTR>(text.c_str()));
        error->SetHelpFile(nullptr);
        error->SetHelpContext(0);
        // The object is filled through ICreateErrorInfo, but the thread takes it as IErrorInfo.
        // SetErrorInfo adds its own reference and replaces what an earlier failure left.
        if (const ComPtr<IErrorInfo> info = error.As<IErrorInfo>())
            ::SetErrorInfo(0, info.Get());
    } catch (...) {
        // Without memory for the text there is no error information; the result still stands.
    }
    return result;
}

HRESULT ReportCurrentException(const GUID& classId, const GUID& interfaceId) noexcept {
    try {
        // Throws the current exception again to sort it by type, so this may be called only inside
        // a catch block: with no exception in flight, a bare throw ends the process.
        throw;
    } catch (const ComFailure& failure) {
        if (failure.IsWithoutInformation()) {
            // Nothing of an earlier failure may pass for this one's information.
            ::SetErrorInfo(0, nullptr);
            return failure.GetResult();
        }
        if (!failure.GetDescription().empty())
            return ReportComErrorText(classId, interfaceId, failure.GetResult(), failure.GetDescription());
        return ReportComError(classId, interfaceId, failure.GetResult(), failure.GetInserts());
    } catch (const COleException& failure) {
        return ReportComError(classId, interfaceId, failure.GetResult());
    } catch (const CMemoryException&) {
        return ReportComError(classId, interfaceId, E_OUTOFMEMORY);
    } catch (const std::bad_alloc&) {
        return ReportComError(classId, interfaceId, E_OUTOFMEMORY);
    } catch (...) {
        // Standard exceptions other than std::bad_alloc end here too, and their own text is not
        // passed on.
        return ReportComError(classId, interfaceId, E_FAIL);
    }
}

}  // namespace ledgrove
