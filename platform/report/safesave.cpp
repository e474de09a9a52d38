#include "safesave.h"

#include <QBuffer>
#include <QByteArray>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace report {

namespace {

[[noreturn]] void fail(const std::string &path, const std::string &what)
{
    throw std::runtime_error(path + ": " + what);
}

std::string errorText(int error)
{
    return std::strerror(error);
}

// What `write` makes, whole, before anything on disk is touched.
QByteArray render(const std::string &path, const std::function<void(QIODevice &)> &write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    try {
        write(buffer);
    } catch (const std::exception &e) {
        fail(path, e.what());
    }
    buffer.close();
    return bytes;
}

// False, with errno set, when not every byte could be written.
bool writeAll(int fd, const QByteArray &bytes)
{
    const char *next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, std::size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path that `path` leads to once symbolic links are followed: the file they name, which
// need not exist yet.
std::string followLinks(const std::string &path)
{
    constexpr int kMostLinks = 40; // as many as the kernel follows in one path
    std::string target = path;
    for (int hops = 0; hops < kMostLinks; ++hops) {
        struct stat status = {};
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return target;
        char link[PATH_MAX];
        const ssize_t size = ::readlink(target.c_str(), link, sizeof link);
        if (size < 0)
            fail(path, errorText(errno));
        if (std::size_t(size) == sizeof link)
            fail(path, errorText(ENAMETOOLONG));
        const std::string next(link, std::size_t(size));
        target = next.front() == '/' ? next : folderOf(target) + '/' + next;
    }
    fail(path, errorText(ELOOP));
}

std::string refusal(mode_t mode)
{
    const char *kind = S_ISDIR(mode)    ? "a directory"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISFIFO(mode) ? "a FIFO"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "a special file";
    return std::string("is ") + kind + ", not a regular file; left as it is";
}

// A new file beside `target`, open for writing: private while it is written when it will take
// an existing file's permissions, else with the permissions a new file gets.
int createBeside(const std::string &target, const std::string &shown, bool replacing,
                 std::string &created)
{
    // Short enough for the longest name a folder allows, with the suffix.
    constexpr std::size_t kNameKept = 200;
    const std::string stem = folderOf(target) + "/." + nameOf(target).substr(0, kNameKept) + '.';
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", QRandomGenerator::global()->generate());
        created = stem + suffix;
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              replacing ? 0600 : 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            break;
    }
    // Say what the user can act on: the folder, not the temporary file inside it.
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR)
        fail(shown, "the folder " + folderOf(target) + " does not exist");
    if (error == EACCES || error == EPERM || error == EROFS)
        fail(shown, "the folder " + folderOf(target) + " cannot be written: " + errorText(error));
    fail(shown, "no temporary file can be made beside it: " + errorText(error));
}

// Where `path` leads and what is there now.
struct Target
{
    std::string path;
    // The path as given, and where it leads when that is elsewhere, for messages.
    std::string shown;
    bool exists = false;
    struct stat status = {};
};

// The target of `path`; throws when it may not be written.
Target checkedTarget(const std::string &path)
{
    Target target;
    target.path = followLinks(path);
    target.shown = target.path == path ? path : path + " -> " + target.path;
    target.exists = ::lstat(target.path.c_str(), &target.status) == 0;
    if (target.exists) {
        if (!S_ISREG(target.status.st_mode))
            fail(target.shown, refusal(target.status.st_mode));
        if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
            fail(target.shown, errorText(errno));
    } else if (errno != ENOENT) {
        fail(target.shown, errorText(errno));
    }
    return target;
}

} // namespace

void checkSaveTarget(const std::string &path)
{
    checkedTarget(path);
}

void saveFile(const std::string &path, const std::function<void(QIODevice &)> &write)
{
    const Target checked = checkedTarget(path);
    const std::string &target = checked.path;
    const std::string &shown = checked.shown;
    const bool replacing = checked.exists;
    const struct stat &old = checked.status;

    const QByteArray bytes = render(shown, write);

    std::string temporary;
    int fd = createBeside(target, shown, replacing, temporary);
    const auto abandon = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.c_str());
        fail(shown, errorText(error));
    };
    if (replacing) {
        // The owner first: changing it may clear the set-id bits that the mode then restores.
        const bool ownerKept = ::fchown(fd, old.st_uid, old.st_gid) == 0;
        if (!ownerKept && ::fchown(fd, uid_t(-1), old.st_gid) != 0) {
            // Where neither may be kept, the new file stays the process's own.
        }
        if (::fchmod(fd, old.st_mode & (ownerKept ? 07777 : 0777)) != 0)
            abandon(errno);
    }
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0)
        abandon(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        abandon(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        abandon(errno);
}

void writeStandardOutput(const std::function<void(QIODevice &)> &write)
{
    const std::string name = "standard output";
    const QByteArray bytes = render(name, write);
    std::fflush(stdout);
    if (!writeAll(STDOUT_FILENO, bytes))
        fail(name, errorText(errno));
}

} // namespace report
