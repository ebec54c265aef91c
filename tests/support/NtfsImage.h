#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/vfs.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A small NTFS volume made with mkntfs in an image file of a temporary folder and
// mounted there with ntfs-3g for the life of the object. ntfs-3g runs in the
// foreground as a child that ends with this process, so the volume is unmounted
// whatever happens to the test. Mounting needs root and /dev/fuse: CanMount() tells
// whether this machine has them and Why() why not, Mounted() whether it worked.
class NtfsImage {
public:
    NtfsImage()
    {
        if (access("/dev/fuse", F_OK) != 0) {
            m_why = "/dev/fuse is missing, and ntfs-3g mounts an NTFS volume through FUSE";
            return;
        }
        if (geteuid() != 0) {
            m_why = "mounting an NTFS image needs root";
            return;
        }
        m_canMount = true;
        m_image = m_folder.PathOf("volume.img");
        m_mountPoint = m_folder.Folder("volume");
        std::ofstream(m_image, std::ios::binary);
        if (truncate(m_image.c_str(), 8 << 20) != 0) {
            m_why = "cannot make the image file " + m_image;
            return;
        }
        ProgramResult made = RunProgram(Program("mkntfs"), { "-F", "-q", "-f", m_image }, m_folder.Path());
        if (made.status != 0) {
            m_why = "mkntfs failed (Debian package ntfs-3g): " + made.err;
            return;
        }
        Mount(false);
    }

    ~NtfsImage() { Unmount(); }

    NtfsImage(const NtfsImage&) = delete;
    NtfsImage& operator=(const NtfsImage&) = delete;

    bool CanMount() const { return m_canMount; }
    bool Mounted() const { return m_daemon > 0; }
    const std::string& Why() const { return m_why; }

    // The root folder of the volume, and the temporary folder that holds it.
    const std::string& Path() const { return m_mountPoint; }
    const TempFolder& Holder() const { return m_folder; }
    std::string PathOf(const std::string& name) const { return m_mountPoint + "/" + name; }

    // Mounts the volume again, read only, as ntfs-3g does for a volume that Windows left
    // hibernated. Returns false, with Why() set, when that fails.
    bool RemountReadOnly()
    {
        Unmount();
        return Mount(true);
    }

    // The full path of a program; Debian keeps mkntfs in /usr/sbin, which an ordinary
    // PATH lacks.
    static std::string Program(const std::string& name)
    {
        for (const char* folder : { "/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/" }) {
            std::string path = folder + name;
            if (access(path.c_str(), X_OK) == 0)
                return path;
        }
        return name;
    }

private:
    static constexpr long fuseMagic = 0x65735546;

    static std::string ReadAll(const std::string& path)
    {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }

    bool Mount(bool readOnly)
    {
        std::string log = m_folder.PathOf("ntfs-3g.log");
        ChildSetup setup;
        setup.out = setup.err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // ntfs-3g unmounts the volume when it is told to end.
        setup.endsWithTest = true;
        pid_t pid = StartProgram(Program("ntfs-3g"), { "-o", readOnly ? "no_detach,ro" : "no_detach", m_image, m_mountPoint }, setup);
        if (setup.out >= 0)
            close(setup.out);
        if (pid < 0) {
            m_why = "cannot start ntfs-3g";
            return false;
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            struct statfs info { };
            if (statfs(m_mountPoint.c_str(), &info) == 0 && info.f_type == fuseMagic) {
                m_daemon = pid;
                return true;
            }
            if (ChildEnded(pid)) {
                m_why = "ntfs-3g failed: " + ReadAll(log);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EndChild(pid, SIGKILL);
        m_why = "ntfs-3g did not mount the volume within 20 s: " + ReadAll(log);
        return false;
    }

    void Unmount()
    {
        if (m_daemon <= 0)
            return;
        // A volume still in use is detached, and ntfs-3g ends once nothing uses it; a
        // daemon that has not ended after a while is ended.
        bool busy = umount2(m_mountPoint.c_str(), 0) != 0;
        if (busy)
            umount2(m_mountPoint.c_str(), MNT_DETACH);
        for (int i = 0; i < (busy ? 100 : 2000); ++i) {
            if (ChildEnded(m_daemon)) {
                m_daemon = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EndChild(m_daemon, SIGKILL);
        m_daemon = -1;
    }

    TempFolder m_folder;
    std::string m_image;
    std::string m_mountPoint;
    std::string m_why;
    pid_t m_daemon { -1 };
    bool m_canMount { false };
};
