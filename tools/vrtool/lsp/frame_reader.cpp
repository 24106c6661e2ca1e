/*
 * Turns a stream of bytes into message bodies and faults. Next first drops what is left of an
 * oversized body, then waits for a body whose length is known, and otherwise looks for a header
 * block. start_ marks the used part of buffer_, so several messages fed at once come out one call
 * at a time. The caller feeds bytes and calls Next until it gives nullopt.
 */
#include "tools/vrtool/lsp/frame_reader.h"

#include <charconv>
#include <strings.h>

namespace vrtool::lsp {

namespace {

constexpr std::string_view kHeaderEnd = "\r\n\r\n";
constexpr std::string_view kLengthField = "content-length";

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The body length the header block gives, or a fault.
std::variant<std::size_t, FrameFault> ReadHeaders(std::string_view block) {
    std::optional<std::size_t> length;
    while (!block.empty()) {
        const std::size_t end = block.find("\r\n");
        const std::string_view line = block.substr(0, end);
        // The block comes without its closing empty line, so the last header line has no CR LF and
        // ends the loop.
        block = end == std::string_view::npos ? std::string_view() : block.substr(end + 2);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return FrameFault{"header line without ':'"};
        const std::string_view name = Trim(line.substr(0, colon));
        // The sizes are compared first: the views are not NUL-terminated, and a name that merely
        // begins like the field must not match.
        if (name.size() != kLengthField.size() || strncasecmp(name.data(), kLengthField.data(), name.size()) != 0) {
            continue;  // Content-Type and the like
        }
        const std::string_view value = Trim(line.substr(colon + 1));
        std::size_t n = 0;
        const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // from_chars stops at the first character that is no digit, so "12x" is caught by ptr. A
        // sign, or a number too large for size_t, is caught by ec.
        if (ec != std::errc() || ptr != value.data() + value.size() || value.empty()) {
            return FrameFault{"Content-Length is not a number"};
        }
        // When the field is repeated, the last length counts.
        length = n;
    }
    if (!length) return FrameFault{"header without Content-Length"};
    return *length;
}

}  // namespace

std::optional<Frame> FrameReader::Next() {
    for (;;) {
        if (skip_ > 0) {
            // With 100 bytes to skip and 30 held, 30 are dropped, 70 stay in skip_ and the call
            // waits for more.
            const std::size_t dropped = std::min(skip_, buffer_.size() - start_);
            start_ += dropped;
            skip_ -= dropped;
            if (skip_ > 0) {
                buffer_.clear();
                start_ = 0;
                return std::nullopt;
            }
        }
        const std::string_view rest = std::string_view(buffer_).substr(start_);
        if (body_) {
            if (rest.size() < *body_) {
                // Compact before waiting for the rest.
                buffer_.erase(0, start_);
                start_ = 0;
                return std::nullopt;
            }
            std::string body;
            if (rest.size() == *body_) {
                // The usual case, a client waiting for its answer: the body
                // ends the bytes read, and the buffer becomes the body.
                buffer_.erase(0, start_);
                // Moving the buffer avoids a second copy of a large body. The used bytes were
                // erased first, so what moves is exactly the body.
                body = std::move(buffer_);
                buffer_ = std::string();
                start_ = 0;
            } else {
                body.assign(rest.substr(0, *body_));
                start_ += *body_;
            }
            body_.reset();
            // The limit is 8192 * 16 = 131072 bytes. Used bytes are erased before shrinking, so
            // just the unread tail is kept.
            if (buffer_.capacity() > kMaxHeader * 16) {
                // A large message's room is given back once it is read.
                buffer_.erase(0, start_);
                buffer_.shrink_to_fit();
                start_ = 0;
            }
            return Frame{std::move(body)};
        }
        const std::size_t end = rest.find(kHeaderEnd);
        if (end == std::string_view::npos) {
            if (rest.size() > kMaxHeader) {
                // Keep only line ends at the tail: they may begin a header's end.
                std::size_t keep = 0;
                // At most three bytes stay, one short of a full header end. After junk ending in
                // "\r\n\r", a following "\n" still completes the end.
                while (keep < buffer_.size() && keep < kHeaderEnd.size() - 1 &&
                       (buffer_[buffer_.size() - 1 - keep] == '\r' || buffer_[buffer_.size() - 1 - keep] == '\n')) {
                    ++keep;
                }
                buffer_.erase(0, buffer_.size() - keep);
                start_ = 0;
                return Frame{FrameFault{"bytes that are no message header were dropped"}};
            }
            // `rest` points into buffer_ and must not be used after this erase.
            buffer_.erase(0, start_);
            start_ = 0;
            return std::nullopt;
        }
        auto headers = ReadHeaders(rest.substr(0, end));
        // The block counts as used before the fault check, so the next call starts behind a broken
        // header instead of meeting it again.
        start_ += end + kHeaderEnd.size();
        if (auto* fault = std::get_if<FrameFault>(&headers)) return Frame{std::move(*fault)};
        const std::size_t length = std::get<std::size_t>(headers);
        if (length > kMaxBody) {
            // body_ stays unset; the next call drops these bytes as they come.
            skip_ = length;
            return Frame{FrameFault{"a message of " + std::to_string(length) + " bytes is too large; skipped"}};
        }
        // The loop goes round to read the body from the bytes already held. A length of 0 gives an
        // empty body at once.
        body_ = length;
    }
}

}  // namespace vrtool::lsp
