// The heap of a program's start. The start makes thousands of small
// objects and the images of its first windows in a fresh heap, where the
// first touch of every 4 KiB page is a page fault of its own; in a virtual
// machine such a fault costs more than most of the objects on that page.
#ifndef VODRIX_APPS_START_HEAP_H_
#define VODRIX_APPS_START_HEAP_H_

#include <cstddef>

// Single allocations below this size (a maximised window's image among
// them) come from the heap, which grows by at least this much at a time.
inline constexpr std::size_t kStartHeapBytes = std::size_t{32} << 20;

// Grows the heap by about twice kStartHeapBytes of address space and asks
// the kernel to back it with huge pages where it gives them on request
// (transparent huge pages in "madvise" or "always" mode), so that the
// start's allocations fault once per 2 MiB. Memory is taken only as it is
// used. Call first thing in main, before other threads run. False when
// the heap could not be grown or the advice was refused; the program then
// runs on with the heap as it is.
bool PrepareStartHeap();

#endif  // VODRIX_APPS_START_HEAP_H_
