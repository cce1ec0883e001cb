// The one place where a failure inside a COM method becomes its result and the thread's error information.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "automation/com/script_deadline.h"
#include "platform/base/exceptions.h"
#include "platform/base/system/win32.h"

namespace ledgrove {

/// A method's failure with its result code and the numbers that its text's inserts (%1!d! and on) take.
class ComFailure : public CException {
public:
    explicit ComFailure(HRESULT result, std::initializer_list<DWORD_PTR> inserts = {});
    /// A failure whose text is the class's own, not the message table's.
    ComFailure(HRESULT result, std::string description);
    /// A failure that answers its result alone and leaves the thread without error information.
    static ComFailure WithoutInformation(HRESULT result);

    HRESULT GetResult() const { return m_result; }
    std::span<const DWORD_PTR> GetInserts() const { return m_inserts; }
    /// Empty for a text from the message table.
    const std::string& GetDescription() const { return m_description; }
    bool IsWithoutInformation() const { return m_withoutInformation; }

private:
    HRESULT m_result;
    std::vector<DWORD_PTR> m_inserts;
    std::string m_description;
    bool m_withoutInformation = false;
};

/// The text of a result: the resource library's message table first, with the inserts, then the system's messages,
/// whose inserts are left alone. Nothing when neither knows it.
std::optional<std::string> FormatResultText(HRESULT result, std::span<const DWORD_PTR> inserts = {});

/// Sets the thread's error information for a failure of a class's interface: the interface as its GUID, the ProgID
/// registered for the class (if any) as its source, and the result's text, or "Unknown Error", as its description.
/// Answers the result unchanged; a result that is no failure sets nothing and answers S_OK.
HRESULT ReportComError(const GUID& classId, const GUID& interfaceId, HRESULT result,
                       std::span<const DWORD_PTR> inserts = {});
/// The same with a description of the class's own.
HRESULT ReportComErrorText(const GUID& classId, const GUID& interfaceId, HRESULT result,
                           const std::string& description);

/// Reports the exception in flight as `ReportComError` does: a ComFailure or COleException with its own result,
/// running out of memory as E_OUTOFMEMORY, anything else as E_FAIL.
HRESULT ReportCurrentException(const GUID& classId, const GUID& interfaceId) noexcept;

/// Runs a method's body. A body may answer an HRESULT (a failure among them is reported) or nothing (S_OK). A script
/// past its time gets the model's error and no body runs.
template <class Body>
HRESULT GuardComMethod(const GUID& classId, const GUID& interfaceId, Body&& body) noexcept {
    if (IsScriptDeadlinePassed())
        return ReportComError(classId, interfaceId, kScriptTimedOut);
    try {
        if constexpr (std::is_same_v<std::invoke_result_t<Body>, HRESULT>) {
            const HRESULT result = body();
            return FAILED(result) ? ReportComError(classId, interfaceId, result) : result;
        } else {
            body();
            return S_OK;
        }
    } catch (...) {
        return ReportCurrentException(classId, interfaceId);
    }
}

}  // namespace ledgrove
