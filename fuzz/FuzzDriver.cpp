/*
 * Turns a thrown exception or a broken check into an abort with a message, which is how libFuzzer
 * learns of a finding. An AllocationWatch resets the plain counters and switches on the hooks that
 * update them; its destructor switches them off, leaving the hooks installed. The scratch folder
 * is made once per process and shared by all later calls.
 */
#include "fuzz/FuzzDriver.h"

#include <sanitizer/allocator_interface.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace fs = std::filesystem;

void FuzzFail(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    std::abort();
}

int RunFuzzInput(const std::uint8_t* data, std::size_t size, void (*target)(FuzzInput&)) {
    FuzzInput input(data, size);
    try {
        target(input);
    } catch (const std::exception& error) {
        FuzzFail(std::string("an exception escaped the target: ") + error.what());
    }
    return 0;
}

namespace {

// Plain globals: the hooks run inside the allocator, where nothing may allocate.
bool g_watching = false;
std::size_t g_largest = 0;
long long g_held = 0;
long long g_peak = 0;

void OnMalloc(const volatile void*, std::size_t size) {
    if (!g_watching) return;
    if (size > g_largest) g_largest = size;
    // Signed, because blocks older than the watch may be freed under it: freeing 100 bytes and
    // then taking 60 leaves -40, while the peak stays 0.
    g_held += static_cast<long long>(size);
    if (g_held > g_peak) g_peak = g_held;
}

void OnFree(const volatile void* pointer) {
    if (!g_watching || pointer == nullptr) return;
    // Still allocated here: the free hook runs before the block is released.
    g_held -= static_cast<long long>(__sanitizer_get_allocated_size(const_cast<const void*>(pointer)));
}

}  // namespace

AllocationWatch::AllocationWatch() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    if (!installed) FuzzFail("the allocator takes no hooks: build with AddressSanitizer");
    // The counters are cleared before watching starts, so the watch's own setup is not counted.
    g_largest = 0;
    g_held = 0;
    g_peak = 0;
    g_watching = true;
}

AllocationWatch::~AllocationWatch() { g_watching = false; }

std::size_t AllocationWatch::Largest() const { return g_largest; }

std::size_t AllocationWatch::PeakHeld() const { return static_cast<std::size_t>(g_peak); }

namespace {

// A plain buffer: the exit handler that removes the folder runs after static
// objects are destroyed.
char g_scratch[512];

}  // namespace

fs::path FuzzScratchFolder() {
    // An empty buffer means no folder has been made yet.
    if (g_scratch[0] == '\0') {
        const std::string parent = fs::is_directory("/dev/shm") ? std::string("/dev/shm")
                                                                : fs::temp_directory_path().string();
        std::snprintf(g_scratch, sizeof g_scratch, "%s/pelorin-fuzz-XXXXXX", parent.c_str());
        if (::mkdtemp(g_scratch) == nullptr) FuzzFail("no temporary folder");
        std::atexit([] {
            // The error code overload keeps a failed removal from throwing during exit.
            std::error_code error;
            fs::remove_all(g_scratch, error);
        });
    }
    return fs::path(g_scratch);
}
