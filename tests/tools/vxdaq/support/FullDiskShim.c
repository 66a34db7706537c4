// Preloaded into a program (LD_PRELOAD), makes the folder $FULL_DISK_DIR behave as a filesystem
// of $FULL_DISK_BYTES bytes: a write that would take the folder's files beyond that writes what
// fits and then fails with ENOSPC, as on a full disk, and statvfs reports the space left (unless
// $FULL_DISK_HIDDEN is set: a disk that another program fills after the check). The
// space in use is the blocks the folder's files hold, so removing a file frees its space. Other
// files are left alone.
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

static int inside(const char* path) {
    const char* dir = getenv("FULL_DISK_DIR");
    if (!dir || !*dir) return 0;
    char full[4096];
    if (!realpath(path, full)) return 0;
    const size_t length = strlen(dir);
    return strncmp(full, dir, length) == 0 && (full[length] == '/' || full[length] == '\0');
}

static int inFolder(int fd) {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    return inside(link);
}

static long long used(void) {
    DIR* dir = opendir(getenv("FULL_DISK_DIR"));
    if (!dir) return 0;
    long long bytes = 0;
    struct stat st;
    for (struct dirent* e; (e = readdir(dir));)
        if (fstatat(dirfd(dir), e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode))
            bytes += (long long)st.st_blocks * 512;
    closedir(dir);
    return bytes;
}

static long long freeBytes(void) {
    const long long free = atoll(getenv("FULL_DISK_BYTES")) - used();
    return free > 0 ? free : 0;
}

// How many of count bytes written at offset fit on the disk.
static size_t fitting(int fd, long long offset, size_t count) {
    struct stat st;
    if (fstat(fd, &st) != 0) return count;
    const long long growth = offset + (long long)count - st.st_size;
    if (growth <= 0) return count;
    const long long free = freeBytes();
    if (growth <= free) return count;
    const long long fits = (long long)count - (growth - free);
    return fits > 0 ? (size_t)fits : 0;
}

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

ssize_t write(int fd, const void* data, size_t count) {
    if (inFolder(fd)) {
        const size_t fits = fitting(fd, lseek(fd, 0, SEEK_CUR), count);
        if (fits == 0 && count > 0) return errno = ENOSPC, -1;
        count = fits;
    }
    return REAL(write)(fd, data, count);
}

ssize_t pwrite(int fd, const void* data, size_t count, off_t offset) {
    if (inFolder(fd)) {
        const size_t fits = fitting(fd, offset, count);
        if (fits == 0 && count > 0) return errno = ENOSPC, -1;
        count = fits;
    }
    return REAL(pwrite)(fd, data, count, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t count, off64_t offset) {
    return pwrite(fd, data, count, (off_t)offset);
}

int posix_fallocate(int fd, off_t offset, off_t length) {
    if (inFolder(fd) && fitting(fd, offset, (size_t)length) < (size_t)length) return ENOSPC;
    return REAL(posix_fallocate)(fd, offset, length);
}

int posix_fallocate64(int fd, off64_t offset, off64_t length) {
    return posix_fallocate(fd, (off_t)offset, (off_t)length);
}

int statvfs(const char* path, struct statvfs* out) {
    const int status = REAL(statvfs)(path, out);
    if (status == 0 && !getenv("FULL_DISK_HIDDEN") && inside(path))
        out->f_bavail = out->f_bfree = (unsigned long long)freeBytes() / out->f_frsize;
    return status;
}

int statvfs64(const char* path, struct statvfs64* out) {
    const int status = REAL(statvfs64)(path, out);
    if (status == 0 && !getenv("FULL_DISK_HIDDEN") && inside(path))
        out->f_bavail = out->f_bfree = (unsigned long long)freeBytes() / out->f_frsize;
    return status;
}
