#pragma once
// A named mutex that keeps a second copy of a program from running: a lock
// file "<name>.lock" in the runtime folder ($XDG_RUNTIME_DIR, else the
// temporary folder). A lock left by a program that died is taken over.

#include <QLockFile>
#include <QString>

namespace vr {

class InstanceLock {
public:
    explicit InstanceLock(const QString& name);
    // True when this process now holds the lock; false while another holds it.
    bool TryLock();

    static QString PathOf(const QString& name);

private:
    QLockFile file_;
};

}  // namespace vr
