#pragma once
// Stand-in for the level and laser plummet dialog until it is built: it returns at once as if confirmed.
#include <cstdint>

class LvlLplumDlgC {
public:
    static constexpr std::int16_t kId = 2300;
    static constexpr std::int16_t kDialogId = 2300;

    // 1 at once; a test that installs the root-notice hook sees the level notice and answers it.
    int doModal();
};
