/*
 * Passes each request to open a document through one replaceable function object, which starts out
 * as the detached desktop viewer.
 */
#include "document_viewer.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdlib>

namespace vr {

namespace {

constexpr const char* kViewerVariable = "VARNELO_VIEWER";
constexpr const char* kDesktopViewer = "xdg-open";

bool StartDesktopViewer(const std::filesystem::path& file, const std::filesystem::path& workDir) {
    const char* chosen = std::getenv(kViewerVariable);
    // A variable set to empty text counts as unset. The value is taken whole as the program name,
    // so it cannot carry options.
    const QString program = QString::fromLocal8Bit(chosen && *chosen ? chosen : kDesktopViewer);
    return QProcess::startDetached(program, {QString::fromStdString(file.native())},
                                   QString::fromStdString(workDir.native()));
}

DocumentViewer& Viewer() {
    static DocumentViewer viewer = StartDesktopViewer;
    return viewer;
}

}  // namespace

void InstallDocumentViewer(DocumentViewer viewer) {
    // Calling an empty std::function throws, so the default takes its place here.
    Viewer() = viewer ? std::move(viewer) : DocumentViewer(StartDesktopViewer);
}

bool OpenDocument(const std::filesystem::path& file, const std::filesystem::path& workDir) {
    return Viewer()(file, workDir);
}

}  // namespace vr
