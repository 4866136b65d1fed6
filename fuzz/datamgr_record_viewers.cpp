// Stored records reach the data manager's viewers from restores and imports:
// arbitrary bytes stored as a record of each viewable item type are loaded and
// shown by that type's viewer, which must neither crash nor read past a
// record text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datamgr/DamTableViewerC.h"
#include "datamgr/DamViewers.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

constexpr const char* kJob = "FUZZ";

void check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

const std::vector<int>& viewableTypes()
{
    static const std::vector<int> types = [] {
        std::vector<int> all;
        for (int itemType = 1; itemType <= FSItemC::kMaxItemType; ++itemType) {
            if (dam::viewerDialogId(itemType) != 0) {
                all.push_back(itemType);
            }
        }
        return all;
    }();
    return types;
}

// An empty root with the one job.
void prepareRoot()
{
    static const bool done = [] {
        const auto path = std::filesystem::temp_directory_path() / ("fuzz-viewers-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "Internal Memory" / "DB");
        std::filesystem::create_directories(path / "Internal Memory" / "Temp");
        platform::FileSystem::setRoot(path);
        FSJobC job;
        job.setName(kJob);
        check(job.store());
        return true;
    }();
    (void)done;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > FSItemC::kObjectBufferSize) {
        return 0;
    }
    prepareRoot();
    const int itemType = viewableTypes()[data[0] % viewableTypes().size()];
    // The stored object starts with its item type, as every record writes it.
    std::vector<std::uint8_t> object(data, data + size);
    object[0] = static_cast<std::uint8_t>(itemType);
    FSRecordKeyT key;
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    // Rolled back at the end, so that every input finds the same job.
    check(storage->transaction(StorageTransactionT::kBegin));
    check(storage->insertRecord(kJob, FSStorageManagerC::kMeasurementData, itemType, "", object.data(),
                                static_cast<int>(object.size()), key));
    std::unique_ptr<DialogAdgC> dialog(dam::createViewer(itemType, nullptr));
    auto* viewer = dynamic_cast<DamEvd3XDlgC*>(dialog.get());
    check(viewer != nullptr);
    viewer->showRecord(key);
    if (auto* table = dynamic_cast<DamTableViewerC*>(viewer)) {
        for (std::int16_t id = table->getId(); id < table->getId() + 40; ++id) {
            if (const DamTableViewerC::ValueT* value = table->findValue(id)) {
                // A record text, a chosen text or a formatted number (the widest "%f" of a double has
                // 317 characters): anything longer was read past its end.
                check(value->text.getLength() <= 320);
            }
        }
    }
    dialog.reset();
    check(storage->transaction(StorageTransactionT::kRollback));
    return 0;
}
