// The command bars collection without the editor's main window: there is no record of bars to work on.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_command_bars.h"
#include "platform/base/com/variant.h"

namespace ledgrove {
namespace {

TEST(COmCommandBars, WithoutTheMainWindowsBarsItsMembersAnswerUnexpectedWithoutErrorInformation) {
    ComPtr<IOmCommandBars> bars;
    ASSERT_EQ(GetOmApplicationCommandBars(kOmModelVersion, bars.Put()), S_OK);
    const auto bare = [](HRESULT answer) {
        ComPtr<IErrorInfo> information;
        return answer == E_UNEXPECTED && ::GetErrorInfo(0, information.Put()) == S_FALSE;
    };
    LONG count = -1;
    EXPECT_TRUE(bare(bars->get_Count(&count)));
    ComPtr<IOmCommandBar> bar;
    EXPECT_TRUE(bare(bars->get_Item(Variant::FromInt(1), bar.Put())));
    EXPECT_TRUE(bare(bars->Add(bar.Put())));
    EXPECT_TRUE(bare(bars->get_MenuBar(bar.Put())));
    VARIANT_BOOL large = VARIANT_FALSE;
    EXPECT_TRUE(bare(bars->get_LargeButtons(&large)));
    EXPECT_FALSE(bar);
}

}  // namespace
}  // namespace ledgrove
