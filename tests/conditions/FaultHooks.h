#pragma once

// Faults this machine cannot make on demand, made at the door between the core
// and the operating system: reads of one file answering EIO, a step run just
// before one file is first read, and operator new refusing large requests.
// Every hook stays armed until its guard goes.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// While alive, every read (read, pread, copy_file_range) of a file whose path ends with one of the suffixes fails with
// EIO.
class ReadErrorGuard {
public:
    explicit ReadErrorGuard(std::vector<std::string> pathSuffixes);
    explicit ReadErrorGuard(std::string pathSuffix)
        : ReadErrorGuard(std::vector<std::string> {std::move(pathSuffix)}) {}
    ~ReadErrorGuard();
    ReadErrorGuard(const ReadErrorGuard&) = delete;
    ReadErrorGuard& operator=(const ReadErrorGuard&) = delete;
};

// While alive, the step runs once (or, everyTime, before each read), just
// before the first read of a file whose path ends with the suffix: another
// program acting in mid-run.
class BeforeReadGuard {
public:
    BeforeReadGuard(std::string pathSuffix, std::function<void()> step, bool everyTime = false);
    ~BeforeReadGuard();
    BeforeReadGuard(const BeforeReadGuard&) = delete;
    BeforeReadGuard& operator=(const BeforeReadGuard&) = delete;
};

// While alive, counts the bytes read from files whose path ends with the suffix.
class ReadCountGuard {
public:
    explicit ReadCountGuard(std::string pathSuffix);
    ~ReadCountGuard();
    ReadCountGuard(const ReadCountGuard&) = delete;
    ReadCountGuard& operator=(const ReadCountGuard&) = delete;
    std::size_t BytesRead() const;
};

// While alive, operator new throws std::bad_alloc for any request above the size.
class AllocationLimitGuard {
public:
    explicit AllocationLimitGuard(std::size_t largestAllowed);
    ~AllocationLimitGuard();
    AllocationLimitGuard(const AllocationLimitGuard&) = delete;
    AllocationLimitGuard& operator=(const AllocationLimitGuard&) = delete;
};
