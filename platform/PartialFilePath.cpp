#include "platform/BinaryFile.h"
#include "platform/FileSystem.h"

// Wraps only the file name in the prefix and suffix, so the result stays in the same folder.
std::u16string PartialFilePath(const std::u16string& path) {
    const std::size_t separator = path.rfind(kPathSeparator);
    const std::size_t nameStart = separator == std::u16string::npos ? 0 : separator + 1;
    return path.substr(0, nameStart) + kPartialFilePrefix + path.substr(nameStart) + kPartialFileSuffix;
}
