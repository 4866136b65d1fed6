// The number-to-text conversion, the value source with its units, the output
// and input engines of the user formats, and the CAD dialect's received
// coordinate lines.
#include "formats/frt/CPSEngineOrv12.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "../serialio/SerialioTestSupport.h"
#include "formats/frt/CAdaptorOrv12.h"
#include "formats/frt/CadCoordinateLine.h"
#include "formats/frt/FormatFloatText.h"
#include "services/StatusIds.h"

namespace serialiotest {
namespace {

// One gon in radians: 200 gon make a half circle, so 100 * kGon is a right angle, pi / 2.
constexpr double kGon = 3.14159265358979323846 / 200.0;
// The unit under which setNumber stores a value by default. Values stored under it are converted
// to the field's unit when read, whereas the value stored under code 3 below comes back as it is,
// even for a field in feet.
constexpr SPL_UNIT kSystemNumber = static_cast<SPL_UNIT>(4);

// Sets the options the way a template's flags would. Trailing zeros go only for 'g' without the
// alternate form, so 1.5 with six digits stays "1.50000" when alternate is set.
std::string floatText(double value, char conversion, int precision, bool truncate = false, bool alternate = false,
                      bool upper = false)
{
    FloatTextOptionsT options;
    options.conversion = conversion;
    options.precision = precision;
    options.upperCase = upper;
    options.stripZeros = conversion == 'g' && !alternate;
    options.keepPoint = alternate;
    options.truncate = truncate;
    char text[512] = {};
    formatFloatText(value, text, sizeof text, options);
    return text;
}

TEST(FormatFloatText, DigitsRoundingAndExponentsOfEachStyle)
{
    // 2.25, 0.5 and 2.5 are exact in binary, so these rows meet a true half: it goes up to 2.3, 1
    // and 3, where rounding to even would give 2.2, 0 and 2. 999999.5 rounds to seven digits,
    // which lifts its exponent to 6, no longer below the precision, and so switches 'g' to the
    // exponent style. That style writes the conversion's own letter, hence "1g+06".
    const struct {
        double value;
        char conversion;
        int precision;
        bool truncate;
        bool alternate;
        const char* text;
    } cases[] = {
        {2.25, 'f', 1, false, false, "2.3"}, // a first dropped 5 rounds up
        {2.25, 'f', 1, true, false, "2.2"},
        {0.5, 'f', 0, false, false, "1"},
        {2.5, 'f', 0, false, false, "3"},
        {2.0, 'f', 0, false, true, "2."},
        {-2.5, 'f', 1, false, false, "2.5"}, // the caller prints the sign
        {9.9999, 'f', 2, false, false, "10.00"},
        {1234.5678, 'f', 2, false, false, "1234.57"},
        {0.1 + 0.2, 'f', 15, false, false, "0.300000000000000"}, // 11 decimals carry value
        {1.0 / 3.0, 'f', 15, false, false, "0.333333333330000"},
        {1234.5678, 'e', 3, false, false, "1.235e+03"},
        {9.996, 'e', 2, false, false, "1.00e+01"},
        {1.0 / 3.0, 'e', 15, false, false, "3.333333333330000e-01"}, // 12 significant digits
        {1e100, 'e', 1, false, false, "1.0e+100"},
        {0.0, 'e', 2, false, false, "0.00e+00"},
        {0.00001, 'g', 6, false, false, "1g-05"},
        {0.0001, 'g', 6, false, false, "0.0001"},
        {123456.0, 'g', 6, false, false, "123456"},
        {1234567.0, 'g', 6, false, false, "1.23457g+06"},
        {999999.5, 'g', 6, false, false, "1g+06"},
        {2.5, 'g', 1, false, false, "3"},
        {0.0, 'g', 6, false, false, "0"},
        {1.5, 'g', 6, false, true, "1.50000"},
        {std::nan(""), 'f', 2, false, false, "0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(floatText(c.value, c.conversion, c.precision, c.truncate, c.alternate), c.text)
            << c.value << " " << c.conversion << c.precision;
    }
    EXPECT_EQ(floatText(1234.5678, 'e', 3, false, false, true), "1.235E+03");
    EXPECT_EQ(floatText(0.00001, 'g', 6, false, false, true), "1G-05");

    // Four bytes take three characters and the closing zero. The result counts the characters in
    // the buffer, without that zero.
    char small[4] = {};
    FloatTextOptionsT options;
    EXPECT_EQ(formatFloatText(123.456, small, sizeof small, options), 3u);
    EXPECT_STREQ(small, "123");
}

// Gives each test an empty format of its own, attached to the shared engine for output. The tests
// fill it through entry() and put values into the pool through setNumber() and setText().
class FormatEngineTest : public SerialioTest {
protected:
    void SetUp() override
    {
        SerialioTest::SetUp();
        format_ = std::make_unique<CFormat>();
        ASSERT_EQ(CPSEngineOrv12::getInstance().setOutputFormat(format_.get()), engine_result::kDone);
        // The factor is set outside the format object, so a new CFormat does not bring it back to
        // 1.
        setOutputScaleFactor(2, 1.0);
    }
    void TearDown() override
    {
        // The engine is a singleton and outlives the fixture, while format_ is destroyed right
        // after this method. The engine must therefore get the global format back first.
        CPSEngineOrv12::getInstance().setOutputFormat(&CFormat::getInstance());
        SerialioTest::TearDown();
    }

    // A failed ASSERT in this helper leaves only the helper; the calling test goes on without the
    // value.
    static void setNumber(unsigned short id, double value, SPL_UNIT unit = kSystemNumber)
    {
        ASSERT_EQ(teskSetTempPoolData(id, "", value, unit, -1, false), 0);
    }
    static void setText(unsigned short id, const char* text)
    {
        ASSERT_EQ(teskSetTempPoolData(id, text, 0.0, SPL_UNIT_TEXT, -1, false), 0);
    }

    // One field of an entry: value id, kind, unit code, flags.
    static FormatFieldT field(std::uint16_t valueId, int kind = 0, int unitCode = 0, std::uint32_t flags = 0)
    {
        FormatFieldT made;
        made.valueId = valueId;
        // The int parameters keep the tables short. They are narrowed without a check: kind must
        // fit a signed byte and unitCode an unsigned one.
        made.kind = static_cast<std::int8_t>(kind);
        made.unitCode = static_cast<std::uint8_t>(unitCode);
        made.flags = flags;
        return made;
    }

    // Adds a further entry on each call, also under a key already used. Output tests print through
    // the returned pointer, so earlier entries of that key do not matter to them; input tests
    // depend on the order in which the entries were added.
    FormatEntryT* entry(const char* text, std::initializer_list<FormatFieldT> fields, FormatKeyT key = {1, 1, 10, 0})
    {
        FormatEntryT* made = nullptr;
        EXPECT_EQ(format_->addEntry(made, key), CFormat::kFound);
        // The template goes through "%s" because its own percent signs would otherwise be taken as
        // conversions here. A text longer than the entry's array is cut.
        std::snprintf(made->text, sizeof made->text, "%s", text);
        for (const FormatFieldT& one : fields) {
            made->addField(one);
        }
        return made;
    }

    // The line is returned whatever the result is, since a print that ends with 3 can still have
    // written text, such as a default or the part before a conversion without a field.
    std::string print(FormatEntryT* printed, int* result = nullptr)
    {
        char line[2048] = {};
        const int printedResult = CPSEngineOrv12::getInstance().printEntry(printed, line, sizeof line);
        if (result != nullptr) {
            *result = printedResult;
        }
        return line;
    }

    std::unique_ptr<CFormat> format_;
};

TEST_F(FormatEngineTest, ValueSourceConvertsByTheFieldsUnitAndScale)
{
    setNumber(21, 100 * kGon);
    setNumber(31, 10.0);
    setNumber(532, 20.0);
    setNumber(600, 2.0);
    setNumber(540, 1.0);
    setNumber(5, 7.0, static_cast<SPL_UNIT>(3));
    setNumber(6, 7.0, SPL_UNIT_DISTANCE);
    setNumber(7, 1e11);
    setNumber(8, HUGE_VAL);
    setNumber(9, -3.0);
    setText(10, "P1");
    ASSERT_EQ(teskSetStatus(status::temperatureUnit, 1), 0);
    ASSERT_EQ(teskSetStatus(status::distanceUnit, 0), 0);

    // Result 1 means a value was delivered, 3 that there is none; for 3 the value column is not
    // compared. The status set above makes the surveyor's temperature Fahrenheit: 20 * 1.8 + 32 =
    // 68. Ids 600 and 540 use the same kind and unit code as a length in feet, yet 2.0 is divided
    // by 0.3048 squared and 1.0 by 0.3048 cubed, so the value id decides between length, area and
    // volume.
    const struct {
        const char* what;
        FormatFieldT field;
        int result;
        double value;
    } cases[] = {
        {"angle in gon", field(21, 1, 11), 1, 100.0},
        {"angle in degrees", field(21, 1, 13), 1, 90.0},
        {"angle in mil", field(21, 1, 14), 1, 1600.0},
        {"angle in radians", field(21, 1, 10), 1, 100 * kGon},
        {"angle in the surveyor's unit", field(21, 1, 1), 1, 100.0},
        {"length in feet", field(31, 2, 21), 1, 32.808398950131},
        {"length in metres", field(31, 2, 20), 1, 10.0},
        {"length scaled", field(31, 2, 20, FormatFieldT::kScaled), 1, 30.0},
        {"temperature in the surveyor's unit (letter L)", field(532, 3, 31), 1, 68.0},
        {"temperature in Celsius", field(532, 3, 30), 1, 20.0},
        {"area in square feet", field(600, 2, 21), 1, 21.527820833419},
        {"volume in cubic feet", field(540, 2, 21), 1, 35.314666721489},
        {"plain number", field(5, 2, 21), 1, 7.0},
        {"no kind", field(31, 0), 1, 10.0},
        {"a unit the source does not convert", field(6, 2, 20), 3, 7.0},
        {"1e11 is missing", field(7, 2, 20), 3, 0.0},
        {"the no-value double is missing", field(8, 2, 20), 3, 0.0},
        {"negative", field(9, 2, 20), 1, -3.0},
    };
    // With a factor of 3 in force, only the row flagged kScaled gives 30; the other rows show that
    // the factor is left out without the flag.
    setOutputScaleFactor(2, 3.0);
    // The copy is needed because getFieldValue writes kNegative into the field's flags.
    for (auto c : cases) {
        double value = 0.0;
        EXPECT_EQ(CAdaptorOrv12::getInstance().getFieldValue(c.field, &value, conversion_type::kDouble), c.result)
            << c.what;
        if (c.result == 1) {
            // The tolerance grows with the value, to about 1.6e-6 for the 1600 mil.
            EXPECT_NEAR(value, c.value, 1e-9 * (1.0 + std::fabs(c.value))) << c.what;
            EXPECT_EQ((c.field.flags & FormatFieldT::kNegative) != 0, c.value < 0.0) << c.what;
        }
    }
    setOutputScaleFactor(2, 1.0);

    const char* text = nullptr;
    FormatFieldT name = field(10);
    EXPECT_EQ(CAdaptorOrv12::getInstance().getFieldValue(name, &text, conversion_type::kText), 1);
    EXPECT_STREQ(text, "P1");
    FormatFieldT number = field(31);
    // A number is not turned into text or into an integer on request; the requested type has to
    // suit what the pool holds.
    EXPECT_EQ(CAdaptorOrv12::getInstance().getFieldValue(number, &text, conversion_type::kText), 3);
    EXPECT_EQ(CAdaptorOrv12::getInstance().getFieldValue(number, &text, conversion_type::kSigned32), 3);
    FormatFieldT beyond = field(2200);
    EXPECT_EQ(CAdaptorOrv12::getInstance().getFieldValue(beyond, &text, conversion_type::kText), 3);
    EXPECT_EQ(CAdaptorOrv12::getInstance().getOtherValue(10, &text, conversion_type::kText), 3);
}

TEST_F(FormatEngineTest, ValueSourceStoresReadValues)
{
    CAdaptorOrv12& source = CAdaptorOrv12::getInstance();
    // Seventeen characters are the longest text the pool takes. One more is refused as a whole and
    // not cut.
    EXPECT_EQ(source.setValue(30, "12345678901234567", conversion_type::kText), 1);
    EXPECT_EQ(poolText(30), "12345678901234567");
    EXPECT_EQ(source.setValue(30, "123456789012345678", conversion_type::kText), 3);
    EXPECT_EQ(source.setValue(31, "xy", conversion_type::kCharacter), 1);
    EXPECT_EQ(poolText(31), "x");
    const double number = 2.5;
    EXPECT_EQ(source.setValue(32, &number, conversion_type::kDouble), 1);
    EXPECT_EQ(poolValue(32), 2.5);
    const std::int16_t small = -7;
    EXPECT_EQ(source.setValue(33, &small, conversion_type::kSigned16), 1);
    EXPECT_EQ(poolValue(33), -7.0);
    const float single = 0.5f;
    EXPECT_EQ(source.setValue(34, &single, conversion_type::kFloat), 1);
    EXPECT_EQ(poolValue(34), 0.5);
    // HUGE_VAL stands for "no value". Storing it is answered with success, but the 2.5 stored
    // before must remain.
    const double missing = HUGE_VAL;
    EXPECT_EQ(source.setValue(32, &missing, conversion_type::kDouble), 1); // stores nothing
    EXPECT_EQ(poolValue(32), 2.5);
    EXPECT_EQ(source.setValue(2200, &number, conversion_type::kDouble), 3);

    char text[16] = {};
    formatIntegerText(-42, text, sizeof text, 10);
    EXPECT_STREQ(text, "-42");
    // Only the call with base 10 writes digits. The buffer still holds "-42" here, so the empty
    // result shows that base 16 clears it.
    formatIntegerText(42, text, sizeof text, 16);
    EXPECT_STREQ(text, "");
}

TEST_F(FormatEngineTest, TemplatesPrintTheirFieldsOrTheDefaultTexts)
{
    setNumber(31, 2.25);
    setNumber(32, -2.25);
    setNumber(33, 4321.5);
    setNumber(34, 3.0);
    setNumber(35, -4321.5);
    setText(11, "abc");
    // Text 8 stands in for a missing %f field and text 1 for a %d field.
    format_->setDefaultText(8, "0");
    format_->setDefaultText(1, "-int-");
    // Cutting to the width drops leading digits and keeps the sign: 4321.50 has seven characters
    // and becomes 321.50 in six, -4321.50 becomes -21.50. Zero filling goes between sign and
    // digits, as in -02.3. A default text is padded to the field's width, but a quiet missing
    // field gives nothing at all, not even the padding.
    const struct {
        const char* what;
        const char* text;
        std::initializer_list<FormatFieldT> fields;
        const char* line;
        int result;
    } cases[] = {
        {"text only", "no conversion", {}, "no conversion", 1},
        {"percent", "100%%", {}, "100%", 1},
        {"backslashes", "a\\\\b\\c", {}, "a\\b\\c", 1},
        {"not conversions", "%G %u %.f", {}, "G u f", 1},
        {"fields in order", "%s,%.1f,%.1f", {field(11), field(31), field(32)}, "abc,2.3,-2.3", 1},
        {"flags", "%+.1f|% .0f|%05.1f|%-6s|%6s|%.2s", {field(31), field(34), field(32), field(11), field(11), field(11)},
         "+2.3| 3|-02.3|abc   |   abc|ab", 1},
        {"missing right-aligned", "[%8.3f]", {field(40)}, "[       0]", 3},
        {"missing printed as nothing", "[%8.3f]", {field(40, 0, 0, FormatFieldT::kQuietMissing)}, "[]", 3},
        {"integers print the default", "%d", {field(34)}, "-int-", 3},
        {"cut to the width", "%6.2f", {field(33, 0, 0, FormatFieldT::kCutToWidth)}, "321.50", 1},
        {"cut, negative", "%6.2f", {field(35, 0, 0, FormatFieldT::kCutToWidth)}, "-21.50", 1},
        {"truncated", "%.1f", {field(31, 0, 0, FormatFieldT::kTruncate)}, "2.2", 1},
        {"no field left", "%.1f %.1f %.1f", {field(31), field(31)}, "2.3 2.3 ", 3},
    };
    for (const auto& c : cases) {
        int result = 0;
        EXPECT_EQ(print(entry(c.text, c.fields), &result), c.line) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
    }
}

TEST_F(FormatEngineTest, UnitLettersAndTheUnitDigitWord)
{
    setNumber(31, 10.0);
    setNumber(21, 100 * kGon);
    setText(341, "?");
    format_->setUnitLetter(2, 'F');
    format_->setUnitLetter(1, 'D');
    // Both fields have unit code 0, so the format's letters decide: F turns 10 m into 32.808 ft
    // and D turns 100 gon into 90 degrees.
    FormatEntryT* printed = entry("%.3f %.1f", {field(31, 2), field(21, 1)});
    EXPECT_EQ(print(printed), "32.808 90.0");
    EXPECT_EQ(printed->fields[0].unitCode, 21); // resolved once and kept
    EXPECT_EQ(printed->fields[1].unitCode, 13);

    // Word 341 takes the unit digit of the next angle or length field.
    const struct {
        FormatFieldT next;
        const char* digit;
    } digits[] = {
        {field(21, 1, 11), "2"}, {field(21, 1, 12), "4"}, {field(21, 1, 13), "3"}, {field(21, 1, 14), "5"},
        {field(31, 2, 20), "0"}, {field(31, 2, 22), "1"}, {field(21, 1, 1), "2"},  {field(40, 3, 30), "."},
    };
    for (const auto& d : digits) {
        EXPECT_EQ(print(entry("%s", {field(341), d.next})), d.digit) << int(d.next.unitCode);
    }
    EXPECT_EQ(poolText(341), "?"); // the pool keeps the writer's text
    format_->setUnitLetter(1, 'Q');
    // A new entry is needed to see the changed letter, because the entry printed above already
    // keeps code 13.
    FormatEntryT* unknown = entry("%.1f", {field(21, 1)});
    print(unknown);
    EXPECT_EQ(unknown->fields[0].unitCode, 10); // an unknown letter: the kind's first code
}

TEST_F(FormatEngineTest, InputEntriesReadRecordsIntoThePool)
{
    CPSEngineOrv12& engine = CPSEngineOrv12::getInstance();
    FormatEntryT* header = entry("HDR", {}, {2, 4, 14, 0});
    ASSERT_NE(header, nullptr);
    // Both record entries have the same key and are tried in the order added. Word 82 comes first
    // in the template, so the first number of a line goes there.
    entry("%f,%f", {field(82), field(81)}, {2, 1, 14, 0});
    entry("P%s", {field(11)}, {2, 1, 14, 0});
    ASSERT_EQ(engine.setInputFormat(format_.get(), 14), engine_result::kDone);

    // A header alone does not finish a record, so the engine asks for more. It has to be read
    // before the first record line.
    EXPECT_EQ(engine.scan("HDR"), engine_result::kMoreText);
    EXPECT_EQ(engine.scan("1.5,2.5e1"), engine_result::kDone);
    EXPECT_EQ(poolValue(82), 1.5);
    EXPECT_EQ(poolValue(81), 25.0);
    EXPECT_EQ(engine.scan("1.5;2.5"), engine_result::kNoMatch);
    EXPECT_EQ(engine.scan("P17"), engine_result::kDone); // the next entry of the key takes it
    EXPECT_EQ(poolText(11), "17");
    EXPECT_EQ(engine.scan("-4,"), engine_result::kMoreText);
    EXPECT_EQ(engine.scan("+5"), engine_result::kDone); // the partial match goes on with the next text
    EXPECT_EQ(poolValue(82), -4.0);
    EXPECT_EQ(poolValue(81), 5.0);
    EXPECT_FALSE(engine.isInputComplete());
    // A null text marks the end of the input; until then the input counts as incomplete, even
    // after whole records.
    EXPECT_EQ(engine.scan(nullptr), engine_result::kDone);
    EXPECT_TRUE(engine.isInputComplete());

    // A header that does not match halts the input.
    ASSERT_EQ(engine.setInputFormat(format_.get(), 14), engine_result::kDone);
    EXPECT_EQ(engine.scan("XYZ"), engine_result::kHalted);
    // Once halted, even the right header is refused; only a new setInputFormat starts the input
    // again.
    EXPECT_EQ(engine.scan("HDR"), engine_result::kHalted);
    EXPECT_EQ(engine.setInputFormat(nullptr, 14), engine_result::kBadArgument);

    // No room in the ring.
    ASSERT_EQ(engine.setInputFormat(format_.get(), 15), engine_result::kDone);
    EXPECT_EQ(engine.scan(std::string(2100, '1').c_str()), engine_result::kNoRoom);
}

TEST_F(FormatEngineTest, InputFieldsKeepTheirValueType)
{
    CPSEngineOrv12& engine = CPSEngineOrv12::getInstance();
    FormatFieldT typed = field(20);
    // The value type decides whether a field can take the scanned number, not the conversion
    // letter alone.
    typed.valueType = conversion_type::kText;
    entry("%f", {typed}, {2, 1, 14, 0});
    entry("%d|%x|%s", {field(21), field(22), field(23)}, {2, 1, 14, 0});
    ASSERT_EQ(engine.setInputFormat(format_.get(), 14), engine_result::kDone);
    // The first entry's field is a text: the number goes to the second entry.
    EXPECT_EQ(engine.scan("-12|0x1F|a text longer than seventeen"), engine_result::kDone);
    EXPECT_EQ(poolValue(21), -12.0);
    EXPECT_EQ(poolValue(22), 31.0);
    EXPECT_EQ(poolText(23), ""); // too long for the pool: not stored
    // The first entry fails by its type and the second by its text, so nothing matches, but the
    // state remembers that a type was the obstacle.
    EXPECT_EQ(engine.scan("1.5"), engine_result::kNoMatch);
    EXPECT_NE(engine.getInputState() & CPSEngineOrv12::kTypeMismatch, 0u);
}

TEST_F(FormatEngineTest, CadCoordinateLinesGiveTheirWords)
{
    // Word 11 the point id, 82 North (a), 81 East (b), 83 the height (c).
    ASSERT_TRUE(parseCoordinateLine("G,P1,100.5,200,,"));
    EXPECT_EQ(poolText(11), "P1");
    EXPECT_EQ(poolValue(82), 100.5);
    EXPECT_EQ(poolValue(81), 200.0);
    EXPECT_EQ(poolValue(83), HUGE_VAL);

    ASSERT_TRUE(parseCoordinateLine("G,0042,  -1.25,+2,3.5,"));
    EXPECT_EQ(poolText(11), "0042"); // kept as received
    EXPECT_EQ(poolValue(82), -1.25);
    EXPECT_EQ(poolValue(81), 2.0);
    EXPECT_EQ(poolValue(83), 3.5);

    ASSERT_TRUE(parseCoordinateLine("G,P2,-,1,x,")); // a sign alone is 0, a height that is no number is none
    EXPECT_EQ(poolValue(82), 0.0);
    // The line before stored 3.5 here, so an unusable height overwrites the old one with "no
    // value". This differs from setValue, which leaves the old value in place.
    EXPECT_EQ(poolValue(83), HUGE_VAL);

    // True means only that there was nothing to refuse, not that words were stored.
    EXPECT_TRUE(parseCoordinateLine("H,P1,1,2,3,")); // not a coordinate line: passed over
    EXPECT_TRUE(parseCoordinateLine("G"));
    // Refused are a missing field or closing comma, an exponent, an empty North, a blank behind a
    // number, a point without a digit after it, and an id over 17 characters.
    for (const char* bad : {"G,P1,100.5,200", "G,P1,1e5,2,3,", "G,P1,,2,3,", "G,P1,1 ,2,3,", "G,P1,1.,2,3,",
                            "G,P1,1,2", "G,P1", "G,1234567890123456789,1,2,3,",
                            "G,123456789012345678,1,2,3,"}) { // 18 characters: more than the pool holds
        EXPECT_FALSE(parseCoordinateLine(bad)) << bad;
    }
    EXPECT_TRUE(parseCoordinateLine("G,12345678901234567,1,2,3,"));
}

} // namespace
} // namespace serialiotest
