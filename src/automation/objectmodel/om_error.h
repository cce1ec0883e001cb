// How the model's methods report a failure: the code with its text from the resource library's message table.
#pragma once

#include <initializer_list>
#include <string>

#include "automation/com/com_error.h"
#include "resources/object_model_ids.h"

namespace ledgrove {

/// Sets the thread's error information for a failure of the class's interface and answers the result; a result
/// that is no failure answers S_OK and sets nothing. The inserts fill the text's %1!d! and on.
inline HRESULT ReportOmError(const GUID& classId, const GUID& interfaceId, HRESULT result,
                             std::initializer_list<DWORD_PTR> inserts = {}) {
    return ReportComError(classId, interfaceId, result, std::span<const DWORD_PTR>{inserts.begin(), inserts.size()});
}

/// Fails the method running: the guard reports the code with its inserts. The argument's position for
/// IDE_OM_BAD_ARGUMENT counts from 1.
[[noreturn]] inline void ThrowOmError(HRESULT result, std::initializer_list<DWORD_PTR> inserts = {}) {
    throw ComFailure{result, inserts};
}

/// Fails the method running with the result alone, without error information.
[[noreturn]] inline void ThrowOmResultOnly(HRESULT result) {
    throw ComFailure::WithoutInformation(result);
}

/// Fails the method running with a text of the class's own, which the message table does not hold.
[[noreturn]] inline void ThrowOmErrorText(HRESULT result, std::string description) {
    throw ComFailure{result, std::move(description)};
}

}  // namespace ledgrove
