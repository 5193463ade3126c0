// A fault library for tests, loaded with LD_PRELOAD: files under one folder behave like a disk that fails.
// It sits below every library (Qt and SQLite included), at the C library's write(), pwrite(), fdatasync(),
// fsync(), close() and rename(). Disarmed it passes everything through.
//
// Armed by environment variables at load (FAULTFS_DIR, FAULTFS_CALL, FAULTFS_BUDGET, FAULTFS_ERRNO) or, inside a
// test, by faultfs_arm() found with dlsym():
//   call "write":  the first BUDGET bytes written to files under DIR go through (the write that crosses the
//                  budget is cut short there), every later write fails with ERRNO (default ENOSPC), as on a
//                  disk that is full;
//   call "sync":   fdatasync()/fsync() of such a file: BUDGET calls go through, the next one fails (ERRNO, default
//                  EIO), later ones go through again;
//   call "close":  the same for close() of a file under DIR opened for writing; the descriptor is freed, as
//                  Linux does when close() reports a late write error;
//   call "rename": the same for rename() onto a path under DIR;
//   call "renames": BUDGET renames go through and every later one fails, as on a folder that went read-only.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

enum call { NONE, WRITE, SYNC, CLOSE, RENAME };

static char folder[PATH_MAX];
static size_t folderLength;
static enum call armed = NONE;
static int failsForGood; // every call after the budget fails, not only the next one
static long long budget;
static int failWith;
static long hits;

static enum call callNamed(const char *name)
{
    if (!name)
        return NONE;
    if (strcmp(name, "write") == 0)
        return WRITE;
    if (strcmp(name, "sync") == 0)
        return SYNC;
    if (strcmp(name, "close") == 0)
        return CLOSE;
    if (strcmp(name, "rename") == 0 || strcmp(name, "renames") == 0)
        return RENAME;
    return NONE;
}

// Arms the library; call NULL or an unknown name disarms it. error 0 takes the default for the call.
void faultfs_arm(const char *dir, const char *call, long long count, int error)
{
    armed = NONE;
    hits = 0;
    if (!dir || !realpath(dir, folder))
        return;
    folderLength = strlen(folder);
    budget = count;
    armed = callNamed(call);
    failsForGood = call && strcmp(call, "renames") == 0;
    failWith = error ? error : armed == WRITE ? ENOSPC : EIO;
}

void faultfs_disarm(void) { armed = NONE; }

// How many calls failed since the library was armed.
long faultfs_hits(void) { return hits; }

__attribute__((constructor)) static void armFromEnvironment(void)
{
    const char *dir = getenv("FAULTFS_DIR");
    const char *count = getenv("FAULTFS_BUDGET");
    const char *error = getenv("FAULTFS_ERRNO");
    if (dir)
        faultfs_arm(dir, getenv("FAULTFS_CALL"), count ? atoll(count) : 0, error ? atoi(error) : 0);
}

static int under(const char *path) { return strncmp(path, folder, folderLength) == 0 && path[folderLength] == '/'; }

static int fdUnder(int fd)
{
    char link[64];
    char target[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return 0;
    target[n] = '\0';
    return under(target);
}

// One more call of the armed kind: whether it is the one that fails.
static int failsNow(void)
{
    if (failsForGood && budget <= 0) {
        ++hits;
        return 1;
    }
    if (budget-- == 0) {
        ++hits;
        return 1;
    }
    return 0;
}

// Through an integer: ISO C has no conversion from an object pointer to a function pointer.
#define REAL(name, type) ((type)(uintptr_t)dlsym(RTLD_NEXT, name))

// A write under the budget: refused once it is spent (the fault point), else cut to what is left of it.
static int budgetRefuses(size_t *size)
{
    if (budget <= 0) {
        ++hits;
        errno = failWith;
        return 1;
    }
    if ((long long)*size > budget)
        *size = (size_t)budget;
    return 0;
}

static ssize_t spent(ssize_t written)
{
    if (written > 0)
        budget -= written;
    return written;
}

ssize_t write(int fd, const void *data, size_t size)
{
    static ssize_t (*real)(int, const void *, size_t);
    if (!real)
        real = REAL("write", ssize_t(*)(int, const void *, size_t));
    if (armed == WRITE && size > 0 && fdUnder(fd)) {
        if (budgetRefuses(&size))
            return -1;
        return spent(real(fd, data, size));
    }
    return real(fd, data, size);
}

ssize_t writev(int fd, const struct iovec *parts, int count)
{
    static ssize_t (*real)(int, const struct iovec *, int);
    if (!real)
        real = REAL("writev", ssize_t(*)(int, const struct iovec *, int));
    if (armed == WRITE && fdUnder(fd)) {
        // Written part by part, so the budget cuts where it falls.
        ssize_t done = 0;
        for (int i = 0; i < count; ++i) {
            const ssize_t n = write(fd, parts[i].iov_base, parts[i].iov_len);
            if (n < 0)
                return done > 0 ? done : -1;
            done += n;
            if ((size_t)n < parts[i].iov_len)
                break;
        }
        return done;
    }
    return real(fd, parts, count);
}

// SQLite writes its pages at offsets.
static ssize_t positionedWrite(const char *name, int fd, const void *data, size_t size, off_t at)
{
    ssize_t (*real)(int, const void *, size_t, off_t) = REAL(name, ssize_t(*)(int, const void *, size_t, off_t));
    if (armed == WRITE && size > 0 && fdUnder(fd)) {
        if (budgetRefuses(&size))
            return -1;
        return spent(real(fd, data, size, at));
    }
    return real(fd, data, size, at);
}

ssize_t pwrite(int fd, const void *data, size_t size, off_t at) { return positionedWrite("pwrite", fd, data, size, at); }
ssize_t pwrite64(int fd, const void *data, size_t size, off_t at)
{
    return positionedWrite("pwrite64", fd, data, size, at);
}

static int syncCall(const char *name, int fd)
{
    int (*real)(int) = REAL(name, int (*)(int));
    if (armed == SYNC && fdUnder(fd) && failsNow()) {
        errno = failWith;
        return -1;
    }
    return real(fd);
}

int fdatasync(int fd) { return syncCall("fdatasync", fd); }
int fsync(int fd) { return syncCall("fsync", fd); }

int close(int fd)
{
    static int (*real)(int);
    if (!real)
        real = REAL("close", int (*)(int));
    if (armed == CLOSE && (fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY && fdUnder(fd) && failsNow()) {
        real(fd);
        errno = failWith;
        return -1;
    }
    return real(fd);
}

int rename(const char *from, const char *to)
{
    static int (*real)(const char *, const char *);
    if (!real)
        real = REAL("rename", int (*)(const char *, const char *));
    char resolved[PATH_MAX];
    if (armed == RENAME) {
        // The target need not exist yet: its folder is what counts.
        const char *slash = strrchr(to, '/');
        char parent[PATH_MAX];
        snprintf(parent, sizeof parent, "%.*s", slash ? (int)(slash - to) : 1, slash ? to : ".");
        if (realpath(parent, resolved)) {
            strncat(resolved, "/", sizeof resolved - strlen(resolved) - 1);
            if (under(resolved) && failsNow()) {
                errno = failWith;
                return -1;
            }
        }
    }
    return real(from, to);
}
