// Growable list used for every array of the matching program.
//
// A list is (capacity, count, items). Appending to a full list doubles its
// capacity; clearing keeps the storage, so a phase that reuses a list only
// allocates when it outgrows what earlier phases needed. Items are plain
// values (pointers, pairs, nested lists) that may be moved with realloc.
#pragma once

#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <type_traits>

template <class T>
struct list {
    int capacity;
    int count;
    T* items;
};

// Large arrays are asked to be backed by huge pages: the searches read
// them in random order, and with 4 KiB pages most of those reads would
// also miss the address translation cache, and filling them would take a
// page fault every 4 KiB.
inline void advise_huge_pages(void* p, std::size_t bytes) {
    constexpr std::uintptr_t HUGE_PAGE = 2u << 20;
    if (bytes < 2 * HUGE_PAGE) return;
    std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(p) + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(HUGE_PAGE - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

// Running out of memory ends the matching: the caller (the program's
// main, or the Python module) reports it.
inline void* list_storage(void* old, std::size_t bytes) {
    void* p = std::realloc(old, bytes);
    if (p == nullptr) throw std::bad_alloc();
    advise_huge_pages(p, bytes);
    return p;
}

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

// Storage for an array of count items that the caller writes whole. Its
// pages are filled in one call rather than by one page fault each, which
// costs less (kernels without the call just fault as usual).
template <class T>
T* new_array(std::size_t count) {
    std::size_t bytes = sizeof(T) * (count > 0 ? count : 1);
    void* p = list_storage(nullptr, bytes);
    constexpr std::uintptr_t PAGE = 4096;
    std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(p) + PAGE - 1) & ~(PAGE - 1);
    std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(PAGE - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
    return static_cast<T*>(p);
}

// A plain array of count ints, all set to value (for scratch arrays).
inline int* new_int_array(std::size_t count, int value) {
    int* a = new_array<int>(count);
    for (std::size_t i = 0; i < count; ++i) a[i] = value;
    return a;
}

template <class T>
void list_init(list<T>& l, int capacity) {
    static_assert(std::is_trivially_copyable<T>::value,
                  "list items are moved with realloc");
    if (capacity < 1) capacity = 1;
    l.capacity = capacity;
    l.count = 0;
    l.items = static_cast<T*>(list_storage(nullptr, sizeof(T) * capacity));
}

template <class T>
void list_free(list<T>& l) {
    std::free(l.items);
    l.items = nullptr;
    l.capacity = 0;
    l.count = 0;
}

// Doubling happens rarely; keeping it out of line keeps the common append
// small enough to inline into the search loops.
template <class T>
__attribute__((noinline)) void list_grow_and_append(list<T>& l, T item) {
    l.capacity *= 2;
    l.items = static_cast<T*>(list_storage(l.items, sizeof(T) * l.capacity));
    l.items[l.count++] = item;
}

template <class T>
inline void list_append(list<T>& l, const T& item) {
    // By value to the slow path: item may live inside the storage that moves.
    if (l.count >= l.capacity) return list_grow_and_append(l, T(item));
    l.items[l.count++] = item;
}

template <class T>
inline void list_clear(list<T>& l) {
    l.count = 0;
}
