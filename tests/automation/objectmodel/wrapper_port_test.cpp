// The core asks the model's port what a wrapper that it was handed stands for, and for the Application.
#include <gtest/gtest.h>

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/wrapper_port.h"
#include "support/core/chart_test.h"
#include "test_items.h"

namespace ledgrove::test {
namespace {

// Checks the port through which the core turns a wrapper that it was handed back into the native
// object behind it, and obtains the Application. The fixture installs its own port for each test,
// so the tests can reach it both directly and through Port<WrapperPort>::Get(), as the core would.
// The Application comes from a maker function that is set outside the fixture, so a test that sets
// one also takes it out.
class WrapperPortTest : public ChartTest {
protected:
    OmWrapperPort m_port;
    // Declared after m_port, so it is destroyed first and the port is no longer installed when it
    // goes.
    ScopedPort<WrapperPort> m_installed{m_port};
};

TEST_F(WrapperPortTest, FindsTheObjectThatAWrapperStandsForWhileItLives) {
    NativeItem item;
    item.described.document = &document;
    item.described.chart = &chart;
    ComPtr<ITestItem> wrapper;
    ASSERT_EQ(GetTestItem(wrapper.Put(), &item), S_OK);

    const std::optional<NativeObject> found = Port<WrapperPort>::Get().FindNative(wrapper.Get());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->document, &document);
    EXPECT_EQ(found->chart, &chart);
    EXPECT_EQ(found->object, nullptr);

    // Cuts the item's wrappers off while the test still holds one: the wrapper is alive as a COM
    // object, but stands for nothing.
    item.wrappers.UnlinkAll();
    EXPECT_FALSE(m_port.FindNative(wrapper.Get()));
}

TEST_F(WrapperPortTest, AnswersNothingForOtherObjects) {
    NativeItem undescribed;
    ComPtr<ITestItem> wrapper;
    ASSERT_EQ(GetTestItem(wrapper.Put(), &undescribed), S_OK);
    EXPECT_FALSE(m_port.FindNative(wrapper.Get()));  // a class that stands for none of the core's objects
    NativeItems natives;
    ComPtr<ITestItems> items;
    ASSERT_EQ(GetTestItems(items.Put(), &natives), S_OK);
    EXPECT_FALSE(m_port.FindNative(items.Get()));
    EXPECT_FALSE(m_port.FindNative(nullptr));
    EXPECT_FALSE(m_port.GetOmApplication());  // no class makes an Application yet
}

HRESULT MakeItemsAsApplication(IDispatch** application) {
    // Static, because the wrapper made here outlives the call.
    static NativeItems natives;
    ComPtr<ITestItems> items;
    const HRESULT result = GetTestItems(items.Put(), &natives);
    *application = items.Detach();
    return result;
}

TEST_F(WrapperPortTest, HandsOutTheOneApplication) {
    SetOmApplicationMaker(MakeItemsAsApplication);
    const ComPtr<IDispatch> first = Port<WrapperPort>::Get().GetOmApplication();
    const ComPtr<IDispatch> second = Port<WrapperPort>::Get().GetOmApplication();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    ComPtr<IDispatch> versioned;
    // Version 7 is refused although a maker is set and the Application was already handed out.
    EXPECT_EQ(GetOmApplication(versioned.Put(), 7), E_FAIL);
    EXPECT_FALSE(versioned);
    SetOmApplicationMaker(nullptr);
}

}  // namespace
}  // namespace ledgrove::test
