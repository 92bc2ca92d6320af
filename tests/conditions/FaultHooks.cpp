/*
 * Puts itself between the tested code and the system: the __wrap_ functions stand in for three
 * reading calls, and the global operator new is replaced. Each wrapper first asks ReadFails, which
 * may run the armed step, then either answers EIO or calls the real function and lets Counted add
 * up the bytes. The guards only set and reset the state the hooks share, so a second guard of one
 * kind replaces the first one's setting, and the end of either disarms both.
 */
#include "tests/conditions/FaultHooks.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// One armed rule of each kind is all the tests need; read() checks them
// without allocating, since it also runs for the test runner's own pipes.
std::vector<std::string> g_errorSuffixes;
std::string g_stepSuffix;
std::function<void()> g_step;
bool g_stepEveryTime = false;
thread_local bool t_inStep = false;

std::atomic<std::size_t> g_largestAllowed {SIZE_MAX};

// Asks /proc which file the descriptor stands for, in fixed buffers so that nothing is allocated.
// The suffix 202401/01.dat picks one month's file where 01.dat would match in several months.
// readlink adds no terminating zero, so the comparison goes by length.
bool FdPathEndsWith(int fd, const std::string& suffix) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) < suffix.size()) return false;
    return std::memcmp(target + length - suffix.size(), suffix.data(), suffix.size()) == 0;
}

void* Allocate(std::size_t size) {
    if (size > g_largestAllowed.load(std::memory_order_relaxed)) throw std::bad_alloc();
    // malloc(0) may return null, which new must not, so an empty request asks for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

std::string g_countSuffix;
std::atomic<std::size_t> g_bytesCounted {0};

ssize_t Counted(int fd, ssize_t got) {
    // The path is looked up only after a successful read, so a failed one's errno reaches the
    // caller unchanged.
    if (got > 0 && !g_countSuffix.empty() && FdPathEndsWith(fd, g_countSuffix)) g_bytesCounted += std::size_t(got);
    return got;
}

// Runs the armed step and says whether the read must fail.
bool ReadFails(int fd) {
    if (g_step && !t_inStep && FdPathEndsWith(fd, g_stepSuffix)) {
        // Kept out of its own reads: the step may itself read.
        t_inStep = true;
        if (g_stepEveryTime) {
            g_step();
        } else {
            // Moved out and cleared before it runs, so that a later read cannot run it again; a
            // moved-from function is not sure to be empty.
            std::function<void()> step = std::move(g_step);
            g_step = nullptr;
            step();
        }
        t_inStep = false;
    }
    for (const std::string& suffix : g_errorSuffixes) {
        if (FdPathEndsWith(fd, suffix)) return true;
    }
    return false;
}

}  // namespace

// With the linker's wrap option, these names reach the real functions.
extern "C" ssize_t __real_read(int fd, void* buffer, std::size_t count);
extern "C" ssize_t __real_pread(int fd, void* buffer, std::size_t count, off_t offset);
extern "C" ssize_t __real_copy_file_range(int in, off_t* inOffset, int out, off_t* outOffset, std::size_t count,
                                          unsigned flags);

// The core reads by read(), by pread() and, for whole files, by copy_file_range().
extern "C" ssize_t __wrap_read(int fd, void* buffer, std::size_t count) {
    if (ReadFails(fd)) {
        errno = EIO;
        return -1;
    }
    return Counted(fd, __real_read(fd, buffer, count));
}

extern "C" ssize_t __wrap_pread(int fd, void* buffer, std::size_t count, off_t offset) {
    if (ReadFails(fd)) {
        errno = EIO;
        return -1;
    }
    return Counted(fd, __real_pread(fd, buffer, count, offset));
}

extern "C" ssize_t __wrap_copy_file_range(int in, off_t* inOffset, int out, off_t* outOffset, std::size_t count,
                                          unsigned flags) {
    if (ReadFails(in)) {
        errno = EIO;
        return -1;
    }
    return Counted(in, __real_copy_file_range(in, inOffset, out, outOffset, count, flags));
}

ReadErrorGuard::ReadErrorGuard(std::vector<std::string> pathSuffixes) { g_errorSuffixes = std::move(pathSuffixes); }

ReadErrorGuard::~ReadErrorGuard() { g_errorSuffixes.clear(); }

BeforeReadGuard::BeforeReadGuard(std::string pathSuffix, std::function<void()> step, bool everyTime) {
    g_stepSuffix = std::move(pathSuffix);
    g_stepEveryTime = everyTime;
    // Set last, as the presence of a step is what arms the hook.
    g_step = std::move(step);
}

BeforeReadGuard::~BeforeReadGuard() { g_step = nullptr; }

ReadCountGuard::ReadCountGuard(std::string pathSuffix) {
    g_bytesCounted = 0;
    g_countSuffix = std::move(pathSuffix);
}

ReadCountGuard::~ReadCountGuard() { g_countSuffix.clear(); }

std::size_t ReadCountGuard::BytesRead() const { return g_bytesCounted; }

AllocationLimitGuard::AllocationLimitGuard(std::size_t largestAllowed) { g_largestAllowed = largestAllowed; }

AllocationLimitGuard::~AllocationLimitGuard() { g_largestAllowed = SIZE_MAX; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Allocate takes its memory from malloc, so each form of delete has to hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
