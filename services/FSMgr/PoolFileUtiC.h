#pragma once
// Keeps one fixed-size pool image safe across power loss: a read-only default
// file and two user copies that saves alternate between, each with a CRC-32 and
// a growing sequence number in its trailer, so that an interrupted save damages
// only the copy being written.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class PoolFileUtiC {
public:
    // The sequence number counts modulo this value.
    static constexpr std::uint32_t kSequenceModulus = 4294967293u;
    // The factory record's block in the data flash.
    static constexpr std::size_t kFactoryBlockOffset = 2048;
    static constexpr std::size_t kFactoryBlockBytes = 2048;
    static constexpr std::size_t kFactoryCrcAt = 2044;

    PoolFileUtiC(const wchar_t* userCopy1, const wchar_t* userCopy2, const wchar_t* defaultFile);
    ~PoolFileUtiC();
    PoolFileUtiC(const PoolFileUtiC&) = delete;
    PoolFileUtiC& operator=(const PoolFileUtiC&) = delete;

    // Each image operation checks that tail holds at least the CRC and the
    // sequence number and that size holds the tail; 1 on success, 0 otherwise.
    int load(void* buffer, std::size_t size, std::size_t tail);
    int save(void* buffer, std::size_t size, std::size_t tail);
    int closeAndDelete();
    int recreate(void* buffer, std::size_t size, std::size_t tail);
    int loadFactory(void* buffer, std::size_t size, std::size_t tail);
    int saveFactory(const void* buffer, std::size_t size, std::size_t tail);
    // Forgets both handles; the files stay.
    void close();
    // Writes one image with its checksum and the sequence number 1 into a file of its own, such as a
    // backup of the pool; a store on that file as both copies loads it again. 1 on success, 0 otherwise.
    static int exportImage(const std::wstring& name, const void* buffer, std::size_t size, std::size_t tail);
    // An image as exportImage wrote it, read back whole: the file must be exactly size bytes (its size is
    // checked before anything is read) and its checksum right. The image on success, none otherwise.
    static std::optional<std::string> readExported(const std::wstring& name, std::size_t size, std::size_t tail);

    // The copy that the next save does not write (0 = user copy 1).
    std::uint32_t currentIndex() const { return m_currentIndex; }
    std::uint32_t sequence() const { return m_sequence; }

private:
    static bool validGeometry(const void* buffer, std::size_t size, std::size_t tail);
    bool buffer2File(std::uint32_t index, std::uint8_t* buffer, std::size_t size, std::size_t tail);
    // A file as read whole; empty when it could not be read (the trace is written then).
    static std::optional<std::string> readWhole(const std::wstring& name);
    // Takes an image read from the file: false when it is short or its checksum is wrong.
    bool file2Buffer(const std::wstring& name, const std::optional<std::string>& bytes, std::uint8_t* buffer,
                     std::size_t size, std::size_t tail);
    bool loadDefault(std::uint8_t* buffer, std::size_t size, std::size_t tail);
    bool writeFactoryBlock(const void* buffer, std::size_t size, int line, const char* format);

    std::wstring m_userCopy[2];
    std::wstring m_default;
    // Our platform keeps no file handles: a copy is "open" for saves from a
    // successful load until it is closed or deleted.
    bool m_open[2] = {false, false};
    std::uint32_t m_currentIndex = 0;
    std::uint32_t m_sequence = 0;
};
