#pragma once

// The single-instance lock that stands in for a named mutex: an exclusive
// flock on a lock file in $XDG_RUNTIME_DIR (else the temp folder), held until
// the process ends or releases it.
namespace qxp {

enum class LockResult {
    acquired,      // this process holds the lock
    already_held,  // another process holds it
    failed,        // no lock file could be made; nothing is held
};

// Takes the lock of the name (once per process: a second call finds the
// first one's lock held). Characters other than letters, digits, '-',
// '.' and '_' become '_' in the lock file's name.
LockResult acquire_instance_lock(const char* name);
// Releases the lock this process holds (nothing when none).
void release_instance_lock();

}
