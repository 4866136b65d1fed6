/*
 * Checks the byte layout of the calculation result and input records, which share a header and
 * differ in how many texts and doubles follow and in what order. Numbered sample texts and values
 * are set through templates that adapt to the setters a type has, and the expected bytes are
 * composed from the same numbers. A field in the wrong place therefore shows up as a wrong number.
 */
#include "jobdb/FSCogoRecords.h"

#include <gtest/gtest.h>

#include "RecordTestSupport.h"

using namespace recordtest;

namespace {
class CogoRecords : public jobdbtest::StorageFixture {};
// Length of the header that fieldbook() writes; it is subtracted so that the size table counts
// only a record's own fields.
constexpr std::size_t kFieldbookPart = 7;

// Texts 1, 2, 3... get 16-character texts ending in their number; values n + 0.5.
const char* textOf(int n)
{
    // The empty entry at 0 lets n index the array directly; n must stay within 0 to 5.
    static const char* const texts[] = {"", "ABCDEFGHIJKLMNO1", "ABCDEFGHIJKLMNO2", "ABCDEFGHIJKLMNO3",
                                        "ABCDEFGHIJKLMNO4", "ABCDEFGHIJKLMNO5"};
    return texts[n];
}
double valueOf(int n)
{
    // Halves are exact in binary, so the values can be compared byte for byte.
    return n + 0.5;
}

// The requires tests depend on R, so a branch whose setter R lacks is dropped at compile time. The
// count then limits which existing setters run: 0 leaves the record fresh.
template <class R>
void texts(R& r, int count)
{
    if (count >= 1) r.setText1(textOf(1));
    if constexpr (requires { r.setText2(""); }) {
        if (count >= 2) r.setText2(textOf(2));
    }
    if constexpr (requires { r.setText3(""); }) {
        if (count >= 3) r.setText3(textOf(3));
    }
    // Texts 4 and 5 do not look at count; a type with setText5 gets both in any case.
    if constexpr (requires { r.setText5(""); }) {
        r.setText4(textOf(4));
        r.setText5(textOf(5));
    }
}

// Same scheme as texts(), but with value 1 tested as well, because a type such as the line-line
// input is used with no values at all.
template <class R>
void values(R& r, int count)
{
    if constexpr (requires { r.setValue1(0.0); }) {
        if (count >= 1) r.setValue1(valueOf(1));
    }
    if constexpr (requires { r.setValue2(0.0); }) {
        if (count >= 2) r.setValue2(valueOf(2));
    }
    if constexpr (requires { r.setValue3(0.0); }) {
        if (count >= 3) r.setValue3(valueOf(3));
    }
    if constexpr (requires { r.setValue4(0.0); }) {
        if (count >= 4) r.setValue4(valueOf(4));
    }
    if constexpr (requires { r.setValue5(0.0); }) {
        if (count >= 5) r.setValue5(valueOf(5));
    }
}

template <class R>
GoldenRowT cogoRow(const char* name, int textCount, int valueCount, Bytes expected)
{
    // The counts are captured by value because the filling function is used after this call has
    // returned.
    return row<R>(name,
                  [textCount, valueCount](R& r) {
                      stamp(r);
                      texts(r, textCount);
                      values(r, valueCount);
                  },
                  std::move(expected));
}

// Takes and returns the buffer by value so that calls nest. The innermost call writes first:
// T(T(g, 1), 2) puts text 1 before text 2.
Golden T(Golden g, int n)
{
    return g.text(textOf(n));
}
} // namespace

TEST_F(CogoRecords, GoldenBytesAndRoundTrips)
{
    auto base = [](int type) { return Golden().fieldbook(type); };
    auto v = [](Golden g, int n) { return g.f64(valueOf(n)); };
    const std::vector<GoldenRowT> rows = {
        cogoRow<FSInvResultC>("inverse", 3, 4, v(v(v(v(T(T(T(base(34), 1), 2), 3), 1), 2), 3), 4)),
        // Text 2 before text 1.
        cogoRow<FSXYResultC>("point from coordinates", 2, 2, v(v(T(T(base(35), 2), 1), 1), 2)),
        cogoRow<FSXXYYResultC>("two-point result", 3, 4, v(v(T(v(v(T(T(base(36), 1), 2), 1), 2), 3), 3), 4)),
        cogoRow<FSDOResultC>("distance-offset result", 1, 4, v(v(v(v(T(base(37), 1), 1), 2), 3), 4)),
        cogoRow<FSCOGOStoResultC>("stake-out result", 1, 5, v(v(v(v(v(T(base(38), 1), 1), 2), 3), 4), 5)),
        cogoRow<FSCOGOPlaneOffsetResC>("plane offset result", 1, 4, v(v(v(v(T(base(39), 1), 1), 2), 3), 4)),
        cogoRow<FSTraEntC>("traverse input", 1, 3, v(v(v(T(base(40), 1), 1), 2), 3)),
        cogoRow<FSBBEntC>("bearing-bearing input", 2, 2, v(v(T(T(base(41), 1), 2), 1), 2)),
        cogoRow<FSBDEntC>("bearing-distance input", 2, 2, v(v(T(T(base(42), 1), 2), 1), 2)),
        cogoRow<FSDDEntC>("distance-distance input", 2, 2, v(v(T(T(base(43), 1), 2), 1), 2)),
        cogoRow<FSFPEntC>("line-line input", 5, 0, T(T(T(T(T(base(44), 1), 2), 3), 4), 5)),
        cogoRow<FSDOEntC>("distance-offset input", 3, 0, T(T(T(base(45), 1), 2), 3)),
        cogoRow<FSSPDOEntC>("set-point input", 2, 2, v(v(T(T(base(46), 1), 2), 1), 2)),
        cogoRow<FSExtenEntC>("extension input", 3, 1, v(T(T(T(base(47), 1), 2), 3), 1)),
        // Never set: zeros, not the no-value double.
        cogoRow<FSTraEntC>("fresh traverse input", 0, 0, base(40).text("").f64(0).f64(0).f64(0)),
    };
    checkGoldenTable(rows);
    // Same order as the rows; the fresh row at the end has no entry. A 16-character text takes 17
    // bytes and a double 8, so the inverse result is 3 * 17 + 4 * 8 = 83.
    const std::size_t sizes[] = {83, 50, 83, 49, 57, 49, 41, 50, 50, 50, 85, 51, 50, 59};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        EXPECT_EQ(rows[i].expected.size() - kFieldbookPart, sizes[i]) << rows[i].name;
    }
}

TEST_F(CogoRecords, PointFromCoordinatesReadsEachTextIntoItsOwnField)
{
    // The first text in the bytes belongs to text 2, so "B" must arrive there and "A" in text 1.
    const Bytes stored = Golden().fieldbook(35).text("B").text("A").f64(1).f64(2);
    FSXYResultC r;
    ASSERT_TRUE(readFrom(r, stored));
    EXPECT_STREQ(r.getText1(), "A");
    EXPECT_STREQ(r.getText2(), "B");
}
