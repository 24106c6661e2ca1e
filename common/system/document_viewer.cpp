/*
 * Opening a document goes through one replaceable function object, which by default launches an
 * external viewer program.
 */
#include "document_viewer.h"

#include "common/system/process_start.h"

#include <cstdlib>
#include <string>

namespace vr {

namespace {

constexpr const char* kViewerVariable = "VARNELO_VIEWER";
constexpr const char* kDesktopViewer = "xdg-open";

bool StartDesktopViewer(const std::filesystem::path& file, const std::filesystem::path& workDir) {
    const char* chosen = std::getenv(kViewerVariable);
    // A variable that is set but empty counts as unset.
    const std::string program = chosen && *chosen ? chosen : kDesktopViewer;
    // An error code converts to false on success, so the negation makes true mean started.
    return !StartDetachedProcess({program, file.native()}, workDir);
}

DocumentViewer& Viewer() {
    // Built on first use, so the default is in place before a call from another static's
    // initialiser.
    static DocumentViewer viewer = StartDesktopViewer;
    return viewer;
}

}  // namespace

void InstallDocumentViewer(DocumentViewer viewer) {
    Viewer() = viewer ? std::move(viewer) : DocumentViewer(StartDesktopViewer);
}

bool OpenDocument(const std::filesystem::path& file, const std::filesystem::path& workDir) {
    return Viewer()(file, workDir);
}

}  // namespace vr
