#pragma once
// The point and station interfaces of station set-up: one computation or
// dialog works alike on a value held by the program (the App adapters) and on
// the value the instrument keeps in its system pool (the HRL adapters).
// Coordinates are metres, unset values the program's no-value double; point
// ids are 8-bit texts.

class CoordPointIC {
public:
    virtual double getEast() const = 0;
    virtual double getNorth() const = 0;
    virtual double getHeight() const = 0;
    virtual const char* getPointId() const = 0;
    virtual void setEast(double east) = 0;
    virtual void setNorth(double north) = 0;
    virtual void setHeight(double height) = 0;
    virtual void setPointId(const char* pointId) = 0;
    // East, North, Height and then the point id through this object's own
    // setters; nothing when other is this object.
    virtual CoordPointIC& assign(const CoordPointIC& other);
    // Coordinates exactly equal (two unset values are equal) and the same id.
    virtual bool isEqual(const CoordPointIC& other) const;
    // All three coordinates set and an id without "*"; an empty id is valid.
    virtual bool isValid() const;
    virtual bool isSet() const { return true; }
    virtual ~CoordPointIC() = default;

protected:
    CoordPointIC() = default;
    CoordPointIC(const CoordPointIC&) = default;
    CoordPointIC& operator=(const CoordPointIC&) = default;
};

// A coordinate point with the instrument height.
class StationIC : public CoordPointIC {
public:
    // Also compares the instrument heights; a point that is no station is never equal.
    bool isEqual(const CoordPointIC& other) const override;
    bool isValid() const override;
    bool isSet() const override { return true; }
    virtual double getInstrumentHeight() const = 0;
    virtual void setInstrumentHeight(double height) = 0;
    // assign, then the instrument height; nothing when other is this object.
    virtual StationIC& assignStation(const StationIC& other);

protected:
    StationIC() = default;
    StationIC(const StationIC&) = default;
    StationIC& operator=(const StationIC&) = default;
};

// The same tests for other code.
bool isEastSet(double east);
bool isNorthSet(double north);
bool isHeightSet(double height);
bool isInstrumentHeightSet(double height);
// Not null and without "*".
bool isPointIdAcceptable(const char* pointId);
bool isCoordPointValid(double east, double north, double height, const char* pointId);
// Not null, not empty and without "*".
bool isJobNameValid(const char* name);
