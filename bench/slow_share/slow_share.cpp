// A slow share for the benchmarks and the tests: a FUSE pass-through of one folder that
// waits a fixed time in every look-up, attribute read and folder read, as a network
// share waits for its server. Nothing is cached by the kernel, so every call of a
// listing reaches it.
//
//     slow_share SOURCE MOUNTPOINT DELAY_MICROSECONDS
//
// It runs in the foreground with many threads, so that calls made at once wait at once,
// until it is unmounted or ended.
#define FUSE_USE_VERSION 35

#include <fuse.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace {

int sourceFd = -1;
std::chrono::microseconds delay {};

// The path relative to the source folder: "." for the root.
std::string Relative(const char* path)
{
    return path[1] == '\0' ? std::string(".") : std::string(path + 1);
}

void Wait()
{
    std::this_thread::sleep_for(delay);
}

int GetAttr(const char* path, struct stat* st, fuse_file_info*)
{
    Wait();
    return fstatat(sourceFd, Relative(path).c_str(), st, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : -errno;
}

int ReadLink(const char* path, char* buffer, size_t size)
{
    ssize_t length = readlinkat(sourceFd, Relative(path).c_str(), buffer, size - 1);
    if (length < 0)
        return -errno;
    buffer[length] = '\0';
    return 0;
}

// The attribute calls reach the source entry through its descriptor folder, so that a
// link among the entries is not followed.
std::string ProcPath(const char* path)
{
    return "/proc/self/fd/" + std::to_string(sourceFd) + "/" + Relative(path);
}

int GetXattr(const char* path, const char* name, char* value, size_t size)
{
    Wait();
    ssize_t length = lgetxattr(ProcPath(path).c_str(), name, value, size);
    return length >= 0 ? static_cast<int>(length) : -errno;
}

int SetXattr(const char* path, const char* name, const char* value, size_t size, int flags)
{
    Wait();
    return lsetxattr(ProcPath(path).c_str(), name, value, size, flags) == 0 ? 0 : -errno;
}

int ListXattr(const char* path, char* list, size_t size)
{
    Wait();
    ssize_t length = llistxattr(ProcPath(path).c_str(), list, size);
    return length >= 0 ? static_cast<int>(length) : -errno;
}

int Chmod(const char* path, mode_t mode, fuse_file_info*)
{
    Wait();
    return fchmodat(sourceFd, Relative(path).c_str(), mode, 0) == 0 ? 0 : -errno;
}

int Unlink(const char* path)
{
    Wait();
    return unlinkat(sourceFd, Relative(path).c_str(), 0) == 0 ? 0 : -errno;
}

int OpenDir(const char* path, fuse_file_info* info)
{
    int fd = openat(sourceFd, Relative(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        close(fd);
        return -errno;
    }
    info->fh = reinterpret_cast<uint64_t>(dir);
    return 0;
}

int ReadDir(const char*, void* buffer, fuse_fill_dir_t fill, off_t offset, fuse_file_info* info, fuse_readdir_flags)
{
    Wait();
    DIR* dir = reinterpret_cast<DIR*>(info->fh);
    if (offset == 0)
        rewinddir(dir);
    else
        seekdir(dir, offset);
    while (const dirent* entry = readdir(dir)) {
        struct stat st { };
        st.st_ino = entry->d_ino;
        st.st_mode = static_cast<mode_t>(DTTOIF(entry->d_type));
        if (fill(buffer, entry->d_name, &st, telldir(dir), static_cast<fuse_fill_dir_flags>(0)) != 0)
            break;
    }
    return 0;
}

int ReleaseDir(const char*, fuse_file_info* info)
{
    closedir(reinterpret_cast<DIR*>(info->fh));
    return 0;
}

void* Init(fuse_conn_info* connection, fuse_config* config)
{
    // Look-ups in one folder run at once, as a network share's do.
    if (connection->capable & FUSE_CAP_PARALLEL_DIROPS)
        connection->want |= FUSE_CAP_PARALLEL_DIROPS;
    config->use_ino = 1;
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    return nullptr;
}

}

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SOURCE MOUNTPOINT DELAY_MICROSECONDS\n", argv[0]);
        return 2;
    }
    sourceFd = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (sourceFd < 0) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], std::strerror(errno));
        return 1;
    }
    delay = std::chrono::microseconds(std::strtol(argv[3], nullptr, 10));

    fuse_operations operations {};
    operations.init = Init;
    operations.getattr = GetAttr;
    operations.readlink = ReadLink;
    operations.getxattr = GetXattr;
    operations.setxattr = SetXattr;
    operations.listxattr = ListXattr;
    operations.chmod = Chmod;
    operations.unlink = Unlink;
    operations.opendir = OpenDir;
    operations.readdir = ReadDir;
    operations.releasedir = ReleaseDir;

    // Foreground, many threads, and every user may look: the tests read it as nobody too.
    std::string program = argv[0];
    std::string mountPoint = argv[2];
    char* arguments[] = { program.data(), const_cast<char*>("-f"), const_cast<char*>("-o"),
        const_cast<char*>("max_threads=128,max_idle_threads=128,allow_other,default_permissions,fsname=slow_share"),
        mountPoint.data(), nullptr };
    return fuse_main(5, arguments, &operations, nullptr);
}
