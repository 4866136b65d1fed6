#pragma once
// The instrument's station as a StationIC: no values of its own, every getter
// reads the system pool and every setter writes it (values 84 to 86 East,
// North, Height, 88 instrument height, system text 912 the station id).
// Assigning a station to it sets the instrument's station and nothing else.
#include "programs/setup/CoordPointIC.h"

class HRLStationAdapterC : public StationIC {
public:
    // Clears the class's station-id buffer.
    HRLStationAdapterC();

    double getEast() const override;
    double getNorth() const override;
    double getHeight() const override;
    // The station id in a buffer that all instances share: valid until the next getPointId of this class.
    const char* getPointId() const override;
    void setEast(double east) override;
    void setNorth(double north) override;
    void setHeight(double height) override;
    // Nothing for a null text.
    void setPointId(const char* pointId) override;
    bool isSet() const override;
    double getInstrumentHeight() const override;
    void setInstrumentHeight(double height) override;

    // Clears the shared buffer, as a construction does.
    static void resetBuffers();
};
