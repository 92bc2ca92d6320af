#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "backup/ArchiveWriter.h"
#include "platform/BinaryFile.h"
#include "tests/support/TempFolder.h"

// The bytes the writer leaves in its file for the items: what the readers and
// the decrypting tests take back, as a converted day file would hold them.
inline std::string WrittenArchive(const std::function<void(CArchiveWriter&)>& items) {
    TempFolder folder;
    const std::u16string path = folder.FolderText() + u"archive.bin";
    CBinaryFile file;
    EXPECT_TRUE(file.CreateForWrite(path));
    {
        CArchiveWriter writer(file);
        items(writer);
        writer.CloseWriter();
    }
    file.Close();
    return ReadFileBytes(folder.Path() / "archive.bin");
}
