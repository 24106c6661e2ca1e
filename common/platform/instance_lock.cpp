/*
 * Holds a QLockFile on a path fixed at construction, which TryLock tries to take.
 */
#include "instance_lock.h"

#include <QDir>
#include <QStandardPaths>

namespace vr {

// Zero turns off expiry by age, so a long-running holder keeps its lock.
InstanceLock::InstanceLock(const QString& name) : file_(PathOf(name)) { file_.setStaleLockTime(0); }

bool InstanceLock::TryLock() { return file_.tryLock(0); }

QString InstanceLock::PathOf(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder + u'/' + name + QStringLiteral(".lock");
}

}  // namespace vr
