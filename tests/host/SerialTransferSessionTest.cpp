// A PC program runs the transfer programs of the serial port to their end:
// the running station with COM4: bound to a pseudo-terminal, the test as the
// PC with one request per line; the listings, the fixed points of a job
// received and sent, the measurements of every job, the code list, a format
// file and a road alignment both ways. Afterwards the job database and the
// formats folder show what came in.
#include <algorithm>
#include <csignal>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSCodelistIteratorC.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSR3dAlignmentRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "host/PcProgram.h"

namespace {

using namespace hosttest;
using Lines = std::vector<std::string>;
const std::string kEnd(1, '\x1A');

std::string pointLine(const std::string& id, const std::string& east, const std::string& north,
                      const std::string& height)
{
    auto field = [](const std::string& text) { return std::string(16 - text.size(), '0') + text; };
    return "*11....+" + field(id) + " 81...0+" + field(east) + " 82...0+" + field(north) + " 83...0+" +
           field(height) + " ";
}

void storeFixedPoint(const char* job, const char* id, double east, double north, double height)
{
    FSFixedPointC point;
    point.setJobName(job);
    point.setPointId(id);
    point.setEast(east);
    point.setNorth(north);
    point.setHeight(height);
    ASSERT_TRUE(point.store());
}

int fixedPointCount(const char* job)
{
    FSFixedPointIteratorC points;
    return points.firstOfJob(job) ? points.getCount() : 0;
}

class Pc {
public:
    explicit Pc(PcProgram& program) : program_(program) {}
    // The reply to the line, or "<none>".
    std::string ask(const std::string& line, int timeoutMs = 15000)
    {
        const std::optional<std::string> reply = program_.ask(line, timeoutMs);
        return reply ? *reply : "<none>";
    }
    // Requests lines with "?" until the end line; the lines before it.
    Lines requestAll(int limit = 50)
    {
        Lines lines;
        for (int i = 0; i < limit; ++i) {
            const std::string line = ask("?");
            if (line == kEnd || line == "<none>") {
                return lines;
            }
            lines.push_back(line);
        }
        return lines;
    }

private:
    PcProgram& program_;
};

TEST(SerialTransferSession, APcProgramRunsEveryTransferProgramToItsEnd)
{
    TempFolder folder;
    platform::FileSystem::setRoot(folder.path() / "root");
    for (const wchar_t* path : {L"\\Internal Memory", L"\\Internal Memory\\DB", L"\\Internal Memory\\Formats"}) {
        platform::FileSystem::createDirectory(path);
    }
    {
        FSJobC site;
        site.setName("SITE");
        ASSERT_TRUE(site.setContentType(FSStorageManagerC::kFixedPoints));
        ASSERT_TRUE(site.store());
        storeFixedPoint("SITE", "OLD", 1.0, 2.0, 3.0);
        FSJobC stock;
        stock.setName("STOCK");
        ASSERT_TRUE(stock.setContentType(FSStorageManagerC::kFixedPoints));
        ASSERT_TRUE(stock.store());
        storeFixedPoint("STOCK", "A7", 1001.0, 2001.5, 99.25);
        storeFixedPoint("STOCK", "B8", 1002.0, 2002.0, 98.0);
        FSJobC survey;
        survey.setName("SURV");
        ASSERT_TRUE(survey.store());
        FSFreeCodingValueC coding;
        coding.setJobName("SURV");
        coding.setCode("TREE");
        coding.setDateTime(DateTimeC(2026, 5, 4, 10, 30, 0));
        ASSERT_TRUE(coding.store());
        for (const char* code : {"TREE", "WALL"}) {
            FSCodelistC entry;
            entry.setCode(code);
            ASSERT_TRUE(entry.store());
        }
    }
    FSStorageManagerC::destroy();
    platform::FileSystem::writeFile(L"\\Internal Memory\\Formats\\05-Site.frt", "%N Site\n$ M \"%s\"011\n");

    // The script holds the instrument up while the PC program works; the end of the test ends it.
    const fs::path up = folder.path() / "up.pbm";
    writeFile(folder.path() / "idle.script",
              std::string(kBootToQuickScreen) + "screenshot " + up.string() + "\nwait 240000\n");
    StationProcess station({"--root", (folder.path() / "root").string(), "--bind", "COM4:=pty", "--headless",
                            "--script", (folder.path() / "idle.script").string()});
    const std::optional<std::string> announced = station.readOutputLine(20000);
    ASSERT_TRUE(announced);
    ASSERT_EQ(announced->rfind("COM4: pty /dev/", 0), 0u) << *announced;
    PcProgram program(announced->substr(std::string("COM4: pty ").size()));
    ASSERT_TRUE(program.isOpen());
    Pc pc(program);
    // With the quick screen up the channel is open: one request is answered, and no other is on its way.
    ASSERT_TRUE(station.waitForFile(up, kRunTimeoutMs)) << station.errors();
    ASSERT_EQ(program.ask("APP/CONF/LIST", 30000), std::optional<std::string>("?")) << station.errors();

    // The listings.
    EXPECT_EQ(pc.ask("JOB/CONF/LIST"), "SITE,1,1,0");
    EXPECT_EQ(pc.requestAll(), (Lines{"STOCK,2,2,0", "SURV,3,0,2", ",4,0,0"}));
    EXPECT_EQ(pc.ask("CODE/CONF/LIST"), ",1,2");
    EXPECT_EQ(pc.ask("?"), kEnd);
    EXPECT_EQ(pc.ask("FORM/CONF/LIST"), "VSF,0,1,3");
    const Lines formats = pc.requestAll();
    EXPECT_NE(std::find(formats.begin(), formats.end(), "Site,5,2,1"), formats.end());
    EXPECT_EQ(pc.ask("LANG/CONF/LIST"), "English,1");
    EXPECT_EQ(pc.ask("?"), kEnd);
    EXPECT_EQ(pc.ask("ROAD/LIST"), ",1,0");
    EXPECT_EQ(pc.ask("?"), kEnd);

    // Fixed points into job 1 in place of its point, and back out of job 2.
    EXPECT_EQ(pc.ask("JOB/SND/COORD/1"), "SITE,1,0,0");
    EXPECT_EQ(pc.ask(pointLine("P1", "1000500", "2000250", "100125")), "?");
    EXPECT_EQ(pc.ask(pointLine("P2", "1001000", "2001000", "0")), "?");
    EXPECT_EQ(pc.ask(kEnd), "SITE,1,2,0");
    EXPECT_EQ(pc.ask("JOB/RCV/COORD/2"), "STOCK,2,2,0");
    EXPECT_EQ(pc.requestAll(), (Lines{pointLine("A7", "1001000", "2001500", "99250"),
                                      pointLine("B8", "1002000", "2002000", "98000")}));
    // Every job's data, the first job first.
    EXPECT_EQ(pc.ask("RCV/OBSERV"), "?");
    EXPECT_EQ(pc.requestAll(), (Lines{"*410001+000000000000TREE 42....+0000000000000000 43....+0000000000000000 "
                                      "44....+0000000000000000 45....+0000000000000000 46....+0000000000000000 "
                                      "47....+0000000000000000 48....+0000000000000000 49....+0000000000000000 "}));

    // The fixed points of job 2 as LandXML and in the Ulma format, the measurements of job 3 in Ulma.
    EXPECT_EQ(pc.ask("FORM/SET/2").rfind("XML,2,", 0), 0u);
    EXPECT_EQ(pc.ask("JOB/RCV/COORD/2"), "STOCK,2,2,0");
    const Lines xml = pc.requestAll(200);
    ASSERT_FALSE(xml.empty());
    EXPECT_NE(xml.front().find("<?xml"), std::string::npos) << xml.front();
    std::string document;
    for (const std::string& line : xml) {
        document += line + "\n";
    }
    EXPECT_NE(document.find("A7"), std::string::npos);
    EXPECT_NE(document.find("B8"), std::string::npos);
    EXPECT_NE(document.find("</LandXML>"), std::string::npos);
    EXPECT_EQ(pc.ask("FORM/SET/1").find(",1,"), 4u);
    EXPECT_EQ(pc.ask("JOB/RCV/COORD/2"), "STOCK,2,2,0");
    const Lines ulmaPoints = pc.requestAll(200);
    std::string ulmaText;
    for (const std::string& line : ulmaPoints) {
        ulmaText += line + "\n";
    }
    EXPECT_NE(ulmaText.find("A7"), std::string::npos) << ulmaText;
    EXPECT_NE(ulmaText.find("END DATABASE"), std::string::npos) << ulmaText;
    // The request after the end line closes the Ulma dialog without an answer.
    program.send("?");
    EXPECT_EQ(pc.ask("JOB/RCV/OBSERV/3"), "SURV,3,0,2");
    const Lines ulmaData = pc.requestAll(200);
    ASSERT_FALSE(ulmaData.empty());
    program.send("?");
    EXPECT_EQ(pc.ask("FORM/SET/0"), "VSF,0,1,3");

    // The code list in and out; a list takes codes once it has a name.
    EXPECT_EQ(pc.ask("CODE/SET/SURVEY/1"), "SURVEY,1,2");
    EXPECT_EQ(pc.ask("CODE/SND/1"), "SURVEY,1,2");
    EXPECT_EQ(pc.ask("*41....+000000000000ROCK "), "?");
    EXPECT_EQ(pc.ask("*41....+000000000000POLE "), "?");
    EXPECT_EQ(pc.ask(kEnd), "SURVEY,1,2");
    EXPECT_EQ(pc.ask("CODE/RCV/1"), "SURVEY,1,2");
    const Lines codes = pc.requestAll();
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_NE(codes[0].find("ROCK"), std::string::npos);
    EXPECT_NE(codes[1].find("POLE"), std::string::npos);

    // A format file out of slot 5 and into slot 6.
    EXPECT_EQ(pc.ask("FORM/RCV/5"), "Site,5");
    EXPECT_EQ(pc.requestAll(), (Lines{"%N Site", "$ M \"%s\"011"}));
    EXPECT_EQ(pc.ask("FORM/SND/6"), ",6,0,0");
    EXPECT_EQ(pc.ask("%N Other"), "?");
    EXPECT_EQ(pc.ask("$ M \"%s\"011"), "?");
    EXPECT_EQ(pc.ask(kEnd), "Other,6,2,1");
    // Single letters on the line are the reception's own: one free line of a header format is kept, and the
    // PC's end line "c" ends the reception without a format, after which a format line is no command.
    const Lines letters = {"@t:FRT", "@i:Orv12", "b", "-", "-", "-", "-", "-", "%N Letters", "-",
                           "$1400000 \"BEGIN\""};
    EXPECT_EQ(pc.ask("FORM/SND/7"), ",7,0,0");
    for (const std::string& line : letters) {
        EXPECT_EQ(pc.ask(line), "?") << line;
    }
    EXPECT_EQ(pc.ask(kEnd), "Letters,7,2,1");
    EXPECT_EQ(pc.ask("FORM/SND/8"), ",8,0,0");
    EXPECT_EQ(pc.ask("%N Gone"), "?");
    EXPECT_EQ(pc.ask("c"), "?");
    EXPECT_EQ(pc.ask("$ M \"%s\"011"), "@W127");

    // A road alignment in and back out.
    EXPECT_EQ(pc.ask("ROAD/SND"), "?");
    const Lines road = {
        "*41....+00000000000000AX 42....+00000000HZALIGNM 43....+00000000STACOORD ",
        "*11...0+0000000000100000 71....+00000000STRAIGHT 72....+0000000000000NON 73....+0000000000000NON "
        "81...0+0000000001000000 82...0+0000000002000000 ",
        "*11...0+0000000000150000 71....+0000000000000EOP 72....+0000000000000NON 73....+0000000000000NON "
        "81...0+0000000001050000 82...0+0000000002000000 ",
    };
    for (const std::string& line : road) {
        EXPECT_EQ(pc.ask(line), "?");
    }
    EXPECT_EQ(pc.ask(kEnd), "?");
    EXPECT_EQ(pc.ask("ROAD/LIST"), "ALN_AX,1,0");
    EXPECT_EQ(pc.requestAll(), (Lines{",2,0"}));
    EXPECT_EQ(pc.ask("ROAD/RCV/ALN_AX"), "?");
    EXPECT_EQ(pc.requestAll(), road);

    // A silent peer: the transfer ends with "@W127" after the time-out.
    EXPECT_EQ(pc.ask("JOB/RCV/COORD/2"), "STOCK,2,2,0");

    station.signal(SIGTERM);
    EXPECT_EQ(station.wait(30000), 0) << station.errors();

    platform::FileSystem::setRoot(folder.path() / "root");
    EXPECT_EQ(fixedPointCount("SITE"), 2);
    auto p1 = FSFixedPointIteratorC::loadByPointId("P1", "SITE");
    ASSERT_NE(p1, nullptr);
    EXPECT_DOUBLE_EQ(p1->getEast(), 1000.5);
    EXPECT_DOUBLE_EQ(p1->getHeight(), 100.125);
    FSCodelistIteratorC stored;
    ASSERT_TRUE(stored.first(false));
    EXPECT_EQ(stored.getCount(), 2);
    EXPECT_EQ(FSR3dAlignmentC::getRecordCount("ALN_AX"), 3);
    EXPECT_TRUE(platform::FileSystem::exists(L"\\Internal Memory\\Formats\\06-Other.frt"));
    std::string sentLetters;
    for (const std::string& line : letters) {
        sentLetters += line + "\r\n";
    }
    EXPECT_EQ(platform::FileSystem::readFile(L"\\Internal Memory\\Formats\\07-Letters.frt"), sentLetters);
    EXPECT_TRUE(platform::FileSystem::find(L"\\Internal Memory\\Formats\\08-*").empty());
    FSStorageManagerC::destroy();
}

} // namespace
