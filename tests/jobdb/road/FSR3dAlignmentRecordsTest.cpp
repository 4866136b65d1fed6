/*
 * Checks the records that make up a road alignment: their exact bytes, what survives a load, when
 * a store adds a row, and how whole alignments are counted and deleted. The alignment name is not
 * part of the bytes; it chooses the database on store and comes back from the key on load. The
 * helpers segment and segmentBytes use the same numbers, one for filling a record and one for the
 * expected stream, so they have to be changed together.
 */
#include "jobdb/FSR3dAlignmentRecords.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../records/RecordTestSupport.h"

using namespace recordtest;

namespace {
class R3dAlignmentRecords : public jobdbtest::StorageFixture {};
constexpr const char* kAlignment = "ALN_ROAD1";
// The value that a coordinate, length, radius or start chainage holds until it is set; it is
// written to the stream like other doubles.
constexpr double kNone = HUGE_VAL;
constexpr int kRoad = FSStorageManagerC::kRoadAlignments;
// The longest point name that a record keeps: 15 characters.
const char* const kName15 = "ABCDEFGHIJKLMNO";

FSR3dPointC point(const char* name, double x, double y)
{
    return FSR3dPointC(name, x, y);
}

// Fills the part that the element classes share; a class's own value, such as a radius, is left to
// the caller.
void segment(FSR3dSegmentC& r, const char* startName, const char* endName)
{
    r.setJobName(kAlignment);
    r.setStartPoint(point(startName, 1000.25, 2000.5));
    r.setEndPoint(point(endName, 1100.75, 2050.125));
    r.setLength(112.5);
}

// The segment part: item type, two points, the length.
Golden segmentBytes(int itemType, const char* startName, const char* endName)
{
    // Returned as Golden, not Bytes, so that a row can append its own values. With two empty names
    // the part is 1 + 1 + 16 + 1 + 16 + 8 = 43 bytes; each character of a name adds one.
    Golden g;
    g.u8(itemType).text(startName).f64(1000.25).f64(2000.5).text(endName).f64(1100.75).f64(2050.125).f64(112.5);
    return g;
}

FSRecordKeyT storeIn(FSR3dItemC&& record, const char* alignment)
{
    record.setJobName(alignment);
    EXPECT_TRUE(record.store());
    return record.getKey();
}
} // namespace

TEST_F(R3dAlignmentRecords, GoldenBytesAndRoundTripsInTheAlignmentDatabase)
{
    // A curve with nothing but its alignment name set: two empty names, then four coordinates, the
    // length and the radius, all still unset. It is spelled out because segmentBytes writes fixed
    // coordinates.
    Golden fresh;
    fresh.u8(74).text("").f64(kNone).f64(kNone).text("").f64(kNone).f64(kNone).f64(kNone).f64(kNone);
    const std::vector<GoldenRowT> rows = {
        row<FSR3dAlignmentC>("horizontal header",
                             [](FSR3dAlignmentC& r) {
                                 r.setJobName(kAlignment);
                                 r.setAttribute(FSR3dAlignmentC::kHorizontal);
                                 r.setStartChainage(1500.0);
                                 r.setDateTime(DateTimeC(kStamp));
                             },
                             Golden().u8(71).i16(0).f64(1500.0).i32(kStamp), "0", kRoad),
        row<FSR3dAlignmentC>("vertical header", [](FSR3dAlignmentC& r) {
            r.setJobName("PRF_ROAD1");
            // Start chainage and date are left alone, so the row also fixes what goes out for
            // them: HUGE_VAL and -1. The text id is the kind as a decimal number, here "1".
            r.setAttribute(FSR3dAlignmentC::kVertical);
        }, Golden().u8(71).i16(1).f64(kNone).i32(-1), "1", kRoad),
        // The kind goes out as its low 16 bits and comes back sign-extended.
        row<FSR3dAlignmentC>("kind -1", [](FSR3dAlignmentC& r) {
            r.setJobName(kAlignment);
            r.setAttribute(-1);
        }, Golden().u8(71).i16(-1).f64(kNone).i32(-1), "-1", kRoad),
        row<FSR3dLineC>("line", [](FSR3dLineC& r) { segment(r, "P1", kName15); }, segmentBytes(73, "P1", kName15), "",
                        kRoad),
        row<FSR3dCurveC>("fresh curve", [](FSR3dCurveC& r) { r.setJobName(kAlignment); }, fresh, "", kRoad),
        row<FSR3dCurveC>("curve",
                         [](FSR3dCurveC& r) {
                             segment(r, "", "");
                             // The radius goes out with its sign, unlike the curve parameter of
                             // the road definition records.
                             r.setRadius(-250.0);
                         },
                         segmentBytes(74, "", "").f64(-250.0), "", kRoad),
        row<FSR3dSpiralC>("spiral from a straight",
                          [](FSR3dSpiralC& r) {
                              r = FSR3dSpiralC(point("", 1000.25, 2000.5), point("", 1100.75, 2050.125), 112.5, kNone,
                                               300.0);
                              // Set after the assignment, which replaces the whole record and
                              // could take the name with it.
                              r.setJobName(kAlignment);
                          },
                          segmentBytes(75, "", "").f64(kNone).f64(300.0), "", kRoad),
        row<FSParabolaC>("parabola",
                         [](FSParabolaC& r) {
                             segment(r, "A", "B");
                             r.setParameter(0.0125);
                         },
                         segmentBytes(76, "A", "B").f64(0.0125), "", kRoad),
        // The end record is nine bytes whatever its points hold.
        row<FSR3dEndC>("end", [](FSR3dEndC& r) { segment(r, "P1", "P2"); },
                       Golden().u8(72).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0x78).u8(0x89).u8(0x40), "", kRoad),
    };
    // The check also reads each row one byte short and expects a failure, so the end record's
    // marker has to be there in full although its value is not looked at.
    checkGoldenTable(rows);
    // A header is 1 + 2 + 8 + 4 = 15 bytes. The line adds its names' 2 and 15 characters to the
    // 43, the curve one double and the spiral two; the end record is its type and one double.
    EXPECT_EQ(rows[0].expected.size(), 15u);
    EXPECT_EQ(rows[3].expected.size(), 43u + 2 + 15);
    EXPECT_EQ(rows[5].expected.size(), 43u + 8);
    EXPECT_EQ(rows[6].expected.size(), 43u + 16);
    EXPECT_EQ(rows[8].expected.size(), 9u);
}

TEST_F(R3dAlignmentRecords, LoadedRecordsKnowTheirAlignmentAndFlag)
{
    FSR3dCurveC curve;
    segment(curve, "S", "E");
    curve.setRadius(-80.0);
    ASSERT_TRUE(curve.store());
    curve.setFlag(true); // written to the row at once
    // The row already holds the flag, yet the object no longer counts as loaded.
    EXPECT_FALSE(curve.isLoaded());

    FSR3dCurveC loaded;
    ASSERT_TRUE(loaded.load(curve.getKey()));
    EXPECT_STREQ(loaded.getJobName(), kAlignment);
    EXPECT_TRUE(loaded.getFlag());
    EXPECT_EQ(loaded.getRadius(), -80.0);
    EXPECT_STREQ(loaded.getStartPoint().getName(), "S");
    EXPECT_EQ(loaded.getEndPoint().getY(), 2050.125);
    EXPECT_EQ(loaded.getLength(), 112.5);

    // Another class of the family does not load the curve's key.
    FSR3dLineC line;
    // The stored item type has to match the class: the key leads to a curve, type 74, while a line
    // is 73 and a header 71.
    EXPECT_FALSE(line.load(curve.getKey()));
    FSR3dAlignmentC header;
    EXPECT_FALSE(header.load(curve.getKey()));
}

TEST_F(R3dAlignmentRecords, StoreNeedsAnAlignmentNameAndStoreIfModifiedSkipsLoadedRecords)
{
    FSR3dLineC unnamed;
    EXPECT_FALSE(unnamed.setJobName(nullptr));
    EXPECT_FALSE(unnamed.store());
    EXPECT_FALSE(unnamed.storeIfModified());
    EXPECT_FALSE(unnamed.getKey().isValid());

    FSR3dLineC line;
    EXPECT_TRUE(line.setJobName("ALN_ABCDEFGHIJKLMNOP")); // cut to 16 characters
    EXPECT_STREQ(line.getJobName(), "ALN_ABCDEFGHIJKL");
    ASSERT_TRUE(line.storeIfModified());
    const FSRecordKeyT key = line.getKey();
    // True here means that nothing is left to save, not that a row was written.
    EXPECT_TRUE(line.storeIfModified()); // unchanged: no second row
    EXPECT_EQ(line.getKey(), key);
    EXPECT_EQ(FSR3dAlignmentC::getRecordCount("ALN_ABCDEFGHIJKL"), 1);

    line.setStartPoint(point("X", 1, 2)); // a point setter marks the record changed
    EXPECT_FALSE(line.isLoaded());
    ASSERT_TRUE(line.storeIfModified());
    // A changed record goes in as a new row beside the old one, so the key differs and the count
    // rises from 1 to 2.
    EXPECT_NE(line.getKey(), key);
    EXPECT_EQ(FSR3dAlignmentC::getRecordCount("ALN_ABCDEFGHIJKL"), 2);
}

TEST_F(R3dAlignmentRecords, PointNamesAreCutToWhatTheReaderTakesBack)
{
    FSR3dPointC p("ABCDEFGHIJKLMNOPQRST", 1.0, 2.0);
    EXPECT_STREQ(p.getName(), kName15);
    // Sixteen characters are one too many, which tests the limit itself.
    p.setName("ABCDEFGHIJKLMNOP");
    EXPECT_STREQ(p.getName(), kName15);
    p.setName(nullptr);
    EXPECT_STREQ(p.getName(), "");
    FSR3dPointC none;
    EXPECT_EQ(none.getX(), kNone);
    EXPECT_EQ(none.getY(), kNone);

    // A stored name is taken back into 16 bytes: 15 characters, then one byte dropped.
    FSR3dLineC line;
    segment(line, "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQ");
    const Bytes written = bytesOf(line);
    EXPECT_EQ(hex(written), hex(segmentBytes(73, kName15, kName15)));
    FSR3dLineC back;
    ASSERT_TRUE(readFrom(back, written));
    EXPECT_STREQ(back.getStartPoint().getName(), kName15);
    // The end point follows both names, so its value is right only if the reader stops exactly
    // behind each of them.
    EXPECT_EQ(back.getEndPoint().getX(), 1100.75);
}

TEST_F(R3dAlignmentRecords, EndRecordReadLeavesThePointsAsTheyWere)
{
    FSR3dEndC end;
    segment(end, "P1", "P2");
    // The same bytes as in the table's end row: 815.0 is 0x4089780000000000, low byte first.
    const Bytes stored = Golden().u8(72).f64(815.0);
    ASSERT_TRUE(readFrom(end, stored));
    EXPECT_STREQ(end.getStartPoint().getName(), "P1");
    EXPECT_EQ(end.getEndPoint().getX(), 1100.75);
    EXPECT_EQ(end.getLength(), 112.5);
    // The marker is skipped, not checked.
    FSR3dEndC other;
    EXPECT_TRUE(readFrom(other, Golden().u8(72).f64(1.0)));
}

TEST_F(R3dAlignmentRecords, RecordCountIsTheWholeAlignmentDatabase)
{
    storeIn(FSR3dAlignmentC(), kAlignment);
    storeIn(FSR3dLineC(), kAlignment);
    storeIn(FSR3dCurveC(), kAlignment);
    storeIn(FSR3dEndC(), kAlignment);
    storeIn(FSR3dLineC(), "PRF_ROAD1");
    // Header, line, curve and end each count, not just the header.
    EXPECT_EQ(FSR3dAlignmentC::getRecordCount(kAlignment), 4);
    EXPECT_EQ(FSR3dAlignmentC::getRecordCount("PRF_ROAD1"), 1);
    // A database that does not exist gives 0 and a closed manager gives -1, so "empty" and "cannot
    // tell" stay apart. Closing comes last because the counts above need an open manager.
    EXPECT_EQ(FSR3dAlignmentC::getRecordCount("ALN_NONE"), 0);
    manager_->setClosed(true);
    EXPECT_EQ(FSR3dAlignmentC::getRecordCount(kAlignment), -1);
}

TEST_F(R3dAlignmentRecords, DeletingAnAlignmentInsertsTheUnderscoreInItsOwnCopy)
{
    struct CaseT {
        const char* given;
        const char* deleted; // the database that is gone afterwards
    };
    // The underscore goes in after the third character if it is not there yet: ALNROAD1 becomes
    // ALN_ROAD1, and PRF alone becomes PRF_. A name shorter than three characters is used as it
    // is.
    const CaseT cases[] = {
        {"ALNROAD1", "ALN_ROAD1"},
        {"ALN_ROAD2", "ALN_ROAD2"},
        {"PRF", "PRF_"},
        {"AB", "AB"},
    };
    // Has to survive each deletion, which shows that only the named database goes.
    storeIn(FSR3dAlignmentC(), "ALN_KEEP");
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.given);
        storeIn(FSR3dAlignmentC(), c.deleted);
        // The caller's text is exactly its name: not one byte of room after it.
        const std::size_t size = std::strlen(c.given) + 1;
        // Inserting the underscore into ALNROAD1 in place would need 10 bytes where this block has
        // 9, so a memory checker would report it.
        auto name = std::make_unique<char[]>(size);
        std::memcpy(name.get(), c.given, size);
        EXPECT_TRUE(FSR3dAlignmentC::deleteAlignmentJob(name.get()));
        EXPECT_STREQ(name.get(), c.given);
        EXPECT_EQ(FSR3dAlignmentC::getRecordCount(c.deleted), 0);
        EXPECT_EQ(FSR3dAlignmentC::getRecordCount("ALN_KEEP"), 1);
    }
    EXPECT_FALSE(FSR3dAlignmentC::deleteAlignmentJob(nullptr));
    EXPECT_EQ(FSR3dAlignmentC::getRecordCount("ALN_KEEP"), 1);

    // A 16-character name without "_" becomes 17 characters: no such database, nothing else deleted.
    const char* longName = "ABCDEFGHIJKLMNOP";
    // The result is not checked; what counts is that the 17-character ABC_DEFGHIJKLMNOP takes no
    // other alignment with it.
    FSR3dAlignmentC::deleteAlignmentJob(longName);
    EXPECT_EQ(FSR3dAlignmentC::getRecordCount("ALN_KEEP"), 1);
}
