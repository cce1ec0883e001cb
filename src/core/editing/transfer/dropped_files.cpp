// Finds the paths in the shell's data formats, and opens the documents among them.
#include "core/editing/transfer/dropped_files.h"

#include "core/app/file_types.h"
#include "core/app/grov_app.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/ports/view_port.h"
#include "platform/base/com/data_source.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/compound_check.h"
#include "platform/base/system/handles.h"
#include "platform/base/text/strings.h"

#include <shlobj.h>

namespace ledgrove {

namespace {

/// The items of the id list at that offset, without its terminator.
Bytes ReadShellItems(ByteSpan block, std::size_t offset) {
    // Each item begins with a 16-bit size that counts itself, and a size of zero ends the list.
    ByteReader list{block};
    list.SeekTo(offset);
    while (const std::size_t size = list.Read<std::uint16_t>()) {
        // A size of 1 would wrap round in the subtraction below, and a size of 2 is an item with
        // nothing in it. Both count as damage.
        if (size <= sizeof(std::uint16_t))
            ThrowArchiveException();
        list.Skip(size - sizeof(std::uint16_t));
    }
    // The reader now stands behind the terminator, which is left out. With items of 10 and 6 bytes
    // at offset 20 it stands at 38, and 38 - 2 - 20 gives the 16 bytes of the items.
    return ToBytes(block.subspan(offset, list.GetPosition() - sizeof(std::uint16_t) - offset));
}

/// The block has a count, the offset of the folder's id list, and those of the files' lists within that folder.
std::vector<std::string> ReadShellPaths(ByteSpan block) try {
    ByteReader offsets{block};
    const std::size_t count = offsets.ReadCheckedCount(sizeof(std::uint32_t));
    // The folder's offset comes before the files' offsets and is not part of the count, so it has
    // to be read first.
    const Bytes folder = ReadShellItems(block, offsets.Read<std::uint32_t>());
    std::vector<std::string> paths;
    for (const std::uint32_t offset : offsets.ReadArray<std::uint32_t>(count)) {
        // The shell needs one absolute list. Both parts came without their terminators, so they
        // join directly and a single zero closes the whole.
        ByteWriter whole;
        whole.WriteBytes(folder);
        whole.WriteBytes(ReadShellItems(block, offset));
        whole.Write<std::uint16_t>(0);
        char path[MAX_PATH]{};
        // An item that has no path in the file system is passed over, and the others still count.
        if (::SHGetPathFromIDListA(reinterpret_cast<const ITEMIDLIST*>(whole.GetBytes().data()), path))
            paths.emplace_back(path);
    }
    return paths;
} catch (const CArchiveException&) {
    // One damaged list discards the paths already found as well.
    return {};
}

std::vector<std::string> GetDroppedPaths(IDataObject& data) {
    const SystemClipFormats& formats = SystemClipFormats::Get();
    // The id lists come first because they can name several files, while the other two formats
    // give one. Once this block is present its answer is final, even when it is empty.
    if (const std::optional<Bytes> block = GetGlobalData(data, formats.shellItems))
        return ReadShellPaths(*block);
    if (const std::optional<Bytes> block = GetGlobalData(data, formats.wideFileName)) {
        // The division drops an odd last byte. The zero added below ends the name if the block has
        // no terminator of its own.
        std::vector<wchar_t> name = ByteReader{*block}.ReadArray<wchar_t>(block->size() / sizeof(wchar_t));
        name.push_back(L'\0');
        return {ToAnsi(name.data())};
    }
    if (const std::optional<Bytes> block = GetGlobalData(data, formats.fileName))
        return {ByteReader{*block}.ReadFixedString(block->size())};
    return {};
}

// A file with another extension still counts when its class is that of the application.
bool IsOwnDocumentFile(const std::string& path) {
    return HasFileType(path, FileType::Document) || GetFileClass(path) == CGrovApp::GetAppClsid();
}

}  // namespace

bool OpenDroppedFiles(IDataObject& data) {
    std::vector<std::string> paths = GetDroppedPaths(data);
    std::erase_if(paths, std::not_fn(IsOwnDocumentFile));
    for (const std::string& path : paths)
        Port<ViewPort>::Get().OpenDocumentFile(path);
    // True tells that a document was named, not that it could be opened.
    return !paths.empty();
}

}  // namespace ledgrove
