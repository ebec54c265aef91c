#pragma once

#include <string>

// Who the share client logs on as, and with what: a Kerberos ticket when the user has one;
// otherwise the user named by --user (or by the authentication file) with the password from
// that file, from PASSWD in the environment, or asked on the terminal; a guest when no user
// is named. The password is kept here alone and wiped when the logon goes.
class ShareLogon {
public:
    ShareLogon() = default;
    ~ShareLogon();
    ShareLogon(const ShareLogon&) = delete;
    ShareLogon& operator=(const ShareLogon&) = delete;

    // Takes the user ("[DOMAIN\]NAME", may be empty) and the authentication file (smbclient's
    // "name = value" lines username, password and domain; may be empty), and looks for a
    // Kerberos ticket. False, with the reason in error, when the file cannot be read or may
    // be read by its group or by others.
    bool Load(const std::string& user, const std::string& authenticationFile, std::string& error);

    // The user, empty for a guest.
    const std::string& User() const { return m_user; }
    const std::string& Domain() const { return m_domain; }
    bool HasKerberosTicket() const { return m_kerberos; }
    // The password for user on server: the one given, or else asked once on the terminal
    // with echo off (empty when there is no terminal or a ticket stands for it).
    const std::string& Password(const std::string& user, const std::string& server);

private:
    bool ReadAuthenticationFile(const std::string& path, std::string& error);
    void SetUser(const std::string& user);

    std::string m_user;
    std::string m_domain;
    std::string m_password;
    bool m_hasPassword { false };
    bool m_asked { false };
    bool m_kerberos { false };
};
