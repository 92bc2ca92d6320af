/*
 * Sizes the buffer from the file's length, fills it, then trims it to the count Read returns.
 */
#include "platform/WholeFile.h"

#include <new>

void ReadWholeFile(CBinaryFile& file, std::vector<std::uint8_t>& bytes) {
    const std::uint64_t length = file.Length();
    // Tested before the cast, which with a 32-bit size_t would turn 4 GiB + 1 into 1.
    if (length > bytes.max_size()) throw std::bad_alloc();
    bytes.resize(static_cast<std::size_t>(length));
    bytes.resize(file.Read(bytes.data(), bytes.size()));
}

bool ReadSourceFile(const std::u16string& path, std::vector<std::uint8_t>& bytes, FileErrorCause* openError) {
    CBinaryFile file;
    if (!file.OpenForRead(path)) {
        if (openError) *openError = file.OpenError();
        return false;
    }
    ReadWholeFile(file, bytes);
    return true;
}
