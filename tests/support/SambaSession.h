#pragma once

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sched.h>
#include <string>
#include <unistd.h>

// A Samba server that tools/smbd-session.sh started in SESSION, read from its files: the
// shares' folders, the test user's password and authentication file, the client's home
// with its configuration, and the network namespace the server listens in.
class SambaSession {
public:
    explicit SambaSession(std::string folder)
        : m_folder(std::move(folder))
    {
        m_skip = Read("skip");
        m_password = Read("password");
        m_netns = Read("netns");
        std::string port = Read("port");
        m_port = port.empty() ? 0 : std::atoi(port.c_str());
    }

    // Starts a server of its own in folder (stopped by Stop); false when the script failed.
    static bool Start(const std::string& folder)
    {
        return std::system((std::string(SMBD_SESSION_SCRIPT) + " start '" + folder + "'").c_str()) == 0;
    }
    static void Stop(const std::string& folder)
    {
        std::system((std::string(SMBD_SESSION_SCRIPT) + " stop '" + folder + "'").c_str());
    }

    // Why the server is not there, empty when it is.
    const std::string& SkipReason() const { return m_skip; }
    const std::string& Folder() const { return m_folder; }
    std::string ShareFolder(const std::string& share) const { return m_folder + "/shares/" + share; }
    const std::string& Password() const { return m_password; }
    std::string AuthenticationFile() const { return m_folder + "/auth"; }
    std::string Home() const { return m_folder + "/home"; }
    std::string ClientConfiguration() const { return m_folder + "/home/.smb/smb.conf"; }
    std::string ServerPid() const { return Read("smbd.pid"); }
    // The free port the server also listens on, for URLs that name a port.
    int Port() const { return m_port; }

    // Moves the calling thread, and the processes it starts, into the server's network
    // namespace, where 127.0.0.1 is the server.
    bool Join() const
    {
        int fd = open(("/run/netns/" + m_netns).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        bool joined = setns(fd, CLONE_NEWNET) == 0;
        close(fd);
        return joined;
    }

private:
    std::string Read(const std::string& name) const
    {
        std::ifstream in(m_folder + "/" + name);
        std::string text(std::istreambuf_iterator<char>(in), {});
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

    std::string m_folder;
    std::string m_skip;
    std::string m_password;
    std::string m_netns;
    int m_port { 0 };
};
