#pragma once

#include <functional>
#include <string>

class QIODevice;

namespace report {

// Writes what `write` puts into its device to the file `path` (bytes as the system names it),
// without harming anything that was there:
// - everything is made in memory first, so a failure leaves `path` as it was;
// - a symbolic link is followed, and the file it names is written;
// - a path that exists and is no regular file (a folder, a device, a FIFO, a socket) is refused
//   and left alone;
// - an existing file that the process may not write is refused;
// - the new contents go to a temporary file beside the target, which then replaces it by rename,
//   with the old file's permission bits and, where the process may, its owner and group. Other
//   hard links to the old file keep the old contents.
// Throws std::runtime_error, with a message that starts with the path, when the file cannot be
// written; what `write` throws is passed on with the path before its message.
void saveFile(const std::string &path, const std::function<void(QIODevice &)> &write);

// Throws the error that saveFile would throw for `path` as it is now, before anything is made.
void checkSaveTarget(const std::string &path);

// Writes what `write` puts into its device to standard output, once it is all made. Throws
// std::runtime_error when the output cannot be written.
void writeStandardOutput(const std::function<void(QIODevice &)> &write);

} // namespace report
