#pragma once
// A point of the traverse: id, East, North and height, the height of the
// instrument (a station) or of the target, and a text (the station
// description or the point's code). It is read from and made the instrument
// station, and stored as a traverse target point or a fixed point of the job.
#include "appsvc/Geometry.h"
#include "shell/resources/UIStringC.h"

class FSTraPointC;

class TraPointC : public GmpPoint3DC {
public:
    TraPointC();
    TraPointC(const UIStringC& pointId, double east, double north, double height, double instrumentOrTargetHeight,
              const UIStringC& text);
    TraPointC(const TraPointC&) = default;
    TraPointC& operator=(const TraPointC&) = default;
    ~TraPointC() override = default;

    double getEast() const { return getX(); }
    double getNorth() const { return getY(); }
    void setEast(double east) { setX(east); }
    void setNorth(double north) { setY(north); }
    void setEastNorth(double east, double north)
    {
        setX(east);
        setY(north);
    }
    double getInstrumentOrTargetHeight() const { return instrumentOrTargetHeight_; }
    void setInstrumentOrTargetHeight(double height) { instrumentOrTargetHeight_ = height; }
    const UIStringC& getText() const { return text_; }
    void setText(const UIStringC& text) { text_ = text; }
    // East and North set and an id given.
    bool isDefined() const { return isComplete(); }
    // Id, coordinates, heights and text; the reset of the base leaves the heights and text.
    void clear();

    // The point embedded in a station record and back; ids and texts longer than 16 characters are stored empty.
    void toRecordPoint(FSTraPointC& point) const;
    void fromRecordPoint(const FSTraPointC& point);

    // The instrument station: system text 912, the instrument height, system values 84 to 86 and text 71.
    void readInstrumentStation();
    // Writes them back; a failed write leaves a trace line, the others are still written, and the result is false.
    bool setInstrumentStation() const;
    // A traverse target point record with the kind 0 to 4 (any other kind is stored as 5).
    bool storeTargetPoint(int kind) const;
    // A fixed point of the job, unless the job holds one of the id within 0.001 m (heights likewise, or both unset).
    bool storeAsFixedPoint() const;

private:
    double instrumentOrTargetHeight_;
    UIStringC text_;
};
