#pragma once
// The file manager program: it shows the file manager's dialog in the variant
// of the storage location's mode (browsing, choosing a file or folder for a
// file task, the firmware list) and ends itself when the USB stick is pulled.
// Its callers set the mode, call it, and read the outcome code it left in the
// storage location when it returns.
#include <cstdint>

#include "shell/ApplicationC.h"

class FileManagerApplC : public UserApplicationC {
public:
    // Modes of the storage location.
    static constexpr std::uint32_t kBrowseMode = 0;
    static constexpr std::uint32_t kExportJobMode = 7;
    static constexpr std::uint32_t kExportAllJobsMode = 8;
    static constexpr std::uint32_t kFirmwareMode = 15;
    // Outcome codes left in the storage location.
    static constexpr std::uint32_t kImportLeft = 1;
    static constexpr std::uint32_t kImportChosen = 2;
    static constexpr std::uint32_t kExportFolderLeft = 3;
    static constexpr std::uint32_t kSaveOutcome = 4;
    static constexpr std::uint32_t kConfigurationChosen = 5;
    static constexpr std::uint32_t kFirmwareChosen = 7;
    static constexpr std::uint32_t kOtherUpload = 8;
    static constexpr std::uint32_t kFirmwareRefused = 9;
    static constexpr std::uint32_t kRoadExportOutcome = 11;
    static constexpr std::uint32_t kFormatExportOutcome = 12;

    FileManagerApplC() = default;
    // Pops and deletes every dialog, then releases the storage location when this program created it.
    ~FileManagerApplC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool resume() override;

private:
    // System messages 18 and 27: the stick was pulled; the box, then the program ends.
    void onUsbRemoved(std::uint32_t code, CommandC** command);
};

// The mode of the storage location for the file manager about to start.
void setFileLocationMode(std::uint32_t mode);
