// The registry entries of the document class.
#include "core/app/server_class.h"

#include "core/app/grov_app.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "resources/document_ids.h"

#include <algorithm>
#include <utility>

namespace ledgrove {

namespace {

/// The user's own classes, which come before those of the machine.
constexpr std::string_view kUserClasses = "Software\\Classes\\CLSID\\";
/// OLE's own handler draws and stores an object whose server is not running.
constexpr std::string_view kDefaultHandler = "ole32.dll";

}  // namespace

bool RegisterServerClass() {
    const std::string key = std::string{kUserClasses} + GuidToText(CGrovApp::GetAppClsid());
    const std::string typeName = LoadResString(IDS_TYPE_CURRENT);
    const std::pair<std::string, std::string> entries[] = {
        {key, typeName},
        {key + "\\AuxUserType\\2", typeName},
        {key + "\\InprocHandler32", std::string{kDefaultHandler}},
    };
    return std::ranges::all_of(entries, [](const auto& entry) {
        return RegKey::OpenForWriting(HKEY_CURRENT_USER, entry.first).SetStringValue({}, entry.second);
    });
}

}  // namespace ledgrove
