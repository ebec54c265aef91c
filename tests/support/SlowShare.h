#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/vfs.h>
#include <thread>
#include <unistd.h>

// A folder of a temporary folder shown through the slow share (bench/slow_share), a FUSE
// pass-through that waits delayMicroseconds in every look-up, attribute read and folder
// read, for the life of the object. Entries are made in Source() at full speed and read
// through Path(). The daemon is a child that ends with this process. Mounting needs root
// and /dev/fuse: Mounted() tells whether it worked and Why() why not.
class SlowShare {
public:
    SlowShare(const std::string& program, int delayMicroseconds)
    {
        if (access("/dev/fuse", F_OK) != 0) {
            m_why = "/dev/fuse is missing, and the slow share is a FUSE file system";
            return;
        }
        if (geteuid() != 0) {
            m_why = "mounting the slow share needs root";
            return;
        }
        m_source = m_folder.Folder("source");
        m_mountPoint = m_folder.Folder("share");
        Mount(program, delayMicroseconds);
    }

    ~SlowShare() { Unmount(); }

    SlowShare(const SlowShare&) = delete;
    SlowShare& operator=(const SlowShare&) = delete;

    bool Mounted() const { return m_daemon > 0; }
    const std::string& Why() const { return m_why; }
    const std::string& Source() const { return m_source; }
    const std::string& Path() const { return m_mountPoint; }

private:
    static constexpr long fuseMagic = 0x65735546;

    void Mount(const std::string& program, int delayMicroseconds)
    {
        std::string log = m_folder.PathOf("slow_share.log");
        std::string delay = std::to_string(delayMicroseconds);
        ChildSetup setup;
        setup.out = setup.err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // libfuse unmounts the share when it is told to end.
        setup.endsWithTest = true;
        pid_t pid = StartProgram(program, { m_source, m_mountPoint, delay }, setup);
        if (setup.out >= 0)
            close(setup.out);
        if (pid < 0) {
            m_why = "cannot start " + program;
            return;
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            struct statfs info { };
            if (statfs(m_mountPoint.c_str(), &info) == 0 && info.f_type == fuseMagic) {
                m_daemon = pid;
                return;
            }
            if (ChildEnded(pid)) {
                m_why = program + " failed: " + ReadAll(log);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EndChild(pid, SIGKILL);
        m_why = program + " did not mount within 20 s: " + ReadAll(log);
    }

    void Unmount()
    {
        if (m_daemon <= 0)
            return;
        if (umount2(m_mountPoint.c_str(), 0) != 0)
            umount2(m_mountPoint.c_str(), MNT_DETACH);
        EndChild(m_daemon, SIGTERM);
        m_daemon = -1;
    }

    static std::string ReadAll(const std::string& path)
    {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }

    TempFolder m_folder;
    std::string m_source;
    std::string m_mountPoint;
    std::string m_why;
    pid_t m_daemon { -1 };
};
