#include "dosattrib/Usage.h"

std::string HelpText()
{
    return "Usage: dosattrib [+R|-R] [+A|-A] [+S|-S] [+H|-H] [--recursive] [--folders] [--] [FILE]...\n"
           "Show or change the DOS attributes of each FILE (by default, of every entry of the\n"
           "working folder), kept where Samba and Wine keep them.\n"
           "\n"
           "  +R, -R          set or clear read only\n"
           "  +A, -A          set or clear archive\n"
           "  +S, -S          set or clear system\n"
           "  +H, -H          set or clear hidden\n"
           "      --recursive walk the folders below each FILE that is a folder\n"
           "      --folders   include the folders themselves\n"
#ifndef _WIN32
           "      --user=[DOMAIN\\]NAME  log on to shares as NAME\n"
           "      --authentication-file=FILE  take the user, domain and password for shares\n"
           "                  from FILE (smbclient's format; only its owner may read it)\n"
#endif
           "      --help      display this help and exit\n"
           "      --version   output version information and exit\n"
           "\n"
           "Letters may be given in either case. A sign changes only its own bit and keeps\n"
           "the others; a file the signs would not change is not written. With no sign,\n"
           "each file is shown as one line: the letters A, S, H and R in four fixed\n"
           "columns (a space where the bit is clear), a space, and the path, in which a\n"
           "backslash, a control character and a byte that is not UTF-8 are shown as C\n"
           "escapes (\\\\, \\n, \\033, \\377).\n"
           "\n"
           "A FILE is done itself, folder or not; with --recursive a FILE that is a folder\n"
           "is walked instead, and done itself only with --folders. Folders met in the\n"
           "working folder or in a walk are done only with --folders. Symbolic links are\n"
           "never followed. A name that starts with '-' or '+' goes after \"--\".\n"
#ifndef _WIN32
           "\n"
           "A FILE on a share is written \\\\server\\share\\path, //server/share/path or\n"
           "smb://[domain;][user@]server[:port]/share/path. The password is taken from the\n"
           "authentication file, from PASSWD, or asked on the terminal; with no user, as a\n"
           "guest; with a Kerberos ticket, by the ticket.\n"
#endif
           "\n"
           "Exit status: 0 if every file was done, 1 if any failed, 2 for a usage error.\n";
}

std::string VersionText()
{
    return "dosattrib (attribox) " ATTRIBOX_VERSION "\n";
}

std::string TryHelpText()
{
    return "Try 'dosattrib --help' for more information.\n";
}
