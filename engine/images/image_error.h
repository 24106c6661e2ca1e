#pragma once
// The one error a damaged image lets escape from the loaders: a BMP the
// reader refuses, a PNG stream libpng gives up on, a pixel format that has no
// bitmap form. The script layer catches it at the game-loop tick and reports
// it like any other error that ends the tick.

#include <stdexcept>
#include <string>

namespace vr {

class ImageError : public std::runtime_error {
public:
    // `file` names the image as the caller gave it (UTF-8); what() reads
    // "FILE: REASON", or just the reason when no file is known.
    ImageError(std::string file, std::string reason)
        : std::runtime_error(file.empty() ? reason : file + ": " + reason),
          file_(std::move(file)),
          reason_(std::move(reason)) {}

    const std::string& file() const { return file_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_;
    std::string reason_;
};

}  // namespace vr
