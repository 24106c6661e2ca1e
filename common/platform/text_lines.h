#pragma once
// Lines of text held in one buffer, each known by where it ends: a script of
// half a million lines costs one allocation for its text and one for the
// line ends, not one string per line. Lines are read as string_views into
// the buffer; they stay valid until the lines are next changed.

#include "common/platform/string_list.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace vr {

class TextLines {
public:
    // The most text bytes the lines may hold: ends are stored in 32 bits.
    static constexpr std::size_t kMaxBytes = UINT32_MAX;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const TextLines* lines, std::size_t at) : lines_(lines), at_(at) {}
        std::string_view operator*() const { return (*lines_)[at_]; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        const TextLines* lines_ = nullptr;
        std::size_t at_ = 0;
    };

    TextLines() = default;
    TextLines(std::initializer_list<std::string_view> lines);
    explicit TextLines(const StringList& lines);

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(text_).substr(begin, ends_[i] - begin);
    }
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void clear();
    // False (and nothing added) when the text would pass kMaxBytes.
    bool push_back(std::string_view line);

    // Takes `text` as the buffer, line i ending at ends[i]. False (and the
    // lines cleared) when the ends do not rise within the text or the text
    // passes kMaxBytes. Room either holds beyond a quarter more than it
    // needs is given back: a buffer read from a file of millions of empty
    // lines keeps none of its bytes.
    bool Adopt(std::string text, std::vector<std::uint32_t> ends);

    // The heap bytes the lines hold: at most a quarter more than their text
    // and four bytes a line once adopted.
    std::size_t HeldBytes() const { return text_.capacity() + ends_.capacity() * sizeof(std::uint32_t); }

    // Each line as a string of its own, for code that keeps strings.
    StringList ToList() const;

    bool operator==(const TextLines& other) const = default;

private:
    std::string text_;
    std::vector<std::uint32_t> ends_;
};

}  // namespace vr
