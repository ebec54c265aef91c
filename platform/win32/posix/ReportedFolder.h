#pragma once

#include <memory>
#include <string>
#include <string_view>

// The working folder as GetCurrentDirectoryA last reported it: the path it gave, and a
// descriptor of the folder itself, opened as it reported it. A path made of exactly that
// path, a separator and one name names that name in the held folder, however the folders
// on the way are renamed or exchanged for links meanwhile: the program builds its paths
// from the working folder's path, and each of them reaches the folder it listed.
class ReportedFolder {
public:
    ReportedFolder(std::string path, int fd);
    ~ReportedFolder();
    ReportedFolder(const ReportedFolder&) = delete;
    ReportedFolder& operator=(const ReportedFolder&) = delete;

    // Records that path was reported for the working folder, which is held from now on.
    static void Report(std::string path);

    // The reported folder, when path is its path, a separator and one name, which goes to
    // name; nothing otherwise. The folder stays open while the answer is kept.
    static std::shared_ptr<const ReportedFolder> Holding(std::string_view path, std::string_view& name);

    // The descriptor of the folder, which only names it (O_PATH).
    int Descriptor() const { return m_fd; }

private:
    std::string m_path;
    int m_fd { -1 };
};
