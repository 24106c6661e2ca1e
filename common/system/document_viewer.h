#pragma once
// How a document reaches the user's screen for reading, where the original
// started Notepad. Like the message boxes (message_box.h) this is a
// replaceable shower: the default starts $VARNELO_VIEWER, else xdg-open,
// with the file as its one argument (no shell reads the command, so spaces
// and quotes in the path are safe) and does not wait for it; tests install
// one that records the request.

#include <filesystem>
#include <functional>

namespace vr {

// Opens `file` with `workDir` as the viewer's working folder; true when the
// viewer could be started.
using DocumentViewer = std::function<bool(const std::filesystem::path& file, const std::filesystem::path& workDir)>;

// Replaces the viewer; an empty one restores the default.
void InstallDocumentViewer(DocumentViewer viewer);

bool OpenDocument(const std::filesystem::path& file, const std::filesystem::path& workDir);

}  // namespace vr
