// The Ulma reader: every error and warning it reports, its line rules, the
// units and offsets it converts with, and its two sources (a file step by
// step, the serial line with the peer's handshake).
#include <algorithm>

#include "UlmaTestSupport.h"

namespace {

using ulmatest::handed;

// The heading names eight columns, so a point line placed between these two constants has eight
// fields. Both constants end with a line end and the line in between must bring its own, otherwise
// the closing lines run into it.
const std::string kPointsOpen = "DATABASE\n\tPOINTS (PointNo, PointID, East, North, Elevation, Code, Date, CLASS)\n";
const std::string kPointsClose = "\tEND POINTS\nEND DATABASE\n";

std::string points(const std::string& lines) { return kPointsOpen + lines + kPointsClose; }

// Makes a column list of any length without making an overlong line. 45 names on one line would
// take 403 characters, and a line above 255 is error 2500 instead of the 2011 wanted here; five to
// a line gives nine lines of about 45 characters.
std::string columns(int count)
{
    std::string list;
    // Five names a line: the list goes on over the lines up to its ")".
    for (int i = 0; i < count; ++i) {
        // The separator goes in front of each name except the first: i = 4 gets ", " and i = 5
        // gets a comma with a line break. The list therefore ends without a comma.
        list += (i == 0 ? "" : i % 5 == 0 ? ",\n\t\t" : ", ") + std::string("PointNo");
    }
    return list;
}

class UlmaReaderTest : public ulmatest::UlmaTest {
protected:
    // Picks the list by number: 7000 and above are warnings, lower codes are errors. It looks for
    // presence, so further codes reported for the same text do not make a case fail.
    bool reported(int code) const
    {
        const auto& list = code >= 7000 ? ulmaPeer.warnings : ulmaPeer.errors;
        return std::find(list.begin(), list.end(), code) != list.end();
    }
};

TEST_F(UlmaReaderTest, EveryErrorAndWarningHasItsText)
{
    // Each text is small and aims at one code, and some differ only slightly. A SYSTEM text of 61
    // characters gives 2001, while one of 260 makes the whole line too long and gives 2500. A
    // point line without its ";" gives 2051, and a missing END POINTS gives 2012.
    const struct {
        int code;
        std::string text;
    } cases[] = {
        {2001, "HEADER\n\tSYSTEM\t\"" + std::string(61, 'x') + "\"\nEND HEADER\n"},
        {2001, "DATABASE\n\tPOINTS (PointNo, SYS)\n\t\t1,\t300;\n" + kPointsClose},
        {2010, "DATABASE\n\tPOINTS\n" + kPointsClose},
        {2011, "DATABASE\n\tPOINTS (" + columns(45) + ")\n\t\t1;\n" + kPointsClose},
        {2012, kPointsOpen + "\t\t1,\t\"A\",\t1.0,\t2.0,\t3.0,\t\"\",\t,\tFIX;\n"},
        {2050, "HEADER\n\tUNITS\n\t\tLINEAR\tDMY\n\tEND UNITS\nEND HEADER\n"},
        {2050, points("\t\t1,\t\"A\",\t1.0,\t2.0,\t3.0,\t\"\",\t,\tYES;\n")},
        {2051, points("\t\t1,\t\"A\",\t1.0,\t2.0,\t3.0,\t\"\",\t,\tFIX\n")},
        {2051, points("\t\t1,\t\"A\",\t1.0,\t2.0,\t3.0,\t\"\",\t,\tFIX,\n")},
        {2104, "HEADER\n\tPOINTS (PointNo)\n\t\t1;\nEND HEADER\n"},
        {2150, "END HEADER\n"},
        {2150, "HEADER\n\tUNITS\n\tEND PROJECT\n\tEND UNITS\nEND HEADER\n"},
        {2500, "junk before any block\n"},
        {2500, points("\t\t1,\t\"A\",\t1.0x,\t2.0,\t3.0,\t\"\",\t,\tFIX;\n")},
        {2500, points("\t\t1,\t\"A\"B\",\t1.0,\t2.0,\t3.0,\t\"\",\t,\tFIX;\n")},
        {2500, points("\t\t-1,\t\"A\",\t1.0,\t2.0,\t3.0,\t\"\",\t,\tFIX;\n")},
        {2500, points("\t\t1,\t\"A\",\t1.0,\t2.0,\t3.0,\t\"\",\t32-13-2009,\tFIX;\n")},
        {2500, "DATABASE\n\tPOINTS ()\n" + kPointsClose},
        {2500, "HEADER\n\tVERSION 1.20 beta\nEND HEADER\n"},
        {2500, "HEADER\n\tSEPARATOR\t\"x\"\nEND HEADER\n"},
        {2500, "HEADER\n\tSYSTEM\t\"" + std::string(260, 'x') + "\"\nEND HEADER\n"},
        {7000, "HEADER\n\tPOINTS (PointNo)\nEND HEADER\n"},
        {7010, "HEADER\n\tCOLOUR\tblue\nEND HEADER\n"},
        {7011, "DATABASE\n\tLAYERS (LayerNo, Name)\n\t\t1,\t\"Default\";\nEND DATABASE\n"},
        {7012, "DATABASE\n\tPOINTS (PointNo, Colour)\n\t\t1,\tred;\n" + kPointsClose},
        {7014, "HEADER\n\tUNITS\n\t\tLINEAR\tFURLONG\n\tEND UNITS\nEND HEADER\n"},
    };
    for (const auto& c : cases) {
        // SetUp resets the reader once per test, not per case. Several texts stop inside an open
        // block, so without this the next text would start from the state they leave.
        resetUlmaReader();
        // The peer collects codes until they are cleared. A code left from the case before would
        // satisfy reported() for a text that no longer causes it.
        ulmaPeer.errors.clear();
        ulmaPeer.warnings.clear();
        const int result = readText(c.text);
        EXPECT_TRUE(reported(c.code)) << c.code << " for:\n" << c.text;
        if (c.code < 7000) {
            EXPECT_EQ(result, kUlmaErrorsCounted) << c.text;
            EXPECT_GT(errors, 0);
        } else {
            EXPECT_GT(warnings, 0) << c.text;
        }
    }
}

// Three things are unknown here but two warnings come out: COLOUR gives 7010, and the METEO and
// THEODOLITE blocks together give a single 7011.
TEST_F(UlmaReaderTest, WarningsAloneLeaveTheResultZeroAndTheInputEndingWhileSkippingCountsNothing)
{
    // The blocks after DATABASE of a job text are passed over up to the end.
    EXPECT_EQ(readText("HEADER\n\tCOLOUR\tblue\nEND HEADER\nMETEO\n\tELEMENTS (StnNo)\n\t\t1;\n\tEND ELEMENTS\n"
                       "END METEO\nTHEODOLITE\n\tSETUP\nEND THEODOLITE\n"),
              kUlmaOk);
    EXPECT_EQ(errors, 0);
    // Comparing the whole vector fixes the number and the order of the warnings, which reported()
    // would not do.
    EXPECT_EQ(ulmaPeer.warnings, (std::vector<int>{7010, 7011}));
}

TEST_F(UlmaReaderTest, PointLinesAcrossLinesCommentsAndQuotedSeparators)
{
    // Point 7 runs over two lines, keeps ";" and "," inside its quotes and has blanks between the
    // minus sign and the 3.0. What follows the closing ";" on a line is dropped. An empty
    // coordinate is handed over as 0 and told apart by the flags: 1 for no position, 2 for no
    // height, 3 for neither. Point 8 has a north but no east and gets 2, so one of the two is
    // enough to count as a position.
    const std::string text = "; a comment line\r\n"
                             "DATABASE\r\n"
                             "\tPOINTS (PointNo, PointID, East, North, Elevation, Code, Date, CLASS)\r\n"
                             "\t\t7,\t\"A;1,\",\t10.5,\t20.25,\r\n"
                             "\t\t\t-  3.0,\t\"TREE\",\t05-03-2009/14:07:09.0\t,\tMEAS;  trailing comment\r\n"
                             "\t\t8,\t\"N\",\t,\t4.0,\t,\t\"\",\t,\tFIX;\r\n"
                             "\t\t9,\t\"H\",\t,\t,\t2.0,\t\"\",\t,\tFIX;\r\n"
                             "\t\t10,\t\"none\", , , ,\"\",\t\t,\tMEAS;\r\n"
                             "\tEND POINTS\r\n"
                             "END DATABASE"; // the last line has no line end
    EXPECT_EQ(readText(text), kUlmaOk);
    EXPECT_EQ(handed(), (std::vector<std::string>{
                            "point 7 A;1, 10.500000 20.250000 -3.000000 TREE class 120 flags 0",
                            "point 8 N 0.000000 4.000000 0.000000  class 122 flags 2",
                            "point 9 H 0.000000 0.000000 2.000000  class 122 flags 1",
                            "point 10 none 0.000000 0.000000 0.000000  class 120 flags 3",
                        }));
}

TEST_F(UlmaReaderTest, LongLinesArePassedOverAndTheReadingGoesOn)
{
    // 255 characters, the writer's longest line, are read, 256 are error 2500; a line beyond the 2048-byte
    // window is one error too.
    std::string fits = "\t\t1,\t\"A\",\t1.0,\t2.0,\t3.0,\t\"\",\t,\tFIX;";
    // Padding with blanks after the ";" brings the line to the exact length without changing the
    // point. The line end is added later and does not count towards the 255.
    fits += std::string(255 - fits.size(), ' ');
    ASSERT_EQ(fits.size(), 255u);
    std::string over = "\t\t2,\t\"B\",\t1.0,\t2.0,\t3.0,\t\"\",\t,\tFIX;";
    over += std::string(256 - over.size(), ' ');
    const std::string text = kPointsOpen + fits + "\n" + over + "\n" + std::string(5000, 'y') + "\n" +
                             "\t\t3,\t\"C\",\t1.0,\t2.0,\t3.0,\t\"\",\t,\tFIX;\n" + kPointsClose;
    EXPECT_EQ(readText(text), kUlmaErrorsCounted);
    // The line of 256 and the one of 5000 characters give one error each. A long line read in
    // pieces would report more than once, and point 2 must not be handed over although its visible
    // part is well formed.
    EXPECT_EQ(ulmaPeer.errors, (std::vector<int>{2500, 2500}));
    ASSERT_EQ(handed().size(), 2u);
    EXPECT_EQ(handed()[0].substr(0, 9), "point 1 A");
    EXPECT_EQ(handed()[1].substr(0, 9), "point 3 C");
}

TEST_F(UlmaReaderTest, UnitsOffsetsAndSeparatorsOfTheHeaderApplyToThePointsThatFollow)
{
    // The expected value is 30.0 in metres. A USER factor divides, so 30.0 with 3.0 gives 10.0,
    // whereas the named units multiply: 30.0 INT_FEET are 9.144. The last case comes right after
    // the factor 3.0, so its 30.0 also shows that a factor does not carry over to the next text.
    const struct {
        std::string units;
        double east;
    } cases[] = {
        {"LINEAR\tMETRE", 30.0},
        {"LINEAR\tINT_FEET", 30.0 * 0.3048},
        {"LINEAR\tUS_SURVEY_FEET", 30.0 * 1200.0 / 3937.0},
        {"LINEAR\tLINKS", 30.0 * 0.66 * 0.3048},
        {"LINEAR\tUSER 3.0", 10.0},
        {"LINEAR\tUSER", 30.0}, // no factor: the line changes nothing
    };
    for (const auto& c : cases) {
        handed().clear();
        const std::string text = "HEADER\n\tUNITS\n\t\t" + c.units + "\n\tEND UNITS\nEND HEADER\n" +
                                 points("\t\t1,\t\"A\",\t30.0,\t0,\t,\t\"\",\t,\tFIX;\n");
        readText(text);
        // The HEADER block hands over one record before the point, which puts the point at index
        // 1. The assertion stops the test before that index could be read from a shorter list.
        ASSERT_EQ(handed().size(), 2u) << c.units;
        // Both sides are compared as text with six decimals; the cut after the "." keeps the point
        // and six digits.
        EXPECT_EQ(handed()[1], "point 1 A " + std::to_string(c.east).substr(0, std::to_string(c.east).find('.') + 7) +
                                   " 0.000000 0.000000  class 122 flags 2")
            << c.units;
    }
    handed().clear();
    // The separator and terminator set here already apply to the column list, and a comma becomes
    // ordinary text. Offsets are added in file units before the conversion: east is (30 + 1000) /
    // 3 = 343.333333 and elevation (3 - 3) / 3 = 0. That 0 was given, so the flags stay 0.
    readText("HEADER\n\tSEPARATOR\t'|'\n\tTERMINATOR\t'#'\n\tUNITS\n\t\tLINEAR\tUSER 3.0\n\tEND UNITS\n"
             "\tOFFSETS\n\t\tEAST\t1000.0\n\t\tELEVATION\t- 3\n\tEND OFFSETS\nEND HEADER\n"
             "DATABASE\n\tPOINTS (PointNo| PointID| East| North| Elevation)\n\t\t1|\t\"A,B\"|\t30.0|\t6.0|\t3#\n" +
             kPointsClose);
    ASSERT_FALSE(handed().empty());
    EXPECT_EQ(handed().back(), "point 1 A,B 343.333333 2.000000 0.000000  class 0 flags 0");
}

TEST_F(UlmaReaderTest, DatesFollowTheTimeUnit)
{
    // The seven fields run from year to second, then hundredths: the seconds 09.5 become 9 and 50.
    // Under MJD the fraction is the time of day, so 54895.5 is noon on 5 March 2009, and 0 means
    // no date, giving all zeros instead of a day in 1858.
    const struct {
        std::string form;
        std::string date;
        ulma::DateT expected;
    } cases[] = {
        {"DMY", "05-03-2009/14:07:09.0", {{2009, 3, 5, 14, 7, 9, 0}}},
        {"MDY", "05-03-2009/14:07:09.5", {{2009, 5, 3, 14, 7, 9, 50}}},
        {"YMD", "2009-03-05/14:07:09.0", {{2009, 3, 5, 14, 7, 9, 0}}},
        {"MJD", "54895.5", {{2009, 3, 5, 12, 0, 0, 0}}},
        {"MJD", "0", {{0, 0, 0, 0, 0, 0, 0}}},
    };
    for (const auto& c : cases) {
        // The form is looked up through the same value table the UNITS block uses, so the test
        // does not depend on its numbers.
        const int form = ulma::valueOf(c.form.c_str(), c.form.size());
        ulma::DateT date;
        ASSERT_TRUE(ulma::parseDate(c.date.c_str(), form, date)) << c.date;
        EXPECT_TRUE(std::equal(date.fields, date.fields + 7, c.expected.fields)) << c.form << " " << c.date;
    }
    ulma::DateT date;
    // Text left over after a complete date refuses it, and so does a date without its time of day.
    EXPECT_FALSE(ulma::parseDate("05-03-2009/14:07:09.0x", ulma::value::kDmy, date));
    EXPECT_FALSE(ulma::parseDate("05-03-2009", ulma::value::kDmy, date));
}

TEST_F(UlmaReaderTest, CodeListTablesAndTheValueWordUser)
{
    EXPECT_EQ(ulma::valueOf("USER", 4), 4);
    const std::string text = "HEADER\n\tVERSION 1.20\n\tSYSTEM\t\"Q\\\"1\"\nEND HEADER\n"
                             "DEFINITIONS\n\tLAYERS (LayerNo, Name)\n\t  1,\t\"Default\";\n\tEND LAYERS\n"
                             "\tCODELIST\n\t\tNAME\t\t\"Roads\"\n\t\tTEMPLATE_ID\t7\n"
                             "\t\tCODES (Code, Name, OBJTYPE, LayerNo, Shortcut)\n"
                             "\t\t  \"K\\\"1\",\t\"kerb\",\tLINE,\t1,\t;\n"
                             "\t\tEND CODES\n"
                             "\t\tATTRIBUTES (Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)\n"
                             "\t\t  \"Width\",\t\"K\\\"1\",\t1.5,\tREAL,\tYES,\tNO;\n"
                             "\t\tEND ATTRIBUTES\n\tEND CODELIST\nEND DEFINITIONS\n";
    EXPECT_EQ(readText(text), kUlmaOk);
    // LAYERS is passed over with a warning, so it leaves no record in the list below.
    EXPECT_EQ(ulmaPeer.warnings, (std::vector<int>{7011, 7000}));
    // The codelist record comes last, after its codes and attributes, because the list is handed
    // over when its block ends. A handler cannot know the list's name while it receives the codes.
    // Escaped quotes arrive as plain ones in both the code and the attribute that refers to it.
    EXPECT_EQ(handed(), (std::vector<std::string>{
                            "header Q\"1",
                            "code K\"1 kerb type 112 shortcut 0 flags 1",
                            "attribute Width of K\"1 101 default 1.5 mandatory 130 hidden 131 flags 1",
                            "codelist Roads 7",
                        }));
}

// The caller keeps the state between calls: it is 4 while the code list is being read and 0 again
// once the list has been handed over.
TEST_F(UlmaReaderTest, FileStepsReadOneBlockAndOneCodeListLinePerCall)
{
    std::FILE* file = openText("HEADER\n\tSYSTEM\t\"Q1\"\nEND HEADER\nDATABASE\n\tPOINTS (PointNo, PointID)\n"
                               "\t\t1,\t\"A\";\n\tEND POINTS\nEND DATABASE\nMETEO\nEND METEO\n"
                               "DEFINITIONS\n\tCODELIST\n\t\tNAME\t\"R\"\n\t\tCODES (Code)\n\t\t  \"K\";\n"
                               "\t\tEND CODES\n\tEND CODELIST\nEND DEFINITIONS\n");
    int state = 0;
    std::vector<int> results;
    std::vector<int> states;
    // The bound of 20 keeps the test from hanging should the end of the input go unreported;
    // eleven calls are expected.
    for (int call = 0; call < 20; ++call) {
        results.push_back(parseUlmaFileStep(file, ulmatest::keepRecord, state));
        states.push_back(state);
        if (results.back() != kUlmaOk) {
            break;
        }
    }
    // Ten steps return 0 and the eleventh 2575, the end of the input. The error counted for METEO
    // does not show in any step's result.
    EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2575}));
    EXPECT_EQ(states, (std::vector<int>{0, 0, 0, 0, 4, 4, 4, 4, 4, 0, 0}));
    EXPECT_EQ(ulmaPeer.errors, (std::vector<int>{2500})); // METEO outside any block
    EXPECT_EQ(handed(), (std::vector<std::string>{"header Q1", "point 1 A 0.000000 0.000000 0.000000  class 0 flags 3",
                                                  "code K  type 0 shortcut 0 flags 1", "codelist R 0"}));
}

TEST_F(UlmaReaderTest, SerialLinesAskForEachNextLineAndEndAtTheEndMark)
{
    // Each "?" asks the peer for one line. The pushed-back HEADER costs none, so three lines take
    // three requests, and the third brings the end mark, which may be "c" or the character 0x1A.
    const struct {
        std::vector<std::string> lines;
        int result;
        std::vector<std::string> replies;
    } cases[] = {
        // The first line was read by the caller and comes back from the push-back line.
        {{"\tSYSTEM\t\"Q1\"", "END HEADER", "c"}, kUlmaOk, {"?", "?", "?"}},
        {{"\tSYSTEM\t\"Q1\"", "END HEADER", "\x1a"}, kUlmaOk, {"?", "?", "?"}},
        // Nothing more: the time-out is answered with the refusal and the open block is error 2012.
        {{"\tSYSTEM\t\"Q1\""}, kUlmaErrorsCounted, {"?", "?", "@W127"}},
    };
    for (const auto& c : cases) {
        // The peer and the reader are used again for each case, so the old replies are dropped
        // before the new lines are queued.
        ulmaPeer.sent.clear();
        ulmaPeer.answers.assign(c.lines.begin(), c.lines.end());
        resetUlmaLineSource(nullptr, false);
        setUlmaPushBackLine("HEADER");
        EXPECT_EQ(parseUlmaStream(ulmatest::keepRecord, warnings, errors), c.result);
        EXPECT_EQ(ulmaPeer.sent, c.replies);
    }
}

} // namespace
