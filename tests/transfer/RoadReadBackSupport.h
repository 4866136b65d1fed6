/*
 * Flattens the stored entries of one named road into plain values, so that a test can compare them
 * with a hand-written list. roadOf walks the cursor over the entries and fills a StoredRoadT: the
 * alignment record gives kind and start chainage, end records are counted, and the other readable
 * records become an ElementT each. expectElements then checks such a list against the expected one
 * in stored order, treating kNoValue as a value that must be absent on both sides.
 */
#pragma once
// A stored road alignment read back for the road import tests: its header,
// its elements with their points, lengths and values, and its end records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "jobdb/FSR3dAlignmentIterators.h"
#include "jobdb/FSR3dAlignmentRecords.h"
#include "serialio/AlignmentSenderC.h"

namespace roadtest {

// HUGE_VAL compares equal to itself, so an absent value can be tested with ==, which a NaN would
// not allow.
constexpr double kNoValue = HUGE_VAL;

// One element: its item type, start and end point, length and up to two values (radius, radii or parameter).
struct ElementT {
    int type;
    double x0, y0, x1, y1, length;
    double first = kNoValue;
    double second = kNoValue;
};

// A road that is not found keeps these defaults, so a kind of -1 with no elements tells a test
// that nothing was read.
struct StoredRoadT {
    std::int32_t kind = -1;
    double startChainage = kNoValue;
    std::vector<ElementT> elements;
    int endRecords = 0;
};

inline StoredRoadT roadOf(const char* name)
{
    StoredRoadT road;
    FSR3dAlignmentSegmentIteratorC cursor;
    cursor.setWrapAround(false);
    if (!cursor.firstOfJob(name)) {
        return road;
    }
    // The count is taken once before the first step and bounds the walk; each continue below still
    // runs cursor.next().
    for (std::int32_t i = cursor.getNumOfEntries(); i > 0; --i, cursor.next()) {
        if (FSItemC::getItemTypeOfKey(cursor.getKey()) == FSR3dAlignmentC::kItemType) {
            FSR3dAlignmentC header;
            EXPECT_TRUE(header.load(cursor.getKey()));
            road.kind = header.getAttribute();
            road.startChainage = header.getStartChainage();
            continue;
        }
        const std::unique_ptr<FSR3dSegmentC> s = loadAlignmentElement(cursor.getKey());
        // The failure is recorded without leaving the loop, so the records behind an unreadable
        // one are still read.
        if (s == nullptr) {
            ADD_FAILURE() << "an unreadable record in " << name;
            continue;
        }
        if (s->getItemType() == FSR3dEndC::kItemType) {
            ++road.endRecords;
            continue;
        }
        ElementT e{s->getItemType(),       s->getStartPoint().getX(), s->getStartPoint().getY(),
                   s->getEndPoint().getX(), s->getEndPoint().getY(),   s->getLength()};
        if (const auto* curve = dynamic_cast<const FSR3dCurveC*>(s.get())) {
            e.first = curve->getRadius();
        } else if (const auto* parabola = dynamic_cast<const FSParabolaC*>(s.get())) {
            e.first = parabola->getParameter();
        } else if (const auto* spiral = dynamic_cast<const FSR3dSpiralC*>(s.get())) {
            e.first = spiral->getStartRadius();
            e.second = spiral->getEndRadius();
        }
        road.elements.push_back(e);
    }
    return road;
}

// The values to half a millimetre, which the exchange lines' millimetres hold.
inline void expectElements(const std::vector<ElementT>& expected, const std::vector<ElementT>& actual)
{
    // A failed ASSERT returns from here, so the loop below cannot index past the end of actual.
    ASSERT_EQ(actual.size(), expected.size());
    const auto expectValue = [](double want, double got, const char* what, std::size_t element) {
        // The difference of two infinities is no number, so absent values are compared exactly and
        // not by distance.
        if (want == kNoValue) {
            EXPECT_EQ(got, kNoValue) << what << " of element " << element;
        } else {
            EXPECT_NEAR(got, want, 0.0005) << what << " of element " << element;
        }
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].type, expected[i].type) << "element " << i;
        expectValue(expected[i].x0, actual[i].x0, "start x", i);
        expectValue(expected[i].y0, actual[i].y0, "start y", i);
        expectValue(expected[i].x1, actual[i].x1, "end x", i);
        expectValue(expected[i].y1, actual[i].y1, "end y", i);
        expectValue(expected[i].length, actual[i].length, "length", i);
        expectValue(expected[i].first, actual[i].first, "first value", i);
        expectValue(expected[i].second, actual[i].second, "second value", i);
    }
}

} // namespace roadtest
