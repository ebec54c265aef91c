#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

// A growing array of plain values kept in one block from malloc and grown by realloc. The C
// library gives a large block pages of its own and grows it by remapping those pages, so a
// growth never holds the old copy beside the new one, as a vector's does; nor does it free a
// large block, which would make the C library keep every later block of that size in its heap,
// where growing one leaves the old room behind. Both held a list's peak high while it filled.
template <typename T>
class ReallocArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    ReallocArray() = default;
    ReallocArray(const ReallocArray&) = delete;
    ReallocArray& operator=(const ReallocArray&) = delete;
    ~ReallocArray() { std::free(m_data); }

    std::size_t Size() const { return m_size; }
    T* Data() { return m_data; }
    const T* Data() const { return m_data; }
    T& operator[](std::size_t index) { return m_data[index]; }
    const T& operator[](std::size_t index) const { return m_data[index]; }

    // Puts count values before at (Size appends); throws std::bad_alloc when there is no room.
    void Insert(std::size_t at, const T* values, std::size_t count)
    {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T) - m_size)
            throw std::bad_alloc();
        if (count == 0)
            return;
        Reserve(m_size + count);
        std::memmove(m_data + at + count, m_data + at, (m_size - at) * sizeof(T));
        std::memcpy(m_data + at, values, count * sizeof(T));
        m_size += count;
    }
    void Erase(std::size_t at, std::size_t count)
    {
        if (count == 0)
            return;
        std::memmove(m_data + at, m_data + at + count, (m_size - at - count) * sizeof(T));
        m_size -= count;
    }
    // The room stays.
    void Clear() { m_size = 0; }

private:
    void Reserve(std::size_t needed)
    {
        if (needed <= m_capacity)
            return;
        const std::size_t most = std::numeric_limits<std::size_t>::max() / sizeof(T);
        const std::size_t capacity = m_capacity > most / 2 ? most : std::max(needed, m_capacity * 2);
        void* grown = std::realloc(m_data, capacity * sizeof(T));
        if (grown == nullptr)
            throw std::bad_alloc();
        m_data = static_cast<T*>(grown);
        m_capacity = capacity;
    }

    T* m_data { nullptr };
    std::size_t m_size { 0 };
    std::size_t m_capacity { 0 };
};
