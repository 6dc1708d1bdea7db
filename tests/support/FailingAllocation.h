#pragma once
// Memory running out, on demand: while a FailingAllocation lives, the next allocation through
// operator new of at least `bytes` bytes throws std::bad_alloc, once, as a refused allocation
// would; while a MemoryLimit lives, every allocation beyond its limit fails. Linking it replaces the
// program's operator new and delete with plain malloc and free, and puts a counter in front of malloc,
// calloc, realloc and free.

#include <cstddef>

namespace testsupport {

class FailingAllocation {
  public:
    explicit FailingAllocation(std::size_t bytes);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    // Whether an allocation has failed since.
    bool failed() const;
};

// Memory that runs out and stays out, as under a limit on the process's memory: while a MemoryLimit
// lives, an allocation that would bring the bytes allocated since it began, less the bytes freed
// since (whenever they were allocated), above `bytes` fails: malloc, calloc and realloc return
// nullptr, operator new throws std::bad_alloc. Libraries' allocations count as the program's own.
class MemoryLimit {
  public:
    explicit MemoryLimit(std::size_t bytes);
    ~MemoryLimit();
    MemoryLimit(const MemoryLimit&) = delete;
    MemoryLimit& operator=(const MemoryLimit&) = delete;
};

// Qt's Gui and Widgets libraries are built without exceptions: an exception that passes through
// their frames on its way to the application's dispatch skips their clean-ups, and a few of their
// bytes are never freed. Allocations made while one of these lives are not reported as leaks.
class LeaksIgnored {
  public:
    LeaksIgnored();
    ~LeaksIgnored();
    LeaksIgnored(const LeaksIgnored&) = delete;
    LeaksIgnored& operator=(const LeaksIgnored&) = delete;
};

} // namespace testsupport
