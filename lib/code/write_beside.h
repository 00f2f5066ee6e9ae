#pragma once
// Writing a file beside its place and renaming it there when whole, so that
// a failed write leaves the old file as it was. The bytes go to a staged name
// (the path and a suffix), created as a new file that did not exist and was
// not reached through a link; it is flushed and synced to the disk before the
// rename, and removed again on any failure. A stale staged file left by an
// earlier run (a plain file) is removed first; a link, a folder or anything
// else at the staged name is refused and left untouched, so a planted link
// can never make the write land outside the folder.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

enum class BESIDE_RESULT {
    ok,            // the new file is in place (or, for clear_staged_name, the name is free)
    name_refused,  // a link, a folder or another special file stands at the staged name; nothing was touched
    not_created,   // the staged file could not be made (missing folder, no rights, no room)
    not_written,   // writing, flushing, syncing, closing or renaming failed, or the writer gave up
};

// The staged name's suffix when the caller gives none.
inline constexpr const char* BESIDE_SUFFIX = ".part";

// Writes size bytes to path + suffix and renames that onto path.
BESIDE_RESULT write_beside(const std::string& path, const void* bytes, size_t size, const char* suffix = BESIDE_SUFFIX);

// The streaming form: the writer writes the file's contents into the open
// staged file and answers false to give up (nothing is moved, the staged file
// is removed). A write error left on the stream counts as a failure too.
using BESIDE_WRITER = std::function<bool(std::FILE*)>;
BESIDE_RESULT write_beside(const std::string& path, const BESIDE_WRITER& writer, const char* suffix = BESIDE_SUFFIX);

// The pieces, for a file that other code builds in several steps under the
// staged name (the saved game's archive):
// Frees the staged name: ok when nothing is there or a plain file was removed,
// name_refused for anything else (left as it is), not_created when the plain
// file cannot be removed. Also the clean-up after a failed build.
BESIDE_RESULT clear_staged_name(const std::string& staged);
// Creates path as a new file open for reading and writing, never through a
// link; the descriptor, or -1 with errno set (EEXIST when anything stands there).
int create_new_file(const std::string& path);
// Syncs the staged file (a plain file, not reached through a link) to the disk
// and renames it onto path. ok, or not_written with both files as they were.
BESIDE_RESULT move_into_place(const std::string& staged, const std::string& path);
