#pragma once
// The measurement control: triggers measurements through the instrument
// services and copies the results into its model, one process-wide instance
// bound to the process-wide model. A read with mode 1 also copies the latched
// values into the held ones.
#include <cstdint>

class FSMeasurementC;
class MeasMdlC;

class MeasCtrlC {
public:
    static MeasCtrlC& getInstance();
    explicit MeasCtrlC(MeasMdlC* model);
    virtual ~MeasCtrlC() = default;
    MeasCtrlC(const MeasCtrlC&) = delete;
    MeasCtrlC& operator=(const MeasCtrlC&) = delete;

    // Reads the angles keeping copies; the model's angle flag tells whether all four were read.
    virtual bool measureAngles();
    // The survey services' distance measurement (busy indicator, EDM and compensator boxes), then the distances kept.
    virtual bool measureDist();
    // Distance, angles and conditions; true when both measurements succeeded.
    virtual bool measureAll();
    // Measures a distance only when the EDM sees a signal; otherwise clears it and reads the angles.
    virtual void measureIfSignal();
    // Clears the instrument's distance, then reads angles, distances and conditions.
    virtual void refresh(int mode);
    // Mode 0, the target height, the angles, the distance and the conditions
    // of the model into the record; point id, job and time are the caller's.
    virtual void fillMeasurementRecord(FSMeasurementC* record);
    // The read operations do nothing and answer false without a model.
    virtual bool readAngles(int mode);
    virtual bool readDistances(int mode);
    virtual bool readSettings();
    virtual bool readTargetHeight();
    // Writes the height (null: the model's) as the target height; on failure the model's becomes no value.
    virtual bool writeTargetHeight(const double* height);

    // The model is set and its check holds.
    bool isValid() const;
    // Whether the EDM receives enough signal in its current mode.
    bool hasDistanceSignal();
    MeasMdlC* getModel() const { return model_; }

private:
    MeasMdlC* model_;
};
