// Road alignment exchange lines: what the sender builds from stored
// alignments, what the receiver stores from lines, and the round trip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SerialioTestSupport.h"
#include "jobdb/FSR3dAlignmentIterators.h"
#include "jobdb/FSR3dAlignmentRecords.h"
#include "platform/FileSystem.h"
#include "serialio/AlignmentReceiverC.h"
#include "serialio/AlignmentSenderC.h"

namespace {

using serialiotest::SerialioTest;
using testing::StartsWith;

// Stands for "no value", such as the radius at the straight end of a spiral. Infinity equals
// itself, so it can be tested with ==.
constexpr double kNone = HUGE_VAL;

// One element as the tests write it down: its item type, start and end point,
// length and up to two values (radius, radii or parameter).
struct ElementT {
    int type;
    // On a profile x is the chainage and y the height.
    double x0, y0, x1, y1, length;
    // A curve keeps its radius here and a parabola its parameter. A spiral uses both fields, for
    // start and end radius; a straight uses neither.
    double first = kNone;
    double second = kNone;
};

// A data word as the line builder writes it: index, info, unit digit, sign, 16 characters.
std::string lengthWord(int index, double value, char unit = '0')
{
    char digits[32];
    // The number is written in thousandths without its sign, which has a place of its own:
    // lengthWord(11, 150.0) gives "11...0+0000000000150000 ". The unit digit is only a label and
    // the value is not converted to it.
    std::snprintf(digits, sizeof digits, "%016lld", std::llround(std::fabs(value) * 1000.0));
    return std::to_string(index) + "..." + unit + (value < 0.0 ? "-" : "+") + digits + " ";
}

std::string textWord(int index, const std::string& text)
{
    // Zeros fill the text on the left to 16 characters, so "EOP" gets 13 of them. The subtraction
    // is unsigned, so the text must not be longer than 16 characters.
    return std::to_string(index) + "....+" + std::string(16 - text.size(), '0') + text + " ";
}

class AlignmentExchange : public SerialioTest {
protected:
    void SetUp() override
    {
        SerialioTest::SetUp();
        // The sender's print file data.tmp lies in this folder, and send() reads it from there.
        platform::FileSystem::createDirectory(L"\\Hard Disk");
    }

    // Stores the header, then the elements in the given order, then the end record, all under one
    // job name. A failed ASSERT leaves only this helper, and the calling test goes on.
    static void storeAlignment(const char* name, std::int32_t kind, double startChainage,
                               const std::vector<ElementT>& elements)
    {
        FSR3dAlignmentC header;
        header.setJobName(name);
        header.setAttribute(kind);
        header.setStartChainage(startChainage);
        ASSERT_TRUE(header.store());
        for (const ElementT& e : elements) {
            std::unique_ptr<FSR3dSegmentC> element;
            switch (e.type) {
            case FSR3dLineC::kItemType: element = std::make_unique<FSR3dLineC>(); break;
            case FSR3dCurveC::kItemType: {
                auto curve = std::make_unique<FSR3dCurveC>();
                curve->setRadius(e.first);
                element = std::move(curve);
                break;
            }
            case FSR3dSpiralC::kItemType:
                // A spiral takes its radii through the constructor. The two empty points are
                // placeholders that the common setters below replace.
                element = std::make_unique<FSR3dSpiralC>(FSR3dPointC(), FSR3dPointC(), e.length, e.first, e.second);
                break;
            // Every type not named above is stored as a parabola, so a mistyped item type in a
            // test would end up here.
            default: {
                auto parabola = std::make_unique<FSParabolaC>();
                parabola->setParameter(e.first);
                element = std::move(parabola);
            }
            }
            element->setJobName(name);
            element->setStartPoint(FSR3dPointC(nullptr, e.x0, e.y0));
            element->setEndPoint(FSR3dPointC(nullptr, e.x1, e.y1));
            element->setLength(e.length);
            ASSERT_TRUE(element->store());
        }
        FSR3dEndC end;
        end.setJobName(name);
        ASSERT_TRUE(end.store());
    }

    // Runs a sender to its end; the lines it left on the print file, and its last answer.
    static std::vector<std::string> send(const char* name, int* lastAnswer = nullptr)
    {
        const auto path = platform::FileSystem::toHostPath(L"\\Hard Disk\\data.tmp");
        // A file from an earlier send is removed, so the lines read below come from this run
        // alone. It is no error if there is none.
        std::remove(path->c_str());
        AlignmentSenderC sender(name);
        // These are EXPECTs because ASSERT can't be used in a function that returns a value; after
        // a failure the loop still runs.
        EXPECT_TRUE(sender.checkAlignment());
        EXPECT_TRUE(sender.sendHzAlignment());
        int answer = alignment_send::kLinePrepared;
        // The bound keeps a sender that never finishes from hanging the test. In that case the
        // last answer is still kLinePrepared, which the caller can see.
        for (int i = 0; i < 500 && answer == alignment_send::kLinePrepared; ++i) {
            answer = sender.sendNextSegment();
        }
        if (lastAnswer != nullptr) {
            *lastAnswer = answer;
        }
        std::ifstream in(*path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> lines;
        std::string all = text.str();
        for (std::size_t at = 0; at < all.size();) {
            // If the last line has no line end, find() gives npos, substr() takes the rest and the
            // position jumps to the end of the text. Line ends are not kept in the result.
            const std::size_t end = all.find("\r\n", at);
            lines.push_back(all.substr(at, end - at));
            at = end == std::string::npos ? all.size() : end + 2;
        }
        return lines;
    }

    // Feeds lines to a fresh receiver: how many were stored, and whether the limit stopped it.
    static int receive(const std::vector<std::string>& lines, bool* limit = nullptr)
    {
        AlignmentReceiverC receiver;
        int stored = 0;
        for (const std::string& line : lines) {
            // A line counts only if it is both parsed and stored. The first refusal ends the run,
            // so the result is also the index of the refused line.
            if (!receiver.parseLine(line.c_str()) || !receiver.storeLine()) {
                break;
            }
            ++stored;
        }
        if (limit != nullptr) {
            *limit = receiver.isSegmentLimitReached();
        }
        return stored;
    }

    // The records of an alignment database in stored order.
    static std::vector<std::unique_ptr<FSItemC>> recordsOf(const char* name)
    {
        FSR3dAlignmentSegmentIteratorC cursor;
        // Without wrap-around the cursor can't come back to the first record. The loop is bounded
        // by the number of entries, so it needs no answer from next().
        cursor.setWrapAround(false);
        std::vector<std::unique_ptr<FSItemC>> records;
        if (!cursor.firstOfJob(name)) {
            return records;
        }
        for (std::int32_t i = cursor.getNumOfEntries(); i > 0; --i) {
            // The header is not an element and has to be loaded by its own class; all other
            // records go through loadAlignmentElement().
            if (FSItemC::getItemTypeOfKey(cursor.getKey()) == FSR3dAlignmentC::kItemType) {
                auto header = std::make_unique<FSR3dAlignmentC>();
                EXPECT_TRUE(header->load(cursor.getKey()));
                records.push_back(std::move(header));
            } else {
                records.push_back(loadAlignmentElement(cursor.getKey()));
                EXPECT_NE(records.back(), nullptr);
            }
            cursor.next();
        }
        return records;
    }

    static std::vector<ElementT> elementsOf(const char* name)
    {
        std::vector<ElementT> elements;
        for (const auto& record : recordsOf(name)) {
            // The cast gives null for the header and also for a record that failed to load, so
            // both are passed over. The end record is told apart by its item type.
            const auto* s = dynamic_cast<const FSR3dSegmentC*>(record.get());
            if (s == nullptr || s->getItemType() == FSR3dEndC::kItemType) {
                continue;
            }
            // The two values not named here start as kNone and stay so for a straight, just as in
            // the lists the tests write.
            ElementT e{s->getItemType(), s->getStartPoint().getX(), s->getStartPoint().getY(),
                       s->getEndPoint().getX(),   s->getEndPoint().getY(),   s->getLength()};
            if (const auto* c = dynamic_cast<const FSR3dCurveC*>(s)) {
                e.first = c->getRadius();
            } else if (const auto* p = dynamic_cast<const FSParabolaC*>(s)) {
                e.first = p->getParameter();
            } else if (const auto* sp = dynamic_cast<const FSR3dSpiralC*>(s)) {
                e.first = sp->getStartRadius();
                e.second = sp->getEndRadius();
            }
            elements.push_back(e);
        }
        return elements;
    }
};

void expectSameValue(double expected, double actual, const char* what, int element)
{
    // Infinity needs its own branch: EXPECT_NEAR would subtract infinity from infinity, get NaN
    // and fail for equal values.
    if (expected == kNone) {
        EXPECT_EQ(actual, kNone) << what << " of element " << element;
    } else {
        // The words carry whole thousandths, so rounding alone can move a value by 0.0005; the
        // tolerance leaves room for a radius recomputed from such a word.
        EXPECT_NEAR(actual, expected, 0.0015) << what << " of element " << element;
    }
}

void expectSameElements(const std::vector<ElementT>& expected, const std::vector<ElementT>& actual)
{
    // This must be an ASSERT, since the loop indexes both lists by the expected size.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int n = static_cast<int>(i);
        EXPECT_EQ(actual[i].type, expected[i].type) << "element " << n;
        expectSameValue(expected[i].x0, actual[i].x0, "start x", n);
        expectSameValue(expected[i].y0, actual[i].y0, "start y", n);
        expectSameValue(expected[i].x1, actual[i].x1, "end x", n);
        expectSameValue(expected[i].y1, actual[i].y1, "end y", n);
        expectSameValue(expected[i].length, actual[i].length, "length", n);
        expectSameValue(expected[i].first, actual[i].first, "first value", n);
        expectSameValue(expected[i].second, actual[i].second, "second value", n);
    }
}

// The line carries the name without its database prefix: ALN_ROAD1 goes out as ROAD1, and the
// receiver puts ALN_ in front again.
const std::string kHzHeader = "*" + textWord(41, "ROAD1") + textWord(42, "HZALIGNM") + textWord(43, "STACOORD");

TEST_F(AlignmentExchange, SendsOneStraightAsHeaderStartAndEndLines)
{
    storeAlignment("ALN_ROAD1", FSR3dAlignmentC::kHorizontal, 100.0,
                   {{FSR3dLineC::kItemType, 1000.0, 2000.0, 1050.0, 2000.0, 50.0}});
    int answer = -1;
    const std::vector<std::string> lines = send("ALN_ROAD1", &answer);
    EXPECT_EQ(answer, alignment_send::kFinished);
    // An element line carries only its start, so the end point of the last element travels in the
    // EOP line, at chainage 100 + 50 = 150. An alignment of n elements thus takes n + 2 lines.
    const std::vector<std::string> expected = {
        kHzHeader,
        "*" + lengthWord(11, 100.0) + textWord(71, "STRAIGHT") + textWord(72, "NON") + textWord(73, "NON") +
            lengthWord(81, 1000.0) + lengthWord(82, 2000.0),
        "*" + lengthWord(11, 150.0) + textWord(71, "EOP") + textWord(72, "NON") + textWord(73, "NON") +
            lengthWord(81, 1050.0) + lengthWord(82, 2000.0),
    };
    EXPECT_EQ(lines, expected);
    // The last line stays in the shared line for the serial transfer.
    EXPECT_EQ(std::string(getTransferLine()), expected.back() + "\r\n");
}

TEST_F(AlignmentExchange, SendsSpiralsByParameterAndTransitionsByTheirRadii)
{
    storeAlignment("ALN_S", FSR3dAlignmentC::kHorizontal, 0.0,
                   {{FSR3dSpiralC::kItemType, 0, 0, 50, 1, 50.0, kNone, -200.0},
                    {FSR3dSpiralC::kItemType, 50, 1, 90, 3, 40.0, -200.0, -100.0},
                    {FSR3dSpiralC::kItemType, 90, 3, 120, 5, 30.0, 300.0, 600.0},
                    {FSR3dSpiralC::kItemType, 120, 5, 140, 6, 20.0, 500.0, kNone},
                    {FSR3dSpiralC::kItemType, 140, 6, 150, 6, 10.0, kNone, kNone}});
    const std::vector<std::string> lines = send("ALN_S");
    // Five elements, the header line and the EOP line.
    ASSERT_EQ(lines.size(), 7u);
    // From straight to radius -200 over 50 the parameter is sqrt(50 x 200) = 100, and it takes the
    // sign of the radius. Word 72 therefore holds -100 and not the radius.
    EXPECT_EQ(lines[1], "*" + lengthWord(11, 0.0) + textWord(71, "SPIRIN") + lengthWord(72, -100.0) +
                            textWord(73, "NON") + lengthWord(81, 0.0) + lengthWord(82, 0.0));
    // With a radius at both ends the radii themselves are sent, in words 72 and 74. The bend
    // tightens from 200 to 100, which makes it a CURVEIN; the next element widens from 300 to 600
    // and becomes a CURVEOUT.
    EXPECT_EQ(lines[2], "*" + lengthWord(11, 50.0) + textWord(71, "CURVEIN") + lengthWord(72, -200.0) +
                            textWord(73, "NON") + lengthWord(74, -100.0) + lengthWord(81, 50.0) + lengthWord(82, 1.0));
    EXPECT_THAT(lines[3], StartsWith("*" + lengthWord(11, 90.0) + textWord(71, "CURVEOUT") + lengthWord(72, 300.0)));
    EXPECT_THAT(lines[4], StartsWith("*" + lengthWord(11, 120.0) + textWord(71, "SPIROUT") +
                                     lengthWord(72, 100.0))); // sqrt(20 x 500)
    // A spiral without radii bends nowhere and goes out as a straight.
    EXPECT_THAT(lines[5], StartsWith("*" + lengthWord(11, 140.0) + textWord(71, "STRAIGHT")));
    EXPECT_THAT(lines[6], StartsWith("*" + lengthWord(11, 150.0) + textWord(71, "EOP")));
}

TEST_F(AlignmentExchange, RefusesToSendSpiralBetweenEqualRadiiAndMissingAlignment)
{
    // The radii differ by 0.00005 and count as equal. The checks inside send() still pass, so the
    // refusal comes only when the element itself is to be sent.
    storeAlignment("ALN_EQ", FSR3dAlignmentC::kHorizontal, 0.0,
                   {{FSR3dSpiralC::kItemType, 0, 0, 10, 0, 10.0, 250.0, 250.00005}});
    int answer = -1;
    send("ALN_EQ", &answer);
    EXPECT_EQ(answer, alignment_send::kFailed);

    AlignmentSenderC missing("ALN_NONE");
    EXPECT_FALSE(missing.checkAlignment());
    EXPECT_FALSE(missing.sendHzAlignment());
    // The answer here is kFinished and not kFailed, so it does not prove that anything was sent;
    // sendHzAlignment() has to be asked first.
    EXPECT_EQ(missing.sendNextSegment(), alignment_send::kFinished);
}

TEST_F(AlignmentExchange, HorizontalAlignmentComesBackUnderItsNewName)
{
    // The list covers a straight, a curve and the three spiral forms: into a bend, between two
    // radii and out of a bend. Each element begins where the one before it ends, which the format
    // needs because only start points are sent.
    const std::vector<ElementT> road = {
        {FSR3dLineC::kItemType, 1000.0, 2000.0, 1100.0, 2000.0, 100.0},
        {FSR3dSpiralC::kItemType, 1100.0, 2000.0, 1149.9, 2002.1, 50.0, kNone, -200.0},
        {FSR3dCurveC::kItemType, 1149.9, 2002.1, 1230.5, 2030.25, 85.125, -200.0},
        {FSR3dSpiralC::kItemType, 1230.5, 2030.25, 1260.0, 2045.0, 35.0, -200.0, -400.0},
        {FSR3dSpiralC::kItemType, 1260.0, 2045.0, 1290.0, 2060.0, 36.0, -400.0, kNone},
        {FSR3dLineC::kItemType, 1290.0, 2060.0, 1400.0, 2110.0, 120.83},
    };
    storeAlignment("ALN_SRC", FSR3dAlignmentC::kHorizontal, 250.0, road);
    std::vector<std::string> lines = send("ALN_SRC");
    ASSERT_EQ(lines.size(), road.size() + 2);
    // The whole 16-character field is replaced by one of the same width, so the words after it
    // keep their places.
    const std::size_t name = lines[0].find("0000000000000SRC");
    ASSERT_NE(name, std::string::npos);
    lines[0].replace(name, 16, "0000000000000DST");

    EXPECT_EQ(receive(lines), static_cast<int>(lines.size()));
    // The spiral radii come back from their parameters (100 and 120), which the millimetres hold exactly.
    expectSameElements(road, elementsOf("ALN_DST"));
    const auto records = recordsOf("ALN_DST");
    ASSERT_EQ(records.size(), road.size() + 2);
    const auto* header = dynamic_cast<const FSR3dAlignmentC*>(records.front().get());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getAttribute(), FSR3dAlignmentC::kHorizontal);
    EXPECT_DOUBLE_EQ(header->getStartChainage(), 250.0);
    // No line carries a date, so a valid one must have been set by the receiver.
    EXPECT_TRUE(header->getDateTime().isValid());
    EXPECT_EQ(records.back()->getItemType(), FSR3dEndC::kItemType);

    // The same lines again: the name exists, the header line is refused.
    EXPECT_EQ(receive(lines), 0);
    EXPECT_EQ(recordsOf("ALN_DST").size(), road.size() + 2);
}

TEST_F(AlignmentExchange, ProfileIsStoredUnderItsPrefixFromChainageAndHeightWords)
{
    // On a profile word 83 gives the height, and the chainage of word 11 becomes x. An element's
    // length is the difference to the next chainage: 80 - 0 for the straight and 140 - 80 = 60 for
    // the parabola.
    const std::vector<std::string> lines = {
        "*" + textWord(41, "P1") + textWord(42, "VALIGNM") + textWord(43, "STACOORD"),
        "*" + lengthWord(11, 0.0) + textWord(71, "STRAIGHT") + textWord(72, "NON") + lengthWord(83, 100.0),
        // Word 74 is never read on a profile.
        "*" + lengthWord(11, 80.0) + textWord(71, "PARABOLA") + lengthWord(72, 2500.0) + lengthWord(74, 7.0) +
            lengthWord(83, 101.6),
        "*" + lengthWord(11, 140.0) + textWord(71, "EOP") + textWord(72, "NON") + lengthWord(83, 101.0),
    };
    EXPECT_EQ(receive(lines), 4);
    EXPECT_TRUE(AlignmentReceiverC::alignmentExists("PRF_P1", FSR3dAlignmentC::kVertical));
    // The kind counts as well as the name: the same database is not found when asked for as a
    // horizontal alignment.
    EXPECT_FALSE(AlignmentReceiverC::alignmentExists("PRF_P1", FSR3dAlignmentC::kHorizontal));
    expectSameElements({{FSR3dLineC::kItemType, 0.0, 100.0, 80.0, 101.6, 80.0},
                        {FSParabolaC::kItemType, 80.0, 101.6, 140.0, 101.0, 60.0, 2500.0}},
                       elementsOf("PRF_P1"));
}

TEST_F(AlignmentExchange, ReadsLengthsInTheUnitOfTheCoordinateWords)
{
    // Coordinates in feet (unit digit 1); chainages and radius claim metres and are read in feet too.
    const std::vector<std::string> lines = {
        "*" + textWord(41, "FT") + textWord(42, "HZALIGNM"),
        "*" + lengthWord(11, 1000.0, '0') + textWord(71, "CURVE") + lengthWord(72, 500.0, '0') +
            lengthWord(81, 10.0, '1') + lengthWord(82, 20.0, '1'),
        "*" + lengthWord(11, 1100.0, '0') + textWord(71, "EOP") + textWord(72, "NON") + lengthWord(81, 110.0, '1') +
            lengthWord(82, 20.0, '1'),
    };
    EXPECT_EQ(receive(lines), 3);
    const double foot = 0.3048;
    // The length comes from the chainages, 1100 - 1000 = 100 feet or 30.48 m, and the radius of
    // 500 feet becomes 152.4 m. If their own unit digit were obeyed, they would come out as 100
    // and 500.
    expectSameElements({{FSR3dCurveC::kItemType, 10 * foot, 20 * foot, 110 * foot, 20 * foot, 100 * foot, 500 * foot}},
                       elementsOf("ALN_FT"));
}

TEST_F(AlignmentExchange, RefusedLinesStoreNothingOfThemselves)
{
    const std::string header = "*" + textWord(41, "BAD") + textWord(42, "HZALIGNM");
    // The chainage also serves as x, so a length taken from the chainages agrees with the distance
    // between the points.
    auto pointLine = [](double chainage, const char* type) {
        return "*" + lengthWord(11, chainage) + textWord(71, type) + textWord(72, "NON") + lengthWord(81, chainage) +
               lengthWord(82, 0.0);
    };
    const struct {
        const char* what;
        // The element opened by the line before the one under test. The receiver can store it only
        // when the next line brings its end, so the unknown type WIGGLE is accepted at first and
        // refused with the EOP line.
        const char* startType;
        std::string line;
        // False means that parseLine() already refuses the line; true means that it can be read
        // and storeLine() must refuse it.
        bool parses;
    } cases[] = {
        {"a word without its closing blank past 25 characters", "STRAIGHT", "*" + std::string(40, '1'), false},
        {"a word whose index is no number", "STRAIGHT", "*" + textWord(41, "X").replace(0, 2, "4x"), false},
        {"an element of a type nobody knows", "WIGGLE", pointLine(10.0, "EOP"), true},
        {"a line without its point", "STRAIGHT",
         "*" + lengthWord(11, 10.0) + textWord(71, "EOP") + textWord(72, "NON"), true},
        {"a chainage that is no number", "STRAIGHT",
         "*" + textWord(11, "ABC") + textWord(71, "EOP") + textWord(72, "NON") + lengthWord(81, 10.0) +
             lengthWord(82, 0.0),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases use the same name, and a header whose name exists is refused, so the alignment
        // of the case before has to go first.
        FSR3dAlignmentC::deleteAlignmentJob("ALN_BAD");
        AlignmentReceiverC receiver;
        ASSERT_TRUE(receiver.parseLine(header.c_str()) && receiver.storeLine());
        ASSERT_TRUE(receiver.parseLine(pointLine(0.0, c.startType).c_str()) && receiver.storeLine());
        const auto before = recordsOf("ALN_BAD").size();
        EXPECT_EQ(receiver.parseLine(c.line.c_str()), c.parses);
        if (c.parses) {
            EXPECT_FALSE(receiver.storeLine());
        }
        // A refused line must leave no partial element and no end record behind.
        EXPECT_EQ(recordsOf("ALN_BAD").size(), before);
        EXPECT_FALSE(receiver.isSegmentLimitReached());
    }
}

TEST_F(AlignmentExchange, RefusesHeadersItCannotName)
{
    // A slash, two dots in a row, an unknown kind and a missing name. All four are well formed as
    // lines, so the refusal has to come from storeLine().
    for (const std::string& header : {"*" + textWord(41, "A/B") + textWord(42, "HZALIGNM"),
                                      "*" + textWord(41, "A..B") + textWord(42, "HZALIGNM"),
                                      "*" + textWord(41, "A") + textWord(42, "SIDEWAYS"),
                                      "*" + textWord(42, "HZALIGNM")}) {
        SCOPED_TRACE(header);
        AlignmentReceiverC receiver;
        ASSERT_TRUE(receiver.parseLine(header.c_str()));
        EXPECT_FALSE(receiver.storeLine());
    }
    FSR3dAlignmentIteratorC headers;
    // Nothing may have been stored by any of the four, so there is no first header.
    EXPECT_FALSE(headers.first(false));
}

TEST_F(AlignmentExchange, SpiralWithoutLengthIsRefused)
{
    const std::vector<std::string> lines = {
        "*" + textWord(41, "Z") + textWord(42, "HZALIGNM"),
        "*" + lengthWord(11, 5.0) + textWord(71, "SPIRIN") + lengthWord(72, 100.0) + textWord(73, "NON") +
            lengthWord(81, 0.0) + lengthWord(82, 0.0),
        "*" + lengthWord(11, 5.0) + textWord(71, "EOP") + textWord(72, "NON") + lengthWord(81, 0.0) +
            lengthWord(82, 0.0),
    };
    // Both chainages are 5, which gives the spiral a length of 0. Its opening line is still
    // accepted, making 2 with the header, and the refusal comes with the line that would close it.
    EXPECT_EQ(receive(lines), 2);
    EXPECT_TRUE(elementsOf("ALN_Z").empty());
}

TEST_F(AlignmentExchange, TwoHundredElementsReachTheLimitWithTheEndLine)
{
    for (int elements : {199, 200, 201}) {
        SCOPED_TRACE(elements);
        const std::string name = "L" + std::to_string(elements);
        std::vector<std::string> lines = {"*" + textWord(41, name) + textWord(42, "HZALIGNM")};
        // The loop includes its upper bound: n elements need n + 1 lines after the header, the
        // last being the EOP line.
        for (int i = 0; i <= elements; ++i) {
            lines.push_back("*" + lengthWord(11, 10.0 * i) + textWord(71, i == elements ? "EOP" : "STRAIGHT") +
                            textWord(72, "NON") + lengthWord(81, 10.0 * i) + lengthWord(82, 0.0));
        }
        bool limit = false;
        const int stored = receive(lines, &limit);
        const std::string database = "ALN_" + name;
        const auto records = recordsOf(database.c_str());
        if (elements < 200) {
            // 199 elements make 201 lines and 201 records, and all of them go in.
            EXPECT_EQ(stored, static_cast<int>(lines.size()));
            EXPECT_FALSE(limit);
            EXPECT_EQ(records.size(), static_cast<std::size_t>(elements) + 2);
        } else {
            // The line that reaches the limit is not counted, although the 200th element it closes
            // is in the database. With 201 elements that line is another STRAIGHT, and the end
            // record is still written, so the shortened alignment stays complete.
            EXPECT_EQ(stored, AlignmentReceiverC::kLimitLine - 1);
            EXPECT_TRUE(limit);
            ASSERT_EQ(records.size(), 202u) << "header, 200 elements and the end record";
        }
        EXPECT_EQ(records.back()->getItemType(), FSR3dEndC::kItemType);
    }
}

TEST(AlignmentSpiral, ParameterAndRadiusAreTiedByTheLength)
{
    // The parameter is the root of length times radius, with the radius's sign: sqrt(50 x 200) =
    // 100, so -200 gives -100. The way back is 100 x 100 / 50 = 200, again with the sign kept.
    EXPECT_DOUBLE_EQ(spiralParameterFromRadius(50.0, -200.0), -100.0);
    EXPECT_DOUBLE_EQ(spiralRadiusFromParameter(50.0, -100.0), -200.0);
    EXPECT_DOUBLE_EQ(spiralRadiusFromParameter(50.0, 100.0), 200.0);
    // A zero length would mean a division by zero, and an infinite one has no finite parameter;
    // both give HUGE_VAL, the same mark as for a missing radius.
    EXPECT_EQ(spiralRadiusFromParameter(0.0, 100.0), HUGE_VAL);
    EXPECT_EQ(spiralParameterFromRadius(HUGE_VAL, 100.0), HUGE_VAL);
}

} // namespace
