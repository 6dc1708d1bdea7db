#pragma once
// Memory running out, on demand: while a FailingAllocation lives, the next allocation through
// operator new of at least `bytes` bytes throws std::bad_alloc, once, as a refused allocation
// would. Linking it replaces the program's operator new and delete with plain malloc and free.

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
