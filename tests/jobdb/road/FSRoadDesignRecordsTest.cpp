/*
 * Checks the road design records and the cursors over them: exact bytes, the choice of database,
 * replacing in place, selection by job and type, and fetching the last record. The classes build
 * on the fieldbook base but write only their own fields, and they carry a job name of their own
 * that store and replace depend on. The class decides whether a record goes to the program data or
 * to the measurement data of that job. Expected bytes come from the golden table, while the cursor
 * tests compare walks with the keys that storeIn returned.
 */
#include <gtest/gtest.h>

#include "../records/RecordTestSupport.h"
#include "jobdb/FSRoadDefRecords.h"
#include "jobdb/FSRoadPointRecords.h"

using namespace recordtest;

namespace {
class RoadDesignRecords : public jobdbtest::StorageFixture {};
// The two databases a job is split into here: stake-out results and cross-section points go to the
// measurement data, the other records of the table to the program data.
constexpr int kProgram = FSStorageManagerC::kProgramData;
constexpr int kMeasurement = FSStorageManagerC::kMeasurementData;

// The base's fieldbook part is filled too: none of it may reach the stream.
template <class R>
void own(R& r)
{
    // stamp works through a base reference, so the job name it sets is the base's. The call after
    // it goes to the record's own class and sets the name that store uses.
    stamp(r);
    r.setJobName(kJob);
}

template <class R>
FSRecordKeyT storeIn(R&& record, const char* job)
{
    // Replaces a job name set earlier; it has to come before store, which fails without one.
    record.setJobName(job);
    EXPECT_TRUE(record.store());
    return record.getKey();
}

// Expects a cursor that is already placed on its first entry. It steps by the number of entries
// and not until an end is reached, because a cursor that wraps around would start over; an empty
// selection gives an empty list.
std::vector<FSRecordKeyT> walk(FSItemIteratorC& cursor)
{
    std::vector<FSRecordKeyT> keys;
    for (std::int32_t i = cursor.getNumOfEntries(); i > 0; --i) {
        keys.push_back(cursor.getKey());
        cursor.next();
    }
    return keys;
}
} // namespace

TEST_F(RoadDesignRecords, GoldenBytesAndRoundTripsWithoutAFieldbookPart)
{
    // The stream does not follow the numbering of the values: 8 and 9 go first, then 6 and 7, then
    // 1 to 5. Each value equals its own number in the row below, so two swapped fields show up at
    // once. The closing zero is the short value, which the row does not set.
    Golden cross;
    cross.u8(116).text("CS1");
    for (double v : {8.0, 9.0, 6.0, 7.0, 1.0, 2.0, 3.0, 4.0, 5.0}) {
        cross.f64(v);
    }
    cross.i16(0);
    const std::vector<GoldenRowT> rows = {
        row<FSPrincipalPTC>("principal point",
                            [](FSPrincipalPTC& r) {
                                own(r);
                                // Twenty characters go in and the stream holds the first 16 with a
                                // zero byte.
                                r.setPointId(kText20);
                                // One signed byte, so -1 goes out as FF; the short value -2
                                // further down takes two bytes, FE FF.
                                r.setKind(-1);
                                r.setValue1(1.5);
                                r.setValue2(2.5);
                                r.setValue3(3.5);
                                r.setShortValue(-2);
                            },
                            Golden().u8(94).text(kText16).i8(-1).f64(1.5).f64(2.5).f64(3.5).i16(-2), "", kProgram),
        row<FSStoResultC>("stake-out result",
                          [](FSStoResultC& r) {
                              own(r);
                              r.setPointId("1250.000");
                              r.setValue1(100.25);
                              r.setValue2(200.5);
                              r.setValue3(30.125);
                              // Kept as text, so the sign and the trailing zeros reach the stream
                              // as they are.
                              r.setText2("-3.500");
                          },
                          Golden().u8(95).text("1250.000").f64(100.25).f64(200.5).f64(30.125).text("-3.500"), "",
                          kMeasurement),
        row<FSCssPTC>("cross-section point",
                      [](FSCssPTC& r) {
                          own(r);
                          r.setPointId(kText16);
                          r.setValue(4.75);
                          r.setText2(kText16);
                      },
                      Golden().u8(96).text(kText16).f64(4.75).text(kText16), "", kMeasurement),
        // A curve entered with radius -250: the parameter is kept positive, the sign in the direction.
        row<FSRoadDefC>("curve element",
                        [](FSRoadDefC& r) {
                            own(r);
                            r.setStartChainageText("100.000");
                            r.setElementType(FSRoadDefC::kCurve);
                            r.setStartEast(5000.5);
                            r.setStartNorth(6000.25);
                            r.setParameter1(-250.0);
                            r.setParameter2(0.0);
                            r.setStartChainage(100.0);
                            r.setLength(40.0);
                            r.setShortValue(0);
                            r.setChainageText("140.000");
                            // Set after the negative radius, so the last byte of the row is this 0
                            // whatever the radius left in the direction.
                            r.setDirection(0);
                        },
                        Golden()
                            .u8(111)
                            .text("100.000")
                            .i8(2)
                            .f64(5000.5)
                            .f64(6000.25)
                            .f64(250.0)
                            .f64(0.0)
                            .f64(100.0)
                            .f64(40.0)
                            .i16(0)
                            .text("140.000")
                            .i8(0),
                        "", kProgram),
        row<FSRoadVDefC>("vertical element",
                         [](FSRoadVDefC& r) {
                             own(r);
                             // This text fills all 16 characters while the other has 7, so the row
                             // covers a full and a partly used text.
                             r.setStartChainageText(kText16);
                             r.setChainageText("120.000");
                             r.setElementType(2);
                             // The six values equal their numbers and are expected in that order,
                             // so a swap of two would show.
                             r.setValue1(1);
                             r.setValue2(2);
                             r.setValue3(3);
                             r.setValue4(4);
                             r.setValue5(5);
                             r.setValue6(6);
                             r.setShortValue(7);
                         },
                         Golden()
                             .u8(112)
                             .text(kText16)
                             .text("120.000")
                             .i8(2)
                             .f64(1)
                             .f64(2)
                             .f64(3)
                             .f64(4)
                             .f64(5)
                             .f64(6)
                             .i16(7),
                         "", kProgram),
        row<FSRoadDefWidthC>("width",
                             [](FSRoadDefWidthC& r) {
                                 own(r);
                                 r.setChainageText(kText16);
                                 // The short value is not set in this row and goes out as zero.
                                 r.setWidth1(3.5);
                                 r.setWidth2(4.25);
                             },
                             Golden().u8(113).text(kText16).f64(3.5).f64(4.25).i16(0), "", kProgram),
        row<FSRoadDefPileSpacingC>("pile spacing",
                                   [](FSRoadDefPileSpacingC& r) {
                                       own(r);
                                       r.setChainageText(kText16);
                                       r.setSpacing(20.0);
                                       // 70000 - 65536 = 4464, which is 0x1170 and goes out as 70
                                       // 11.
                                       r.setShortValue(70000); // low 16 bits
                                   },
                                   Golden().u8(114).text(kText16).f64(20.0).i16(70000 - 65536), "", kProgram),
        row<FSRoadResC>("result",
                        [](FSRoadResC& r) {
                            own(r);
                            r.setText(kText16);
                            r.setValue1(1);
                            r.setValue2(2);
                            r.setValue3(3);
                            // Value 4 goes out ahead of values 1 to 3, so the expected doubles run
                            // 4, 1, 2, 3.
                            r.setValue4(4);
                            r.setShortValue(1);
                        },
                        Golden().u8(115).text(kText16).f64(4).f64(1).f64(2).f64(3).i16(1), "", kProgram),
        row<FSRoadCrossDefC>("cross-section definition",
                             [](FSRoadCrossDefC& r) {
                                 own(r);
                                 r.setText1("CS1");
                                 r.setValue1(1);
                                 r.setValue2(2);
                                 r.setValue3(3);
                                 r.setValue4(4);
                                 r.setValue5(5);
                                 r.setValue6(6);
                                 r.setValue7(7);
                                 r.setValue8(8);
                                 r.setValue9(9);
                             },
                             cross, "", kProgram),
    };
    checkGoldenTable(rows);
    // The principal point is 1 + 17 + 1 + 24 + 2 = 45 bytes, where 17 is a full text with its zero
    // byte.
    EXPECT_EQ(rows[0].expected.size(), 45u);
    // The sizes are stated for full texts: "120.000" is 9 characters short of 16, so 77 + 9 = 86.
    // Likewise "CS1" is 13 short, and 79 + 13 = 92.
    EXPECT_EQ(rows[4].expected.size() + 9, 86u);
    EXPECT_EQ(rows[5].expected.size(), 36u);
    EXPECT_EQ(rows[6].expected.size(), 28u);
    EXPECT_EQ(rows[7].expected.size(), 52u);
    EXPECT_EQ(rows[8].expected.size() + 13, 92u);

    // Values read back into the numbers they were set under.
    FSRoadCrossDefC back;
    ASSERT_TRUE(readFrom(back, rows[8].expected));
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(back.getValue(n), n);
    }
    FSRoadResC result;
    // Value 4 is the first double in the stream, so a reader that went by number would return 4.0
    // as value 1.
    ASSERT_TRUE(readFrom(result, rows[7].expected));
    EXPECT_EQ(result.getValue(4), 4.0);
    EXPECT_EQ(result.getValue(1), 1.0);
}

TEST_F(RoadDesignRecords, BytesOf255ReadBackAsMinusOne)
{
    FSRoadDefC element;
    // 255 goes out as the byte FF, the same byte that -1 gives, so the two cannot be told apart
    // after reading.
    element.setElementType(255);
    element.setDirection(255);
    FSRoadDefC back;
    ASSERT_TRUE(readFrom(back, bytesOf(element)));
    EXPECT_EQ(back.getElementType(), -1);
    EXPECT_EQ(back.getDirection(), -1);
}

TEST_F(RoadDesignRecords, OwnJobNameChoosesTheDatabaseAndComesBackFromTheKey)
{
    FSRoadDefC unnamed;
    stamp(unnamed); // the base's job name does not count
    EXPECT_FALSE(unnamed.setJobName(""));
    EXPECT_FALSE(unnamed.store());
    // Replace needs the record's own job name just as store does.
    EXPECT_FALSE(unnamed.replace());
    FSStoResultC noJob;
    EXPECT_FALSE(noJob.setJobName(nullptr));
    EXPECT_FALSE(noJob.store());

    const FSRecordKeyT key = storeIn(FSCssPTC(), "ROADJOB");
    FSCssPTC loaded;
    ASSERT_TRUE(loaded.load(key));
    // The bytes hold no job name, so load has to take it from the key.
    EXPECT_STREQ(loaded.getJobName(), "ROADJOB");
    EXPECT_EQ(manager_->getContentTypeOfKey(key), kMeasurement);
}

TEST_F(RoadDesignRecords, ReplacedElementKeepsItsKeyAndPlace)
{
    std::vector<FSRecordKeyT> keys;
    // Three elements are stored so that the one replaced has a neighbour on each side.
    for (const char* text : {"0.000", "100.000", "200.000"}) {
        FSRoadDefC element;
        element.setStartChainageText(text);
        keys.push_back(storeIn(std::move(element), kJob));
    }
    FSRoadDefC edited;
    ASSERT_TRUE(edited.load(keys[1]));
    // A setter ends the loaded state but leaves the key alone, and replace needs that key to find
    // the row.
    edited.setLength(55.5);
    EXPECT_FALSE(edited.isLoaded());
    ASSERT_TRUE(edited.replace());
    EXPECT_TRUE(edited.isLoaded());
    EXPECT_EQ(edited.getKey(), keys[1]);

    FSRoadDefIteratorC elements;
    ASSERT_TRUE(elements.firstOfJobByTextId(kJob, "*"));
    // Same keys in the same order: removing the row and inserting it again would give the middle
    // element a new key or move it to the end.
    EXPECT_EQ(walk(elements), keys);
    FSRoadDefC again;
    ASSERT_TRUE(again.load(keys[1]));
    EXPECT_EQ(again.getLength(), 55.5);
    EXPECT_STREQ(again.getStartChainageText(), "100.000");
}

TEST_F(RoadDesignRecords, CursorsSelectJobAndTypeAndKeepTheirText)
{
    // The jobs alternate, so selecting job A has to skip a record in the middle and still keep the
    // stored order.
    const FSRecordKeyT a1 = storeIn(FSStoResultC(), "A");
    const FSRecordKeyT b1 = storeIn(FSStoResultC(), "B");
    const FSRecordKeyT a2 = storeIn(FSStoResultC(), "A");
    const FSRecordKeyT css = storeIn(FSCssPTC(), "A");
    storeIn(FSPrincipalPTC(), "A");

    FSStoResultIteratorC results;
    // The text is only kept beside the selection: a1, b1 and a2 are all found although none of
    // them has this point id.
    ASSERT_TRUE(results.firstWithText("1250.000"));
    EXPECT_TRUE(results.hasKeptText());
    EXPECT_EQ(results.getNumOfEntries(), 3) << "the kept text restricts nothing";
    ASSERT_TRUE(results.firstOfJob("A"));
    // Choosing a job drops the kept text, and the plain first below drops the job again, which
    // brings the count back to 3.
    EXPECT_FALSE(results.hasKeptText());
    EXPECT_EQ(walk(results), (std::vector<FSRecordKeyT>{a1, a2}));
    ASSERT_TRUE(results.first(false));
    EXPECT_EQ(results.getNumOfEntries(), 3);

    // Item types added accumulate.
    FSStoResultIteratorC both;
    ASSERT_TRUE(both.firstOfJobByTextIdAndType("A", "*", FSStoResultC::kItemType));
    EXPECT_EQ(both.getNumOfEntries(), 2);
    // The cross-section type joins the type added before it instead of replacing it, so css comes
    // after a1 and a2.
    ASSERT_TRUE(both.firstOfJobByTextIdAndType("A", "*", FSCssPTC::kItemType));
    EXPECT_EQ(walk(both), (std::vector<FSRecordKeyT>{a1, a2, css}));
    ASSERT_TRUE(both.firstByTextIdAndType("*", FSCssPTC::kItemType));
    // Without a job both types are taken from all jobs: a1, b1, a2 and css.
    EXPECT_EQ(both.getNumOfEntries(), 4);

    // Texts are kept cut to 16 characters; an empty one clears.
    both.setKeptText(kText20);
    EXPECT_STREQ(both.getKeptText(), kText16);
    // Keeping a text also takes the cursor off its entry, so it has to be placed again before it
    // is read.
    EXPECT_EQ(both.getPosition(), 0);
    both.setKeptText("");
    EXPECT_FALSE(both.hasKeptText());
    both.setKeptText("X");
    both.clearKeptText();
    EXPECT_FALSE(both.hasKeptText());

    // Principal points live in the program data, not in the measurement data.
    FSPrincipalPtIteratorC principal;
    ASSERT_TRUE(principal.firstOfJob("A"));
    EXPECT_EQ(principal.getNumOfEntries(), 1);
    FSCssPTIteratorC crossPoints;
    // Job B exists but holds only a stake-out result. An empty selection makes firstOfJob fail,
    // with a count of 0 and an invalid key.
    EXPECT_FALSE(crossPoints.firstOfJob("B"));
    EXPECT_EQ(crossPoints.getNumOfEntries(), 0);
    EXPECT_FALSE(crossPoints.getKey().isValid());
    (void)b1;
}

TEST_F(RoadDesignRecords, LoadLastGivesTheLastRecordOfAJobOrOfAll)
{
    // Nothing is stored yet, so the result is null, whether a job is named or not.
    EXPECT_EQ(FSStoResultC::loadLast(nullptr, "*"), nullptr);
    EXPECT_EQ(FSRoadCrossDefC::loadLast("A", "*"), nullptr);

    FSStoResultC first;
    first.setPointId("FIRST");
    storeIn(std::move(first), "A");
    FSStoResultC last;
    last.setPointId("LAST");
    storeIn(std::move(last), "A");
    FSStoResultC other;
    other.setPointId("OTHER");
    // Stored last of the three but in another job, so the last record of A and the last of all
    // jobs differ.
    storeIn(std::move(other), "B");

    const auto inA = FSStoResultC::loadLast("A", "*");
    ASSERT_NE(inA, nullptr);
    EXPECT_STREQ(inA->getPointId(), "LAST");
    EXPECT_STREQ(inA->getJobName(), "A");
    // A null job name stands for all jobs, and the record stored last wins.
    const auto anywhere = FSStoResultC::loadLast(nullptr, "*");
    ASSERT_NE(anywhere, nullptr);
    EXPECT_STREQ(anywhere->getPointId(), "OTHER");

    FSRoadCrossDefC cross;
    // Value 9 is the second double in the stream, so this also shows that the record came back
    // through the reader's own order.
    cross.setValue9(9.0);
    storeIn(std::move(cross), "A");
    const auto lastCross = FSRoadCrossDefC::loadLast("A", "*");
    ASSERT_NE(lastCross, nullptr);
    EXPECT_EQ(lastCross->getValue(9), 9.0);
    // No principal point was stored in this test; a null text id is accepted as well and the
    // result is null.
    EXPECT_EQ(FSPrincipalPTC::loadLast(nullptr, nullptr), nullptr);
}
