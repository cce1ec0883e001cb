// The type libraries of the object models, embedded in the module that holds this code and loaded without
// registration.
#pragma once

#include "platform/base/com/com_ptr.h"

namespace ledgrove {

/// The resource numbers under which the module embeds the type libraries.
enum class TypeLibrary : int {
    Model = 1,     ///< the dual-interface model
    Dispatch = 2,  ///< the dispatch model
};

/// Loads the library on first use and keeps it while the process lives. A failure is answered again on each call.
HRESULT LoadEmbeddedTypeLibrary(int number, ITypeLib** library);
HRESULT LoadEmbeddedTypeLibrary(TypeLibrary library, ITypeLib** result);

/// The description of one interface or class of an embedded library.
HRESULT GetEmbeddedTypeInfo(int number, const GUID& id, ITypeInfo** info);
HRESULT GetEmbeddedTypeInfo(TypeLibrary library, const GUID& id, ITypeInfo** info);

}  // namespace ledgrove
