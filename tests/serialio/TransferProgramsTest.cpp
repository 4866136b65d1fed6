// The send, receive and list programs with their dialogs, driven as the shell
// drives them: the command line makes the program, the program starts, and
// the peer's lines reach it as serial-line events until it asks to end; its
// deletion sends the last answer. What came in is read back from the job
// database, the code list and the formats folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "SerialioTestSupport.h"
#include "appsvc/RememberedValues.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "formats/frt/CFormat.h"
#include "formats/frt/FormatTable.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSR3dAlignmentIterators.h"
#include "jobdb/FSR3dAlignmentRecords.h"
#include "platform/FileSystem.h"
#include "serialio/AlignmentTransferDialogs.h"
#include "serialio/JobTransferDialogs.h"
#include "serialio/SerialIOApplicationC.h"
#include "serialio/TransferCommands.h"
#include "serialio/TransferJobs.h"
#include "services/StatusIds.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TimerC.h"

namespace serialiotest {
namespace {

using Lines = std::vector<std::string>;
const std::string kEnd(1, '\x1A');

// A fixed-point line as a PC sends it: the long form of the point id, East, North and height.
std::string pointLine(const std::string& id, double east, double north, double height)
{
    char line[160];
    std::snprintf(line, sizeof line, "*11....+%s%s 81...0+%016lld 82...0+%016lld 83...0+%016lld ",
                  std::string(16 - id.size(), '0').c_str(), id.c_str(), static_cast<long long>(east * 1000.0),
                  static_cast<long long>(north * 1000.0), static_cast<long long>(height * 1000.0));
    return line;
}

class TransferPrograms : public SerialioTest {
protected:
    void TearDown() override
    {
        program_.reset();
        getTransferTimer().stop();
        SerialioTest::TearDown();
    }

    // The program of the command started; the lines it sent.
    Lines startCommand(const char* line)
    {
        program_.reset(executeTransferCommand(line, nullptr));
        EXPECT_NE(program_, nullptr) << line;
        if (program_ == nullptr) {
            return peer.take();
        }
        started_ = program_->start();
        ended_ = !started_;
        return peer.take();
    }
    // One line from the peer; the lines sent in answer.
    Lines say(const std::string& line)
    {
        EXPECT_FALSE(ended_) << "the program has ended before " << line;
        SerialIOEvtC event(line.c_str());
        CommandC* command = nullptr;
        program_->handleEvent(&event, &command);
        if (command != nullptr) {
            ended_ = command->getType() == CommandC::Appl;
            delete command;
        }
        return peer.take();
    }
    // The program goes as the shell removes it; its last answer.
    Lines finish()
    {
        if (program_ != nullptr) {
            program_->stop();
        }
        program_.reset();
        return peer.take();
    }
    bool ended() const { return ended_; }
    // The tick of the transfer timer after the time-out; the lines sent. The program must ask to end.
    Lines timeOut()
    {
        TimerEvtC tick(getTransferTimer().getId());
        CommandC* command = nullptr;
        program_->handleEvent(&tick, &command);
        EXPECT_TRUE(command != nullptr && command->getType() == CommandC::Appl);
        delete command;
        return peer.take();
    }

    static int fixedPointCount(const char* job)
    {
        FSFixedPointIteratorC points;
        return points.firstOfJob(job) ? points.getCount() : 0;
    }

    std::unique_ptr<ApplicationC> program_;
    bool started_ = false;
    bool ended_ = false;
};

TEST_F(TransferPrograms, ListingsSendOneLinePerRequestAndTheEndLine)
{
    storeJob("A");
    storeJob("B");
    EXPECT_EQ(startCommand("JOB/CONF/LIST"), Lines{"A,1,0,1"});
    EXPECT_EQ(say("?"), Lines{"B,2,0,1"});
    EXPECT_EQ(say("?"), Lines{",3,0,0"}); // the closing entry that JOB/SET fills
    EXPECT_EQ(say("?"), Lines{kEnd});
    EXPECT_TRUE(ended());
    EXPECT_EQ(finish(), Lines{});

    EXPECT_EQ(startCommand("CODE/CONF/LIST"), Lines{",1,0"});
    EXPECT_EQ(say("?"), Lines{kEnd});
    EXPECT_TRUE(ended());
    finish();

    // The peer's end line closes a listing; a line that no rule takes is refused and ends it; a command of the
    // PC is left to the shell's executor, which ends the listing and carries the command out.
    const struct {
        std::string line;
        Lines reply;
        bool ends;
    } others[] = {
        {kEnd, {"?"}, true}, {"x", {"@W127"}, true}, {"", {"@W127"}, true}, {"GET/PPM", {"@W127"}, true},
        {"JOB/SET/%_/1", {}, false}, {"CODE/SET/%_/1", {}, false}, {"JOB/CONF", {}, false},
    };
    for (const auto& other : others) {
        EXPECT_EQ(startCommand("FORM/CONF/LIST"), Lines{"VSF,0,1,3"});
        EXPECT_EQ(say(other.line), other.reply) << other.line;
        EXPECT_EQ(ended(), other.ends) << other.line;
        finish();
    }
}

TEST_F(TransferPrograms, CodeListComesInInPlaceOfTheStoredOneAndGoesOutCodeByCode)
{
    for (const char* code : {"OLD1", "OLD2"}) {
        FSCodelistC entry;
        entry.setCode(code);
        ASSERT_TRUE(entry.store());
    }
    // No stick is plugged: the print file cannot be written, and the lines still go out.
    EXPECT_EQ(executeTransferCommand("CODE/SET/LIST/1", nullptr), nullptr);
    EXPECT_EQ(peer.take(), Lines{"LIST,1,2"});
    EXPECT_EQ(startCommand("CODE/SND/1"), Lines{"LIST,1,2"});
    EXPECT_EQ(say("*41....+000000000000ROCK "), Lines{"?"});
    EXPECT_EQ(say("*41....+000000000000POLE "), Lines{"?"});
    EXPECT_EQ(say("*42....+000000000000NONE "), Lines{"@W127"}) << "a line without a code";
    EXPECT_EQ(say(kEnd), Lines{});
    EXPECT_TRUE(ended());
    EXPECT_EQ(finish(), Lines{"LIST,1,2"});

    EXPECT_EQ(startCommand("CODE/RCV/1"), Lines{"LIST,1,2"});
    const Lines first = say("?");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].substr(0, 25), "*41....+000000000000ROCK ");
    const Lines second = say("?");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].substr(0, 25), "*41....+000000000000POLE ");
    EXPECT_EQ(say("?"), Lines{kEnd});
    EXPECT_TRUE(ended());
    EXPECT_EQ(finish(), Lines{});
}

TEST_F(TransferPrograms, RoadListingEndsWithTheFreeSlot)
{
    for (const char* name : {"ALN_A", "PRF_B"}) {
        FSR3dAlignmentC header;
        header.setJobName(name);
        header.setAttribute(name[0] == 'A' ? 0 : 1);
        ASSERT_TRUE(header.store());
    }
    EXPECT_EQ(startCommand("ROAD/LIST"), Lines{"ALN_A,1,0"});
    EXPECT_EQ(say("?"), Lines{"PRF_B,2,1"});
    EXPECT_EQ(say("?"), Lines{",3,0"});
    EXPECT_EQ(say("?"), Lines{kEnd});
    EXPECT_TRUE(ended());
    finish();
}

TEST_F(TransferPrograms, CoordinatesComeIntoTheNumberedJobInPlaceOfItsPoints)
{
    storeJob("A");
    storeJob("SITE", FSStorageManagerC::kFixedPoints);
    {
        FSFixedPointC old;
        old.setJobName("SITE");
        old.setPointId("OLD");
        old.setEast(1.0);
        old.setNorth(2.0);
        ASSERT_TRUE(old.store());
    }
    EXPECT_EQ(startCommand("JOB/SND/COORD/2"), Lines{"SITE,2,0,0"});
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(say(pointLine("P" + std::to_string(i), 100.0 + i, 200.0, 3.0)), Lines{"?"});
    }
    EXPECT_EQ(say(kEnd), Lines{});
    EXPECT_TRUE(ended());
    EXPECT_EQ(finish(), Lines{"SITE,2,3,0"});
    EXPECT_EQ(fixedPointCount("SITE"), 3);
}

TEST_F(TransferPrograms, WrongChecksumRollsBackToTheLastCommit)
{
    storeJob("SITE", FSStorageManagerC::kFixedPoints);
    EXPECT_EQ(startCommand("JOB/SND/COORD/1"), Lines{"SITE,1,0,0"});
    selectCommaChecksumProtocol();
    for (int i = 1; i <= 600; ++i) {
        char line[200] = {};
        copyWithLineChecksum(line, sizeof line,
                             (pointLine("P" + std::to_string(i), i, 2.0 * i, 0.0) + kChecksumPlaceholder + ",").c_str());
        const Lines answer = say(line);
        ASSERT_EQ(answer.size(), 1u) << i;
    }
    const Lines refused = say(pointLine("P601", 1.0, 2.0, 0.0) + "!,");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].substr(0, 1), "\x15") << "the framed refusal";
    EXPECT_TRUE(ended());
    finish();
    resetTransferProtocol();
    EXPECT_EQ(fixedPointCount("SITE"), JobRcvCrdDlgC::kCommitEvery);
}

TEST_F(TransferPrograms, RoadAlignmentGoesOutAndComesBack)
{
    {
        FSR3dAlignmentC header;
        header.setJobName("ALN_R1");
        header.setAttribute(0);
        header.setStartChainage(0.0);
        ASSERT_TRUE(header.store());
        FSR3dLineC line;
        line.setJobName("ALN_R1");
        line.setStartPoint(FSR3dPointC(nullptr, 0.0, 0.0));
        line.setEndPoint(FSR3dPointC(nullptr, 10.0, 0.0));
        line.setLength(10.0);
        ASSERT_TRUE(line.store());
        FSR3dEndC end;
        end.setJobName("ALN_R1");
        ASSERT_TRUE(end.store());
    }
    EXPECT_EQ(startCommand("ROAD/RCV/ALN_R1"), Lines{"?"});
    Lines sent;
    for (int i = 0; i < 3; ++i) {
        const Lines answer = say("?");
        ASSERT_EQ(answer.size(), 1u);
        sent.push_back(answer[0]);
    }
    EXPECT_EQ(say("?"), Lines{kEnd});
    EXPECT_TRUE(ended());
    finish();
    EXPECT_EQ(sent[1].substr(0, 48), "*11...0+0000000000000000 71....+00000000STRAIGHT");

    // Back under another name.
    const std::size_t name = sent[0].find("00000000000000R1");
    ASSERT_NE(name, std::string::npos);
    sent[0].replace(name, 16, "00000000000000R2");
    EXPECT_EQ(startCommand("ROAD/SND"), Lines{"?"});
    for (const std::string& line : sent) {
        EXPECT_EQ(say(line), Lines{"?"});
    }
    EXPECT_EQ(say(kEnd), Lines{"?"});
    EXPECT_TRUE(ended());
    finish();
    EXPECT_EQ(FSR3dAlignmentC::getRecordCount("ALN_R2"), 3);
}

TEST_F(TransferPrograms, AlignmentOverTheLimitIsRefusedWithTheBox)
{
    int shown = 0;
    const SurveyBoxPresenterT previous = setSurveyBoxPresenter([&shown](const SurveyMsgBoxC& box) {
        shown = box.getDialogId();
        return 1;
    });
    EXPECT_EQ(startCommand("ROAD/SND"), Lines{"?"});
    EXPECT_EQ(say("*41....+000000000000LONG 42....+00000000HZALIGNM "), Lines{"?"});
    Lines last;
    for (int i = 0; i <= 201 && !ended(); ++i) {
        char line[200];
        std::snprintf(line, sizeof line,
                      "*11...0+%016d 71....+00000000STRAIGHT 72....+0000000000000NON 81...0+%016d 82...0+0000000000000000 ",
                      i * 1000, i * 1000);
        last = say(line);
    }
    setSurveyBoxPresenter(previous);
    EXPECT_EQ(last, Lines{"@E174"});
    EXPECT_EQ(shown, AlnMsgMaxNumOfSegsReachedDlgC::kDialogId);
    EXPECT_TRUE(ended());
    finish();
    EXPECT_EQ(FSR3dAlignmentC::getRecordCount("ALN_LONG"), 202);
}

// Power lost while a job's measurements go out: the status pool as the services last saved it, before the
// loss, holds the direction that the writer turned for a record measured counter-clockwise, and the next
// start gives the surveyor's clockwise direction back.
TEST_F(TransferPrograms, APowerLossDuringASendLeavesTheNextStartTheSurveyorsDirection)
{
    storeJob("A");
    for (const char* id : {"M1", "M2"}) {
        FSMeasurementC measurement;
        measurement.setJobName("A");
        measurement.setPointId(id);
        measurement.setHzRightFlag(false);
        ASSERT_TRUE(measurement.store());
    }
    ASSERT_EQ(teskSetStatus(status::hzCounterClockwise, 0), 0);
    EXPECT_FALSE(startCommand("JOB/RCV/OBSERV/1").empty());
    EXPECT_FALSE(say("?").empty());
    ASSERT_EQ(statusOf(status::hzCounterClockwise), 1);
    ASSERT_EQ(CPLMgr::getInstance()->save(), 0);
    // The program goes in this process only; the next start finds the pool as it was saved.
    finish();
    restartPools(true);
    ASSERT_EQ(statusOf(status::hzCounterClockwise), 1);
    restoreValuesHeldAtPowerLoss();
    EXPECT_EQ(statusOf(status::hzCounterClockwise), 0);
}

TEST_F(TransferPrograms, SilentPeerEndsTheTransferWithTheTimeOut)
{
    storeJob("A");
    ASSERT_EQ(teskSetStatus(status::transferTimeout, 5), 0);
    EXPECT_EQ(startCommand("JOB/RCV/COORD/1"), Lines{"A,1,0,1"});
    EXPECT_EQ(timeOut(), Lines{"@W127"});
}

} // namespace
} // namespace serialiotest

namespace serialiotest {
namespace {
TEST_F(TransferPrograms, FixedPointsGoOutAsLandXmlOneRequestPerLine)
{
    storeJob("SITE", FSStorageManagerC::kFixedPoints);
    FSFixedPointC point;
    point.setJobName("SITE");
    point.setPointId("A7");
    point.setEast(1.0);
    point.setNorth(2.0);
    point.setHeight(3.0);
    ASSERT_TRUE(point.store());
    ASSERT_EQ(teskSetStatus(status::outputFormatIndex, 2), 0);
    EXPECT_EQ(startCommand("JOB/RCV/COORD/1"), Lines{"SITE,1,1,0"});
    // The PC asks once for each line it reads, as a terminal program splits them at LF.
    std::string document;
    std::string pending;
    int requests = 0;
    int linesRead = 0;
    for (; requests < 200 && !ended(); ++requests) {
        for (const std::string& sent : say("?")) {
            pending += sent + "\r\n";
        }
        const std::size_t end = pending.find('\n');
        if (end == std::string::npos) {
            break;
        }
        document += pending.substr(0, end) + "\n";
        pending.erase(0, end + 1);
        ++linesRead;
    }
    EXPECT_TRUE(ended()) << requests << " requests for " << linesRead << " lines:\n" << document << "pending:" << pending;
    finish();
    EXPECT_NE(document.find("A7"), std::string::npos) << document;
    EXPECT_NE(document.find("</LandXML>"), std::string::npos) << document;
}
} // namespace
} // namespace serialiotest

namespace serialiotest {
namespace {
// The peer's end line "c" ends a reception and a send, answered by the dialog's last answer.
TEST_F(TransferPrograms, PeersEndLineCEndsTransfersWithTheirLastAnswer)
{
    storeJob("SITE", FSStorageManagerC::kFixedPoints);
    EXPECT_EQ(startCommand("JOB/SND/COORD/1"), Lines{"SITE,1,0,0"});
    EXPECT_EQ(say(pointLine("P1", 1.0, 2.0, 3.0)), Lines{"?"});
    EXPECT_EQ(say("c"), Lines{});
    EXPECT_TRUE(ended());
    EXPECT_EQ(finish(), Lines{"?"}) << "no job info line after the peer's end";
    EXPECT_EQ(fixedPointCount("SITE"), 0) << "the open transaction is rolled back";

    FSFixedPointC point;
    point.setJobName("SITE");
    point.setPointId("A7");
    point.setEast(1.0);
    point.setNorth(2.0);
    ASSERT_TRUE(point.store());
    EXPECT_EQ(startCommand("JOB/RCV/COORD/1"), Lines{"SITE,1,1,0"});
    EXPECT_EQ(say("c"), Lines{});
    EXPECT_TRUE(ended());
    EXPECT_EQ(finish(), Lines{"?"});
}
} // namespace
} // namespace serialiotest

namespace serialiotest {
namespace {
// FORM/SND/5 over the stored format of slot 5, the current one: only a format that arrived whole to its end
// line and compiles takes the slot; a line that belongs to no format ends the reception with its error, and
// neither that, nor an end with nothing received, nor a peer that falls silent changes a stored byte or
// the current format.
TEST_F(TransferPrograms, AFormatReplacesTheStoredOneOnlyWhenItArrivedWhole)
{
    const std::wstring site = L"\\Internal Memory\\Formats\\05-Site.frt";
    writeHostFile(site, "%N Site\r\n$ M \"%s\"011\r\n");
    const auto storedFormats = [this] {
        std::vector<std::string> files;
        for (const platform::FindEntry& found : platform::FileSystem::find(L"\\Internal Memory\\Formats\\*")) {
            const std::string name(found.name.begin(), found.name.end());
            files.push_back(name + ": " + readHostFile(L"\\Internal Memory\\Formats\\" + found.name));
        }
        return files;
    };
    const std::vector<std::string> before = storedFormats();
    ASSERT_EQ(before, std::vector<std::string>{"05-Site.frt: %N Site\r\n$ M \"%s\"011\r\n"});
    FormatStateC table;
    initFormatState(table, false);
    ASSERT_TRUE(selectAndLoadFormat(table, 5));
    const auto expectSiteAsBefore = [&] {
        EXPECT_EQ(storedFormats(), before);
        EXPECT_EQ(getCurrentFormatIndex(), 5);
        char name[FormatInfoT::kNameBytes] = {};
        EXPECT_TRUE(getLoadedFormatName(name, sizeof name));
        EXPECT_STREQ(name, "Site");
        EXPECT_STREQ(CFormat::getInstance().getName(), "Site");
    };

    const struct {
        const char* what;
        Lines lines;
        Lines lastAnswer; // to the last line, every one before it answered "?"
        Lines closing;
    } cases[] = {
        {"another command of the PC in the middle", {"%N Other", "JOB/CONF"}, {"@W127"}, {}},
        // A header format takes its lines 1 to 7 and 9 unread: a command there is still a command.
        {"a command among the header lines", {"@t:FRT", "@i:Orv12", "JOB/CONF/LIST"}, {"@W127"}, {}},
        {"a numbered command among the header lines", {"@t:FRT", "@i:Orv12", "-", "-", "JOB/SND/COORD/1"},
         {"@W127"}, {}},
        {"a line cut inside its template", {"%N Other", "$ M \"%s"}, {"@W127"}, {}},
        {"the end line before any line of a format", {kEnd}, {}, {"@E174"}},
        // As a reception left open without a time-out meets the end line of a later session.
        {"a name and no entry", {"%N Other", kEnd}, {}, {"@E174"}},
        {"an entry and no name", {"@frt_orig", "@BA\"OTHER\"", kEnd}, {}, {"@E174"}},
        // Named after line 8, it would be stored with nothing to name its file by.
        {"a header format named after its name line",
         {"@t:FRT", "@i:Orv12", "-", "-", "-", "-", "-", "-", "// no name yet", "-", "%N Other", "$1400000 \"BEGIN\"",
          kEnd},
         {}, {"@E174"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(startCommand("FORM/SND/5"), Lines{"Site,5,2,1"});
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(say(c.lines[i]), i + 1 < c.lines.size() ? Lines{"?"} : c.lastAnswer) << c.lines[i];
        }
        EXPECT_TRUE(ended());
        EXPECT_EQ(finish(), c.closing);
        expectSiteAsBefore();
    }

    // A peer that falls silent in the middle: the time-out ends the reception.
    ASSERT_EQ(teskSetStatus(status::transferTimeout, 5), 0);
    EXPECT_EQ(startCommand("FORM/SND/5"), Lines{"Site,5,2,1"});
    EXPECT_EQ(say("%N Other"), Lines{"?"});
    EXPECT_EQ(timeOut(), Lines{"@W127"});
    finish();
    expectSiteAsBefore();

    // Whole: it takes the slot and becomes the current format.
    EXPECT_EQ(startCommand("FORM/SND/5"), Lines{"Site,5,2,1"});
    EXPECT_EQ(say("%N Other"), Lines{"?"});
    EXPECT_EQ(say("$ M \"P %s\"011"), Lines{"?"});
    EXPECT_EQ(say(kEnd), Lines{});
    EXPECT_TRUE(ended());
    EXPECT_EQ(finish(), Lines{"Other,5,2,1"});
    EXPECT_EQ(storedFormats(), std::vector<std::string>{"05-Other.frt: @frt_orig\r\n%N Other\r\n$ M \"P %s\"011\r\n"});
    EXPECT_EQ(getCurrentFormatIndex(), 5);
    EXPECT_STREQ(CFormat::getInstance().getName(), "Other");
}

// LandXML over the line into job 1: points come only from a document that arrived well formed; one with a
// mismatched end tag, or cut short before its end line, is refused and leaves none of its points stored.
TEST_F(TransferPrograms, LandXmlPointsComeInOnlyFromAWellFormedDocument)
{
    storeJob("SITE", FSStorageManagerC::kFixedPoints);
    ASSERT_EQ(teskSetStatus(status::outputFormatIndex, kXmlFormatIndex), 0);
    const Lines head = {"<?xml version=\"1.0\"?>", "<LandXML>", "<CgPoints>",
                        "<CgPoint name=\"P1\">2000.25 1000.5 100</CgPoint>"};

    const struct {
        const char* what;
        Lines rest;
        Lines lastAnswer; // to the last of the rest, every one before it answered "?"
        Lines closing;
        int stored;
    } cases[] = {
        {"a mismatched end tag", {"<CgPoint name=\"P2\">1 2</CgPoints>"}, {"@W127"}, {}, 0},
        {"cut short before its end line", {kEnd}, {"@W127"}, {}, 0},
        {"well formed", {"<CgPoint name=\"P2\">1 2</CgPoint>", "</CgPoints>", "</LandXML>", kEnd}, {},
         {"SITE,1,2,0"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(startCommand("JOB/SND/COORD/1"), Lines{"SITE,1,0,0"});
        for (const std::string& line : head) {
            EXPECT_EQ(say(line), Lines{"?"}) << line;
        }
        for (std::size_t i = 0; i < c.rest.size(); ++i) {
            EXPECT_EQ(say(c.rest[i]), i + 1 < c.rest.size() ? Lines{"?"} : c.lastAnswer) << c.rest[i];
        }
        EXPECT_TRUE(ended());
        EXPECT_EQ(finish(), c.closing);
        EXPECT_EQ(fixedPointCount("SITE"), c.stored);
    }
    auto p1 = FSFixedPointIteratorC::loadByPointId("P1", "SITE");
    ASSERT_NE(p1, nullptr);
    EXPECT_DOUBLE_EQ(p1->getNorth(), 2000.25);
    EXPECT_DOUBLE_EQ(p1->getEast(), 1000.5);
}
} // namespace
} // namespace serialiotest
