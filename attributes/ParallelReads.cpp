#include "attributes/ParallelReads.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

// Names a thread enumerates in one turn and then reads. The first blocks, and every block
// of a folder whose reads wait for the file system, are small, so that a few thousand
// entries spread over many threads and the consumer, which takes the slots in order, waits
// little for each; a local folder's are large, so that taking turns costs little beside
// the reads.
constexpr std::uint32_t smallBlock = 16;
constexpr std::uint32_t largeBlock = 128;
// A folder that ends within these first blocks is read on the calling thread: starting
// threads would cost more than they save.
constexpr unsigned firstBlocks = 16;
// How often the consumer looks for a slot, letting other threads run in between, before
// it sleeps until the slot is filled.
constexpr int looksBeforeSleeping = 50;
// The failedAt of a block whose reads all succeeded.
constexpr std::uint32_t noFailure = UINT32_MAX;
// Entries enumerated ahead of the consumer at most, so that the memory the pool takes does
// not grow with the folder. A window that paints while it fills holds its own memory at the
// same time; more look-ahead there only adds to the peak without making the fill faster.
constexpr std::size_t maxEntriesAhead = 4096;
// Reads that sleep this long each, neither running nor waiting for a core, and several
// times as long as they run, wait for the file system (a round trip to a server or a
// FUSE daemon): more threads than cores overlap those waits. A local folder's reads
// sleep now and then too, on the kernel's own locks, but not for long.
constexpr auto slowRead = std::chrono::microseconds(50);
constexpr int sleepsToRun = 4;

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

// A run of consecutive entries of the enumeration with a slot for what each one's read
// found. One thread reads all of a block, in order, and ready counts the slots it filled.
struct ParallelReads::Block {
    std::vector<char> names;
    std::vector<std::uint32_t> starts;
    std::vector<unsigned char> types;
    std::vector<EntryRead> reads;
    std::vector<unsigned char> found;
    std::atomic<std::uint32_t> ready { 0 };
    // What the read of the slot failedAt raised; the slots after it stay empty.
    std::exception_ptr failure;
    std::atomic<std::uint32_t> failedAt { noFailure };

    std::uint32_t Size() const { return static_cast<std::uint32_t>(starts.size()); }
    const char* Name(std::uint32_t index) const { return names.data() + starts[index]; }
};

ParallelReads::ParallelReads(Enumerate enumerate, Read read, unsigned threads)
    : m_enumerate(std::move(enumerate))
    , m_read(std::move(read))
    , m_baseThreads(std::min(threads, maxThreads))
{
    for (unsigned i = 0; i < firstBlocks && !m_ended; ++i)
        EnumerateHere();
    if (m_ended || m_baseThreads == 0)
        return;
    m_serial = false;
    m_unclaimed = m_blocks;
    std::lock_guard lock(m_mutex);
    for (unsigned i = 0; i < std::min(m_baseThreads, firstBlocks); ++i)
        StartThread();
    if (m_threads.empty()) {
        m_serial = true;
        m_unclaimed.clear();
    }
}

ParallelReads::~ParallelReads()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_room.notify_all();
    m_progress.notify_all();
    // A thread may start another until it sees the stop, so take them one at a time.
    for (;;) {
        std::thread thread;
        {
            std::lock_guard lock(m_mutex);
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
    for (;;) {
        if (m_current == nullptr) {
            std::unique_lock lock(m_mutex, std::defer_lock);
            if (!m_serial) {
                lock.lock();
                m_progress.wait(lock, [this] { return !m_blocks.empty() || m_ended || m_failure; });
                if (m_failure)
                    std::rethrow_exception(m_failure);
            } else if (m_blocks.empty() && !m_ended) {
                EnumerateHere();
            }
            if (m_blocks.empty()) {
                error = m_endStatus;
                return false;
            }
            m_current = m_blocks.front();
            m_blocks.pop_front();
            m_offset = 0;
        }
        Block& block = *m_current;
        if (m_offset == block.Size()) {
            std::unique_lock lock(m_mutex, std::defer_lock);
            if (!m_serial)
                lock.lock();
            m_spare.push_back(m_current);
            m_entriesAhead -= m_current->Size();
            m_current = nullptr;
            if (!m_serial) {
                lock.unlock();
                m_room.notify_one();
            }
            continue;
        }
        const std::uint32_t index = m_offset;
        if (m_serial) {
            ReadEntry(block, index);
        } else if (!SlotFilled(block, index)) {
            std::unique_lock lock(m_mutex);
            m_consumerWaitsOn = &block;
            m_progress.wait(lock, [&] { return block.ready.load() > index || m_failure; });
            m_consumerWaitsOn = nullptr;
            if (m_failure)
                std::rethrow_exception(m_failure);
        }
        if (block.failedAt.load() == index)
            std::rethrow_exception(block.failure);
        ++m_offset;
        if (!block.found[index])
            continue;
        name.assign(block.Name(index));
        // The slot takes the caller's earlier read in exchange, and with it that read's room.
        std::swap(read, block.reads[index]);
        return true;
    }
}

bool ParallelReads::SlotFilled(const Block& block, std::uint32_t index)
{
    // On a local folder the slot is filled within microseconds: looking again for a while
    // costs less than going to sleep and being woken.
    for (int look = 0; look < looksBeforeSleeping; ++look) {
        if (block.ready.load() > index)
            return true;
        std::this_thread::yield();
    }
    return block.ready.load() > index;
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

bool ParallelReads::FillBlock(Block& block)
{
    block.names.clear();
    block.starts.clear();
    block.types.clear();
    block.ready.store(0, std::memory_order_relaxed);
    block.failure = nullptr;
    block.failedAt.store(noFailure, std::memory_order_relaxed);
    bool more = true;
    std::string_view name;
    unsigned char type = 0;
    const std::uint32_t size = m_blocksMade++ < firstBlocks || m_slow ? smallBlock : largeBlock;
    while (block.Size() < size) {
        DWORD status = m_enumerate(name, type);
        if (status != ERROR_SUCCESS) {
            m_endStatus = status;
            more = false;
            break;
        }
        block.starts.push_back(static_cast<std::uint32_t>(block.names.size()));
        block.names.insert(block.names.end(), name.begin(), name.end());
        block.names.push_back('\0');
        block.types.push_back(type);
    }
    block.reads.resize(block.Size());
    block.found.resize(block.Size());
    return more;
}

void ParallelReads::ReadEntry(Block& block, std::uint32_t index) const
{
    // A block is used again for later entries: each read starts from an empty slot, which
    // keeps the room of the value it held, so that a listing allocates nothing per entry.
    EntryRead& read = block.reads[index];
    std::string value = std::move(read.look.value);
    value.clear();
    read = EntryRead {};
    read.look.value = std::move(value);
    block.found[index] = m_read(block.Name(index), block.types[index], read);
}

void ParallelReads::Work()
{
    try {
        for (;;) {
            Block* block = nullptr;
            {
                std::unique_lock lock(m_mutex);
                m_room.wait(lock, [this] {
                    return m_stop || !m_unclaimed.empty() || m_ended || (!m_enumerating && m_entriesAhead < maxEntriesAhead);
                });
                if (m_stop)
                    return;
                if (!m_unclaimed.empty()) {
                    block = m_unclaimed.front();
                    m_unclaimed.pop_front();
                } else if (m_ended) {
                    return;
                } else {
                    // This thread's turn at the enumeration: the folder is read without the
                    // lock, and the block joins the others in the order it was read.
                    m_enumerating = true;
                    block = NewBlock();
                    lock.unlock();
                    bool more = FillBlock(*block);
                    lock.lock();
                    m_enumerating = false;
                    m_ended = !more;
                    if (!Queue(block))
                        block = nullptr;
                    // The folder goes on: one more thread, up to the size the pool starts at.
                    if (!m_ended && m_threads.size() < m_baseThreads)
                        StartThread();
                    // Only the consumer waits for progress; the folder's end lets every
                    // thread go, and otherwise one takes the next turn.
                    m_progress.notify_one();
                    if (m_ended)
                        m_room.notify_all();
                    else
                        m_room.notify_one();
                }
            }
            if (block != nullptr)
                ReadBlock(*block);
        }
    } catch (...) {
        {
            std::lock_guard lock(m_mutex);
            if (!m_failure)
                m_failure = std::current_exception();
            m_stop = true;
        }
        m_progress.notify_all();
        m_room.notify_all();
    }
}

void ParallelReads::ReadBlock(Block& block)
{
    // The consumer may take the block back as soon as its last slot is filled, so the
    // block is not looked at after that.
    const std::uint32_t size = block.Size();
    ReadTimes times;
    times.measured = m_started.load() < maxThreads && ThreadRunQueueWait(times.waited);
    times.cpu = ThreadCpuTime();
    // Whether the reads wait for the file system is looked at after 2, 4, 8, ... of them,
    // so that a slow share has its threads after its first reads.
    std::uint32_t nextLook = 2;
    for (std::uint32_t i = 0; i < size; ++i) {
        if (m_stop.load(std::memory_order_relaxed))
            return;
        // A read that fails is raised to the consumer at its entry; the entries after it
        // are never asked for.
        bool failed = false;
        const auto readStart = std::chrono::steady_clock::now();
        try {
            ReadEntry(block, i);
            times.reading += std::chrono::steady_clock::now() - readStart;
        } catch (...) {
            block.failure = std::current_exception();
            block.failedAt.store(i);
            failed = true;
        }
        block.ready.store(i + 1);
        if (m_consumerWaitsOn.load() == &block) {
            std::lock_guard lock(m_mutex);
            m_progress.notify_one();
        }
        if (failed)
            return;
        if (times.measured && i + 1 == nextLook) {
            nextLook *= 2;
            GrowIfWaiting(i + 1, times);
        }
    }
}

void ParallelReads::GrowIfWaiting(std::uint32_t reads, const ReadTimes& times)
{
    // Only the reads count: waking the consumer may wait for the lock.
    const auto wall = times.reading;
    const auto running = std::max(ThreadCpuTime() - times.cpu, std::chrono::nanoseconds(1));
    // Reads that mostly sleep, neither running nor waiting for a core, leave the cores
    // idle: as many more threads as they sleep longer than they run. The time off a core
    // tells first, and only then the kernel's count of the time spent waiting for one.
    const auto slow = [&](std::chrono::nanoseconds asleep) {
        return asleep >= sleepsToRun * running && asleep >= slowRead * reads;
    };
    std::chrono::nanoseconds waited {};
    if (!slow(wall - running) || !ThreadRunQueueWait(waited))
        return;
    const auto asleep = wall - running - (waited - times.waited);
    if (!slow(asleep))
        return;
    m_slow = true;
    const auto wanted = static_cast<unsigned>(std::min<long long>(maxThreads, m_baseThreads * (asleep / running)));
    std::lock_guard lock(m_mutex);
    while (!m_stop && !m_ended && m_threads.size() < wanted && StartThread()) {
    }
}

bool ParallelReads::StartThread()
{
    try {
        m_threads.emplace_back([this] { Work(); });
        ++m_started;
        return true;
    } catch (const std::system_error&) {
        // Fewer threads only make the reading slower.
        return false;
    }
}

bool ParallelReads::Queue(Block* block)
{
    if (block->Size() == 0) {
        m_spare.push_back(block);
        return false;
    }
    m_blocks.push_back(block);
    m_entriesAhead += block->Size();
    return true;
}

void ParallelReads::EnumerateHere()
{
    Block* block = NewBlock();
    if (!FillBlock(*block))
        m_ended = true;
    Queue(block);
}

ParallelReads::Block* ParallelReads::NewBlock()
{
    if (!m_spare.empty()) {
        Block* block = m_spare.back();
        m_spare.pop_back();
        return block;
    }
    m_allBlocks.push_back(std::make_unique<Block>());
    return m_allBlocks.back().get();
}
