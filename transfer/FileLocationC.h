#pragma once
// The storage location of the file tasks: what one page of a file export or import hands to the next (the
// owner, the file manager's mode, the outcome code, the data name, the chosen folder and file).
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
    // The chosen folder and the chosen file name; longer texts are cut, null empties them.
    void setFolder(const wchar_t* folder);
    void setChosenFile(const wchar_t* name);
    void getPaths(const wchar_t** folder, const wchar_t** chosenFile) const;
    const wchar_t* getFolder() const { return folder_; }

private:
    explicit FileLocationC(std::uint8_t ownerTag) : ownerTag_(ownerTag) {}

    std::uint32_t mode_ = 0;
    std::uint8_t ownerTag_;
    std::uint32_t fileKind_ = 0;
    wchar_t dataName_[kNameSize] = {};
    std::uint16_t dataNumber_ = 0;
    wchar_t folder_[kNameSize] = {};
    wchar_t chosenFile_[kNameSize] = {};
};
