#include "attributes/ParallelReads.h"

#include "attributes/PinnedEntry.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

// What is known of one entry's slot.
enum SlotState : unsigned char {
    slotEmpty,
    // A thread has taken the slot and reads the entry.
    slotTaken,
    slotFound,
    slotLeftOut,
    slotFailed,
};

// A block's entries and the room for their names. A block is filled while it is read, so its
// room is set when it is made and never moves; a name that does not fit ends the block.
constexpr std::uint32_t blockEntries = 256;
constexpr std::size_t blockNameBytes = 8192;
// Names the enumeration publishes at a time, and the most entries a thread claims in one
// run of reads on a local folder: enough that claiming costs little beside the reads, few
// enough that the threads share out a folder's last entries.
constexpr std::uint32_t publishEvery = 32;
constexpr std::uint32_t longestRun = 32;
// A folder that ends within these first names is read on the calling thread: starting
// threads would cost more than they save.
constexpr std::uint32_t firstNames = 256;
// Entries enumerated ahead of the consumer at most, so that the memory the pool takes does
// not grow with the folder; once that far ahead, the enumeration is taken up again only
// when the consumer has come within resumeAhead, so that it starts again rarely.
constexpr std::uint64_t maxEntriesAhead = 2048;
constexpr std::uint64_t resumeAhead = maxEntriesAhead / 2;
// The blocks between the consumer's and the enumeration's: a block that is not the last
// holds at least blockNameBytes / 256 names (a name has at most 255 bytes).
constexpr std::size_t ringSize = 256;
static_assert(ringSize > maxEntriesAhead / (blockNameBytes / 256) + 2);
// A consumer that has caught up with the enumeration sleeps until it is this far ahead:
// waking it costs the enumerating thread a system call, so not every few names.
constexpr std::uint64_t consumerWakeDistance = 512;
// A thread with nothing to do looks for work this long before it sleeps.
constexpr auto idleLooks = std::chrono::microseconds(20);
// The consumer waits this long for an entry another thread is reading, or a few reads'
// time when reads take longer, before it reads the entry itself; past spinTime it lets
// other threads have its core meanwhile.
constexpr auto shortestSlotWait = std::chrono::microseconds(20);
constexpr int readsToWait = 4;
constexpr auto spinTime = std::chrono::microseconds(50);
// Entries published and not yet claimed, in runs, past which a sleeping thread is woken.
constexpr std::uint64_t backlogRuns = 2;
// Reads that sleep this long each, neither running nor waiting for a core, and several
// times as long as they run, wait for the file system (a round trip to a server or a
// FUSE daemon): more threads than cores overlap those waits. A local folder's reads
// sleep now and then too, on the kernel's own locks, but not for long.
constexpr auto slowRead = std::chrono::microseconds(50);
constexpr int sleepsToRun = 4;
constexpr std::uint64_t noBlock = UINT64_MAX;

void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

std::chrono::nanoseconds ThreadCpuTime()
{
    timespec time {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// How long the calling thread has waited for a core, from the kernel's scheduler
// statistics; false where they cannot be read.
bool ThreadRunQueueWait(std::chrono::nanoseconds& waited)
{
    // One open file per thread, closed when the thread ends.
    struct File {
        int fd { open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC) };
        ~File()
        {
            if (fd >= 0)
                close(fd);
        }
    };
    thread_local File file;
    char text[96];
    ssize_t length = file.fd < 0 ? -1 : pread(file.fd, text, sizeof text - 1, 0);
    if (length <= 0)
        return false;
    text[length] = '\0';
    unsigned long long running = 0;
    unsigned long long waiting = 0;
    if (std::sscanf(text, "%llu %llu", &running, &waiting) != 2)
        return false;
    waited = std::chrono::nanoseconds(waiting);
    return true;
}

}

// A run of consecutive entries of the enumeration, each with a slot for what its read
// found. The enumeration fills it while threads read the entries it has published (those
// before filled); each slot is read by the one thread that takes it. Once the consumer has
// taken every entry and no thread reads in it any more, the block is filled again.
struct ParallelReads::Block {
    Block()
        : names(blockNameBytes)
        , starts(blockEntries + 1)
        , types(blockEntries)
        , reads(blockEntries)
        , states(new std::atomic<unsigned char>[blockEntries])
    {
        for (std::uint32_t i = 0; i < blockEntries; ++i)
            states[i].store(slotEmpty, std::memory_order_relaxed);
    }

    // With no thread reading in it: empty again, as the block of the enumeration's
    // sequence-th.
    void Reset(std::uint64_t sequence, std::uint64_t first)
    {
        const std::uint32_t used = filled.load(std::memory_order_relaxed);
        for (std::uint32_t i = 0; i < used; ++i)
            states[i].store(slotEmpty, std::memory_order_relaxed);
        failures.clear();
        starts[0] = 0;
        base = first;
        filled.store(0, std::memory_order_relaxed);
        claimed.store(0, std::memory_order_relaxed);
        complete.store(false, std::memory_order_relaxed);
        this->sequence.store(sequence);
    }

    const char* Name(std::uint32_t index) const { return names.data() + starts[index]; }
    std::size_t Length(std::uint32_t index) const { return starts[index + 1] - starts[index] - 1; }

    std::vector<char> names;
    std::vector<std::uint32_t> starts;
    std::vector<unsigned char> types;
    std::vector<EntryRead> reads;
    std::unique_ptr<std::atomic<unsigned char>[]> states;
    // What the reads of failed slots raised.
    std::mutex failuresLock;
    std::vector<std::pair<std::uint32_t, std::exception_ptr>> failures;
    // The enumeration's count of entries before this block.
    std::uint64_t base { 0 };
    // Which block of the enumeration it holds, noBlock once the consumer is done with it; a
    // thread that holds it has its holders counted first, and then checks it.
    std::atomic<std::uint64_t> sequence { noBlock };
    alignas(64) std::atomic<unsigned> holders { 0 };
    alignas(64) std::atomic<std::uint32_t> filled { 0 };
    std::atomic<bool> complete { false };
    alignas(64) std::atomic<std::uint32_t> claimed { 0 };
};

ParallelReads::ParallelReads(Enumerate enumerate, Read read, unsigned threads)
    : m_enumerate(std::move(enumerate))
    , m_read(std::move(read))
    , m_ring(new std::atomic<Block*>[ringSize])
    , m_baseThreads(std::min(threads, maxThreads))
{
    for (std::size_t i = 0; i < ringSize; ++i)
        m_ring[i].store(nullptr, std::memory_order_relaxed);
    // The first names are enumerated here, with no thread to share the enumeration with.
    m_enumerating.store(true, std::memory_order_relaxed);
    EnumerateSome(firstNames);
    m_enumerating.store(false);
    if (m_ended.load() || m_baseThreads == 0)
        return;
    // The blocks the look-ahead needs are made here, so that the memory of a window that
    // fills its list while the threads read comes from one heap, the one the list grows in.
    for (std::uint64_t i = 0; i < maxEntriesAhead / blockEntries + 2; ++i) {
        m_allBlocks.push_back(std::make_unique<Block>());
        m_spare.push_back(m_allBlocks.back().get());
    }
    std::lock_guard lock(m_threadsLock);
    for (unsigned i = 0; i < m_baseThreads; ++i)
        StartThread();
}

ParallelReads::~ParallelReads()
{
    {
        std::lock_guard lock(m_threadsLock);
        m_stop = true;
    }
    WakeAll();
    // A thread may start another until it sees the stop, so take them one at a time.
    for (;;) {
        std::thread thread;
        {
            std::lock_guard lock(m_threadsLock);
            if (m_threads.empty())
                break;
            thread = std::move(m_threads.back());
            m_threads.pop_back();
        }
        thread.join();
    }
}

bool ParallelReads::Next(std::string& name, EntryRead& read, DWORD& error)
{
    if (m_raised)
        std::rethrow_exception(m_raised);
    try {
        return NextEntry(name, read, error);
    } catch (...) {
        m_raised = std::current_exception();
        throw;
    }
}

bool ParallelReads::NextEntry(std::string& name, EntryRead& read, DWORD& error)
{
    for (;;) {
        if (m_current == nullptr && !StartNextBlock(error))
            return false;
        Block& block = *m_current;
        const std::uint32_t index = m_offset;
        if (index == block.filled.load(std::memory_order_acquire)) {
            // The block is done once it is complete; until then its names are still coming.
            if (block.complete.load(std::memory_order_acquire) && index == block.filled.load(std::memory_order_acquire))
                RetireBlock();
            else
                AwaitEnumeration();
            continue;
        }
        unsigned char state = block.states[index].load(std::memory_order_acquire);
        if (state == slotEmpty) {
            if (block.states[index].compare_exchange_strong(state, slotTaken, std::memory_order_acquire)) {
                ClaimUpTo(block, index + 1);
                state = ReadSlot(block, index);
            }
        }
        bool readHere = false;
        if (state == slotTaken)
            state = AwaitSlot(block, index, read, readHere);
        if (state == slotFailed)
            RaiseFailure(block, index);
        if (++m_offset % publishEvery == 0)
            NoteConsumed();
        if (state == slotLeftOut)
            continue;
        name.assign(block.Name(index), block.Length(index));
        // The slot takes the room of the caller's earlier value in exchange.
        if (!readHere) {
            std::string room = std::move(read.look.value);
            read = std::move(block.reads[index]);
            block.reads[index].look.value = std::move(room);
        }
        return true;
    }
}

bool ParallelReads::StartNextBlock(DWORD& error)
{
    for (;;) {
        const std::uint64_t sequence = m_consumerBlock.load(std::memory_order_relaxed);
        if (sequence < m_published.load(std::memory_order_acquire)) {
            m_current = m_ring[sequence % ringSize].load(std::memory_order_acquire);
            m_offset = 0;
            return true;
        }
        if (m_ended.load(std::memory_order_acquire)) {
            if (sequence < m_published.load(std::memory_order_acquire))
                continue;
            if (m_failure)
                std::rethrow_exception(m_failure);
            error = m_endStatus;
            return false;
        }
        AwaitEnumeration();
    }
}

void ParallelReads::RetireBlock()
{
    Block* block = m_current;
    NoteConsumed();
    m_current = nullptr;
    const std::uint64_t sequence = m_consumerBlock.load(std::memory_order_relaxed);
    m_consumerBlock.store(sequence + 1, std::memory_order_relaxed);
    std::uint64_t from = m_claimFrom.load();
    while (from <= sequence && !m_claimFrom.compare_exchange_weak(from, sequence + 1)) {
    }
    // A thread that took the block before this reads the mark after counting itself in,
    // and lets go; one counted in before it keeps the block from being filled again.
    block->sequence.store(noBlock);
    m_retired.push_back(block);
    const auto done = std::remove_if(m_retired.begin(), m_retired.end(), [this](Block* retired) {
        if (retired->holders.load() != 0)
            return false;
        std::lock_guard lock(m_blocksLock);
        m_spare.push_back(retired);
        return true;
    });
    m_retired.erase(done, m_retired.end());
}

void ParallelReads::NoteConsumed()
{
    const std::uint64_t consumed = m_current->base + m_offset;
    m_consumed.store(consumed);
    // The enumeration stopped with the look-ahead full and every thread went to sleep:
    // one of them takes it up again.
    if (!m_ended.load(std::memory_order_relaxed) && !m_enumerating.load() && m_sleepers.load() > 0
        && m_enumerated.load() - consumed < resumeAhead)
        WakeOne();
}

void ParallelReads::AwaitEnumeration()
{
    if (TryEnumerate(publishEvery))
        return;
    // Another thread enumerates: sleep until it is well ahead, has ended or lets go.
    const std::uint32_t seen = m_progress.load();
    const std::uint64_t known = m_enumerated.load();
    m_consumerWaitsFor.store(known + consumerWakeDistance);
    if (m_enumerated.load() == known && !m_ended.load() && m_enumerating.load())
        m_progress.wait(seen);
    m_consumerWaitsFor.store(0);
}

unsigned char ParallelReads::ReadSlot(Block& block, std::uint32_t index)
{
    unsigned char state = slotFailed;
    try {
        state = ReadInto(block.Name(index), block.types[index], block.reads[index]) ? slotFound : slotLeftOut;
    } catch (...) {
        std::lock_guard lock(block.failuresLock);
        block.failures.emplace_back(index, std::current_exception());
    }
    block.states[index].store(state, std::memory_order_release);
    return state;
}

unsigned char ParallelReads::AwaitSlot(Block& block, std::uint32_t index, EntryRead& read, bool& readHere)
{
    const auto readTime = std::chrono::nanoseconds(m_readNanos.load(std::memory_order_relaxed));
    const auto longest = std::max<std::chrono::nanoseconds>(shortestSlotWait, readsToWait * readTime);
    std::chrono::steady_clock::time_point idleSince {};
    std::uint32_t ahead = index + 1;
    for (unsigned look = 1;; ++look) {
        const unsigned char state = block.states[index].load(std::memory_order_acquire);
        if (state != slotTaken)
            return state;
        // Rather than wait idle, the consumer reads an entry further on that no thread has
        // begun: the threads skip the slots it takes.
        const std::uint32_t filled = block.filled.load(std::memory_order_acquire);
        while (ahead < filled && block.states[ahead].load(std::memory_order_relaxed) != slotEmpty)
            ++ahead;
        if (ahead < filled) {
            unsigned char empty = slotEmpty;
            if (block.states[ahead].compare_exchange_strong(empty, slotTaken, std::memory_order_acquire)) {
                ClaimUpTo(block, ahead + 1);
                ReadSlot(block, ahead);
            }
            ++ahead;
            idleSince = {};
            continue;
        }
        if (look % 16 == 0) {
            const auto now = std::chrono::steady_clock::now();
            if (idleSince == std::chrono::steady_clock::time_point {})
                idleSince = now;
            const auto waited = now - idleSince;
            if (waited >= longest)
                break;
            if (waited >= spinTime)
                std::this_thread::sleep_for(spinTime);
        }
        Pause();
    }
    // The thread reading it is off its core, or its read takes long: the entry is read
    // again here, and what that thread finds stays in the slot unused.
    readHere = true;
    return ReadInto(block.Name(index), block.types[index], read) ? slotFound : slotLeftOut;
}

void ParallelReads::ClaimUpTo(Block& block, std::uint32_t end)
{
    std::uint32_t claimed = block.claimed.load(std::memory_order_relaxed);
    while (claimed < end && !block.claimed.compare_exchange_weak(claimed, end, std::memory_order_relaxed)) {
    }
    if (claimed < end)
        m_claimed.fetch_add(end - claimed, std::memory_order_relaxed);
}

void ParallelReads::RaiseFailure(Block& block, std::uint32_t index)
{
    std::exception_ptr failure;
    {
        std::lock_guard lock(block.failuresLock);
        for (const auto& [at, raised] : block.failures) {
            if (at == index)
                failure = raised;
        }
    }
    std::rethrow_exception(failure);
}

bool ParallelReads::ReadInto(const char* name, unsigned char type, EntryRead& read) const
{
    // A slot is used again for later entries: each read starts from an empty look, and
    // assigning the empty value keeps the room of the one it held, so that a listing
    // allocates nothing per entry.
    static const EntryRead empty;
    read = empty;
    return m_read(name, type, read);
}

unsigned ParallelReads::CoreCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
    return std::max(std::thread::hardware_concurrency(), 1u);
}

unsigned ParallelReads::ThreadCount() const
{
    return m_started.load();
}

bool ParallelReads::TryEnumerate(std::uint32_t most)
{
    if (m_ended.load(std::memory_order_acquire) || m_enumerating.load(std::memory_order_relaxed) || !HasRoom(false))
        return false;
    if (m_enumerating.exchange(true, std::memory_order_acquire))
        return false;
    // The thread that held it last may have ended it.
    if (m_ended.load(std::memory_order_relaxed)) {
        m_enumerating.store(false);
        return true;
    }
    if (most != 0)
        EnumerateSome(most);
    else {
        while (!m_stop.load(std::memory_order_relaxed) && HasRoom(true) && EnumerateSome(publishEvery)) {
        }
    }
    m_enumerating.store(false);
    if (m_consumerWaitsFor.load() != 0)
        WakeConsumer();
    return true;
}

bool ParallelReads::HasRoom(bool goingOn) const
{
    const std::uint64_t ahead = m_enumerated.load() - m_consumed.load();
    return ahead < (goingOn ? maxEntriesAhead : resumeAhead);
}

bool ParallelReads::EnumerateSome(std::uint32_t most)
{
    Block* block = m_last;
    std::uint32_t filled = 0;
    std::uint32_t added = 0;
    std::uint32_t unpublished = 0;
    try {
        if (block == nullptr || block->complete.load(std::memory_order_relaxed))
            block = StartBlock();
        filled = block->filled.load(std::memory_order_relaxed);
        std::string_view name;
        unsigned char type = 0;
        while (added < most) {
            const DWORD status = m_enumerate(name, type);
            if (status != ERROR_SUCCESS) {
                Publish(*block, filled, unpublished);
                EndEnumeration(status, nullptr);
                return false;
            }
            std::uint32_t used = block->starts[filled];
            if (filled == blockEntries || used + name.size() + 1 > block->names.size()) {
                Publish(*block, filled, unpublished);
                unpublished = 0;
                block->complete.store(true, std::memory_order_release);
                block = StartBlock();
                filled = 0;
                used = 0;
                // Only a name longer than a block's whole room grows it, before any thread
                // may look at its names.
                if (name.size() + 1 > block->names.size())
                    block->names.resize(name.size() + 1);
            }
            std::memcpy(block->names.data() + used, name.data(), name.size());
            block->names[used + name.size()] = '\0';
            block->types[filled] = type;
            block->starts[filled + 1] = static_cast<std::uint32_t>(used + name.size() + 1);
            ++filled;
            ++added;
            if (++unpublished == publishEvery) {
                Publish(*block, filled, unpublished);
                unpublished = 0;
            }
        }
        Publish(*block, filled, unpublished);
        return true;
    } catch (...) {
        // The names before the failure are still handed out, then the failure.
        if (block != nullptr)
            Publish(*block, filled, unpublished);
        EndEnumeration(ERROR_SUCCESS, std::current_exception());
        return false;
    }
}

void ParallelReads::Publish(Block& block, std::uint32_t filled, std::uint32_t added)
{
    if (added == 0)
        return;
    block.filled.store(filled, std::memory_order_release);
    const std::uint64_t enumerated = m_enumerated.fetch_add(added) + added;
    const std::uint64_t wanted = m_consumerWaitsFor.load();
    if (wanted != 0 && enumerated >= wanted)
        WakeConsumer();
    WakeForBacklog();
}

ParallelReads::Block* ParallelReads::StartBlock()
{
    Block* block = nullptr;
    {
        std::lock_guard lock(m_blocksLock);
        if (!m_spare.empty()) {
            block = m_spare.back();
            m_spare.pop_back();
        } else {
            m_allBlocks.push_back(std::make_unique<Block>());
            block = m_allBlocks.back().get();
        }
    }
    const std::uint64_t sequence = m_published.load(std::memory_order_relaxed);
    block->Reset(sequence, m_enumerated.load(std::memory_order_relaxed));
    m_ring[sequence % ringSize].store(block, std::memory_order_release);
    m_published.store(sequence + 1, std::memory_order_release);
    m_last = block;
    return block;
}

void ParallelReads::EndEnumeration(DWORD status, std::exception_ptr failure)
{
    if (m_last != nullptr)
        m_last->complete.store(true, std::memory_order_release);
    m_endStatus = status;
    m_failure = std::move(failure);
    m_ended.store(true);
    WakeConsumer();
    WakeAll();
}

void ParallelReads::Work()
{
    // A pool thread's reads hold each entry for that read alone.
    PinnedEntry::UseOwnDescriptorTable();
    Run run;
    for (;;) {
        if (m_stop.load(std::memory_order_acquire))
            return;
        if (TryEnumerate(0) || ReadSomething(run))
            continue;
        if (m_ended.load(std::memory_order_acquire) && m_claimFrom.load() >= m_published.load())
            return;
        Idle();
    }
}

bool ParallelReads::ReadSomething(Run& run)
{
    for (;;) {
        const std::uint64_t sequence = m_claimFrom.load(std::memory_order_acquire);
        if (sequence >= m_published.load(std::memory_order_acquire))
            return false;
        Block* block = m_ring[sequence % ringSize].load(std::memory_order_acquire);
        block->holders.fetch_add(1);
        if (block->sequence.load() != sequence) {
            // The consumer is done with that block, and the next one is to be claimed.
            block->holders.fetch_sub(1, std::memory_order_release);
            continue;
        }
        const std::uint32_t length = m_slow.load(std::memory_order_relaxed) ? 1 : run.length;
        std::uint32_t begin = block->claimed.load(std::memory_order_relaxed);
        std::uint32_t end = 0;
        bool exhausted = false;
        for (;;) {
            const bool complete = block->complete.load(std::memory_order_acquire);
            const std::uint32_t filled = block->filled.load(std::memory_order_acquire);
            if (begin >= filled) {
                exhausted = complete;
                break;
            }
            end = std::min(begin + length, filled);
            if (block->claimed.compare_exchange_weak(begin, end, std::memory_order_relaxed))
                break;
        }
        if (end == 0 || begin >= end) {
            block->holders.fetch_sub(1, std::memory_order_release);
            if (!exhausted)
                return false;
            std::uint64_t expected = sequence;
            m_claimFrom.compare_exchange_strong(expected, sequence + 1);
            continue;
        }
        m_claimed.fetch_add(end - begin, std::memory_order_relaxed);
        WakeForBacklog();
        RunTimes times;
        const bool measured = m_started.load(std::memory_order_relaxed) < maxThreads;
        if (measured) {
            times.wall = std::chrono::steady_clock::now();
            times.cpu = ThreadCpuTime();
            times.waitedKnown = run.suspect && ThreadRunQueueWait(times.waited);
        }
        const std::uint32_t reads = ReadRun(*block, begin, end);
        block->holders.fetch_sub(1, std::memory_order_release);
        if (measured && reads > 0)
            GrowIfWaiting(reads, times, run);
        run.length = std::min(run.length * 2, longestRun);
        return true;
    }
}

std::uint32_t ParallelReads::ReadRun(Block& block, std::uint32_t begin, std::uint32_t end)
{
    std::uint32_t reads = 0;
    for (std::uint32_t index = begin; index < end; ++index) {
        if (m_stop.load(std::memory_order_relaxed))
            break;
        // The consumer takes the slots it reaches first.
        unsigned char state = slotEmpty;
        if (!block.states[index].compare_exchange_strong(state, slotTaken, std::memory_order_acquire, std::memory_order_relaxed))
            continue;
        ReadSlot(block, index);
        ++reads;
    }
    return reads;
}

void ParallelReads::GrowIfWaiting(std::uint32_t reads, const RunTimes& times, Run& run)
{
    const auto wall = std::chrono::steady_clock::now() - times.wall;
    const auto running = std::max(ThreadCpuTime() - times.cpu, std::chrono::nanoseconds(1));
    // How long the consumer waits for a read before it reads the entry again itself: a
    // read's running time on a local folder, where a longer wait means its thread lost its
    // core, and its whole time on a share, where the read is a round trip.
    const auto readTime = m_slow.load(std::memory_order_relaxed) ? wall : running;
    m_readNanos.store(std::chrono::duration_cast<std::chrono::nanoseconds>(readTime).count() / reads, std::memory_order_relaxed);
    // Reads that mostly sleep, neither running nor waiting for a core, leave the cores
    // idle: as many more threads as they sleep longer than they run. The time off a core
    // tells first; the kernel's count of the time spent waiting for one is read over the
    // next run only, since reading it costs a system call.
    const auto slow = [&](std::chrono::nanoseconds asleep) {
        return asleep >= sleepsToRun * running && asleep >= slowRead * reads;
    };
    run.suspect = slow(wall - running);
    std::chrono::nanoseconds waited {};
    if (!run.suspect || !times.waitedKnown || !ThreadRunQueueWait(waited))
        return;
    const auto asleep = wall - running - (waited - times.waited);
    if (!slow(asleep))
        return;
    m_slow = true;
    const auto wanted = static_cast<unsigned>(std::min<long long>(maxThreads, m_baseThreads * (asleep / running)));
    // More threads while entries remain that no thread has claimed.
    const auto unclaimed = [this] { return !m_ended.load() || m_claimed.load() < m_enumerated.load(); };
    std::lock_guard lock(m_threadsLock);
    while (!m_stop && unclaimed() && m_threads.size() < wanted && StartThread()) {
    }
}

bool ParallelReads::StartThread()
{
    try {
        m_threads.emplace_back([this] { Work(); });
        ++m_started;
        return true;
    } catch (...) {
        // Fewer threads only make the reading slower.
        return false;
    }
}

bool ParallelReads::WorkVisible() const
{
    if (m_stop.load() || m_ended.load())
        return true;
    const std::uint64_t sequence = m_claimFrom.load();
    if (sequence < m_published.load()) {
        // The block may be filled again meanwhile: only its counters are looked at.
        const Block* block = m_ring[sequence % ringSize].load(std::memory_order_acquire);
        if (block->complete.load() || block->claimed.load() < block->filled.load())
            return true;
    }
    return !m_enumerating.load() && HasRoom(false);
}

void ParallelReads::Idle()
{
    const auto until = std::chrono::steady_clock::now() + idleLooks;
    for (unsigned look = 1;; ++look) {
        if (WorkVisible())
            return;
        if (look % 16 == 0 && std::chrono::steady_clock::now() >= until)
            break;
        Pause();
    }
    // A thread that makes work visible after this thread is counted among the sleepers
    // wakes it; one that made it visible before is seen here.
    const std::uint32_t seen = m_signal.load();
    m_sleepers.fetch_add(1);
    if (!WorkVisible())
        m_signal.wait(seen);
    m_sleepers.fetch_sub(1);
    m_waking.store(false);
}

void ParallelReads::WakeForBacklog()
{
    if (m_sleepers.load(std::memory_order_relaxed) == 0)
        return;
    const auto backlog = static_cast<std::int64_t>(m_enumerated.load(std::memory_order_relaxed) - m_claimed.load(std::memory_order_relaxed));
    const std::uint32_t run = m_slow.load(std::memory_order_relaxed) ? 1 : longestRun;
    if (backlog > static_cast<std::int64_t>(backlogRuns * run))
        WakeOne();
}

void ParallelReads::WakeOne()
{
    // One thread is woken at a time: until it runs, the sleepers' count still counts it.
    if (m_sleepers.load() == 0 || m_waking.exchange(true))
        return;
    m_signal.fetch_add(1);
    m_signal.notify_one();
}

void ParallelReads::WakeAll()
{
    m_signal.fetch_add(1);
    m_signal.notify_all();
}

void ParallelReads::WakeConsumer()
{
    m_progress.fetch_add(1);
    m_progress.notify_one();
}
