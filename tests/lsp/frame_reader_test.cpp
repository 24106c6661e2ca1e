// The base protocol's framing, fed as bytes arrive: whole and split
// messages, and every kind of broken frame, after which the reader goes on.

#include "tools/vrtool/lsp/frame_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vrtool::lsp::Frame;
using vrtool::lsp::FrameFault;
using vrtool::lsp::FrameReader;

namespace {

// The length counts bytes, not characters: 表 is one character but adds 3 to it in UTF-8.
std::string Framed(const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Bodies as they are, faults as "!".
std::vector<std::string> Read(FrameReader& reader) {
    std::vector<std::string> out;
    // Takes frames until Next has no complete one left, so a half-received message adds nothing to
    // the list.
    while (auto frame = reader.Next()) {
        out.push_back(std::holds_alternative<std::string>(*frame) ? std::get<std::string>(*frame) : "!");
    }
    return out;
}

TEST(FrameReader, MessagesFedByteByByteAndTogether) {
    // The second message has a Content-Type field ahead of its Content-Length, so the length must
    // be found when it is not the first field.
    const std::string two =
        Framed("{\"a\":1}") + "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\n" + Framed("{\"b\":\"表\"}");
    FrameReader whole;
    whole.Feed(two);
    EXPECT_EQ(Read(whole), (std::vector<std::string>{"{\"a\":1}", "{\"b\":\"表\"}"}));
    FrameReader bytes;
    std::vector<std::string> got;
    // Draining after each byte asks for a frame at every possible split, including inside the line
    // ends and between the three bytes of 表.
    for (char c : two) {
        bytes.Feed(std::string(1, c));
        for (auto& body : Read(bytes)) got.push_back(body);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"{\"a\":1}", "{\"b\":\"表\"}"}));
    EXPECT_FALSE(bytes.Pending());
}

struct BrokenCase {
    const char* name;
    std::string bytes;
};

TEST(FrameReader, BrokenFramesAreFaultsAndTheNextMessageIsRead) {
    const BrokenCase cases[] = {
        {"no length", "Content-Type: x\r\n\r\n"},
        {"length not a number", "Content-Length: 12x\r\n\r\n"},
        {"negative length", "Content-Length: -4\r\n\r\n"},
        {"line without colon", "hello\r\n\r\n"},
        {"too large", "Content-Length: 99999999999\r\n\r\n"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrameReader reader;
        // A good message follows the broken one in the same feed, so the reader has to find where
        // the broken frame ends.
        reader.Feed(c.bytes + Framed("{}"));
        const auto got = Read(reader);
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.front(), "!");
        // The length 99999999999 covers the bytes of the following message too, so {} is taken as
        // part of the skipped body and cannot be expected here.
        if (std::string(c.name) != "too large") {
            EXPECT_EQ(got.back(), "{}");
        }
    }
}

TEST(FrameReader, AnOversizedBodyIsSkippedWithoutBeingHeld) {
    FrameReader reader;
    const std::size_t size = FrameReader::kMaxBody + 10;
    reader.Feed("Content-Length: " + std::to_string(size) + "\r\n\r\n");
    // The fault is due as soon as the header is complete, before any byte of the body has come.
    EXPECT_EQ(Read(reader), (std::vector<std::string>{"!"}));
    const std::string block(1 << 20, 'x');
    std::size_t fed = 0;
    // Feeds whole blocks of 1 MiB while they still fit. None of them may produce a frame or a
    // second fault.
    while (fed + block.size() <= size) {
        reader.Feed(block);
        EXPECT_TRUE(Read(reader).empty());
        fed += block.size();
    }
    // The rest of the body and the next message come in one feed, so the skipping has to stop
    // exactly at the body's last byte. One byte too many or too few would spoil the header behind
    // it.
    reader.Feed(std::string(size - fed, 'y') + Framed("{}"));
    EXPECT_EQ(Read(reader), (std::vector<std::string>{"{}"}));
}

TEST(FrameReader, BytesThatNeverFormAHeaderAreDropped) {
    FrameReader reader;
    reader.Feed(std::string(FrameReader::kMaxHeader + 100, 'z'));
    // There is no blank line to end the header, so passing kMaxHeader is what makes the fault. It
    // is reported once for the whole run of bytes.
    EXPECT_EQ(Read(reader), (std::vector<std::string>{"!"}));
    reader.Feed(Framed("{}"));
    EXPECT_EQ(Read(reader), (std::vector<std::string>{"{}"}));
}

}  // namespace
