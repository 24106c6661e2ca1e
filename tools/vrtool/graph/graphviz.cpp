/*
 * Runs Graphviz's dot as a child process, with the DOT text on its standard input and the picture
 * taken from its standard output. Each failure returns early with Error set and Bytes still empty,
 * so a caller looks at Error first.
 */
#include "tools/vrtool/graph/graphviz.h"

#include <QProcess>
#include <QStandardPaths>

namespace vrtool::graph {

namespace {

constexpr const char* kDotProgram = "dot";
// A map of many thousand sections takes dot minutes; one that takes longer
// than this is given up rather than waited for without end.
constexpr int kDotTimeoutMs = 15 * 60 * 1000;

}  // namespace

Drawing DrawWithDot(const std::string& dot, const std::string& format) {
    Drawing result;
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(kDotProgram));
    if (program.isEmpty()) {
        result.Error =
            "Graphviz's dot program is not installed (Debian: apt install graphviz); "
            "-o FILE.dot writes the map without it";
        return result;
    }
    QProcess process;
    process.start(program, {QStringLiteral("-T") + QString::fromStdString(format)});
    if (!process.waitForStarted()) {
        result.Error = "cannot start " + program.toStdString() + ": " + process.errorString().toStdString();
        return result;
    }
    process.write(dot.data(), static_cast<qint64>(dot.size()));
    // Tells dot that its input has ended; with the channel left open it would wait for more until
    // the time-out.
    process.closeWriteChannel();
    // QProcess goes on sending the buffered input and collecting output during this wait, so a
    // large map does not block on a full pipe.
    if (!process.waitForFinished(kDotTimeoutMs)) {
        process.kill();
        // Lets the killed child end before the QProcess is destroyed.
        process.waitForFinished();
        result.Error = "dot did not finish within " + std::to_string(kDotTimeoutMs / 60000) + " minutes";
        return result;
    }
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        result.Error = "dot failed: " + process.readAllStandardError().trimmed().toStdString();
        return result;
    }
    result.Bytes = process.readAllStandardOutput().toStdString();
    return result;
}

}  // namespace vrtool::graph
