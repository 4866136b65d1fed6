// An export over an older file of its name, reached by keys from the save page
// (the backup from the export page) and cut off after the surveyor agreed to
// replace it: a stick pulled during the copy, a stick that fills up during the
// copy, and the surveyor's abort. Each kind of export leaves the older file
// byte for byte as it was and nothing beside it; the surveyor is asked about
// the file once. Not cut off, the export puts its new file in the older one's
// place after that one question.
#include <map>
#include <ostream>

#include "ExportStatusTestSupport.h"
#include "RoadExportLines.h"
#include "RoadLinePools.h"
#include "jobdb/FSCodelistRecords.h"
#include "serialio/CodeListTransferC.h"
#include "formats/frt/FormatTable.h"
#include "transfer/DAMAsciExportDefDlgC.h"
#include "transfer/DAMExportDataDlgC.h"
#include "transfer/DamSaveJobDlgC.h"
#include "transfer/FileManagerApplC.h"

using namespace transfertest;

namespace {

constexpr int kFileExistsBox = 14905;
constexpr int kBackupExistsBox = 14915;
constexpr int kBatteryBox = 6680;
// F1, the status pages' abort key, as the keypad gives it.
constexpr unsigned short kRawAbortKey = 8;

// How the surveyor cuts off an export of the kind after agreeing to replace the file.
enum class AbortT {
    kNone,            // the page writes its file in one step: there is no moment to abort
    kAbortKey,        // the abort key, read between two steps of the run
    kEscOnDefinition, // ESC on the ASCII definition page, back to the save page
    kEscOnBattery,    // ESC on the battery question before the status page
};

struct KindT {
    const char* name;
    // The save page's mode; 0 for the backup, which starts from the export page.
    std::uint32_t mode;
    std::int16_t exportKind;
    // The job formats: the format-table index and the name the save page takes as the one used last.
    std::int16_t format;
    const char* formatName;
    const wchar_t* dataName;
    std::uint16_t dataNumber;
    // The file on the stick, or the backup folder.
    const char* target;
    AbortT abort;
};

void PrintTo(const KindT& kind, std::ostream* out) { *out << kind.name; }

const KindT kKinds[] = {
    {"JobMeasurementsVsf", FileManagerApplC::kExportJobMode, 0, 0, "VSF", L"SITE", 0, "SITE.VSF", AbortT::kAbortKey},
    {"FixedPointsVsf", FileManagerApplC::kExportJobMode, 1, 0, "VSF", L"SITE", 0, "SITE.VSF", AbortT::kAbortKey},
    {"JobUlma", FileManagerApplC::kExportJobMode, 0, 1, "ULMA", L"SITE", 0, "SITE.UMX", AbortT::kAbortKey},
    {"FixedPointsLandXml", FileManagerApplC::kExportJobMode, 1, 2, "XML", L"SITE", 0, "SITE.XML", AbortT::kAbortKey},
    {"FixedPointsAscii", FileManagerApplC::kExportJobMode, 1, 3, "ASCII", L"SITE", 0, "SITE.TXT",
     AbortT::kEscOnDefinition},
    {"RoadAlignment", DAMExportDataDlgC::kRoadMode, 3, 0, "VSF", L"PRF_R1", 0, "PRF_R1.VSF", AbortT::kAbortKey},
    {"FormatFile", DAMExportDataDlgC::kFormatMode, 5, 0, "", L"Stakeout", 5, "Stakeout.FRT", AbortT::kNone},
    {"CodeList", DAMExportDataDlgC::kCodeListMode, 4, 0, "", L"", 0, "ROADS.CLS", AbortT::kAbortKey},
    {"Configuration", DAMExportDataDlgC::kConfigurationMode, 6, 0, "", L"", 0, "TS'16.CFG", AbortT::kEscOnBattery},
    {"Backup", 0, 7, 0, "", L"", 0, "Backup", AbortT::kAbortKey},
};

enum class CutT { kNone, kStickPulled, kStickFull, kAborted };
const char* const kCutNames[] = {"not cut off", "stick pulled", "stick full", "aborted"};

class ExportOverOlderFileTest : public ExportStatusTest, public ::testing::WithParamInterface<KindT> {
protected:
    void SetUp() override
    {
        ExportStatusTest::SetUp();
        fake.properties = {kUsbPortProperty};
        fake.sysTexts[13] = "TS\"16";
        if (GetParam().mode == DAMExportDataDlgC::kRoadMode) {
            // The road sender writes the services' print file, on the stick of the instrument's own name.
            fs::create_directories(hostPath(L"\\Hard Disk"));
            roadexporttest::installRoadLinePools();
            fake.realLines = true;
            roadexporttest::storeRoad();
        }
        storeData();
    }
    void TearDown() override
    {
        roadexporttest::destroyRoadLinePools();
        ExportStatusTest::TearDown();
    }

    // More records of each kind than one pass of the run writes, so that the abort key is read before the
    // file is whole.
    void storeData()
    {
        FSJobC job;
        job.setName("SITE");
        ASSERT_TRUE(job.store());
        for (int i = 1; i <= 40; ++i) {
            const std::string id = "P" + std::to_string(i);
            FSFixedPointC point;
            point.setJobName("SITE");
            point.setPointId(id.c_str());
            point.setEast(1000.0 + i);
            point.setNorth(2000.0);
            ASSERT_TRUE(point.store());
            FSMeasurementC measurement;
            measurement.setJobName("SITE");
            measurement.setPointId(id.c_str());
            ASSERT_TRUE(measurement.store());
        }
        for (const char* code : {"TREE", "WALL", "KERB"}) {
            FSCodelistC entry;
            entry.setCode(code);
            ASSERT_TRUE(entry.store());
        }
        ASSERT_TRUE(CodeListTransferC().setCodeListName("ROADS", 1));
        write(formats() / "05-Stakeout.frt", "%N Stakeout\n");
        // Point id, East, North and Height with a header line, for the ASCII file.
        for (std::uint16_t column = 0; column < 8; ++column) {
            fake.statuses[static_cast<std::uint16_t>(328 + column)] = column < 4 ? static_cast<std::int16_t>(column + 1) : 0;
        }
        fake.statuses[327] = 3;
        fake.statuses[336] = 1;
    }

    // The older file, or an older backup folder with a job database, a configuration and a stale file.
    void writeOlder(const KindT& kind)
    {
        fs::remove_all(stick());
        fs::create_directories(stick());
        const std::string bytes = std::string("older ") + kind.name + std::string("\0\x1A\xFF\r\n", 5);
        if (kind.mode == 0) {
            write(stick() / "Backup" / "DB" / "job-site-01.db", bytes);
            write(stick() / "Backup" / "TS'16.CFG", "@t:CONFIG\r\n");
            write(stick() / "Backup" / "stale.txt", "from the older backup");
        } else {
            write(stick() / kind.target, bytes);
        }
    }

    // Every file and folder below the stick with its bytes.
    static std::map<std::string, std::string> stickContents()
    {
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(stick())) {
            const std::string name = fs::relative(entry.path(), stick()).generic_string();
            found[name] = entry.is_directory() ? "(folder)" : read(entry.path());
        }
        return found;
    }

    // The save page of the kind by the file manager's outcome, or the export page of the backup, and its go-on
    // key: the status page runs in its first opening.
    void startExport(const KindT& kind)
    {
        fake.statuses[306] = kind.exportKind;
        fake.statuses[305] = DAMExportDataDlgC::kUsbStick;
        fake.statuses[307] = DAMExportDataDlgC::kOneNamed;
        if (kind.mode == 0) {
            ASSERT_TRUE(dataManager->pushDialog(new DAMExportDataDlgC(0)));
            pressSoftKey(DAMExportDataDlgC::kGoOnKey);
            return;
        }
        fake.sysTexts[1101] = kind.formatName;
        FileLocationC* location = FileLocationC::getInstance(0);
        location->setMode(kind.mode);
        location->setFileKind(4);
        location->setPath(L"\\USB");
        location->setDataName(kind.dataName, kind.dataNumber);
        ASSERT_TRUE(dataManager->pushDialog(new DamSaveJobDlgC()));
        pressSoftKey(DamSaveJobDlgC::kGoOnKey);
    }

    int questions() const
    {
        return boxes.count(kFileExistsBox) + boxes.count(kFileInFolderBox) + boxes.count(kBackupExistsBox);
    }

    static constexpr int kUsbPortProperty = 5;
};

TEST_P(ExportOverOlderFileTest, ACutOffExportLeavesTheOlderFileAsItWasAfterOneQuestion)
{
    const KindT& kind = GetParam();
    DialogAdgC* const base = dataManager->topDialog();
    for (const CutT cut : {CutT::kNone, CutT::kStickPulled, CutT::kStickFull, CutT::kAborted}) {
        if (cut == CutT::kAborted && kind.abort == AbortT::kNone) {
            continue;
        }
        SCOPED_TRACE(kCutNames[static_cast<int>(cut)]);
        writeOlder(kind);
        const std::map<std::string, std::string> older = stickContents();
        fake.extMemFolderResult = 0;
        fake.usbFreeBytes = 8000000;
        fake.copiesBeforePull = cut == CutT::kStickPulled ? 0 : -1;
        fake.copiesBeforeFull = cut == CutT::kStickFull ? 0 : -1;
        fake.keys.clear();
        if (cut == CutT::kAborted && kind.abort == AbortT::kAbortKey) {
            fake.keys = {kRawAbortKey};
        }
        boxes.shown.clear();
        // Yes to every question, the done box's MORE included; no to the battery question when that is the cut.
        boxes.answers = {1, 1, 1, 1, 1};
        if (cut == CutT::kAborted && kind.abort == AbortT::kEscOnBattery) {
            boxes.answers = {1, 0};
        }
        startExport(kind);
        if (kind.format == kAsciiFormatIndex && kind.mode == FileManagerApplC::kExportJobMode) {
            ASSERT_EQ(topId(), DAMAsciExportDefDlgC::kDialogId);
            if (cut == CutT::kAborted) {
                press(kEsc);
            } else {
                pressSoftKey(DAMAsciExportDefDlgC::kContinueKey);
            }
        }
        if (topId() == DamExpStsFrameC::kDialogId) {
            pass(TimerEvtC(0));
        }
        EXPECT_EQ(questions(), 1);
        if (cut == CutT::kNone) {
            EXPECT_EQ(boxes.count(kDoneBox), 1);
            const std::map<std::string, std::string> now = stickContents();
            EXPECT_NE(now, older);
            if (kind.mode == 0) {
                EXPECT_EQ(now.count("Backup/stale.txt"), 0u) << "the older backup is replaced as a whole";
            } else {
                EXPECT_EQ(now.size(), 1u);
                EXPECT_NE(now.count(kind.target), 0u);
            }
            if (kind.mode == DAMExportDataDlgC::kRoadMode) {
                EXPECT_EQ(read(stick() / kind.target), roadexporttest::kProfileFile);
            }
        } else {
            EXPECT_EQ(boxes.count(kDoneBox), 0);
            EXPECT_EQ(stickContents(), older);
        }
        if (kind.mode == DAMExportDataDlgC::kConfigurationMode && cut == CutT::kAborted) {
            EXPECT_EQ(boxes.shown, (std::vector<int>{kFileExistsBox, kBatteryBox}));
        }
        EXPECT_EQ(topId(), cut == CutT::kAborted && kind.abort != AbortT::kAbortKey ? DamSaveJobDlgC::kDialogId
                                                                                    : DAMExportDataDlgC::kDialogId);
        while (dataManager->topDialog() != base) {
            delete dataManager->popDialog();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ExportOverOlderFileTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindT>& info) { return std::string(info.param.name); });

} // namespace
