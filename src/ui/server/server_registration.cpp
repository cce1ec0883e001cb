// The document class's registry entries, and its class object.
#include "ui/server/server_registration.h"

#include "core/app/grov_app.h"
#include "core/app/server_class.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "resources/document_ids.h"
#include "ui/server/grov_server_doc.h"
#include "ui/shell/editor.h"

namespace ledgrove {
namespace {

/// The program id, by which scripts and containers name the class.
constexpr const char* kProgId = "Ledgrove.Diagram";

// A null module stands for the running program's own file. The answer is empty when the path can't
// be had whole.
std::string ModulePath(HMODULE module) {
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(module, path, MAX_PATH);
    // A path that doesn't fit comes back cut off with the buffer's size as its length, so a length
    // of MAX_PATH is refused like a failure's 0.
    return length > 0 && length < MAX_PATH ? std::string{path, length} : std::string{};
}

// Looks up the module by the address of this very function, so the answer is whichever program or
// library holds this code. The lookup adds no reference: callers must not free the handle.
HMODULE ThisModule() {
    HMODULE module = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(&ThisModule), &module);
    return module;
}

}  // namespace

ServerRegistration DescribeDocumentServer(const CLSID& classId, const std::string& program,
                                          const std::string& library) {
    const std::string typeName = LoadResString(IDS_TYPE_CURRENT);
    return {.classId = classId,
            .progId = kProgId,
            .userType = typeName,
            .shortName = typeName,
            .localServer = program,
            .inprocServer = library,
            .iconPath = program.empty() ? library : program,
            .miscStatus = kDocumentMiscStatus};
}

namespace {

// Fills at most one of the two paths. Both stay empty when a library is asked for but this code is
// part of the running program.
ServerRegistration DescribeServer(DocumentServer server) {
    std::string program;
    std::string libraryPath;
    if (server == DocumentServer::ThisProgram) {
        program = ModulePath(nullptr);
    } else if (const HMODULE library = ThisModule(); library && library != ::GetModuleHandleA(nullptr)) {
        // A library that is linked into the program itself has no file of its own to load.
        libraryPath = ModulePath(library);
    }
    return DescribeDocumentServer(CGrovApp::GetAppClsid(), program, libraryPath);
}

}  // namespace

// The entries are written only once RegisterServerClass has succeeded.
bool RegisterDocumentServer(DocumentServer server, ClassScope scope) {
    return RegisterServerClass() && RegisterServer(DescribeServer(server), scope);
}

// The description is built afresh from where the module lies now, not remembered from
// registration.
void UnregisterDocumentServer(DocumentServer server) {
    UnregisterServer(DescribeServer(server));
}

ComPtr<COleObjectFactory> MakeDocumentFactory(const CLSID& classId) {
    // The id is captured by copy, as the factory can call this after the caller's reference has
    // ended.
    return MakeRef<COleObjectFactory>(classId, [classId] { return CGrovServerDoc::Create(classId); });
}

bool HasCommandLineSwitch(std::string_view commandLine, std::string_view name) {
    for (const std::string& argument : SplitFileArguments(std::string{commandLine})) {
        // The length test comes first and keeps an empty argument from being indexed. For
        // "RegServer", 9 characters, only arguments of 10 go on: "/regserver" matches,
        // "/regserver1" doesn't.
        if (argument.size() == name.size() + 1 && (argument[0] == '/' || argument[0] == '-') &&
            EqualsNoCase(std::string_view{argument}.substr(1), name))
            return true;
    }
    return false;
}

bool IsEmbeddingCommandLine(std::string_view commandLine) {
    return HasCommandLineSwitch(commandLine, "Embedding");
}

}  // namespace ledgrove
