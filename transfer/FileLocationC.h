#pragma once
// Stand-in for the storage location of the file tasks until the file manager is built: the owner, the mode, the
// outcome code and the data name that the data manager and the name list hand on.
#include <cstddef>
#include <cstdint>

class FileLocationC {
public:
    // With the terminator.
    static constexpr std::size_t kNameSize = 256;

    // The one object, created with the tag on first use; later calls ignore the tag.
    static FileLocationC* getInstance(std::uint8_t ownerTag);
    // Frees the object only for the tag it was created with.
    static void destroyInstance(std::uint8_t ownerTag);
    // The object when one exists, else null; nothing is created.
    static FileLocationC* findInstance();

    std::uint8_t getOwnerTag() const { return ownerTag_; }
    void setMode(std::uint32_t mode) { mode_ = mode; }
    std::uint32_t getMode() const { return mode_; }
    void setFileKind(std::uint32_t kind) { fileKind_ = kind; }
    std::uint32_t getFileKind() const { return fileKind_; }
    // A name longer than 255 characters is cut; null empties it.
    void setDataName(const wchar_t* name, std::uint16_t number);
    const wchar_t* getDataName(std::uint16_t* number) const;

private:
    explicit FileLocationC(std::uint8_t ownerTag) : ownerTag_(ownerTag) {}

    std::uint32_t mode_ = 0;
    std::uint8_t ownerTag_;
    std::uint32_t fileKind_ = 0;
    wchar_t dataName_[kNameSize] = {};
    std::uint16_t dataNumber_ = 0;
};
