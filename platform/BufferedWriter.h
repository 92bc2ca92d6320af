#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/BinaryFile.h"

// Bytes gathered into whole buffers before they reach a file that the caller
// owns (and created the way it chose: new, or under a temporary name). A long
// run fills the buffer, and its further whole buffers go to the file directly.
// A failed write throws CFileException and detaches the writer: what it held is
// dropped, nothing is retried, and a later write throws std::logic_error.
// Without a file the bytes stay in memory, the buffer growing to hold them all,
// until TakeBytes().
class CBufferedWriter {
public:
    CBufferedWriter(CBinaryFile& file, std::size_t capacity) : m_file(&file), m_abBuffer(capacity) {}
    explicit CBufferedWriter(std::size_t initialCapacity) : m_abBuffer(initialCapacity) {}
    CBufferedWriter(const CBufferedWriter&) = delete;
    CBufferedWriter& operator=(const CBufferedWriter&) = delete;

    // Bytes split across the buffer's end where they come to it.
    void Write(const void* data, std::size_t count);
    // Bytes kept in one piece: the buffer is flushed first when they do not
    // fit in what is left of it. count is at most the capacity.
    void WriteWhole(const void* data, std::size_t count);
    // count bytes at the end of the buffer, counted as written, for the caller
    // to fill at once; nullptr, and nothing claimed, when they do not fit.
    std::uint8_t* Claim(std::size_t count);
    void Flush();
    // The file, for writes that go around the buffer (after Flush). Throws
    // std::logic_error once the writer is detached.
    CBinaryFile& AttachedFile();
    bool IsAttached() const { return m_bAttached; }
    // Lets go of the file and drops what is buffered.
    void Detach() noexcept;
    // The bytes buffered so far: without a file, every byte written.
    std::size_t BufferedCount() const { return m_nBuffered; }
    // Without a file: every byte written, the writer left empty.
    std::vector<std::uint8_t> TakeBytes();

private:
    std::size_t Room() const { return m_abBuffer.size() - m_nBuffered; }
    void Grow(std::size_t count);                           // without a file: room for count more
    void WriteToFile(const void* data, std::size_t count);  // detaches on failure

    CBinaryFile* m_file = nullptr;  // null: the bytes stay in memory
    std::vector<std::uint8_t> m_abBuffer;
    std::size_t m_nBuffered = 0;
    bool m_bAttached = true;
};
