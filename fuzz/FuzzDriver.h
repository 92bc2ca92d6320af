#pragma once

// What every fuzz target shares: the libFuzzer entry, the way a broken
// invariant is reported, an allocation watch and a scratch folder.
//
//   FUZZ_TARGET(input) {
//       ... read fields from input (a FuzzInput), FUZZ_CHECK what must hold ...
//   }

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/FuzzInput.h"

// Prints why, then aborts, so that libFuzzer keeps the input.
[[noreturn]] void FuzzFail(const std::string& why);

#define FUZZ_CHECK(condition, why)                                                                             \
    do {                                                                                                       \
        if (!(condition))                                                                                      \
            FuzzFail(std::string(__FILE__) + ":" + std::to_string(__LINE__) + ": invariant broken: " + (why)); \
    } while (0)

// Runs one input; an exception that escapes the target is a finding too.
int RunFuzzInput(const std::uint8_t* data, std::size_t size, void (*target)(FuzzInput&));

#define FUZZ_TARGET(input)                                                              \
    static void FuzzOneInput(FuzzInput& input);                                         \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        return RunFuzzInput(data, size, FuzzOneInput);                                  \
    }                                                                                   \
    static void FuzzOneInput(FuzzInput& input)

// Counts the heap requests made while it lives (one watch at a time): the
// largest single one, and the most bytes held at once beyond what was held
// when it started.
class AllocationWatch {
public:
    AllocationWatch();
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    std::size_t Largest() const;
    std::size_t PeakHeld() const;
};

// A private folder in memory (/dev/shm when there is one), made on first use
// and removed with its contents when the process ends.
std::filesystem::path FuzzScratchFolder();
