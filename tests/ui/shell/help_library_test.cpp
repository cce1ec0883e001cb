// The help library: the prompt of a help id, or "no help".
#include <gmock/gmock.h>

#include <array>

#include "core/editing/commands/command_ids.h"
#include "ui/common/help_library.h"

namespace ledgrove {
namespace {

// A help id is a base plus the id of the thing asked about: the caption, HTCAPTION = 2, becomes
// 0x40002.
constexpr DWORD kCommandBase = 0x10000;
constexpr DWORD kNonClientBase = 0x40000;

TEST(HelpLibrary, FindsTheResourcesPromptOfAHelpId) {
    HelpLibrary& library = HelpLibrary::Get();
    ASSERT_TRUE(library.IsLoaded());
    EXPECT_TRUE(library.HelpForId(nullptr, kCommandBase + cmd::kSave));
    EXPECT_FALSE(library.HelpForId(nullptr, kCommandBase + 1));
    EXPECT_TRUE(library.HelpForId(nullptr, kNonClientBase + HTCAPTION));
    EXPECT_FALSE(library.HelpForId(nullptr, kNonClientBase + HTCLIENT));
}

TEST(HelpLibrary, AnswersTheHelpContextOfARequest) {
    HelpLibrary& library = HelpLibrary::Get();
    // Filled with a character first, so that the empty string checked below proves that the call
    // wrote the path.
    std::array<char, MAX_PATH> path{'x'};
    UINT command = HELP_CONTEXT;
    EXPECT_EQ(library.GetHintcord(nullptr, nullptr, kCommandBase + cmd::kOpen, 0, &command, nullptr, path.data(),
                                  path.size()),
              kCommandBase + cmd::kOpen);
    // The command goes both ways: a found prompt turns HELP_CONTEXT into HELP_CONTEXTPOPUP.
    EXPECT_EQ(command, static_cast<UINT>(HELP_CONTEXTPOPUP));
    EXPECT_STREQ(path.data(), "");

    // A dialog's OK button, asked by WM_HELP, and a control that has no help.
    HintcordIdPair pair{IDOK, IDOK};
    command = HELP_WM_HELP;
    EXPECT_EQ(library.GetHintcord(nullptr, nullptr, reinterpret_cast<DWORD_PTR>(&pair), 0, &command, nullptr,
                                  path.data(), path.size()),
              static_cast<DWORD>(IDOK));
    pair = {1151, 1151};
    // Set again before each request, because the call before may have changed it.
    command = HELP_WM_HELP;
    EXPECT_EQ(library.GetHintcord(nullptr, nullptr, reinterpret_cast<DWORD_PTR>(&pair), 0, &command, nullptr,
                                  path.data(), path.size()),
              0u);

    command = HELP_CONTEXT;
    EXPECT_EQ(library.GetHintcord(nullptr, nullptr, kCommandBase + 1, 0, &command, nullptr, path.data(), path.size()),
              0u);
    // Without help the result is 0 and the command stays as the caller gave it.
    EXPECT_EQ(command, static_cast<UINT>(HELP_CONTEXT));
}

}  // namespace
}  // namespace ledgrove
