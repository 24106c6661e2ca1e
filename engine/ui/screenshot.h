#pragma once
// Screenshots: the 640 x 480 picture as a PNG in
// <pictures>/varnelo/<game>/, named after the moment it was taken.

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vr::ui {

// $XDG_PICTURES_DIR when it is set to an absolute path; otherwise the
// desktop's pictures folder (user-dirs.dirs), else ~/Pictures.
std::filesystem::path PicturesFolder();

// PicturesFolder()/varnelo/<game>, the game's name made one plain folder
// name as for its saves, so no AppName leads out of varnelo/.
std::filesystem::path ScreenshotFolder(std::string_view appName);

// "YYYY-MM-DD_HH-MM-SS" in local time.
std::string ScreenshotStem(std::int64_t wallSeconds);

struct ScreenshotResult {
    std::filesystem::path File;  // written; empty on failure
    std::string Error;           // why not, UTF-8
};

// Writes `picture` into `folder` (created as needed) as "<stem>.png", or
// "<stem>-2.png" and on when that is taken; the file appears complete or
// not at all.
ScreenshotResult SaveScreenshot(const QImage& picture, const std::filesystem::path& folder, std::int64_t wallSeconds);

}  // namespace vr::ui
