// Damaged copies of the sample documents: each that opens at all tells the person that it is damaged.
#include <gmock/gmock.h>

#include "core/document/grov_doc.h"
#include "core/ports/port.h"
#include "core/ports/user_port.h"
#include "library/filters.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "resources/app_ids.h"
#include "samples/charts/sample_files.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

using test::TempPath;

class RecordingUser : public UserPort {
public:
    Answer Show(const UserMessage& message) override {
        ids.push_back(message.id);
        texts.push_back(message.text);
        return UserPort::Show(message);
    }
    std::vector<ResourceId> ids;
    std::vector<std::string> texts;
};

class DamagedSamples : public testing::Test {
protected:
    DamagedSamples() { samples::WriteSampleDocuments(test::TempFolder()); }

    /// What opening the damaged bytes did: "refused", "told" or "silent".
    std::string Open(const std::string& name, const Bytes& bytes) {
        const std::string path = TempPath("damaged\\" + name);
        ::CreateDirectoryA(TempPath("damaged").c_str(), nullptr);
        WriteFileAtomically(path, bytes);
        user.ids.clear();
        CGrovDoc document;
        const bool opened = document.OnOpenDocument(path);
        const bool told =
            std::ranges::count(user.ids, IDS_FILE_DAMAGED) + std::ranges::count(user.ids, IDS_FILE_PARTLY_READ) > 0;
        if (!opened)
            return user.ids.empty() ? "refused silently" : "refused";
        return told ? "told" : "silent";
    }

    Filters filters;
    ScopedPort<FilterPort> installed{filters};
    RecordingUser user;
    ScopedPort<UserPort> recording{user};
};

TEST_F(DamagedSamples, ACopyThatEndsEarlyOpensOnlyWithTheWordThatItIsDamaged) {
    std::vector<std::string> silent;
    for (const std::string& name : test::ListFolder()) {
        if (name == "damaged")
            continue;
        const Bytes whole = ReadWholeFile(TempPath(name));
        for (const double share : {0.25, 0.5, 0.75, 0.9, 0.98}) {
            Bytes cut{whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * share)};
            const std::string result = Open(name, cut);
            if (result == "silent" || result == "refused silently")
                silent.push_back(name + " " + std::to_string(cut.size()));
        }
    }
    EXPECT_THAT(silent, testing::IsEmpty());
}

}  // namespace
}  // namespace ledgrove
