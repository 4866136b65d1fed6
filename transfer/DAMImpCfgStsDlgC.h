#pragma once
// The import of a configuration file: the file read and its header checked
// whole at the first opening, then one setting line applied on each 50 ms
// tick. A line that cannot be applied, an abort or a pulled stick gives every
// setting of the file back the value it had, so that the instrument is never
// left half configured.
#include <cstdint>
#include <string>
#include <vector>

#include "transfer/DAMImpBaseStsDlgC.h"

class DAMImpCfgStsDlgC : public DAMImpBaseStsDlgC {
public:
    // The longest configuration file read.
    static constexpr std::size_t kFileLimit = 65536;

    DAMImpCfgStsDlgC();
    ~DAMImpCfgStsDlgC() override;

    void onClosing() override;

protected:
    void startImport() override;
    void onTick(CommandC** command) override;

private:
    void restoreSettings();

    std::vector<std::string> lines_;
    std::vector<std::pair<std::uint16_t, std::int16_t>> saved_;
    std::size_t nextLine_ = 0;
};
