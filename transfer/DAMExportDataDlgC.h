#pragma once
// The entry page of a file export: the target medium, the kind of data and,
// for one item, its name; the choices survive in statuses 305 to 307. Its
// go-on key checks the medium and starts the file manager in the mode of what
// is exported, which chooses the target folder.
#include <cstdint>
#include <vector>

#include "jobdb/FSJobIteratorC.h"
#include "jobdb/FSR3dAlignmentIterators.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DAMExportDataDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 14530;
    static constexpr std::int16_t kCaption1Id = 14531;
    static constexpr std::int16_t kCaption2Id = 14532;
    static constexpr std::int16_t kTargetListId = 14533;
    static constexpr std::int16_t kKindListId = 14534;
    static constexpr std::int16_t kScopeListId = 14535;
    static constexpr std::int16_t kNameFieldId = 14536;
    static constexpr std::int16_t kBarId = 14537;
    static constexpr std::int16_t kBackKey = 14538;
    static constexpr std::int16_t kNameSelectionKey = 14539;
    static constexpr std::int16_t kJobSelectionKey = 14540;
    static constexpr std::int16_t kGoOnKey = 14541;
    // The list items by their text ids.
    static constexpr std::int16_t kUsbStickItem = 7848;
    static constexpr std::int16_t kFixedTargetItem = 7856;
    static constexpr std::int16_t kInternalMemoryItem = 7902;
    static constexpr std::int16_t kMeasurementsItem = 7857;
    static constexpr std::int16_t kFixedPointsItem = 7858;
    static constexpr std::int16_t kBothItem = 7859;
    static constexpr std::int16_t kOneItem = 7864;
    static constexpr std::int16_t kEveryItem = 7865;
    static constexpr std::int16_t kOneFormatItem = 7866;
    static constexpr std::int16_t kEveryFormatItem = 7867;
    static constexpr std::int16_t kRoadsItem = 7860;
    static constexpr std::int16_t kNoDataText = 195;

    enum TargetT : std::int16_t { kUsbStick = 0, kFixedTarget = 1, kInternalMemory = 2 };
    enum ScopeT : std::int16_t { kOneNamed = 0, kEvery = 1 };
    // The file manager's modes of the exports other than job data, and the outcome with which it leaves
    // the folder chosen for every format file or every road alignment.
    enum ExportModeT : std::uint32_t {
        kRoadMode = 9,
        kAllRoadsMode = 10,
        kFormatMode = 11,
        kAllFormatsMode = 12,
        kCodeListMode = 13,
        kConfigurationMode = 14,
    };
    static constexpr std::uint32_t kAllFormatsOutcome = 12;
    static constexpr std::uint32_t kAllRoadsOutcome = 11;

    // With useCurrentJob the page starts on the current job, else on the storage location's data name.
    explicit DAMExportDataDlgC(int useCurrentJob);
    ~DAMExportDataDlgC() override { close(); }
    DAMExportDataDlgC(const DAMExportDataDlgC&) = delete;
    DAMExportDataDlgC& operator=(const DAMExportDataDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    // Keeps the changed choices unless the page was left backwards.
    void onClosing() override;

    void run(CommandC** command);

    std::int16_t getTarget() const { return target_; }
    std::int16_t getDataKind() const { return kind_; }
    const UIStringC& getNameText() const { return nameText_; }
    const SoftkeysAdgC& getSoftkeys() const { return softkeys_; }

    // The stick has room for the export and 100 kB to spare: the format files, and for the backup also
    // the job databases and the language packages.
    static bool hasSpaceForExport(bool backup);
    // A folder named "Backup" in any letter case is in the stick's top folder.
    static bool stickHoldsBackup();

private:
    void leave(CommandC** command);
    void selectJob(CommandC** command);
    // The name selection narrows the name list by a pattern.
    void selectName(CommandC** command);
    void locateCurrentJob();
    void locateCurrentRoad();
    void showRoadAtCursor();
    void updateFields();
    void showJobAtCursor();
    void stepName(std::uint32_t key);
    void setFieldsShown(bool shown);
    void loadFormatNames();
    void showFormatAtPosition();
    void rebuildScopeList(std::int16_t textId);
    void runBackup(CommandC** command);
    void refuse(CommandC** command, int textId);
    void startFileManager(CommandC** command, std::uint32_t mode);

    // A user format of the format table: its index and its name.
    struct FormatNameT {
        std::int16_t index = 0;
        char name[32] = {};
    };

    UserCmdC prototype_{CommandC::User, 0};
    UIStringC caption1_;
    UIStringC caption2_;
    UIStringC nameText_;
    SoftkeysAdgC softkeys_{kBarId};
    StringAdgC caption1Field_{kCaption1Id, &caption1_, nullptr};
    StringAdgC caption2Field_{kCaption2Id, &caption2_, nullptr};
    SelectionListAdgC targetList_{kTargetListId};
    SelectionListAdgC kindList_{kKindListId};
    SelectionListAdgC scopeList_{kScopeListId};
    SelectionListAdgC nameField_{kNameFieldId};
    std::uint8_t hasUsbPort_ = 0;
    std::uint8_t leftBackwards_ = 0;
    std::uint8_t useCurrentJob_;
    FSJobIteratorC jobIterator_;
    FSR3dJobIteratorC roadIterator_;
    char currentName_[57] = {};
    std::int16_t target_ = 0;
    std::int16_t kind_ = 0;
    std::int16_t scope_ = 0;
    std::int16_t savedTarget_ = 0;
    std::int16_t savedKind_ = 0;
    std::int16_t savedScope_ = 0;
    std::vector<FormatNameT> formatNames_;
    std::uint16_t formatPosition_ = 0;
    std::uint16_t formatNumber_ = 0;
};
