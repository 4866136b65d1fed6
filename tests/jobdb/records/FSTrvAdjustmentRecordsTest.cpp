#include "jobdb/FSTrvAdjustmentRecords.h"

#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "jobdb/FSUserIteratorC.h"

using namespace recordtest;

namespace {
class TrvAdjustmentRecords : public jobdbtest::StorageFixture {};
constexpr std::size_t kFieldbookPart = 7;
constexpr double kNone = HUGE_VAL;

template <class R>
void own(R& r)
{
    stamp(r);
    r.setJobName(kJob);
}
} // namespace

TEST_F(TrvAdjustmentRecords, GoldenBytesAndRoundTrips)
{
    const std::vector<GoldenRowT> rows = {
        row<FSTrvInfoC>("traverse info",
                        [](FSTrvInfoC& r) {
                            own(r);
                            r.setText1(kText16);
                            r.setValue1(1);
                            r.setValue2(2);
                            r.setValue3(3);
                            r.setText2(kText16);
                            r.setValue4(4);
                            r.setText3(kText16);
                            r.setValue5(5);
                            r.setValue6(6);
                            r.setValue7(7);
                            r.setText4(kText20);
                            r.setValue8(8);
                        },
                        Golden()
                            .fieldbook(91)
                            .text(kText16)
                            .f64(1)
                            .f64(2)
                            .f64(3)
                            .text(kText16)
                            .f64(4)
                            .text(kText16)
                            .f64(5)
                            .f64(6)
                            .f64(7)
                            .text(kText16)
                            .f64(8),
                        "", FSStorageManagerC::kFixedPoints),
        row<FSTrvAdjustmentC>("adjusted point",
                              [](FSTrvAdjustmentC& r) {
                                  own(r);
                                  r.setText1(kText16);
                                  r.setNumber(3);
                                  for (int i = 1; i <= 7; ++i) {
                                      const double v = i;
                                      switch (i) {
                                      case 1: r.setValue1(v); break;
                                      case 2: r.setValue2(v); break;
                                      case 3: r.setValue3(v); break;
                                      case 4: r.setValue4(v); break;
                                      case 5: r.setValue5(v); break;
                                      case 6: r.setValue6(v); break;
                                      default: r.setValue7(v); break;
                                      }
                                  }
                                  r.setCode("TraversAdjust");
                              },
                              Golden()
                                  .fieldbook(92)
                                  .text(kText16)
                                  .i16(3)
                                  .f64(1)
                                  .f64(2)
                                  .f64(3)
                                  .f64(4)
                                  .f64(5)
                                  .f64(6)
                                  .f64(7)
                                  .text("TraversAdjust"),
                              "", FSStorageManagerC::kFixedPoints),
        // No closure: four no-value doubles.
        row<FSTrvResultC>("result without closure",
                          [](FSTrvResultC& r) {
                              own(r);
                              r.setNumber1(4);
                              r.setNumber2(-2);
                              r.setValue5(0.5);
                          },
                          Golden().fieldbook(93).i16(4).i16(-2).f64(kNone).f64(kNone).f64(kNone).f64(kNone).f64(0.5),
                          "", FSStorageManagerC::kFixedPoints),
    };
    checkGoldenTable(rows);
    EXPECT_EQ(rows[0].expected.size() - kFieldbookPart, 132u);
    EXPECT_EQ(rows[1].expected.size() - kFieldbookPart + 3, 92u); // a code of 13 characters
    EXPECT_EQ(rows[2].expected.size() - kFieldbookPart, 44u);
}

TEST_F(TrvAdjustmentRecords, StoredIntoTheFixedPointDatabaseOfTheOwnJob)
{
    FSTrvInfoC unnamed;
    stamp(unnamed);
    EXPECT_FALSE(unnamed.store()); // the base part's job name does not count

    FSTrvInfoC info;
    info.setJobName("J");
    EXPECT_FALSE(info.isLoaded());
    ASSERT_TRUE(info.store());
    EXPECT_EQ(manager_->getContentTypeOfKey(info.getKey()), FSStorageManagerC::kFixedPoints);
    // The job name setter leaves the loaded flag.
    EXPECT_TRUE(info.setJobName("J"));
    EXPECT_TRUE(info.isLoaded());
    EXPECT_FALSE(info.setJobName(nullptr));
    EXPECT_STREQ(info.getJobName(), "");

    FSUserIteratorC measurements;
    measurements.queryBuilder().setJobName("J");
    measurements.addItemType(FSTrvInfoC::kItemType);
    EXPECT_FALSE(measurements.first(false));
}
