// A new document with one chart, and the way through a file and back.
#pragma once

#include "core/document/grov_doc.h"
#include "support/core/chart_test.h"
#include "support/core/recording_ports.h"
#include "support/sandbox.h"

#include <initializer_list>
#include <memory>

namespace ledgrove {

/// Null when the file cannot be opened.
inline std::unique_ptr<CGrovDoc> OpenDocument(const std::string& path) {
    auto opened = std::make_unique<CGrovDoc>();
    return opened->OnOpenDocument(path) ? std::move(opened) : nullptr;
}

/// Saves a copy, which the document neither takes nor locks. Throws when that fails.
inline std::string SaveCopy(CGrovDoc& document, std::string_view fileName = "copy.gro") {
    std::string path = test::TempPath(fileName);
    if (!document.OnSaveDocument(path, SaveName::Keep))
        throw std::runtime_error{"cannot save " + path};
    return path;
}

/// A new document with a page of each name, saved in the test's folder; answers its path. Throws when that fails.
inline std::string WriteDiagram(std::string_view fileName, std::initializer_list<const char*> pages) {
    CGrovDoc document;
    if (!document.OnNewDocument())
        throw std::runtime_error{"cannot make a document"};
    for (const char* page : pages)
        document.AddChart(page);
    std::string path = test::TempPath(fileName);
    if (!document.OnSaveDocument(path))
        throw std::runtime_error{"cannot save " + path};
    return path;
}

/// Throws when either step fails.
inline std::unique_ptr<CGrovDoc> SaveAndReopen(CGrovDoc& document, std::string_view fileName = "copy.gro") {
    std::unique_ptr<CGrovDoc> reopened = OpenDocument(SaveCopy(document, fileName));
    if (!reopened)
        throw std::runtime_error{"cannot open the saved file"};
    return reopened;
}

class DocumentFixture : public ChartTest {
protected:
    /// The ids of the messages shown since the last call.
    std::vector<ResourceId> TakeMessages() {
        std::vector<ResourceId> ids;
        for (const UserMessage& message : std::exchange(user.messages, {}))
            ids.push_back(message.id);
        return ids;
    }

    ScriptedUser user;
};

}  // namespace ledgrove
