#pragma once
// The base protocol's framing: header lines ("Content-Length: N", others
// ignored) ended by an empty line, then N bytes of JSON. Bytes are fed as
// they arrive; whole bodies and framing faults come out. Faults never stop
// the reader: a broken header block is dropped up to its end, an oversized
// body is skipped without being held, and bytes that never form a header
// are dropped once they pass the header limit.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vrtool::lsp {

struct FrameFault {
    std::string Message;
};

using Frame = std::variant<std::string, FrameFault>;  // a body, or what was wrong

class FrameReader {
public:
    // Bodies above this are skipped (reported as a fault).
    static constexpr std::size_t kMaxBody = 64u << 20;
    // A header block longer than this is no header.
    static constexpr std::size_t kMaxHeader = 8192;

    void Feed(std::string_view bytes) { buffer_.append(bytes); }
    // The next body or fault, or nullopt when more bytes are needed.
    std::optional<Frame> Next();
    // True while part of a message is held (for a clean end of input).
    bool Pending() const { return !buffer_.empty() || skip_ > 0 || body_.has_value(); }

private:
    std::string buffer_;
    std::size_t start_ = 0;            // bytes of buffer_ already used
    std::optional<std::size_t> body_;  // length of the body being read
    std::size_t skip_ = 0;             // bytes of an oversized body still to drop
};

}  // namespace vrtool::lsp
