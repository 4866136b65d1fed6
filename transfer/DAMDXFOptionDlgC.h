#pragma once
// How the entities of a DXF drawing become points: the prefix of generated
// point ids, whether line end points and block references are taken, the
// height that stands for none, and the attribute of the blocks that names the
// points. The file's layers and attribute tags are read when the page is first
// shown; with more than one layer the layer choice follows, else the import.
#include <cstdint>
#include <memory>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "transfer/DAMImpDxfStsDlgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DAMDXFOptionDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 14760;
    static constexpr std::int16_t kAttributeFieldId = 14765;
    static constexpr std::int16_t kBarId = 14767;
    static constexpr std::int16_t kCancelKey = 14768;
    static constexpr std::int16_t kContinueKey = 14769;
    // The height that stands for none in a new record.
    static constexpr double kNoHeight = -9999.999;

    // A new record for the target job.
    explicit DAMDXFOptionDlgC(const char* jobName);
    // Back from the layer choice with the record, which this page takes over; the file is not read again.
    explicit DAMDXFOptionDlgC(std::unique_ptr<DxfImportSettingsT> record);
    ~DAMDXFOptionDlgC() override;
    DAMDXFOptionDlgC(const DAMDXFOptionDlgC&) = delete;
    DAMDXFOptionDlgC& operator=(const DAMDXFOptionDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    const DxfImportSettingsT& getRecord() const { return *record_; }
    const UIStringC& getAttributeText() const { return attribute_; }

private:
    void readLayersAndAttributes();
    void showAttribute();
    void confirm(CommandC** command);
    void cancel(CommandC** command);
    void build();

    UserCmdC prototype_{CommandC::User, 0};
    std::unique_ptr<DxfImportSettingsT> record_;
    UIStringC prefix_;
    UIStringC attribute_;
    UIStringC attributeCaption_;
    double noHeight_ = kNoHeight;
    SoftkeysAdgC softkeys_{kBarId};
    StringAdgC prefixField_{14761, &prefix_, &prototype_};
    SelectionListAdgC linesList_{14762};
    SelectionListAdgC blocksList_{14763};
    DistanceAdgC noHeightField_{14764, &noHeight_, &prototype_, kNoHeight};
    SelectionListAdgC attributeList_{kAttributeFieldId};
    StringAdgC captionField_{14766, &attributeCaption_, nullptr};
    std::uint16_t attributeIndex_ = 0;
    std::uint8_t isNew_;
};
