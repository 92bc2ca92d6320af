#include "platform/BinaryFile.h"

// What both systems' files share; the rest is in posix/ and win32/.

void CBinaryFile::CreateForWriteOrThrow(const std::u16string& path) {
    if (!CreateForWrite(path)) throw CFileException(OpenError(), path, OpenOsError());
}

void CBinaryFile::CreateForWriteInOrThrow(const CFolderHandle& folder, const std::u16string& name,
                                          const std::u16string& path) {
    if (!CreateForWriteIn(folder, name, path)) throw CFileException(OpenError(), path, OpenOsError());
}
