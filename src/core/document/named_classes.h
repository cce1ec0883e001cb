// Objects of the classes that a document names. A file may name any class in the registry, and making an object of
// one loads that class's library or starts its program; so the person is asked first, once per class and document.
#pragma once

#include "platform/base/com/com_ptr.h"

#include <map>
#include <optional>
#include <string>

namespace ledgrove {

class CGrovDoc;

/// What the registry tells of a class that brings code of its own.
struct ClassProgram {
    /// The class's name, or its id when it has none.
    std::string name;
    /// The library or the command line that making an object would run; empty when the entry names none.
    std::string program;
};

/// Nothing when the registry knows no code for the class: then only an object that this process has registered can
/// serve it, and making one runs nothing new. The classes that this library provides are of that kind.
std::optional<ClassProgram> FindClassProgram(const CLSID& classId);

/// The person's answers for one document. Each class is asked about once, and "no" is the answer when nobody says.
class CNamedClasses {
public:
    bool MayCreate(const CLSID& classId);
    /// Asked each time until the person says yes, which holds for the rest of the document's life: a later
    /// activation is the person's new choice, where an object made as the document opens is not.
    bool MayActivate(const CLSID& classId);
    /// A class that the person chose, not the document: it is not asked about.
    void Allow(const CLSID& classId);

private:
    std::map<std::string, bool> m_answers;
};

/// Whether an object of a class that `document` names may be made. Without a document the question is asked anew.
bool MayCreateNamedObject(CGrovDoc* document, const CLSID& classId);
/// Whether an embedded object of the class, so far drawn from its pictures, may load the code of its class to be
/// activated.
bool MayActivateNamedObject(CGrovDoc* document, const CLSID& classId);

/// An object of a class that `document` names; null when it may not or cannot be made.
template <class I>
ComPtr<I> CreateNamedObject(CGrovDoc* document, const CLSID& classId, DWORD servers = CLSCTX_INPROC_SERVER) {
    return MayCreateNamedObject(document, classId) ? CreateInstance<I>(classId, servers) : nullptr;
}

}  // namespace ledgrove
