#pragma once
// Stand-in for the firmware and language upload program until it is built: it says that it is not available and returns.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "system/FncStandInApplC.h"

class FWUploadApplC : public FncStandInApplC {
public:
    static constexpr std::int16_t kNameTextId = 816;
    FWUploadApplC() : FncStandInApplC(kNameTextId) {}
};

// No language file on the stick; language files, but none of the needed version.
class FWUXLanguageMbxC : public SurveyBoxT<18850, 18851, 18852, kNone, true, 0> {};
class FWUVersionXMbxC : public SurveyBoxT<18870, 18871, 18872, kNone, true, 0> {};

// 1 when a language file of the reference version is in the stick's upload
// folder, 0 when there are language files but none of it, -1 when there is
// none; the reference is the installed firmware, or with false the firmware
// file chosen in the file manager.
int findLanguageFiles(bool useInstalledFirmware);
