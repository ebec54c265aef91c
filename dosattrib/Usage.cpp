#include "dosattrib/Usage.h"

// Each system's help says what is true there: where the attributes live, the switches of
// attrib that Windows users type, and how a path shows a backslash.
#ifdef _WIN32

std::string HelpText()
{
    return "Usage: dosattrib [+R|-R] [+A|-A] [+S|-S] [+H|-H] [/S] [/D] [/L] [--] [FILE]...\n"
           "Show or change the attributes of each FILE (by default, of every entry of the\n"
           "working folder), the ones Windows keeps for it.\n"
           "\n"
           "  +R, -R          set or clear read only\n"
           "  +A, -A          set or clear archive\n"
           "  +S, -S          set or clear system\n"
           "  +H, -H          set or clear hidden\n"
           "  /S, --recursive walk the folders below each FILE that is a folder, and match\n"
           "                  a pattern in every folder below its own\n"
           "  /D, --folders   include the folders themselves\n"
           "  /L              change a symbolic link itself rather than refuse it\n"
           "  /?, --help      display this help and exit\n"
           "      --version   output version information and exit\n"
           "\n"
           "Letters and switches may be given in either case. A sign changes only its own\n"
           "bit and keeps the others; a file the signs would not change is not written.\n"
           "With no sign, each file is shown as one line: the letters A, S, H and R in four\n"
           "fixed columns (a space where the bit is clear), a space, and the path, in which a\n"
           "control character and a byte that is not UTF-8 are shown as C escapes (\\n,\n"
           "\\033, \\377).\n"
           "\n"
           "A FILE is done itself, folder or not; with /S a FILE that is a folder is walked\n"
           "instead, and done itself only with /D. Folders met in the working folder or in\n"
           "a walk are done only with /D. A FILE whose last part holds * or ? and names no\n"
           "entry is a pattern, matched as Windows matches one (*.* matches every name): the\n"
           "entries of its folder that it matches are done, and with /S those of every\n"
           "folder below. Links are never followed. A name that starts with '-' or '+', or\n"
           "a two-letter one that starts with '/', goes after \"--\".\n"
           "\n"
           "Exit status: 0 if every file was done, 1 if any failed, 2 for a usage error.\n";
}

std::string TryHelpText()
{
    return "Try 'dosattrib /?' for more information.\n";
}

#else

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
           "      --recursive walk the folders below each FILE that is a folder, and match\n"
           "                  a pattern in every folder below its own\n"
           "      --folders   include the folders themselves\n"
           "      --user=[DOMAIN\\]NAME  log on to shares as NAME\n"
           "      --authentication-file=FILE  take the user, domain and password for shares\n"
           "                  from FILE (smbclient's format; only its owner may read it)\n"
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
           "working folder or in a walk are done only with --folders. A FILE whose last\n"
           "part holds * or ? and names no entry (the shell leaves a quoted one alone) is a\n"
           "pattern, matched as Windows matches one (in either case; *.* matches every\n"
           "name): the entries of its folder that it matches are done, and with --recursive\n"
           "those of every folder below. Symbolic links are never followed. A name that\n"
           "starts with '-' or '+' goes after \"--\".\n"
           "\n"
           "A FILE on a share is written \\\\server\\share\\path, //server/share/path or\n"
           "smb://[domain;][user@]server[:port]/share/path. The password is taken from the\n"
           "authentication file, from PASSWD, or asked on the terminal; with no user, as a\n"
           "guest; with a Kerberos ticket, by the ticket.\n"
           "\n"
           "Exit status: 0 if every file was done, 1 if any failed, 2 for a usage error.\n";
}

std::string TryHelpText()
{
    return "Try 'dosattrib --help' for more information.\n";
}

#endif

std::string VersionText()
{
    return "dosattrib (attribox) " ATTRIBOX_VERSION "\n";
}
