#pragma once

#include "attributes/AttributeStore.h"
#include "platform/win32/Windows.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// What the read of one entry found: the look at it (its status, word and stored value, which
// a later write of the entry follows), and the errno of examining it, 0 when it was.
struct EntryRead {
    EntryLook look;
    int error { 0 };
};

// Hands out the entries of one folder's enumeration in the order the enumeration gives
// them, each with what its read found, while a pool of threads reads them ahead.
//
// The enumeration stays one pass: the threads take it in turns, a block of names at a
// time, and each block's words are read by one thread into the block's own slots. The
// consumer waits only for the next slot in order. A folder whose enumeration ends within
// the first few blocks is read on the calling thread alone, entry by entry as it is
// asked for, so a small folder starts no thread.
//
// The pool starts with one thread per core the process may run on and grows toward
// maxThreads while the reads spend most of their time asleep (a network or FUSE share
// answers each call after a round trip). The look-ahead is bounded: the memory it takes
// does not grow with the folder. No thread outlives the object: the destructor stops
// the threads after the read each one is in and joins them.
class ParallelReads {
public:
    // The next entry of the enumeration, its name valid until the next call. Returns
    // ERROR_SUCCESS, ERROR_NO_MORE_FILES at the end, or the error that ended it early.
    // Called by one thread at a time.
    using Enumerate = std::function<DWORD(std::string_view& name, unsigned char& type)>;
    // Reads an entry; false when the entry is left out (it went since the enumeration).
    // Called by many threads at once.
    using Read = std::function<bool(const char* name, unsigned char type, EntryRead& read)>;

    static constexpr unsigned maxThreads = 64;

    // threads is the size the pool starts at; 0 reads everything on the calling thread.
    ParallelReads(Enumerate enumerate, Read read, unsigned threads = CoreCount());
    ~ParallelReads();
    ParallelReads(const ParallelReads&) = delete;
    ParallelReads& operator=(const ParallelReads&) = delete;

    // The next entry in enumeration order, with what its read found. False at the end,
    // with the enumeration's end status in error. An exception that a read raised is
    // raised here, at its entry.
    bool Next(std::string& name, EntryRead& read, DWORD& error);

    // The cores this process may run on.
    static unsigned CoreCount();

    // How many threads have been started so far.
    unsigned ThreadCount() const;

private:
    struct Block;

    // Fills block with the next names of the enumeration; false when it ended, with
    // m_endStatus set.
    bool FillBlock(Block& block);
    void ReadEntry(Block& block, std::uint32_t index) const;
    static bool SlotFilled(const Block& block, std::uint32_t index);
    // A thread of the pool: it claims a block, or takes its turn at the enumeration, and
    // reads the block's words.
    void Work();
    void ReadBlock(Block& block);
    // A thread's times over its block: how long its reads took so far, and its CPU time
    // and time waiting for a core when it began, when those could be read.
    struct ReadTimes {
        std::chrono::nanoseconds reading {};
        std::chrono::nanoseconds cpu {};
        std::chrono::nanoseconds waited {};
        bool measured { false };
    };
    // Starts more threads when the reads so far mostly waited for the file system.
    void GrowIfWaiting(std::uint32_t reads, const ReadTimes& times);
    // With m_mutex held; false when no thread could be started.
    bool StartThread();
    Block* NewBlock();
    // Puts a block just filled behind the others, or among the spare ones when it holds no
    // name: false then. With m_mutex held while threads run.
    bool Queue(Block* block);
    // Fills the next block on the calling thread, with no thread of the pool running.
    void EnumerateHere();

    Enumerate m_enumerate;
    Read m_read;
    std::vector<std::unique_ptr<Block>> m_allBlocks;
    // Blocks in enumeration order that the consumer has not finished, and among them
    // those no thread has begun to read.
    std::deque<Block*> m_blocks;
    std::deque<Block*> m_unclaimed;
    std::vector<Block*> m_spare;
    Block* m_current { nullptr };
    std::uint32_t m_offset { 0 };
    std::vector<std::thread> m_threads;
    mutable std::mutex m_mutex;
    // Raised when a block is enumerated or a slot the consumer waits for is filled.
    std::condition_variable m_progress;
    // Raised when there is room to enumerate further, or the pool stops.
    std::condition_variable m_room;
    std::exception_ptr m_failure;
    DWORD m_endStatus { ERROR_SUCCESS };
    // The entries of the blocks in m_blocks and of m_current.
    std::size_t m_entriesAhead { 0 };
    unsigned m_baseThreads { 0 };
    // Blocks enumerated so far; only the thread whose turn it is counts.
    unsigned m_blocksMade { 0 };
    bool m_enumerating { false };
    bool m_ended { false };
    bool m_serial { true };
    std::atomic<bool> m_stop { false };
    std::atomic<unsigned> m_started { 0 };
    // The reads have been seen to wait for the file system.
    std::atomic<bool> m_slow { false };
    // The block whose next slot the consumer waits for; only its reader wakes it.
    std::atomic<Block*> m_consumerWaitsOn { nullptr };
};
