#pragma once
// The road R1 of the road export tests, stored in the job database, and the
// two files it gives, worked out by hand: the plan and the profile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "jobdb/FSR3dAlignmentRecords.h"

namespace roadexporttest {

// The road R1 as the job database keeps it: a straight and a curve in plan from chainage 100, and a grade
// and a parabola in height. Only the stored values go out; the sender computes no geometry.
inline void storeRoad()
{
    struct ElementT {
        std::unique_ptr<FSR3dSegmentC> element;
        double x0, y0, x1, y1, length;
    };
    const auto store = [](const char* name, std::int32_t kind, std::vector<ElementT> elements) {
        FSR3dAlignmentC header;
        header.setJobName(name);
        header.setAttribute(kind);
        header.setStartChainage(100.0);
        ASSERT_TRUE(header.store());
        for (ElementT& e : elements) {
            e.element->setJobName(name);
            e.element->setStartPoint(FSR3dPointC(nullptr, e.x0, e.y0));
            e.element->setEndPoint(FSR3dPointC(nullptr, e.x1, e.y1));
            e.element->setLength(e.length);
            ASSERT_TRUE(e.element->store());
        }
        FSR3dEndC end;
        end.setJobName(name);
        ASSERT_TRUE(end.store());
    };
    auto curve = std::make_unique<FSR3dCurveC>();
    curve->setRadius(200.0);
    std::vector<ElementT> plan;
    plan.push_back({std::make_unique<FSR3dLineC>(), 1000.0, 2000.0, 1050.0, 2000.0, 50.0});
    plan.push_back({std::move(curve), 1050.0, 2000.0, 1080.0, 2002.25, 30.0});
    store("ALN_R1", FSR3dAlignmentC::kHorizontal, std::move(plan));
    auto parabola = std::make_unique<FSParabolaC>();
    parabola->setParameter(1000.0);
    std::vector<ElementT> height;
    height.push_back({std::make_unique<FSR3dLineC>(), 100.0, 50.0, 130.0, 51.5, 30.0});
    height.push_back({std::move(parabola), 130.0, 51.5, 150.0, 51.8, 20.0});
    store("PRF_R1", FSR3dAlignmentC::kVertical, std::move(height));
}

// Each word: its index, four places of information (the unit digit last for a length), the sign and
// sixteen characters, lengths in millimetres; long words begin with "*". The plan runs on from chainage 100
// by the lengths; the profile's points are chainage and height.
inline const std::string kPlanFile =
    "*41....+00000000000000R1 42....+00000000HZALIGNM 43....+00000000STACOORD \r\n"
    "*11...0+0000000000100000 71....+00000000STRAIGHT 72....+0000000000000NON 73....+0000000000000NON "
    "81...0+0000000001000000 82...0+0000000002000000 \r\n"
    "*11...0+0000000000150000 71....+00000000000CURVE 72...0+0000000000200000 73....+0000000000000NON "
    "81...0+0000000001050000 82...0+0000000002000000 \r\n"
    "*11...0+0000000000180000 71....+0000000000000EOP 72....+0000000000000NON 73....+0000000000000NON "
    "81...0+0000000001080000 82...0+0000000002002250 \r\n"
    "\x1A\r\n";
inline const std::string kProfileFile =
    "*41....+00000000000000R1 42....+000000000VALIGNM 43....+00000000STACOORD \r\n"
    "*11...0+0000000000100000 71....+00000000STRAIGHT 72....+0000000000000NON 83...0+0000000000050000 \r\n"
    "*11...0+0000000000130000 71....+00000000PARABOLA 72...0+0000000001000000 83...0+0000000000051500 \r\n"
    "*11...0+0000000000150000 71....+0000000000000EOP 72....+0000000000000NON 83...0+0000000000051800 \r\n"
    "\x1A\r\n";

} // namespace roadexporttest
