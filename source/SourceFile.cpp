#include "source/SourceFile.h"

#include <new>

#include "platform/BinaryFile.h"

bool ReadSourceFile(const std::u16string& path, std::vector<std::uint8_t>& bytes,
                    FileErrorCause* openError) {
    CBinaryFile file;
    if (!file.OpenForRead(path)) {
        if (openError) *openError = file.OpenError();
        return false;
    }
    const std::uint64_t length = file.Length();
    if (length > bytes.max_size()) throw std::bad_alloc();
    bytes.resize(static_cast<std::size_t>(length));
    // A file that shrank since Length() keeps only what was really read.
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return true;
}
