#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/BinaryFile.h"

using CByteArray = std::vector<std::uint8_t>;

// A file that no longer holds the bytes it held when it was opened: it
// shrank, or grew while the whole of it was to be taken.
class CByteSourceChanged : public std::runtime_error {
public:
    CByteSourceChanged(std::u16string path, const std::string& detail)
        : std::runtime_error(detail), m_strPath(std::move(path)) {}
    const std::u16string& Path() const { return m_strPath; }

private:
    std::u16string m_strPath;
};

// Bytes that stay where they are until they are written or compared: a stretch
// of a file held open since it was looked at, or bytes held in memory. Copies
// share the file or the bytes, so a day read on one thread can be written on
// another without its attachments ever passing through memory.
class CByteSource {
public:
    CByteSource() = default;  // no bytes

    // size bytes of file from offset on. wholeFile: the stretch is the whole
    // file, so a file that has grown since is a change too.
    static CByteSource OfFile(std::shared_ptr<CBinaryFile> file, std::uint64_t offset, std::uint64_t size,
                              bool wholeFile);
    static CByteSource OfBytes(CByteArray bytes);

    std::uint64_t Size() const { return m_nSize; }
    bool IsEmpty() const { return m_nSize == 0; }
    // The file the bytes lie in; empty for bytes in memory.
    std::u16string Path() const;
    // What the source keeps in memory (for budgets): the bytes, not a file's.
    std::size_t HeldBytes() const { return m_pBytes ? m_pBytes->size() : 0; }

    // Up to count bytes from position at within the stretch. Throws
    // CByteSourceChanged when the file ends before the stretch does, and
    // CFileException on a read error.
    std::size_t ReadAt(std::uint64_t at, void* buffer, std::size_t count) const;
    // Appends the bytes at out's position. Throws CByteSourceChanged (out then
    // holds part of them) and CFileException.
    void CopyTo(CBinaryFile& out) const;
    // Reads the bytes to their end without keeping them, through one small
    // buffer: whether they can still be read. Throws like CopyTo.
    void ReadThrough() const;
    // The bytes in memory, for what holds them anyway (small items, tests).
    CByteArray ReadAll() const;

private:
    [[noreturn]] void Changed(std::uint64_t found) const;

    std::shared_ptr<CBinaryFile> m_pFile;
    std::shared_ptr<const CByteArray> m_pBytes;
    std::uint64_t m_nOffset = 0;
    std::uint64_t m_nSize = 0;
    bool m_bWholeFile = false;
};

// Whether two sources hold the same bytes, and where they first differ (the
// shorter one's size when one is a prefix of the other). Read through two
// small buffers, whatever the sizes.
struct ByteComparison {
    bool same = true;
    std::uint64_t firstDifference = 0;
};
ByteComparison CompareByteSources(const CByteSource& a, const CByteSource& b);
