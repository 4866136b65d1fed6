// The road files: the number test of their fields, the lines sent for each
// record kind, the readers of both forms of "Road.HLN" and of "Road.FPT" with
// what fails a file, and the transfer over the job and the stick: what is
// sent, a road sent and received back, a bad file that leaves the job as it
// was, and the angle settings restored.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/FileSystem.h"
#include "programs/road/RoadFileFormat.h"
#include "programs/road/RoadFileTransferC.h"
#include "RoadDesignTestSupport.h"

namespace {

using namespace roadtest;
using roadfile::ParseErrorT;

TEST(RoadFileNumbers, OnlyPlainDecimalsAreNumbers)
{
    // A sign counts only in front and only once. The number of decimal points is not checked, so
    // "1.2.3" passes, while an exponent, a blank or a comma does not.
    const struct {
        const char* text;
        bool number;
    } cases[] = {{"", false},       {"12", true},     {"-.5", true},  {"+3.25", true}, {"1.2.3", true},
                 {"1e5", false},    {" 1", false},    {"1-", false},  {"--1", false},  {"0x10", false},
                 {"12,5", false},   {"inf", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(roadfile::isNumberText(c.text), c.number) << '"' << c.text << '"';
    }
    // Unlike the strict test above, this takes the number a text begins with and gives 0 when
    // there is none.
    EXPECT_EQ(roadfile::leadingNumber("12.5abc"), 12.5);
    EXPECT_EQ(roadfile::leadingNumber("abc"), 0.0);
}

TEST(RoadFileLines, EachRecordKindWritesItsLine)
{
    FSStoResultC result;
    result.setPointId("120.000");
    result.setValue1(5010.25);
    result.setValue2(3002.5);
    // The fourth decimal is there to show the rounding: 101.0004 is written as 101.000.
    result.setValue3(101.0004);
    result.setText2("-3.500");
    EXPECT_EQ(roadfile::stakeResultLine(result), "120.000,5010.250,3002.500,101.000,-3.500");
    // An offset text that is no number does not spoil the line; it goes out as 0.000, so the line
    // keeps its five fields.
    result.setText2("left");
    EXPECT_EQ(roadfile::stakeResultLine(result), "120.000,5010.250,3002.500,101.000,0.000");

    FSRoadResC point;
    point.setText("40.000");
    // Value 1 is East and value 2 North, but the line puts North first, so the two change places
    // on the way out.
    point.setValue1(3000.0);
    point.setValue2(5040.0);
    point.setValue3(99.5);
    point.setValue4(-3.5);
    EXPECT_EQ(roadfile::roadPointLine(point), "40.000,5040.000,3000.000,99.500") << "no offset";

    const auto element = [](int kind, double radius1, double radius2, double length, int turn) {
        FSRoadDefC record;
        record.setElementType(kind);
        record.setStartChainageText("1000.000");
        record.setStartNorth(5000.0);
        record.setStartEast(3000.0);
        record.setParameter1(radius1);
        record.setParameter2(radius2);
        record.setLength(length);
        record.setDirection(turn);
        return record;
    };
    // The second argument is the start direction, already in display units. It appears only in the
    // line of kind 0, with five decimals where the other values have three.
    EXPECT_EQ(roadfile::elementLine(element(0, 0, 0, 0, 0), 28.3852), "0,1000.000,5000.000,3000.000,28.38520");
    EXPECT_EQ(roadfile::elementLine(element(1, 0, 0, 100, 0), 0), "1,100.000");
    // The record keeps a positive radius and a separate direction, 0 for left and 1 for right. The
    // line has no field for the direction, so a left turn is written as a negative radius: 300
    // turning left becomes -300.000.
    EXPECT_EQ(roadfile::elementLine(element(2, 300, 0, 50, 0), 0), "2,-300.000,50.000");
    EXPECT_EQ(roadfile::elementLine(element(2, 300, 0, 50, 1), 0), "2,300.000,50.000");
    // A spiral line puts the length before the two radii, the reverse of an arc line. In a left
    // turn only the finite radius gets the minus: 250 becomes -250.000 while 1000000 stays
    // positive, at whichever end it stands.
    EXPECT_EQ(roadfile::elementLine(element(3, 250, 1000000, 80, 0), 0), "3,80.000,-250.000,1000000.000");
    EXPECT_EQ(roadfile::elementLine(element(3, 1000000, 250, 80, 0), 0), "3,80.000,1000000.000,-250.000");
    EXPECT_EQ(roadfile::elementLine(element(3, 250, 1000000, 80, 1), 0), "3,80.000,250.000,1000000.000");
    EXPECT_EQ(roadfile::elementLine(element(4, 0, 0, 0, 0), 0), "") << "a kind without a line";

    // One record serves both line forms. The start line uses the chainage text and the
    // coordinates; the point line leaves out the chainage and adds the radius and the two spiral
    // parameters in values 8 and 9. These are parameters, not lengths, and the reader derives the
    // lengths again.
    FSRoadCrossDefC cross;
    cross.setText1("100.000");
    cross.setValue1(3000.0);
    cross.setValue2(5000.0);
    cross.setValue3(-250.0);
    cross.setValue8(60.0);
    cross.setValue9(70.0);
    EXPECT_EQ(roadfile::intersectionStartLine(cross), "100.000,5000.000,3000.000");
    EXPECT_EQ(roadfile::intersectionLine(cross), "5000.000,3000.000,-250.000,60.000,70.000");
}

// Decimal degrees stand in for the instrument's display form.
bool degrees(double display, double& radians)
{
    // The reader calls this to turn the direction field into radians. It accepts any value, so the
    // refusal of 361 further down comes from the reader's own check.
    radians = display * M_PI / 180.0;
    return true;
}

TEST(RoadFileElements, ElementsChainFromTheStartAndTheReaderGoesOn)
{
    roadfile::ElementReaderStartT start;
    std::vector<roadfile::ElementLineT> lines;
    ParseErrorT error;
    // The text mixes CR LF and plain LF endings on purpose; both must be read. The chain runs 1000
    // + 100 + 80 + 40 = 1220, and the start passed in comes back holding the end of the road.
    ASSERT_TRUE(roadfile::parseElementFile("0,1000,5000,3000,90\r\n1,100\n2,-150,80\n3,40,150,99999999.999\r\n", degrees,
                                           start, lines, error))
        << error.reason;
    ASSERT_EQ(lines.size(), 4u);
    // The start point yields a line of its own with no length, which is why the first straight
    // also begins at 1000.000.
    EXPECT_EQ(lines[0].startChainageText, "1000.000");
    EXPECT_EQ(lines[1].startChainageText, "1000.000");
    EXPECT_EQ(lines[1].endChainageText, "1100.000");
    EXPECT_NEAR(lines[1].direction, M_PI / 2.0, 1e-12);
    // The straight runs East: the arc begins 100 m east of the start.
    EXPECT_NEAR(lines[2].east, 3100.0, 1e-9);
    EXPECT_NEAR(lines[2].north, 5000.0, 1e-9);
    EXPECT_EQ(lines[2].radius1, 150.0);
    EXPECT_EQ(lines[2].turn, 0) << "a negative radius turns left";
    EXPECT_EQ(lines[2].length, 80.0);
    EXPECT_EQ(lines[3].startChainageText, "1180.000");
    // The radius 150 is positive, so the spiral turns right although the arc before it turns left;
    // the turn is read from each line on its own.
    EXPECT_EQ(lines[3].turn, 1);
    EXPECT_EQ(start.chainage, 1220.0);

    // A file without a start point goes on from where the last one ended.
    const roadfile::ElementReaderStartT end = start;
    // The output list is replaced, not appended to: it held four lines and now holds one. The 10 m
    // straight takes 1220 to 1230, and the 999 m after the mark add nothing.
    ASSERT_TRUE(roadfile::parseElementFile("1,10\n>>\n1,999\n", degrees, start, lines, error));
    ASSERT_EQ(lines.size(), 1u) << "\">>\" ends the reading";
    EXPECT_EQ(lines[0].startChainageText, "1220.000");
    EXPECT_EQ(lines[0].north, end.north);
    EXPECT_EQ(start.chainage, 1230.0);
    // An empty text is a success without lines, so a caller that replaces records from the result
    // must expect an empty list.
    ASSERT_TRUE(roadfile::parseElementFile("", degrees, start, lines, error));
    EXPECT_TRUE(lines.empty());
}

TEST(RoadFileElements, ABadLineFailsTheFileAndKeepsTheStart)
{
    // Two characters and 126 digits make a line of 128. It stands second to show that the good
    // line before it is counted in the error's line number.
    const std::string tooLong = "1," + std::string(126, '1');
    // The cases cover a wrong number of fields, an unknown kind, fields that are empty or no
    // number, zero length or radius, and values out of range. Two equal radii are refused as well,
    // finite or infinite, since such a curve has no change of curvature and is no spiral.
    const struct {
        std::string text;
        std::size_t line;
    } cases[] = {
        {"1,10\n" + tooLong, 2},     {"1,10,20", 1},        {"2,150", 1},         {"0,0,0,0", 1},
        {"5,10", 1},                 {"x,10", 1},           {"1,ten", 1},         {"1,0", 1},
        {"2,0,50", 1},               {"3,40,150,150", 1},   {"3,40,99999999.999,99999999.999", 1},
        {"0,-1,0,0,0", 1},           {"0,0,0,0,361", 1},    {"1,1e3", 1},         {"1,", 1},
        {"0,99999999999999,0,0,0", 1},
    };
    for (const auto& c : cases) {
        roadfile::ElementReaderStartT start;
        // The 7 is a marker. In the first case the good line "1,10" would already take the
        // chainage to 17 when the second line fails, so the reader may write the start back only
        // once the whole text is accepted.
        start.chainage = 7.0;
        std::vector<roadfile::ElementLineT> lines;
        ParseErrorT error;
        EXPECT_FALSE(roadfile::parseElementFile(c.text, degrees, start, lines, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(start.chainage, 7.0) << c.text;
    }
    // A start point and 99 elements fit; one more does not.
    std::string road = "0,0,0,0,0\n";
    for (int i = 0; i < 99; ++i) {
        road += "1,1\n";
    }
    roadfile::ElementReaderStartT start;
    std::vector<roadfile::ElementLineT> lines;
    ParseErrorT error;
    EXPECT_TRUE(roadfile::parseElementFile(road, degrees, start, lines, error));
    EXPECT_FALSE(roadfile::parseElementFile(road + "1,1\n", degrees, start, lines, error));
    EXPECT_EQ(error.line, 101u);
    // Without a start point, too: at most 99 elements.
    EXPECT_FALSE(roadfile::parseElementFile(road.substr(road.find('\n') + 1) + "1,1\n", degrees, start, lines, error));
    EXPECT_EQ(error.line, 100u);
    // The explicit length of 4 takes in the literal's terminating NUL; built without it, the
    // string would be the good line "1,1" and the case would test nothing.
    EXPECT_FALSE(roadfile::parseElementFile(std::string("1,1", 4), degrees, start, lines, error)) << "a NUL byte";
}

TEST(RoadFileIntersections, AStartLineThenPointsWithTheirSpiralLengths)
{
    std::vector<roadfile::IntersectionLineT> points;
    ParseErrorT error;
    // The last point passes a radius of 1 with no spirals because a radius of 0 is refused, even
    // at the end of the road where no curve is laid.
    ASSERT_TRUE(roadfile::parseIntersectionFile("100,5000,3000\n5500,3000,-300,60,30\n6000,3500,1,0,0\n", points,
                                                error))
        << error.reason;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].chainageText, "100.000");
    EXPECT_EQ(points[0].north, 5000.0);
    EXPECT_EQ(points[0].radius, 0.0);
    EXPECT_EQ(points[1].chainageText, "");
    EXPECT_EQ(points[1].radius, -300.0) << "kept with its sign";
    // The length is the parameter squared over the size of the radius: 60 * 60 / 300 = 12 and 30 *
    // 30 / 300 = 3. The sign of -300 stays with the radius and does not make the lengths negative.
    EXPECT_EQ(points[1].entryLength, 12.0);
    EXPECT_EQ(points[1].exitLength, 3.0);

    const struct {
        const char* text;
        std::size_t line;
    } bad[] = {{"5500,3000,300,60,30", 1},      {"0,0,0\n1,1,1", 2},        {"0,0,0\n1,1,1,1", 2},
               {"0,0,0\n1,1,0,0,0", 2},         {"0,0,0\n1,1,5,-1,0", 2},   {"0,0", 1},
               {"-5,0,0", 1},                   {"0,0,0\n1,1,a,0,0", 2}};
    for (const auto& c : bad) {
        EXPECT_FALSE(roadfile::parseIntersectionFile(c.text, points, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
    }
}

TEST(RoadFileRoadPoints, FourFieldsAndValuesThatAreNoNumberKeptMissing)
{
    std::vector<roadfile::RoadPointLineT> points;
    ParseErrorT error;
    // The second line bends the rules as far as they go. The chainage takes the leading 7 of
    // "7abc", a coordinate that is no plain number is marked missing with HUGE_VAL, and the comma
    // at the end makes an empty fourth field, so the line still has four.
    ASSERT_TRUE(roadfile::parseRoadPointFile("12.5,100,200,30\r\n7abc,1e5,2,\n", points, error)) << error.reason;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].chainageText, "12.500");
    EXPECT_EQ(points[0].x, 100.0);
    EXPECT_EQ(points[0].y, 200.0);
    EXPECT_EQ(points[0].height, 30.0);
    EXPECT_EQ(points[1].chainageText, "7.000");
    EXPECT_EQ(points[1].x, HUGE_VAL) << "an exponent is no plain number";
    EXPECT_EQ(points[1].y, 2.0);
    EXPECT_EQ(points[1].height, HUGE_VAL);

    // Too few or too many fields fail the file, and so does the chainage 1e300, although an
    // exponent in a coordinate only leaves that value missing. A file that consists of ">>" alone
    // is refused too.
    for (const std::string& text : {std::string("12.5,100,200"), std::string("1,2,3,4,5"),
                                   std::string("1,2,3,4\n") + std::string(128, '1'),
                                   std::string("1e300,1,2,3"), std::string(">>")}) {
        EXPECT_FALSE(roadfile::parseRoadPointFile(text, points, error)) << text;
    }
}

// The stick folder goes by two names here: the transfer is given the instrument's path, while the
// helpers open the host folder it maps to. Both must mean the same place, or a test would read
// files other than those the transfer wrote.
class RoadFileTransfer : public RoadDesignTest {
protected:
    void SetUp() override
    {
        RoadDesignTest::SetUp();
        const auto stick = platform::FileSystem::toHostPath(L"\\USB\\Road");
        // A fatal failure in SetUp keeps the test body from running, so the dereference below and
        // the tests never meet an unmapped folder.
        ASSERT_TRUE(stick);
        std::filesystem::create_directories(*stick);
        folder = *stick;
    }

    std::string fileText(const char* name)
    {
        // Binary mode keeps CR LF as written, which the comparisons rely on. A file that cannot be
        // opened reads as empty text, so the result of a send is checked apart from its contents.
        std::ifstream in(folder / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeFile(const char* name, const std::string& text)
    {
        // Opening truncates, so writing a name again replaces the file. The stream closes on
        // return, which puts the text on disk before a transfer reads it.
        std::ofstream out(folder / name, std::ios::binary);
        out << text;
    }

    std::filesystem::path folder;
    const std::wstring stickFolder = L"\\USB\\Road";
    RoadFileTransferC transfer{UIStringC("JOB1")};
};

TEST_F(RoadFileTransfer, TheFilesOfAJobAreNamedByTheClockAndEndTheirLinesWithCrLf)
{
    fake.hour = 14;
    fake.minute = 5;
    fake.second = 9;
    // The parts of the time are not padded with zeros: 14:05:09 gives "14-5-9".
    EXPECT_EQ(RoadFileTransferC::clockFileName(".HLN"), "14-5-9.HLN");

    FSRecordKeyT key;
    // The saver takes the two coordinates in the opposite order to the line: 3000.5 is passed
    // first and 5010.0 second, yet 5010.000 is written first.
    saveStoResultRecord(key, UIStringC("10.000"), UIStringC("JOB1"), 3000.5, 5010.0, 100.25, UIStringC("-2.000"));
    saveStoResultRecord(key, UIStringC("20.000"), UIStringC("JOB1"), 3000.0, 5020.0, 100.5, UIStringC("0.000"));
    ASSERT_TRUE(transfer.sendStakeResults(stickFolder, "a.STR"));
    EXPECT_EQ(fileText("a.STR"), "10.000,5010.000,3000.500,100.250,-2.000\r\n20.000,5020.000,3000.000,100.500,0.000\r\n");

    // No road points: an empty file, and success.
    ASSERT_TRUE(transfer.sendRoadPoints(stickFolder, "a.FPT"));
    EXPECT_EQ(fileText("a.FPT"), "");
    // The -3.5 is the offset from the road. It is stored in the record but has no field in the
    // file.
    saveRoadResultRecord(key, UIStringC("0.000"), UIStringC("JOB1"), -3.5, 5000.0, 2996.5, 99.0, 0);
    ASSERT_TRUE(transfer.sendRoadPoints(stickFolder, "a.FPT"));
    EXPECT_EQ(fileText("a.FPT"), "0.000,5000.000,2996.500,99.000\r\n") << "a second send replaces the file";

    // Intersection points: the start line, then the points.
    road.intersectionStart(100.0, 5000.0, 3000.0);
    road.intersection(5500.0, 3000.0, -300.0, 60.0, 30.0);
    // No form is passed when sending: the job holds intersection points here, and elements in the
    // next test, and the file takes its form from them. Receiving has to be told the form.
    ASSERT_TRUE(transfer.sendHorizontal(stickFolder, "a.HLN"));
    EXPECT_EQ(fileText("a.HLN"), "100.000,5000.000,3000.000\r\n5500.000,3000.000,-300.000,60.000,30.000\r\n");
}

TEST_F(RoadFileTransfer, ARoadSentIsReceivedBackAsItWas)
{
    // Values set before the transfers, so that finding them unchanged after both the send and the
    // receive shows the angle settings were put back.
    fake.statuses[40] = 1;
    fake.statuses[50] = 3;
    road.start(1000.0, 5000.0, 3000.0, 0.5);
    road.straight(100.0);
    road.arc(300.0, 50.0, RoadElementT::kLeft);
    road.spiral(300.0, roaddesign::kEnteredInfiniteRadius, 40.0, RoadElementT::kLeft);
    const std::vector<FSRoadDefC> sent = road.records();
    // The file must have this name, because receiving takes only a folder and a form and looks for
    // "Road.HLN" itself.
    ASSERT_TRUE(transfer.sendHorizontal(stickFolder, "Road.HLN"));
    // The scripted instrument shows directions in gon.
    EXPECT_EQ(fileText("Road.HLN"), "0,1000.000,5000.000,3000.000,31.83099\r\n1,100.000\r\n2,-300.000,50.000\r\n"
                                    "3,40.000,-300.000,99999999.999\r\n");
    EXPECT_EQ(fake.statuses[40], 1);
    EXPECT_EQ(fake.statuses[50], 3);

    ASSERT_TRUE(transfer.receiveHorizontal(stickFolder, RoadFileTransferC::kElementForm)) << transfer.lastError().reason;
    EXPECT_EQ(fake.statuses[40], 1);
    EXPECT_EQ(fake.statuses[50], 3);
    const std::vector<FSRoadDefC> received = road.records();
    ASSERT_EQ(received.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_STREQ(received[i].getStartChainageText(), sent[i].getStartChainageText()) << i;
        EXPECT_STREQ(received[i].getChainageText(), sent[i].getChainageText()) << i;
        EXPECT_EQ(received[i].getElementType(), sent[i].getElementType()) << i;
        // The file holds coordinates for the start point only, so those of the elements are
        // computed again from the rounded direction. Five decimals of a gon are off by at most
        // 0.000005 gon, about 8e-8 rad, which over this road's 190 m stays far below the
        // millimetre allowed.
        EXPECT_NEAR(received[i].getStartNorth(), sent[i].getStartNorth(), 1e-3) << i;
        EXPECT_NEAR(received[i].getStartEast(), sent[i].getStartEast(), 1e-3) << i;
        // In this record the value named start chainage is the start direction in radians; the
        // chainages themselves are the texts compared above.
        EXPECT_NEAR(received[i].getStartChainage(), sent[i].getStartChainage(), 1e-6) << "direction " << i;
        EXPECT_EQ(received[i].getParameter1(), sent[i].getParameter1()) << i;
        EXPECT_EQ(received[i].getParameter2(), sent[i].getParameter2()) << i;
        EXPECT_EQ(received[i].getDirection(), sent[i].getDirection()) << i;
    }
}

TEST_F(RoadFileTransfer, ABadOrMissingFileLeavesTheJobAsItWas)
{
    road.start(0.0, 5000.0, 3000.0, 0.0);
    road.straight(100.0);
    FSRecordKeyT key;
    saveRoadResultRecord(key, UIStringC("0.000"), UIStringC("JOB1"), 0.0, 5000.0, 3000.0, 99.0, 0);

    EXPECT_FALSE(transfer.receiveHorizontal(stickFolder, RoadFileTransferC::kElementForm)) << "no file";
    writeFile("Road.HLN", "0,0,100,200,0\n1,50\n2,0,20\n");
    EXPECT_FALSE(transfer.receiveHorizontal(stickFolder, RoadFileTransferC::kElementForm));
    EXPECT_EQ(transfer.lastError().line, 3u);
    // The same file fails in the other form at its first line, which has five fields where an
    // intersection start has three.
    EXPECT_FALSE(transfer.receiveHorizontal(stickFolder, RoadFileTransferC::kIntersectionForm));
    writeFile("Road.FPT", "0,1,2,3\n4,5\n");
    EXPECT_FALSE(transfer.receiveRoadPoints(stickFolder));
    // Good lines, but more of them than a file may bring: refused before it is read.
    std::string many;
    // The loop ends just past the limit, by at most the 16 bytes of one line, so size is the only
    // ground for refusing the file.
    while (many.size() <= roadfile::kMaxFileBytes) {
        many += "0,5000,3000,100\n";
    }
    writeFile("Road.FPT", many);
    EXPECT_FALSE(transfer.receiveRoadPoints(stickFolder));
    EXPECT_EQ(transfer.lastError().reason, "the file is too large");
    ASSERT_EQ(road.records().size(), 2u);
    // The length tells whose straight this is: the job's own is 100 m, the one in the refused file
    // 50 m.
    EXPECT_EQ(road.records()[1].getLength(), 100.0);
    ASSERT_EQ(road.roadPoints().size(), 1u);
    EXPECT_TRUE(RoadInJob::all<FSRoadCrossDefC>().empty());

    // A good intersection-point file replaces the elements.
    writeFile("Road.HLN", "0,5000,3000\n5500,3000,-300,60,30\n6000,3500,1,0,0\n");
    ASSERT_TRUE(transfer.receiveHorizontal(stickFolder, RoadFileTransferC::kIntersectionForm));
    // A successful receive clears the other form too, so the job is not left with elements and
    // intersection points side by side.
    EXPECT_TRUE(road.records().empty());
    const auto points = RoadInJob::all<FSRoadCrossDefC>();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_STREQ(points[0].getText1(), "0.000");
    // Value 2 is North, value 6 the entry spiral length derived as 60 * 60 / 300 = 12, and value 8
    // the parameter 60 as it stood in the file.
    EXPECT_EQ(points[1].getValue(2), 5500.0);
    EXPECT_EQ(points[1].getValue(6), 12.0);
    EXPECT_EQ(points[1].getValue(8), 60.0);
    writeFile("Road.FPT", "0,5000,3000,100\n0,5000,2996.5,100\n");
    ASSERT_TRUE(transfer.receiveRoadPoints(stickFolder));
    const auto received = road.roadPoints();
    // Two and not three: the point stored at the beginning was replaced. Both lines have chainage
    // 0 and both are kept, so points are not merged by chainage.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].getValue(1), 2996.5) << "East";
    // The second point lies 3.5 m beside the first, but the file has no offset field and none is
    // worked out, so a side point sent and received comes back with offset 0.
    EXPECT_EQ(received[1].getValue(4), 0.0) << "a centre point";
}

} // namespace
