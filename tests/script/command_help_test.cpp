// The help lines editors show stay in step with the keyword tables.

#include "engine/script/core/command_help.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CommandHelp, EveryKeywordHasItsLineInTableOrder) {
    ASSERT_EQ(vr::AllFamilies().size(), 5u);
    for (const vr::CommandFamily* family : vr::AllFamilies()) {
        SCOPED_TRACE(family->Prefix);
        const auto help = vr::HelpOf(*family);
        // Asserted before the loop, because one index k reads both tables.
        ASSERT_EQ(help.size(), family->Commands.size());
        for (std::size_t k = 0; k < help.size(); ++k) {
            EXPECT_STREQ(help[k].Keyword, family->Commands[k].Keyword);
            // The grammar must open with the command as it is typed, prefix first, such as "--se"
            // for the sound family.
            EXPECT_TRUE(std::string(help[k].Grammar).starts_with(std::string(family->Prefix) + help[k].Keyword))
                << help[k].Grammar;
            EXPECT_NE(std::string(help[k].Summary), "");
        }
        // One past the last entry must give null instead of reading beyond the table.
        EXPECT_EQ(vr::HelpOf(*family, static_cast<int>(help.size())), nullptr);
    }
}

}  // namespace
