/*
 * Checks how TVrSystem splits text into tokens and cuts out a leading substring, mostly from
 * tables of cases. The token list starts with a stale entry in the table and null tests, so a pass
 * also shows that old contents are dropped.
 */
#include "common/system/TVrSystem.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vr;
using Tokens = std::vector<std::string>;

TEST(DivideArgs, Cases) {
    struct Case {
        const char* delims;
        const char* text;
        std::int32_t expected;
        Tokens tokens;
    };
    // With kArgDelims a semicolon opens a comment only where a token would start: "se01 ;loud"
    // gives se01, while "se01;loud" stays one token. An expected count of 0 or -1 gives no tokens
    // at all.
    const Case cases[] = {
        {kArgDelims, "  bg01 ,, 320\t240  ", 3, {"bg01", "320", "240"}},
        {kArgDelims, "se01 ;loud", 1, {"se01"}},
        {kArgDelims, "se01;loud", 1, {"se01;loud"}},
        {kArgDelims, "a b c", 1, {"a", "b", "c"}},  // the count does not limit the split
        {kArgDelims, "a b c", 0, {}},
        {kArgDelims, "a b c", -1, {}},
        {kArgDelims, "", 2, {}},
        {kArgDelims, ";all comment", 2, {}},
        {kArgDelims, " \t,\n", 2, {}},
        {kDateDelims, "2026/12/14 05:43:10", 6, {"2026", "12", "14", "05", "43", "10"}},
        {kConfigDelims, "ScriptPath=\t\\script", 2, {"ScriptPath", "\\script"}},
        {kAttrDelims, "a;b,c", 3, {"a", "b", "c"}},
        // Shift_JIS bytes pass through untouched: "あ" is 0x82 0xA0.
        {kArgDelims, "\x82\xA0 x", 2, {"\x82\xA0", "x"}},
    };
    TVrSystem system;
    for (const auto& c : cases) {
        Tokens list{"stale"};
        system.DivideArgs(c.delims, c.text, list, c.expected);
        EXPECT_EQ(list, c.tokens) << '"' << c.text << '"';
    }
}

TEST(DivideArgs, NullArgumentsClearTheList) {
    TVrSystem system;
    Tokens list{"stale"};
    system.DivideArgs(nullptr, "a b", list, 2);
    EXPECT_TRUE(list.empty());
    list = {"stale"};
    system.DivideArgs(kArgDelims, nullptr, list, 2);
    EXPECT_TRUE(list.empty());
}

TEST(DivideArgs, LeavesTheCallersTextAlone) {
    TVrSystem system;
    // A writable array, because a splitter that put terminators into its input would leave only
    // "a" here.
    char text[] = "a b";
    Tokens list;
    system.DivideArgs(kArgDelims, text, list, 2);
    EXPECT_STREQ(text, "a b");
}

TEST(GetSubString, Cases) {
    struct Case {
        const char* buffer;
        const char* outer;
        const char* inner;
        const char* result;
    };
    // The outer delimiters bound the first field and the inner ones cut it: "key=value;other"
    // gives "key=value", then "key". A first field made only of inner delimiters, as in "==;x",
    // gives an empty string and not the next field.
    const Case cases[] = {
        {"key=value;other", ";", "=", "key"},
        {";;a=b", ";", "=", "a"},
        {"", ";", "=", ""},
        {";;;", ";", "=", ""},
        {"==;x", ";", "=", ""},
        {"  x y", " ", "y", "x"},
    };
    TVrSystem system;
    for (const auto& c : cases) {
        std::string buffer = c.buffer;
        EXPECT_EQ(system.GetSubString(buffer.data(), c.outer, c.inner), c.result) << c.buffer;
    }
}
