// The road stake-out's computations take whatever the surveyor entered and
// the instrument delivered: arbitrary doubles (infinities, NaN, the no-value
// double, zero and negative radii, huge and tiny numbers) for the element,
// the current point, the stake-out parameters and the instrument's values,
// through the station, the stake point and the differences. Each must end
// with every output a finite number or the no-value double. The first byte
// chooses the element type, turning direction, spiral type, side and face;
// each value then starts with a tag byte: 0xFF no value, 0xFE eight raw
// bytes, 0xFD NaN, 0xFC minus infinity, 0xFB zero, anything else two bytes
// scaled to the value's kind.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>

#include "programs/road/RoadStoDataC.h"
#include "shell/TeskServicesC.h"

namespace {

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte() { return position_ < size_ ? data_[position_++] : 0; }
    double value(double step)
    {
        switch (const std::uint8_t tag = byte()) {
        case 0xFF: return HUGE_VAL;
        case 0xFD: return NAN;
        case 0xFC: return -INFINITY;
        case 0xFB: return 0.0;
        case 0xFE: {
            double raw = 0.0;
            std::uint8_t bytes[sizeof raw] = {};
            for (std::uint8_t& b : bytes) {
                b = byte();
            }
            std::memcpy(&raw, bytes, sizeof raw);
            return raw;
        }
        default: {
            const auto number = static_cast<std::int16_t>(static_cast<std::uint16_t>(tag << 8 | byte()));
            return number * step;
        }
        }
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// The instrument's pools as the input set them; a no-value entry cannot be read.
class PoolServices : public TeskServicesC {
public:
    std::map<unsigned short, double> values;

    short getSysValue(unsigned short id, VALUE_RELATION, double& display, double& system) override
    {
        const auto found = values.find(id);
        if (found == values.end() || found->second == HUGE_VAL) {
            return 5;
        }
        display = system = found->second;
        return 0;
    }
    short getSysAscii(unsigned short, char* text) override
    {
        text[0] = '\0';
        return 0;
    }
    short getStatus(unsigned short, short& value) override
    {
        value = 0;
        return 0;
    }
    short DbgLogPrintf(const char*, const char*, const char*, va_list) override { return 0; }
};

void expectFiniteOrNoValue(double value)
{
    if (!std::isfinite(value) && value != HUGE_VAL) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    Reader in(bytes, size);
    const std::uint8_t choice = in.byte();
    RoadStoDataC data;
    data.elementType = choice % 4;
    data.direction = choice / 4 % 3;
    data.spiralType = choice / 12 % 2;
    data.side = choice / 24 % 4;
    data.faceFlag = choice / 96 % 2;
    data.showStakeDistance = choice / 192 % 2;
    // Coordinates to a centimetre over 327 m, angles to a thousandth of a radian.
    for (double* value : {&data.startEast, &data.startNorth, &data.startHeight, &data.endEast, &data.endNorth,
                          &data.endHeight, &data.pointEast, &data.pointNorth, &data.pointHeight, &data.radius,
                          &data.elementLength, &data.spiralParameter, &data.startChainage, &data.stakeChainage,
                          &data.leftOffset, &data.rightOffset, &data.designHeight, &data.scalePpmA,
                          &data.scalePpmB}) {
        *value = in.value(0.01);
    }
    PoolServices services;
    for (const unsigned short id : {84, 85, 86, 32, 81, 82, 83}) {
        services.values[id] = in.value(0.01);
    }
    for (const unsigned short id : {21, 22}) {
        services.values[id] = in.value(0.001);
    }
    TeskServicesC::install(&services);
    data.computeStation();
    data.computeDesignPoint();
    data.updateDifferences();
    TeskServicesC::install(nullptr);
    for (const double value :
         {data.currentChainage, data.currentOffset, data.currentAlong, data.currentHeight, data.designEast,
          data.designNorth, data.turnAngle, data.distanceDifference, data.heightDifference, data.alongDifference,
          data.acrossDifference, data.stakeDistance, data.reducedDistance, data.stationDistance,
          data.shownDistance, data.bearingToStake}) {
        expectFiniteOrNoValue(value);
    }
    return 0;
}
