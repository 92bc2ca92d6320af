/*
 * Bids 2 for a folder whose book file exists, otherwise 0.
 */
#include "export/OldDiarySource.h"

#include "platform/FileSystem.h"

int OldDiarySource::Bid(const std::u16string& folderText) {
    return PathExists(CSourceFolder(folderText).BookFilePath()) ? 2 : 0;
}
