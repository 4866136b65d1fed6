#pragma once
// The export of the sets-of-angles records of the current job: station,
// target, single-measurement or averaged-result lines, comma-separated, to
// "\Soa\<job>.Stn" (.Tgt, .Meas, .AvgRes) on the removable memory or over the
// serial channel, which ends with "Download Finish". Angles are packed
// degrees-minutes-seconds with four decimals (one second) or five (a tenth).
#include <cstddef>
#include <cstdint>
#include <string>

#include "jobdb/FSSoaRecords.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class SoaApplC;

// One line of each file, without its line end; false when it does not fit the buffer.
bool formatSoaStationLine(const FSSoaStnInfoC& record, char* out, std::size_t size);
bool formatSoaTargetLine(const FSSoaTgInfoC& record, char* out, std::size_t size);
bool formatSoaMeasurementLine(const FSSoaMeasC& record, bool tenths, char* out, std::size_t size);
bool formatSoaResultLine(const FSSoaResultC& record, bool tenths, char* out, std::size_t size);

class SoaExportDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 31692;
    static constexpr std::int16_t kBarId = 31695;
    static constexpr std::int16_t kStartKey = 31696;
    static constexpr std::int16_t kLeaveKey = 31697;
    static constexpr std::int16_t kFileItem = 7948;
    static constexpr std::int16_t kSerialItem = 7956;
    enum KindT : std::int16_t { kStations = 261, kTargets = 262, kMeasurements = 263, kResults = 264 };
    static constexpr const char* kFinishLine = "Download Finish";

    explicit SoaExportDlgC(SoaApplC* program);
    ~SoaExportDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    // The choices as the lists would set them: the kind, to a file or not, tenths of a second or not.
    void choose(KindT kind, bool toFile, bool tenths);
    // The export of the chosen kind (soft key 31696).
    void startExport();
    bool isRunning() const { return running_ != 0; }
    std::uint16_t getWrittenCount() const { return written_; }

    void exportStations();
    void exportTargets();
    void exportMeasurements();
    void exportResults();
    void finishSerialExport(const UIStringC& text);

private:
    template <class Cursor, class Record, class Format>
    void exportRecords(const char* extension, Format format);

    UserDlgCmdC command_{static_cast<std::uint16_t>(kDialogId), 0};
    UIStringC jobText_;
    UIStringC oneSecond_;
    UIStringC tenthSecond_;
    SelectionListAdgC jobField_{31693};
    SelectionListAdgC destinationField_{31707};
    SelectionListAdgC kindField_{31694};
    SelectionListAdgC resolutionField_{31698};
    SoftkeysAdgC softkeys_{kBarId};
    std::uint8_t running_ = 0;
    std::uint8_t toFile_ = 0;
    std::uint16_t written_ = 0;
    std::wstring folder_;
};
