// The design point table: the stations (the element boundaries and every
// pile spacing), the widths in force at each, and for each station the centre
// point with its design height and the edge points, stored as road points.
#include <algorithm>
#include <cmath>

#include "appsvc/RecordSavers.h"
#include "programs/road/RoadDesignDataC.h"

using namespace roaddesign;

// Gathers the element boundaries and the regular stations, then sorts and thins them. Keys 0, 25,
// 60 with spacing 20 give 0, 20, 25, 40, 60. The keys must ascend, since the first and last bound
// the regular stations. Returns 1 when the list reached kMaxStations, else 0; no keys give an
// empty list and 0.
int RoadDesignDataC::stationList(const double* keys, int keyCount, double spacing, std::vector<double>& stations)
{
    stations.clear();
    if (keyCount <= 0) {
        return 0;
    }
    const auto full = [&]() { return stations.size() >= static_cast<std::size_t>(kMaxStations); };
    for (int i = 0; i < keyCount && !full(); ++i) {
        stations.push_back(keys[i]);
    }
    int code = 0;
    if (spacing > 0.0 && !full()) {
        const double last = keys[keyCount - 1];
        double station = keys[0] + spacing;
        stations.push_back(station);
        // Strictly below the last key, which is already in the list: with spacing 20 and an end at
        // 60, the loop stops after 40.
        while (station + spacing < last) {
            if (full()) {
                code = 1;
                break;
            }
            station += spacing;
            stations.push_back(station);
        }
    } else if (full()) {
        code = 1;
    }
    // Keys come in chainage order and the regular stations after them: a stable sort keeps equal values in place.
    std::stable_sort(stations.begin(), stations.end());
    std::vector<double> kept;
    kept.reserve(stations.size());
    for (const double station : stations) {
        // Measured from the last station kept, not the last one read: of 0, 0.0006 and 0.0012 only
        // the middle one is dropped.
        if (!kept.empty() && station - kept.back() <= kChainageTolerance) {
            continue;
        }
        kept.push_back(station);
    }
    stations = std::move(kept);
    return code;
}

// Only the first record counts. On 0 pileSpacing keeps its earlier value, which
// computeDesignPoints then uses.
int RoadDesignDataC::loadPileSpacing()
{
    const std::vector<FSRecordKeyT> keys = jobKeys(FSRoadDefPileSpacingC::kItemType);
    FSRoadDefPileSpacingC record;
    if (keys.empty() || !record.load(keys.front())) {
        return 0;
    }
    pileSpacing = record.getSpacing();
    return 1;
}

// Changes an existing record but never creates one: without a loadable record it returns 0 and
// pileSpacing stays as it was.
int RoadDesignDataC::updatePileSpacing(double spacing)
{
    const std::vector<FSRecordKeyT> keys = jobKeys(FSRoadDefPileSpacingC::kItemType);
    FSRoadDefPileSpacingC record;
    if (keys.empty() || !record.load(keys.front())) {
        return 0;
    }
    record.setSpacing(spacing);
    record.replace();
    pileSpacing = spacing;
    return 1;
}

// Entries keep the storage order of the records; one that fails to load is left out.
void RoadDesignDataC::loadWidths(std::vector<WidthEntryT>& entries)
{
    entries.clear();
    for (const FSRecordKeyT& key : jobKeys(FSRoadDefWidthC::kItemType)) {
        FSRoadDefWidthC record;
        if (!record.load(key)) {
            continue;
        }
        WidthEntryT entry;
        entry.chainage = chainageOfText(record.getChainageText());
        entry.left = record.getWidth1();
        entry.right = record.getWidth2();
        entries.push_back(entry);
    }
    widthRecordCount = static_cast<std::int16_t>(entries.size());
}

// Widths hold from their chainage up to the next entry, without interpolation: with entries at 0
// and 100, station 50 takes the first and 150 the second. Stations before the first entry take its
// widths. Both lists must ascend, because the search never goes back.
void RoadDesignDataC::widthsAtStations(const std::vector<WidthEntryT>& widths, const std::vector<double>& stations,
                                       std::vector<float>& left, std::vector<float>& right)
{
    left.assign(stations.size(), 0.0f);
    right.assign(stations.size(), 0.0f);
    if (widths.empty()) {
        return;
    }
    std::size_t from = 0;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const double station = stations[i];
        for (std::size_t j = from; j < widths.size(); ++j) {
            const WidthEntryT* taken = nullptr;
            if (station < widths[j].chainage) {
                taken = &widths[j == 0 ? 0 : j - 1];
                // The next station may still lie before entry j, so the search resumes there.
                from = j == 0 ? 1 : j;
            } else if (station == widths[j].chainage) {
                taken = &widths[j];
                from = j;
            } else if (j + 1 == widths.size()) {
                taken = &widths[j];
            }
            if (taken != nullptr) {
                // Only magnitudes are kept; computeDesignPoints makes the left offset negative.
                left[i] = static_cast<float>(std::fabs(taken->left));
                right[i] = static_cast<float>(std::fabs(taken->right));
                break;
            }
        }
        // A station before a sole entry sets from to 1; unclamped, later stations would skip the
        // search and keep width 0.
        if (from >= widths.size()) {
            from = widths.size() - 1;
        }
    }
}

int RoadDesignDataC::computeDesignTable()
{
    const UIStringC job = roadJobName.isEmpty() ? currentJobName() : roadJobName;
    return computeDesignPoints([&](double chainage, double offset, double x, double y, double height) {
        FSRecordKeyT key;
        saveRoadResultRecord(key, chainageTextOf(chainage), job, offset, x, y, height, 0);
        // computeDesignPoints adds these up, so points that got no valid key are not counted.
        return key.isValid() ? 1 : 0;
    });
}
