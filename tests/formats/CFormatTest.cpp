// The compiled format's entries and their search, the writers' step queue and
// the XML tag tracker.
#include "formats/frt/CFormat.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "formats/frt/XmlTagTracker.h"
#include "formats/vsf/ApaC.h"

namespace {

// Builds a compiled format entry by entry, without a format file, and checks its defaults,
// searches and limits; then drives the queue of writer steps and the tracker that keeps XML lines
// balanced. An entry is added under its key first and gets its text, and any codes, through the
// pointer handed back. The tracker is a single shared object: it is created first, each filtered
// line meets the depth left by the one before, and it is freed last.
FormatEntryT* add(CFormat& format, FormatKeyT key, const char* text)
{
    FormatEntryT* entry = nullptr;
    EXPECT_EQ(format.addEntry(entry, key), CFormat::kFound);
    std::snprintf(entry->text, sizeof entry->text, "%s", text);
    return entry;
}

// One setting of each sort is changed first, so that the values found afterwards can only come
// from reset.
TEST(CFormat, ResetGivesTheDefaultLettersFactorsAndTexts)
{
    auto format = std::make_unique<CFormat>();
    format->setUnitLetter(2, 'F');
    format->setScaleFactor(1, 2.0);
    format->setDefaultText(8, "-");
    format->setName("X");
    add(*format, {2, 1, 14, 0}, "%f");
    EXPECT_EQ(format->reset(), 1);
    EXPECT_EQ(format->getUnitLetter(2), 'M');
    EXPECT_EQ(format->getUnitLetter(1), 'R');
    EXPECT_EQ(format->getUnitLetter(3), 'C');
    EXPECT_EQ(format->getUnitLetter(4), 'T');
    for (int kind = 1; kind <= 4; ++kind) {
        EXPECT_EQ(format->getScaleFactor(kind), 1.0);
    }
    // A missing floating value prints nothing; the integer and text conversions keep their 0.
    for (int type = 1; type <= 12; ++type) {
        EXPECT_STREQ(format->getDefaultText(type), type >= 8 && type <= 10 ? "" : "0") << type;
    }
    EXPECT_STREQ(format->getName(), "");
    EXPECT_EQ(format->getEntryCount(), 0);
    EXPECT_EQ(format->getDirectionMode(), CFormat::kNoDirection);

    EXPECT_EQ(format->setDefaultText(13, "x"), CFormat::kBadArgument);
    EXPECT_EQ(format->setScaleFactor(5, 2.0), CFormat::kBadArgument);
    EXPECT_EQ(format->getScaleFactor(9), 1.0); // any other kind reads the pressure factor
    // Default texts are kept by group and not by type: the text set for type 1 shows under type 7,
    // and the one for 12 under 11. A type out of range, such as 99, reads the same text as 11.
    EXPECT_EQ(format->setDefaultText(1, "int"), CFormat::kFound);
    EXPECT_EQ(format->setDefaultText(12, "txt"), CFormat::kFound);
    EXPECT_STREQ(format->getDefaultText(7), "int");
    EXPECT_STREQ(format->getDefaultText(11), "txt");
    EXPECT_STREQ(format->getDefaultText(99), "txt");
}

TEST(CFormat, EntriesAreFoundByKeyCodeAndDefaultLine)
{
    auto format = std::make_unique<CFormat>();
    add(*format, {1, 7, 12, 0}, "default of 12");
    add(*format, {1, 2, 12, 0}, "");            // without a text: never found
    add(*format, {1, 2, 12, 0}, "kind 12");
    FormatEntryT* coded = add(*format, {1, 3, 0, 0}, "code 101");
    coded->addCode(101);
    add(*format, {1, 3, 0, 0}, "no codes");
    add(*format, {1, 3, 0, 0}, "no codes either");
    add(*format, {2, 1, 14, 0}, "input");
    // The first key number is the direction; entries with 1 and with 2 are both present.
    EXPECT_EQ(format->getDirectionMode(), CFormat::kBothDirections);

    FormatEntryT* entry = nullptr;
    // No type-1 entry for 12: its default line stands in; not for type 2.
    ASSERT_EQ(format->findEntry(entry, {1, 1, 12, 0}, -1), CFormat::kFound);
    EXPECT_STREQ(entry->getText(), "default of 12");
    EXPECT_EQ(format->findEntry(entry, {1, 2, 13, 0}, -1), CFormat::kNotFound);
    // A failed search clears the pointer, so an earlier hit cannot be taken for the result.
    EXPECT_EQ(entry, nullptr);
    // Of the two entries for kind 12 the one without a text was added first and is passed over.
    ASSERT_EQ(format->findKindEntry(entry, 12), CFormat::kFound);
    EXPECT_STREQ(entry->getText(), "kind 12");
    EXPECT_EQ(format->findNextEntry(entry), CFormat::kNotFound);

    ASSERT_EQ(format->findCodeEntry(entry, 101), CFormat::kFound);
    EXPECT_STREQ(entry->getText(), "code 101");
    EXPECT_EQ(format->findNextEntry(entry), CFormat::kNotFound); // a filtered search has no next
    // Code 0 asks for entries without codes, whereas -1 in the search below takes any entry, in
    // the order they were added.
    ASSERT_EQ(format->findCodeEntry(entry, 0), CFormat::kFound);
    EXPECT_STREQ(entry->getText(), "no codes");
    ASSERT_EQ(format->findEntry(entry, {1, 3, 0, 0}, -1), CFormat::kFound);
    ASSERT_EQ(format->findNextEntry(entry), CFormat::kFound);
    EXPECT_STREQ(entry->getText(), "no codes");
    ASSERT_EQ(format->findNextEntry(entry), CFormat::kFound);
    EXPECT_STREQ(entry->getText(), "no codes either");
    EXPECT_EQ(format->findNextEntry(entry), CFormat::kNotFound);
    EXPECT_EQ(format->findHeaderEntry(entry), CFormat::kNotFound);

    // All three entries count with -1, two have no codes and one has 101; the entry for kind 12
    // without a text is not counted.
    EXPECT_EQ(format->countEntries({1, 3, 0, 0}, -1), 3);
    EXPECT_EQ(format->countEntries({1, 3, 0, 0}, 0), 2);
    EXPECT_EQ(format->countEntries({1, 3, 0, 0}, 101), 1);
    EXPECT_EQ(format->countEntries({1, 2, 12, 0}, -1), 1);
}

TEST(CFormat, EntriesFieldsAndCodesStopAtTheirRoom)
{
    auto format = std::make_unique<CFormat>();
    FormatEntryT* entry = nullptr;
    for (int i = 0; i < CFormat::kMaxEntries; ++i) {
        ASSERT_EQ(format->addEntry(entry, {1, 1, i, 0}), CFormat::kFound);
    }
    // A key may occur more than once, so it is the full table and not the repeated key that
    // refuses this entry.
    EXPECT_EQ(format->addEntry(entry, {1, 1, 0, 0}), CFormat::kNoRoom);
    EXPECT_EQ(format->getEntryCount(), 299);

    FormatEntryT fields;
    for (int i = 0; i < FormatEntryT::kMaxFields; ++i) {
        ASSERT_EQ(fields.addField(FormatFieldT{static_cast<std::uint16_t>(i)}), FormatEntryT::kAdded);
    }
    EXPECT_EQ(fields.addField(FormatFieldT{}), FormatEntryT::kNoRoom);
    EXPECT_EQ(fields.getField(3)->valueId, 3);
    // The relative lookup counts from the field fetched last: after field 3, a step of 1 leads to
    // field 4. After the misses that follow, the position is 0.
    EXPECT_EQ(fields.getRelativeField(1)->valueId, 4);
    EXPECT_EQ(fields.getRelativeField(-4), nullptr);
    EXPECT_EQ(fields.getField(49), nullptr);
    EXPECT_EQ(fields.fieldPosition, 0);

    FormatEntryT codes;
    // An entry without codes already matches 0, so adding 0 first has nothing to store.
    EXPECT_EQ(codes.addCode(0), FormatEntryT::kNotAdded);
    EXPECT_TRUE(codes.matchesCode(0));
    EXPECT_EQ(codes.addCode(101), FormatEntryT::kAdded);
    EXPECT_EQ(codes.addCode(101), FormatEntryT::kNotAdded);
    EXPECT_EQ(codes.addCode(0), FormatEntryT::kAdded); // a 0 after other codes is kept
    for (int code = 102; code < 109; ++code) {
        EXPECT_EQ(codes.addCode(code), FormatEntryT::kAdded);
    }
    // 101, 0 and 102 to 108 are nine codes, which fill the entry.
    EXPECT_EQ(codes.addCode(200), FormatEntryT::kNoRoom);
    // Once an entry has codes it no longer matches 0, even with a stored 0 among them.
    EXPECT_FALSE(codes.matchesCode(0));
    EXPECT_TRUE(codes.matchesCode(108));
}

TEST(StepQueue, RingOfElevenSteps)
{
    StepQueueT queue;
    queue.clear();
    EXPECT_EQ(queue.front(), StepQueueT::kEmpty);
    EXPECT_EQ(queue.pop(), StepQueueT::kEmpty); // an empty queue gives 11 and stays empty
    EXPECT_EQ(queue.getHead(), 0);
    EXPECT_TRUE(queue.push(3));
    EXPECT_TRUE(queue.push(5));
    EXPECT_EQ(queue.pop(), 3);
    EXPECT_EQ(queue.front(), 5);
    queue.replaceFront(7);
    EXPECT_EQ(queue.pop(), 7);

    queue.clear();
    // Head and tail are both back at 0 after twelve pushes and pops, although eleven steps are the
    // most the queue holds at once.
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(queue.push(i));
        ASSERT_EQ(queue.pop(), i);
    }
    EXPECT_EQ(queue.getHead(), 0);
    EXPECT_EQ(queue.getTail(), 0);

    for (int i = 0; i < 11; ++i) {
        ASSERT_TRUE(queue.push(i));
    }
    EXPECT_FALSE(queue.push(99)); // full: the writer fails instead of losing its steps
    for (int i = 0; i < 11; ++i) {
        ASSERT_EQ(queue.pop(), i);
    }
    EXPECT_TRUE(queue.isEmpty());
}

std::string filtered(const char* line)
{
    char out[512] = {};
    filterXmlLine(getXmlTagTracker(), out, sizeof out, line);
    return out;
}

TEST(XmlTagTracker, LinesKeepTheirTagsBalanced)
{
    XmlTagTrackerT* tracker = createXmlTagTracker();
    EXPECT_EQ(createXmlTagTracker(), tracker);
    EXPECT_EQ(filtered("<a><b>"), "<a><b>"); // not XML yet: copied
    EXPECT_EQ(tracker->depth, 0);

    detectXmlText(tracker, "<<?xml version", 14);
    EXPECT_FALSE(isXmlText(tracker)); // the mismatched "<" is not tried again
    // The first six characters, "<?xml ", are enough for the text to count as XML.
    detectXmlText(tracker, "<?xml version=\"1.0\"?>", 6);
    ASSERT_TRUE(isXmlText(tracker));

    // The rows run in order on one tracker, so each depth builds on the row above. The second
    // "<Q>" meets LandXML, Points, Q and R: it closes R and Q and opens itself, which makes 3.
    // "</Points>" then closes Q and Points and leaves LandXML, and "</>" closes whatever is on
    // top.
    const struct {
        const char* line;
        const char* out;
        int depth;
    } lines[] = {
        {"<?xml version=\"1.0\"?>", "<?xml version=\"1.0\"?>", 0},
        {"<LandXML a=\"1\">", "<LandXML a=\"1\">", 1},
        {"<Points>", "<Points>", 2},
        {"<P id=\"1\"/>", "<P id=\"1\"/>", 2},        // an empty element is closed on its line
        {"<P>1 2</P>", "<P>1 2</P>", 2},
        {"<Q><R>", "<Q><R>", 4},
        {"<Q>", "</R>\n</Q>\n<Q>", 3},                // a sibling closes what its twin left open
        {"</Points>", "</Q>\n</Points>", 1},          // a deeper match closes the elements inside
        {"</Nothing>", "", 1},                        // closes nothing: dropped
        {"<br/>", "<br/>", 1},
        {"<!-- note -->", "<!-- note -->", 1},
        {"</>", "</>", 0},
        {"/>", "", 0},                                // nothing open: taken back
    };
    for (const auto& line : lines) {
        EXPECT_EQ(filtered(line.line), line.out) << line.line;
        EXPECT_EQ(tracker->depth, line.depth) << line.line;
    }

    // The table ends at depth 0, so the tracker takes exactly kMaxDepth tags.
    for (int i = 0; i < XmlTagTrackerT::kMaxDepth; ++i) {
        EXPECT_TRUE(pushXmlTag(tracker, "n", 1));
    }
    EXPECT_FALSE(pushXmlTag(tracker, "n", 1));
    char small[8] = {};
    // The full tracker can take no more tags, but the line is still written, here seven characters
    // and the terminator.
    filterXmlLine(tracker, small, sizeof small, "<x>0123456789");
    EXPECT_EQ(std::string(small), "<x>0123"); // cut to the buffer
    freeXmlTagTracker();
    EXPECT_EQ(getXmlTagTracker(), nullptr);
    EXPECT_FALSE(popXmlTag(nullptr));
}

} // namespace
