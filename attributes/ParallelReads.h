#pragma once

#include "attributes/AttributeStore.h"
#include "platform/win32/Windows.h"

#include <atomic>
#include <chrono>
#include <cstdint>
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
// The enumeration stays one pass, taken by one thread at a time: it writes the names into
// blocks and publishes them a few dozen at a time, and the threads claim runs of them to
// read, each entry's read into its own slot. The consumer never waits for a read it could
// do itself: an entry that no thread has begun it reads on its own thread, and an entry
// whose reader has not finished within a few reads' time (a thread the scheduler took off
// its core) it reads again itself. When it has caught up with the enumeration and no other
// thread holds it, it enumerates itself. So however the threads are scheduled, the listing
// takes at most the time of one thread doing it all, and the threads only add reads ahead
// of it. A folder whose enumeration ends within its first few hundred names is read on the
// calling thread alone, so a small folder starts no thread.
//
// The pool starts with one thread per core the process may run on and grows toward
// maxThreads while the reads spend most of their time asleep (a network or FUSE share
// answers each call after a round trip). A thread with nothing to do sleeps, and is woken
// only when the work published outruns the threads awake. The look-ahead is bounded: the
// memory it takes does not grow with the folder. No thread outlives the object: the
// destructor stops the threads after the read each one is in and joins them.
class ParallelReads {
public:
    // The next entry of the enumeration, its name valid until the next call. Returns
    // ERROR_SUCCESS, ERROR_NO_MORE_FILES at the end, or the error that ended it early.
    // Called by one thread at a time.
    using Enumerate = std::function<DWORD(std::string_view& name, unsigned char& type)>;
    // Reads an entry; false when the entry is left out (it went since the enumeration).
    // Called by many threads at once, and may be called more than once for an entry.
    using Read = std::function<bool(const char* name, unsigned char type, EntryRead& read)>;

    static constexpr unsigned maxThreads = 64;

    // threads is the size the pool starts at; 0 reads everything on the calling thread.
    ParallelReads(Enumerate enumerate, Read read, unsigned threads = CoreCount());
    ~ParallelReads();
    ParallelReads(const ParallelReads&) = delete;
    ParallelReads& operator=(const ParallelReads&) = delete;

    // The next entry in enumeration order, with what its read found. False at the end,
    // with the enumeration's end status in error. An exception that a read raised is
    // raised here, at its entry, and again at every later call.
    bool Next(std::string& name, EntryRead& read, DWORD& error);

    // The cores this process may run on.
    static unsigned CoreCount();

    // How many threads have been started so far.
    unsigned ThreadCount() const;

private:
    struct Block;

    bool NextEntry(std::string& name, EntryRead& read, DWORD& error);
    // Makes the next block in order the consumer's; false at the end of the enumeration.
    bool StartNextBlock(DWORD& error);
    // The consumer has taken every entry of its block: the block goes back to be filled
    // again once no thread reads in it.
    void RetireBlock();
    // The consumer's entries up to here are taken: room for the enumeration to go on.
    void NoteConsumed();
    // The consumer has caught up with the enumeration: it enumerates further itself, or
    // waits for the thread that does.
    void AwaitEnumeration();
    // Reads the slot index on the calling thread, which has taken it; returns its state.
    unsigned char ReadSlot(Block& block, std::uint32_t index);
    // Waits a little for the thread reading slot index, then reads the entry again here
    // into read, setting readHere; returns what the read found, as a slot's state.
    unsigned char AwaitSlot(Block& block, std::uint32_t index, EntryRead& read, bool& readHere);
    // The consumer took the slots before end: no thread of the pool claims them.
    void ClaimUpTo(Block& block, std::uint32_t end);
    [[noreturn]] static void RaiseFailure(Block& block, std::uint32_t index);
    // Resets read for another entry, keeping the room of its value, and reads into it.
    bool ReadInto(const char* name, unsigned char type, EntryRead& read) const;

    // Takes the enumeration when no thread holds it and the look-ahead has room, and
    // enumerates: up to most names, or, for most 0, while there is room. False when it
    // could not take the enumeration.
    bool TryEnumerate(std::uint32_t most);
    // Whether the look-ahead has room: to go on enumerating, or, below a lower mark, to
    // take the enumeration up again, so that it is taken up once for many blocks.
    bool HasRoom(bool goingOn) const;
    // With the enumeration held: makes the names since the last publication visible.
    void Publish(Block& block, std::uint32_t filled, std::uint32_t added);
    // With the enumeration held: adds up to most names to the last block, or to a new one
    // when it is full; false when the enumeration ended.
    bool EnumerateSome(std::uint32_t most);
    Block* StartBlock();
    void EndEnumeration(DWORD status, std::exception_ptr failure);

    // A thread of the pool: it enumerates while it may, claims runs of entries to read, and
    // sleeps when there is neither.
    void Work();
    // What a thread keeps between its runs of reads: how many entries its next run claims
    // (a few at first, so that a slow share is seen after its first reads), and whether its
    // last run looked asleep, when it also reads how long it waited for a core.
    struct Run {
        std::uint32_t length { 2 };
        bool suspect { false };
    };
    // A thread's times at the start of a run of reads.
    struct RunTimes {
        std::chrono::steady_clock::time_point wall;
        std::chrono::nanoseconds cpu {};
        std::chrono::nanoseconds waited {};
        bool waitedKnown { false };
    };
    // Claims a run of entries no thread has begun and reads them; false when there is none.
    bool ReadSomething(Run& run);
    // Reads the slots of [begin, end) that no other thread took; returns how many it read.
    std::uint32_t ReadRun(Block& block, std::uint32_t begin, std::uint32_t end);
    // Starts more threads when the reads of a run mostly waited for the file system.
    void GrowIfWaiting(std::uint32_t reads, const RunTimes& times, Run& run);
    // With m_threadsLock held; false when no thread could be started.
    bool StartThread();
    // Work for a thread that would sleep: entries to claim, room to enumerate, or the end.
    bool WorkVisible() const;
    // Looks for work a short while, then sleeps until woken.
    void Idle();
    // Wakes a sleeping thread when the entries published and not yet claimed are more than
    // the threads awake take up.
    void WakeForBacklog();
    void WakeOne();
    void WakeAll();
    void WakeConsumer();

    Enumerate m_enumerate;
    Read m_read;
    std::vector<std::unique_ptr<Block>> m_allBlocks;
    // Blocks in enumeration order, by their sequence number modulo the ring's size.
    std::unique_ptr<std::atomic<Block*>[]> m_ring;
    // Blocks that may be filled again, and the lock of m_allBlocks and m_spare.
    std::vector<Block*> m_spare;
    std::mutex m_blocksLock;

    // The consumer's own: its block, the next entry in it, and blocks it has finished
    // that a thread still reads in.
    Block* m_current { nullptr };
    std::uint32_t m_offset { 0 };
    std::vector<Block*> m_retired;
    std::exception_ptr m_raised;
    // The consumer's block, for the enumeration's bound on the blocks ahead.
    std::atomic<std::uint64_t> m_consumerBlock { 0 };
    // Entries the consumer has taken, entries enumerated, and entries claimed to be read;
    // each written by other threads, so each on a cache line of its own.
    alignas(64) std::atomic<std::uint64_t> m_consumed { 0 };
    alignas(64) std::atomic<std::uint64_t> m_enumerated { 0 };
    alignas(64) std::atomic<std::uint64_t> m_claimed { 0 };

    // The enumeration: held by one thread at a time. Its holder alone touches m_last and
    // the blocks' names.
    alignas(64) std::atomic<bool> m_enumerating { false };
    Block* m_last { nullptr };
    // Blocks started so far, and the first that may still have entries no thread claimed.
    std::atomic<std::uint64_t> m_published { 0 };
    alignas(64) std::atomic<std::uint64_t> m_claimFrom { 0 };
    // Set once the enumeration ended, after m_endStatus or m_failure.
    std::atomic<bool> m_ended { false };
    DWORD m_endStatus { ERROR_SUCCESS };
    std::exception_ptr m_failure;

    // The consumer sleeps on m_progress until this many entries are enumerated, 0 when it
    // does not sleep.
    alignas(64) std::atomic<std::uint64_t> m_consumerWaitsFor { 0 };
    std::atomic<std::uint32_t> m_progress { 0 };
    // The pool's threads sleep on m_signal.
    alignas(64) std::atomic<std::uint32_t> m_signal { 0 };
    std::atomic<unsigned> m_sleepers { 0 };
    // A thread has been woken and has not run yet.
    std::atomic<bool> m_waking { false };
    // How long a read took lately, in nanoseconds, as the threads measured it.
    std::atomic<std::int64_t> m_readNanos { 0 };

    std::vector<std::thread> m_threads;
    std::mutex m_threadsLock;
    unsigned m_baseThreads { 0 };
    std::atomic<bool> m_stop { false };
    std::atomic<unsigned> m_started { 0 };
    // The reads have been seen to wait for the file system.
    std::atomic<bool> m_slow { false };
};
