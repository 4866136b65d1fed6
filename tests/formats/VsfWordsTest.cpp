// The word layer on its own: numbers, texts, date words, angle parts and the
// running numbers, in both modes.
#include "formats/vsf/VsfWords.h"

#include <functional>

#include "VsfTestSupport.h"
#include "appsvc/InstrumentSettings.h"
#include "services/StatusIds.h"
#include "shell/TeskServicesC.h"

namespace vsftest {
namespace {

// Calls the word functions directly and reads the result back from the temporary pool or from
// their output arguments. The fixture gives each test fresh pools and the English texts. What a
// function depends on is set up before the call: entry 1004 for the decimals of angles, status
// values for the angle resolution, or a substitute services object for the conversion. Several
// checks build on what the call before left behind, so their order matters.
class VsfWordsTest : public VsfPoolTest {};

// Follows a number from the call into its word: the mode picks the unit, and entry 1004 supplies
// the decimals only for an angle in a line.
TEST_F(VsfWordsTest, NumbersKeepSystemUnitsAndALineTakesNoMissingValue)
{
    struct Case {
        const char* name;
        double value;
        int userUnit, lineUnit, mode;
        // What entry 1004 holds first: a number with its unit, or nothing (-1).
        double decimalsWord;
        // Unit 0 in this table is a switch: it makes the loop store "50" as a text instead of
        // using decimalsWord.
        int decimalsUnit;
        ExpectT expected;
    };
    // The decimals end up in a signed byte: 300 becomes 300 - 256 = 44, and -2.7 is cut towards
    // zero to -2. A text, a missing number or unit 8 in entry 1004 gives -1, which stands for no
    // decimals given.
    const Case cases[] = {
        {"missing angle for a user format", HUGE_VAL, 4, 1, 0, 50, 4, numberIs(HUGE_VAL, 4)},
        {"missing angle in a line", HUGE_VAL, 4, 1, 1, 50, 4, numberIs(0.0, 1, 50)},
        {"angle in a line, 1004 cut to a byte", 1.25, 4, 1, 1, 300, 4, numberIs(1.25, 1, 44)},
        {"angle in a line, 1004 negative", 1.25, 4, 1, 1, -2.7, 3, numberIs(1.25, 1, -2)},
        {"angle in a line, 1004 a text", 1.25, 4, 1, 1, -1, 0, numberIs(1.25, 1, -1)},
        {"angle in a line, 1004 missing", 1.25, 4, 1, 1, HUGE_VAL, 4, numberIs(1.25, 1, -1)},
        {"angle in a line, 1004 without unit code", 1.25, 4, 1, 1, 50, 8, numberIs(1.25, 1, -1)},
        {"length in a line ignores 1004", 2.5, 4, 2, 1, 50, 4, numberIs(2.5, 2)},
        {"plain number", 7, 3, 3, 0, 50, 4, numberIs(7, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, word 21 and entry 1004 would still hold the data of the case before.
        ASSERT_EQ(teskCleanTempPool(), 0);
        if (c.decimalsUnit == 0) {
            ASSERT_EQ(teskSetTempPoolData(1004, "50", 0.0, SPL_UNIT_TEXT, -1, false), 0);
        } else {
            ASSERT_EQ(teskSetTempPoolData(1004, "", c.decimalsWord, static_cast<SPL_UNIT>(c.decimalsUnit), 0, false), 0);
        }
        EXPECT_EQ(setVsfWordValue(21, c.value, static_cast<SPL_UNIT>(c.userUnit), static_cast<SPL_UNIT>(c.lineUnit),
                                  c.mode),
                  0);
        expectWord(21, c.expected);
    }
    // A missing value in a line marks its word, so that the line leaves it out; a value, a text or an
    // export's clearing takes the mark away again, a user format's missing value never sets it.
    const struct {
        // The rows share word 83 and run in order, so a row starts from the mark the row before
        // left. The user format row follows a text that took the mark away, which is how it shows
        // that no new mark is set.
        const char* name;
        std::function<void()> store;
        bool missing;
    } marks[] = {
        {"missing in a line", [] { setVsfWordValue(83, HUGE_VAL, kVsfSystemNumber, SPL_UNIT_DISTANCE_2, 1); }, true},
        {"a value", [] { setVsfWordValue(83, 0.0, kVsfSystemNumber, SPL_UNIT_DISTANCE_2, 1); }, false},
        {"missing again", [] { setVsfWordValue(83, HUGE_VAL, kVsfSystemNumber, SPL_UNIT_DISTANCE_2, 1); }, true},
        {"a text", [] { storeTempPoolValue(83, "X", kVsfLineMode); }, false},
        {"missing for a user format", [] { setVsfWordValue(83, HUGE_VAL, kVsfSystemNumber, SPL_UNIT_DISTANCE_2, 0); },
         false},
        {"missing, then cleared", [] {
             // The mark is set first so that the clearing has something to remove.
             setVsfWordValue(83, HUGE_VAL, kVsfSystemNumber, SPL_UNIT_DISTANCE_2, 1);
             clearVsfWords();
         },
         false},
    };
    for (const auto& mark : marks) {
        mark.store();
        EXPECT_EQ(isVsfWordMissing(83), mark.missing) << mark.name;
    }
    // Numbers outside the range of words answer false instead of being looked up; setVsfWordValue
    // refuses the same two with 5 below.
    EXPECT_FALSE(isVsfWordMissing(-1));
    EXPECT_FALSE(isVsfWordMissing(2200));

    // A pool that was only cleared has no decimals for the angles.
    ASSERT_EQ(teskCleanTempPool(), 0);
    EXPECT_EQ(setVsfWordValue(22, 0.5, kVsfSystemNumber, SPL_UNIT_ANGLE, kVsfLineMode), 0);
    expectWord(22, numberIs(0.5, 1, -1));

    EXPECT_EQ(setVsfWordValue(2200, 1.0, kVsfSystemNumber, SPL_UNIT_DISTANCE, kVsfLineMode), 5);
    EXPECT_EQ(setVsfWordValue(-1, 1.0, kVsfSystemNumber, SPL_UNIT_DISTANCE, kVsfLineMode), 5);
}

TEST_F(VsfWordsTest, TextsLoseSignBlanksAndZerosOnlyInALine)
{
    struct Case {
        const char* text;
        int mode;
        ExpectT expected;
    };
    // At most one leading sign goes, then blanks and zeros, but the last character stays. So "+ 0
    // 7" becomes "7", "-+1" keeps its second sign, "000" leaves "0" and three blanks leave one.
    const Case cases[] = {
        {"00123", 1, textIs("123")}, {"-0", 1, textIs("0")},    {"   ", 1, textIs(" ")},
        {"000", 1, textIs("0")},     {"+", 1, textIs("+")},     {"0012", 1, textIs("12")},
        {"A1", 1, textIs("A1")},     {"+ 0 7", 1, textIs("7")}, {"-+1", 1, textIs("+1")},
        {"", 1, textIs("")},         {"0012", 0, textIs("0012")}, {"", 0, textIs("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" in mode " + std::to_string(c.mode));
        // The stale text tells an empty text that was stored from a word that was never written.
        ASSERT_EQ(teskSetTempPoolData(11, kStale, 0.0, SPL_UNIT_TEXT, -1, false), 0);
        EXPECT_EQ(storeTempPoolValue(11, c.text, c.mode), 0);
        expectWord(11, c.expected);
    }
    // 17 characters are the longest text accepted. With 18 the call returns 2 and the word keeps
    // the text stored before, not a shortened one.
    EXPECT_EQ(storeTempPoolValue(11, "ABCDEFGHIJKLMNOPQ", kVsfUserFormatMode), 0);
    EXPECT_EQ(storeTempPoolValue(11, "ABCDEFGHIJKLMNOPQR", kVsfUserFormatMode), 2);
    expectWord(11, textIs("ABCDEFGHIJKLMNOPQ"));
    EXPECT_EQ(storeTempPoolValue(11, nullptr, kVsfLineMode), kVsfMissing);
    EXPECT_EQ(storeTempPoolValue(2200, "A", kVsfLineMode), 5);
}

TEST_F(VsfWordsTest, DateWordsFromTheStampOrItsInvalidMarkers)
{
    const DateTimeC date = stamp();
    // A date that was never set carries negative markers in its fields, and they reach the words
    // as ordinary numbers.
    const DateTimeC unset;
    for (int mode : {kVsfUserFormatMode, kVsfLineMode}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(setVsfDateTimeWords(&date, mode), 0);
        for (const WordT& word : dateWords()) {
            expectWord(word.id, word.user);
        }
        // Runs after the valid date on the same pool, so the markers must also replace the earlier
        // numbers.
        ASSERT_EQ(setVsfDateTimeWords(&unset, mode), 0);
        // Word 123 is the year without its century: 2008 gives 8, and the marker -32763 gives -63
        // because the remainder keeps the sign.
        const WordsT markers = {plain(111, -32768), plain(112, -32767), plain(114, -32766), plain(121, -32765),
                                plain(122, -32764), plain(123, -63),    plain(124, -32763)};
        for (const WordT& word : markers) {
            expectWord(word.id, word.user);
        }
    }
    EXPECT_EQ(setVsfDateTimeWords(nullptr, kVsfLineMode), kVsfMissing);
}

// The services' conversion answers the angle itself as the packed d.mmss
// number, so that the split sees exactly the forms it must carry.
class PackedAngleServices : public TeskServicesC {
public:
    // Ignores the unit and the decimals and reports success, so a case can feed splitAngleToDms a
    // packed number directly.
    short convertSystemToUnit(unsigned short, double value, SPL_UNIT, short, double& out) override
    {
        out = value;
        return 0;
    }
};

TEST_F(VsfWordsTest, AngleSplitCarriesSecondsAndMinutesAndKeepsTheSign)
{
    struct Case {
        double packed;
        double degrees, minutes, seconds;
    };
    // 12.595999 is 12 degrees 59 minutes 59.99 seconds and carries up to 13, 0, 0; 359.595999
    // carries to 360 and wraps to 0. A negative angle with zero degrees gets -1e-15 as its
    // degrees, since a plain 0 would lose the sign.
    const Case cases[] = {
        {123.4556, 123, 45, 56},   {12.595999, 13, 0, 0},     {-0.3000, -1e-15, 30, 0}, {359.595999, 0, 0, 0},
        {-12.3030, -12, 30, 30},   {-359.595999, -1e-15, 0, 0},    {0.0559999, 0, 6, 0},     {45.30255, 45, 30, 25.5},
    };
    PackedAngleServices services;
    // The services object is local, so it must be taken out again before the test ends. The loop
    // uses EXPECT and not ASSERT, because an early return would skip that step.
    TeskServicesC::install(&services);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packed);
        double degrees = 0, minutes = 0, seconds = 0;
        EXPECT_EQ(splitAngleToDms(c.packed, degrees, minutes, seconds), 0);
        EXPECT_EQ(degrees, c.degrees);
        EXPECT_EQ(minutes, c.minutes);
        EXPECT_NEAR(seconds, c.seconds, 1e-6);
    }
    TeskServicesC::install(nullptr);

    double degrees = 0, minutes = 0, seconds = 0;
    // A missing angle is reported as a failure, yet all three parts are still set to HUGE_VAL and
    // do not keep old values.
    EXPECT_NE(splitAngleToDms(HUGE_VAL, degrees, minutes, seconds), 0);
    EXPECT_EQ(degrees, HUGE_VAL);
    EXPECT_EQ(minutes, HUGE_VAL);
    EXPECT_EQ(seconds, HUGE_VAL);
    // Through the services, whose packing adds 0.000001 and may print the
    // digits again by the angle step: the seconds are the angle's, never 0.01"
    // higher. -0.5 gon is -0 degrees 27 minutes 0 seconds; 10 degrees 30
    // minutes 30.5 seconds keeps its tenth at the resolution of tenths, and
    // 30.6 seconds shows as 31 at whole seconds.
    const double kArcSecond = std::acos(-1.0) / 648000.0;
    struct Resolution {
        std::int16_t decimals, step;
        double angle, degrees, minutes, seconds;
    };
    // 37830 seconds are 10 * 3600 + 30 * 60 + 30, thus 10 degrees 30 minutes 30 seconds. Four
    // decimals resolve whole seconds and five resolve tenths, so 30.5 stays only with five.
    const Resolution resolutions[] = {
        {4, 1, -0.5 * kGon, -1e-15, 27, 0},    {4, 5, -0.5 * kGon, -1e-15, 27, 0},
        {4, 1, 37830.0 * kArcSecond, 10, 30, 30}, {4, 5, 37830.0 * kArcSecond, 10, 30, 30},
        {5, 1, 37830.5 * kArcSecond, 10, 30, 30.5}, {4, 1, 37830.6 * kArcSecond, 10, 30, 31},
    };
    for (const Resolution& r : resolutions) {
        SCOPED_TRACE(r.angle);
        // Decimals and step are read from the status values during the split, so both must be set
        // before it.
        ASSERT_EQ(teskSetStatus(status::angleDecimals, r.decimals), 0);
        ASSERT_EQ(teskSetStatus(status::angleStep, r.step), 0);
        EXPECT_EQ(splitAngleToDms(r.angle, degrees, minutes, seconds), 0);
        EXPECT_EQ(degrees, r.degrees);
        EXPECT_EQ(minutes, r.minutes);
        // The tolerance is far below 0.01, so the small amount added by the packing would fail
        // here.
        EXPECT_NEAR(seconds, r.seconds, 1e-9);
    }
}

TEST_F(VsfWordsTest, RunningNumbersAndHzDirectionText)
{
    // Both arguments are plain numbers with unit 3 in either mode: the first goes to word 311, the
    // second to 312.
    for (int mode : {kVsfUserFormatMode, kVsfLineMode}) {
        ASSERT_EQ(setVsfWordByIndex(9.0, 1.0, mode), 0);
        expectWord(311, numberIs(9, 3));
        expectWord(312, numberIs(1, 3));
    }
    // The buffer starts with a text so that a call that wrote nothing would be noticed.
    char text[kVsfLanguageTextSize] = "x";
    getHzDirectionText(text, true);
    EXPECT_EQ(std::string(text), "Hz right");
    getHzDirectionText(text, false);
    EXPECT_EQ(std::string(text), "Hz left");
}

TEST_F(VsfWordsTest, StationCoordinatesStayInMetresWhateverTheDistanceUnit)
{
    // Set before the store, so that storing and reading back both run under this status value.
    setStatus(41, 1);
    setStationCoordinates(1000.25, 2000.5, HUGE_VAL);
    double east = 0, north = 0, height = 0;
    getStationCoordinates(east, north, height);
    // 1000.25 and 2000.5 have exact binary forms, so an exact comparison holds as long as no
    // conversion touches them.
    EXPECT_EQ(east, 1000.25);
    EXPECT_EQ(north, 2000.5);
    EXPECT_EQ(height, HUGE_VAL);
    // The east coordinate is also readable as word 423, unconverted and with unit 4.
    expectWord(423, numberIs(1000.25, 4));
}

} // namespace
} // namespace vsftest
