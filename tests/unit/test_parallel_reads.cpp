#include "attributes/ParallelReads.h"
#include "platform/win32/Windows.h"

#include "tests/support/NtfsImage.h"
#include "tests/support/RunAsNobody.h"
#include "tests/support/SlowShare.h"
#include "tests/support/TempFolder.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <vector>

namespace {

struct Found {
    std::string name;
    DWORD word;
    bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Found& found)
{
    return out << found.name << "=" << found.word;
}

// An enumeration of count names "n0", "n1", ... whose reads leave out every fifth
// entry and give the others their number times 7 as the word; a read may wait first. With
// a lost core's time set, the threads other than the consumer stand for threads that the
// scheduler takes off their cores: each read there, and every 256th name enumerated there,
// waits that long first.
struct FakeFolder {
    explicit FakeFolder(int entries, std::chrono::microseconds readTime = {})
        : count(entries)
        , delay(readTime)
    {
    }

    ParallelReads::Enumerate Enumeration()
    {
        return [this](std::string_view& name, unsigned char& type) -> DWORD {
            if (next == count)
                return endStatus;
            if (lostCore.count() > 0 && next % 256 == 0 && std::this_thread::get_id() != consumer)
                std::this_thread::sleep_for(lostCore);
            current = "n" + std::to_string(next++);
            name = current;
            type = DT_REG;
            return ERROR_SUCCESS;
        };
    }

    ParallelReads::Read Reading()
    {
        return [this](const char* name, unsigned char, EntryRead& read) {
            ++reads;
            if (delay.count() > 0)
                std::this_thread::sleep_for(delay);
            if (std::this_thread::get_id() == consumer)
                ++consumerReads;
            else if (lostCore.count() > 0)
                std::this_thread::sleep_for(lostCore);
            // No allocation: a read that only works must not wait on the allocator's locks.
            int number = static_cast<int>(std::strtol(name + 1, nullptr, 10));
            if (number == throwAt)
                throw std::runtime_error("read failed");
            read.look.word = static_cast<DWORD>(number) * 7;
            return number % 5 != 0;
        };
    }

    std::vector<Found> Expected() const
    {
        std::vector<Found> expected;
        for (int i = 0; i < count; ++i) {
            if (i % 5 != 0)
                expected.push_back({ "n" + std::to_string(i), static_cast<DWORD>(i) * 7 });
        }
        return expected;
    }

    int count;
    std::chrono::microseconds delay;
    int next { 0 };
    int throwAt { -1 };
    DWORD endStatus { ERROR_NO_MORE_FILES };
    std::string current;
    std::atomic<int> reads { 0 };
    std::thread::id consumer;
    std::chrono::microseconds lostCore {};
    std::atomic<int> consumerReads { 0 };
};

std::vector<Found> ReadAll(ParallelReads& reads, DWORD& error)
{
    std::vector<Found> found;
    Found entry;
    EntryRead read;
    while (reads.Next(entry.name, read, error)) {
        entry.word = read.look.word;
        found.push_back(entry);
    }
    return found;
}

// Every record of a search of folder, and the error it ended with.
std::vector<Found> Listing(const std::string& folder, DWORD& endError)
{
    std::vector<Found> found;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((folder + "/*.*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        endError = GetLastError();
        return found;
    }
    do
        found.push_back({ data.cFileName, data.dwFileAttributes });
    while (FindNextFileA(search, &data));
    endError = GetLastError();
    FindClose(search);
    return found;
}

// The same folder read the plain way: one readdir pass, and each entry's word read on
// this thread as its name comes, an entry that cannot be examined showing what its name
// tells (a folder that can be read but not searched).
std::vector<Found> SerialReading(const std::string& folder, bool ntfs = false)
{
    std::vector<Found> found;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return found;
    while (const dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        DWORD word = GetFileAttributesA((folder + "/" + name).c_str());
        if (word == INVALID_FILE_ATTRIBUTES) {
            if (GetLastError() == ERROR_FILE_NOT_FOUND)
                continue;
            word = (entry->d_type == DT_DIR ? FILE_ATTRIBUTE_DIRECTORY : 0)
                | (!ntfs && name.size() > 1 && name[0] == '.' && name != ".." ? FILE_ATTRIBUTE_HIDDEN : 0);
            if (word == 0)
                word = FILE_ATTRIBUTE_NORMAL;
        }
        found.push_back({ name, word });
    }
    closedir(dir);
    return found;
}

// count entries of every kind a listing meets: plain, read-only and hidden files, files
// with Samba's bare value, folders with and without a value, and links.
void MakeEntries(const std::string& folder, int count)
{
    for (int i = 0; i < count; ++i) {
        std::string path = folder + "/" + (i % 11 == 3 ? "." : "") + "e" + std::to_string(i);
        switch (i % 7) {
        case 0:
            mkdir(path.c_str(), 0755);
            break;
        case 1:
            symlink(i % 2 ? "e0" : "gone", path.c_str());
            break;
        default:
            close(open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, i % 3 ? 0644 : 0444));
        }
        if (i % 4 == 0)
            lsetxattr(path.c_str(), "user.DOSATTRIB", i % 8 ? "0x22" : "0x20", 4, 0);
    }
}

}

TEST(ParallelReads, HandsOutEveryEntryInOrderWithItsWord)
{
    for (int count : { 0, 1, 255, 256, 257, 20000 }) {
        for (unsigned threads : { 0u, 1u, 3u, ParallelReads::CoreCount(), ParallelReads::maxThreads }) {
            FakeFolder folder(count);
            ParallelReads reads(folder.Enumeration(), folder.Reading(), threads);
            DWORD error = ERROR_SUCCESS;
            EXPECT_EQ(ReadAll(reads, error), folder.Expected()) << count << " entries, " << threads << " threads";
            EXPECT_EQ(error, ERROR_NO_MORE_FILES);
            // An entry whose reader lost its core may be read again by the consumer.
            EXPECT_GE(folder.reads, count);
            // And the end stays the end.
            std::string name;
            EntryRead read;
            EXPECT_FALSE(reads.Next(name, read, error));
        }
    }
}

// The consumer never waits for a thread that is off its core: it reads the entries that
// thread holds itself, and the listing is still the serial one.
TEST(ParallelReads, HandsOutEveryEntryInOrderWhileItsThreadsLoseTheirCores)
{
    for (unsigned threads : { 1u, 4u, ParallelReads::CoreCount() }) {
        FakeFolder folder(20000);
        folder.consumer = std::this_thread::get_id();
        folder.lostCore = std::chrono::milliseconds(2);
        ParallelReads reads(folder.Enumeration(), folder.Reading(), threads);
        DWORD error = ERROR_SUCCESS;
        EXPECT_EQ(ReadAll(reads, error), folder.Expected()) << threads << " threads";
        EXPECT_EQ(error, ERROR_NO_MORE_FILES);
        // A consumer that waited for the delayed threads would read none itself; how many
        // it reads depends on how fast it runs beside them (ThreadSanitizer slows it most).
        EXPECT_GT(folder.consumerReads, 20000 / 100) << threads << " threads";
    }
}

TEST(ParallelReads, SmallFoldersStartNoThread)
{
    FakeFolder small(255);
    ParallelReads smallReads(small.Enumeration(), small.Reading(), 8);
    EXPECT_EQ(smallReads.ThreadCount(), 0u);
    FakeFolder large(2000);
    ParallelReads largeReads(large.Enumeration(), large.Reading(), 8);
    DWORD error = ERROR_SUCCESS;
    EXPECT_EQ(ReadAll(largeReads, error), large.Expected());
    EXPECT_GT(largeReads.ThreadCount(), 1u);
    EXPECT_LE(largeReads.ThreadCount(), 8u);
}

TEST(ParallelReads, GrowsWhileReadsWaitAndNotWhileTheyWork)
{
    FakeFolder waiting(4000, std::chrono::microseconds(300));
    ParallelReads waitingReads(waiting.Enumeration(), waiting.Reading(), 2);
    DWORD error = ERROR_SUCCESS;
    EXPECT_EQ(ReadAll(waitingReads, error), waiting.Expected());
    EXPECT_GT(waitingReads.ThreadCount(), 8u);
    EXPECT_LE(waitingReads.ThreadCount(), ParallelReads::maxThreads);

    FakeFolder working(20000);
    ParallelReads workingReads(working.Enumeration(), working.Reading(), 2);
    EXPECT_EQ(ReadAll(workingReads, error), working.Expected());
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer puts reads that only work to sleep on its own locks, so under it
    // they look like reads that wait for a file system.
    GTEST_SKIP() << "reads that only work sleep on ThreadSanitizer's own locks";
#else
    EXPECT_EQ(workingReads.ThreadCount(), 2u);
#endif
}

TEST(ParallelReads, AnEnumerationThatFailsEndsWithItsErrorAfterTheEntriesBeforeIt)
{
    for (unsigned threads : { 0u, 4u }) {
        FakeFolder folder(3000);
        folder.endStatus = ERROR_ACCESS_DENIED;
        ParallelReads reads(folder.Enumeration(), folder.Reading(), threads);
        DWORD error = ERROR_SUCCESS;
        EXPECT_EQ(ReadAll(reads, error), folder.Expected());
        EXPECT_EQ(error, ERROR_ACCESS_DENIED);
    }
}

TEST(ParallelReads, AFailedReadIsRaisedAtItsEntry)
{
    for (unsigned threads : { 0u, 4u }) {
        FakeFolder folder(5000);
        folder.throwAt = 3001;
        ParallelReads reads(folder.Enumeration(), folder.Reading(), threads);
        std::vector<Found> found;
        Found entry;
        EntryRead read;
        DWORD error = ERROR_SUCCESS;
        EXPECT_THROW(
            while (reads.Next(entry.name, read, error)) found.push_back({ entry.name, read.look.word }), std::runtime_error);
        std::vector<Found> expected = folder.Expected();
        expected.resize(2400);
        EXPECT_EQ(found, expected) << threads << " threads";
    }
}

TEST(ParallelReads, ASearchLeftEarlyStopsItsThreads)
{
    FakeFolder folder(100000, std::chrono::microseconds(100));
    {
        ParallelReads reads(folder.Enumeration(), folder.Reading(), 4);
        std::string name;
        EntryRead read;
        DWORD error = ERROR_SUCCESS;
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(reads.Next(name, read, error));
    }
    // Every thread was joined: no read runs any more, and the look-ahead is bounded.
    int reads = folder.reads;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(folder.reads, reads);
    EXPECT_LT(reads, 50000);
}

// The listing equals a serial reading of the same folder, entry for entry: the same names
// in the same order with the same words.
TEST(ParallelListing, EqualsASerialReading)
{
    for (int count : { 0, 1, 300, 100000 }) {
        TempFolder folder;
        MakeEntries(folder.Path(), count);
        DWORD error = ERROR_SUCCESS;
        std::vector<Found> listed = Listing(folder.Path(), error);
        EXPECT_EQ(error, ERROR_NO_MORE_FILES);
        ASSERT_EQ(listed.size(), static_cast<std::size_t>(count) + 2);
        EXPECT_EQ(listed, SerialReading(folder.Path())) << count << " entries";
    }
}

// On a machine whose cores are all busy with other work, the scheduler takes the pool's
// threads off their cores at any point of a read or of the enumeration.
TEST(ParallelListing, EqualsASerialReadingOnABusyMachine)
{
    TempFolder folder;
    MakeEntries(folder.Path(), 20000);
    const std::vector<Found> serial = SerialReading(folder.Path());
    std::atomic<bool> stop { false };
    std::vector<std::thread> load;
    for (unsigned i = 0; i < 2 * ParallelReads::CoreCount(); ++i) {
        load.emplace_back([&stop] {
            while (!stop.load(std::memory_order_relaxed)) {
            }
        });
    }
    for (int run = 0; run < 3; ++run) {
        DWORD error = ERROR_SUCCESS;
        EXPECT_EQ(Listing(folder.Path(), error), serial) << "run " << run;
        EXPECT_EQ(error, ERROR_NO_MORE_FILES);
    }
    stop = true;
    for (std::thread& thread : load)
        thread.join();
}

TEST(ParallelListing, UnreadableEntriesReadAsSeriallyForAnUnprivilegedUser)
{
    if (!CanRunAsNobody())
        GTEST_SKIP() << "needs root to act as the unprivileged user nobody";
    TempFolder folder;
    std::string open = folder.Folder("open");
    MakeEntries(open, 3000);
    for (int i = 0; i < 3000; i += 3)
        chmod((open + "/e" + std::to_string(i)).c_str(), 0);
    std::string shut = folder.Folder("shut");
    MakeEntries(shut, 3000);
    chmod(shut.c_str(), 0744);
    std::string result = RunInChild(true, [&] {
        std::string text;
        for (const std::string& path : { open, shut }) {
            DWORD error = ERROR_SUCCESS;
            std::vector<Found> listed = Listing(path, error);
            if (listed.size() != 3002 || listed != SerialReading(path))
                text += path + " differs; ";
        }
        return text;
    });
    EXPECT_EQ(result, "");
}

TEST(ParallelListing, EntriesThatGoOrChangeDuringTheListing)
{
    TempFolder folder;
    constexpr int count = 100000;
    for (int i = 0; i < count; ++i)
        close(open(folder.PathOf("e" + std::to_string(i)).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    std::vector<Found> before = SerialReading(folder.Path());
    // Odd entries go and entries that are multiples of three become read only while the
    // folder is listed, from the far end of the folder toward the listing.
    std::atomic<bool> started { false };
    std::thread changer([&] {
        while (!started)
            std::this_thread::yield();
        for (auto entry = before.rbegin(); entry != before.rend(); ++entry) {
            if (entry->name == "." || entry->name == "..")
                continue;
            int number = std::stoi(entry->name.substr(1));
            if (number % 2)
                unlink(folder.PathOf(entry->name).c_str());
            else if (number % 3 == 0)
                chmod(folder.PathOf(entry->name).c_str(), 0444);
        }
    });
    std::vector<Found> listed;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(folder.PathOf("*.*").c_str(), &data);
    started = true;
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do
        listed.push_back({ data.cFileName, data.dwFileAttributes });
    while (FindNextFileA(search, &data));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    FindClose(search);
    changer.join();

    // Every entry that stayed is listed once, in the folder's order, with the word it had
    // before or after its change; an entry that went is either listed as it was or left out.
    std::size_t at = 0;
    for (const Found& entry : before) {
        int number = entry.name[0] == 'e' ? std::stoi(entry.name.substr(1)) : 0;
        bool listedHere = at < listed.size() && listed[at].name == entry.name;
        if (number % 2 && !listedHere)
            continue;
        ASSERT_TRUE(listedHere) << entry.name << " is missing or out of order";
        DWORD word = listed[at++].word;
        if (number % 3 == 0 && number % 2 == 0)
            EXPECT_TRUE(word == entry.word || word == FILE_ATTRIBUTE_READONLY) << entry.name << "=" << word;
        else
            EXPECT_EQ(word, entry.word) << entry.name;
    }
    EXPECT_EQ(at, listed.size());
}

TEST(ParallelListing, EqualsASerialReadingOnNtfs)
{
    NtfsImage volume;
    if (!volume.Mounted())
        GTEST_SKIP() << volume.Why();
    for (int i = 0; i < 600; ++i) {
        std::string path = volume.PathOf((i % 9 == 0 ? "." : "") + std::string("n") + std::to_string(i));
        if (i % 5 == 0)
            mkdir(path.c_str(), 0755);
        else
            close(open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
        const unsigned char hidden[4] = { 0, 0, 0, static_cast<unsigned char>(i % 3 ? 0x20 : 0x22) };
        lsetxattr(path.c_str(), "system.ntfs_attrib_be", hidden, sizeof hidden, 0);
    }
    DWORD error = ERROR_SUCCESS;
    std::vector<Found> listed = Listing(volume.Path(), error);
    EXPECT_GE(listed.size(), 600u);
    EXPECT_EQ(listed, SerialReading(volume.Path(), true));
}

TEST(ParallelListing, EqualsASerialReadingOnASlowShare)
{
    SlowShare share(SLOW_SHARE_PROGRAM, 100);
    if (!share.Mounted())
        GTEST_SKIP() << share.Why();
    MakeEntries(share.Source(), 2000);
    DWORD error = ERROR_SUCCESS;
    std::vector<Found> listed = Listing(share.Path(), error);
    EXPECT_EQ(error, ERROR_NO_MORE_FILES);
    EXPECT_EQ(listed.size(), 2002u);
    EXPECT_EQ(listed, SerialReading(share.Path()));
}
