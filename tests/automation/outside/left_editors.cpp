// Each test of outside programs reaches the editor through the classes that it enters and serves, and runs in a
// process of its own: before it, no editor that an earlier test left behind runs to answer it.
#include <gtest/gtest.h>

#include "core/app/grov_app.h"
#include "platform/base/com/com_ptr.h"
#include "support/program_run.h"

namespace ledgrove {
namespace {

class NoLeftEditor : public testing::Environment {
public:
    void SetUp() override { test::EndLeftEditors(); }
};

// The test framework owns its environments.
[[maybe_unused]] testing::Environment* const kNoLeftEditor = testing::AddGlobalTestEnvironment(new NoLeftEditor);

TEST(LeftEditors, AnEditorThatATestLeftRunningIsEndedBeforeTheNext) {
    const test::EditorRun left{"/Embedding"};
    ASSERT_TRUE(test::WaitUntilClassServed(CGrovApp::GetAppClsid()));
    test::EndLeftEditors();
    EXPECT_TRUE(left.HasEnded());
    // It took its class back: COM finds none served, where an editor ended outright would leave one that cannot answer.
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(
        ::CoGetClassObject(CGrovApp::GetAppClsid(), CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory, factory.PutVoid()),
        REGDB_E_CLASSNOTREG);
}

}  // namespace
}  // namespace ledgrove
