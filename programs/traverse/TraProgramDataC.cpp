/*
 * Builds the station's sets from the job's configuration and steps back through them.
 */
#include "programs/traverse/TraProgramDataC.h"

#include "programs/traverse/TraConfigSettingsC.h"
#include "programs/traverse/TraverseJob.h"

void TraProgramDataC::createStationSets(bool withBacksight)
{
    // Pointers taken earlier from getStationSets() dangle from here on.
    stationSets_.reset();
    TraConfigSettingsC configuration;
    configuration.loadFromJob();
    stationSets_ = std::make_unique<TraStationSetsC>(configuration.getMeasuringSequence(),
                                                     configuration.getNumberOfSets(), configuration.getSetTolerance(),
                                                     configuration.isSetToleranceCheck(), withBacksight);
}

void TraProgramDataC::stepBackMeasurement()
{
    if (stationSets_ == nullptr || !stationSets_->canStepBack()) {
        return;
    }
    // The coding is copied first, because stepBack() discards the measurement it returns to.
    traverse::copyLastMeasurementCoding();
    stationSets_->stepBack();
}
