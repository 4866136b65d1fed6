#pragma once
// The units page of the settings menu: the angle, distance, temperature and
// pressure units, the angle resolution and the distance decimals. It loads the
// user settings record when it is built.
#include <cstdint>

#include "system/ConfigPageC.h"

class MnuUnitConfig : public ConfigPageC {
public:
    static constexpr std::int16_t kDialogId = 22420;
    static constexpr std::int16_t kQuitKey = 22428;
    static constexpr std::int16_t kSaveKey = 22427;
    MnuUnitConfig();
};
