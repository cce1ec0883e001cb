// The document class as other programs find it: its entries for this user, and its class object in this process.
#pragma once

#include <string>

#include "platform/framework/ole_server_doc.h"

namespace ledgrove {

/// OLEMISC_: the picture is drawn anew for a new size, and no link may point inside the diagram.
constexpr DWORD kDocumentMiscStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE;

/// The entries of a class of served documents whose objects this program (`program`, started with "/Embedding") or
/// this library (`library`, loaded in the container's process) make; either may be empty.
ServerRegistration DescribeDocumentServer(const CLSID& classId, const std::string& program, const std::string& library);
/// Who serves the documents of the class that RegisterDocumentServer enters.
enum class DocumentServer {
    ThisProgram,  ///< the running program, started with "/Embedding": a container's diagrams live in its process
    ThisLibrary,  ///< the library, loaded into the container's process; not the program that loaded it to enter it
};
/// Enters the document class with its server (RegisterServer), for the user, and with ClassScope::UserAndWineMachine
/// also where Wine's COM looks. False when an entry was refused.
bool RegisterDocumentServer(DocumentServer server, ClassScope scope);
/// Takes out the entries that RegisterDocumentServer made for the server; the machine's only while they name it.
void UnregisterDocumentServer(DocumentServer server);

/// The class object of served documents of a class; it makes a `CGrovServerDoc` for each object asked of it.
ComPtr<COleObjectFactory> MakeDocumentFactory(const CLSID& classId);

/// Whether the command line asks the program to serve its documents to a container ("/Embedding" or "-Embedding").
bool IsEmbeddingCommandLine(std::string_view commandLine);
/// Whether one word of the command line is the switch, after "/" or "-", in any case ("RegServer": "/regserver").
bool HasCommandLineSwitch(std::string_view commandLine, std::string_view name);

}  // namespace ledgrove
