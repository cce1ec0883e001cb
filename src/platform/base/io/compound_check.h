// Opening compound files whose bytes come from outside.
#pragma once

#include <optional>
#include <string>

#include "platform/base/com/com_ptr.h"
#include "platform/base/io/bytes.h"

namespace ledgrove {

/// Whether the bytes open with the signature of a compound file.
bool IsCompoundImage(ByteSpan image);
/// Throws CArchiveException unless every chain and every directory entry of the file lies inside it, once. The system
/// reads a cut-off file as if zeros followed, and can loop for ever on a damaged one.
void CheckCompoundImage(ByteSpan image);
/// A storage over a copy of the checked bytes.
ComPtr<IStorage> OpenCompoundImage(ByteSpan image);
/// The same over the bytes themselves, which the storage copies when it first changes them.
ComPtr<IStorage> OpenCompoundImage(SharedBytes image);

/// The class of a file, as the system tells it; but a compound file's own class is read only once its bytes are
/// checked. Nothing when neither tells, or the file is damaged.
std::optional<CLSID> GetFileClass(const std::string& path);

}  // namespace ledgrove
