#pragma once
// The viewer of a thematic coding: the code, its description, the coded point
// and the eight attribute values, labelled with the attribute names of the
// coding scheme stored before it. Its own soft key deletes the coding when
// the survey program that recorded it allows it.
#include <cstdint>

#include "datamgr/DamTableViewerC.h"

class DamEvd35DlgC : public DamTableViewerC {
public:
    static constexpr std::int16_t kDialogId = 7320;
    static constexpr std::int16_t kDeleteKey = 7349;
    static constexpr int kTitleTextId = 7815;
    static constexpr int kAttributeCount = 8;

    explicit DamEvd35DlgC(DamApplC* application);

    void handleCommand(CommandC** command) override;

protected:
    int fill(const FSRecordKeyT& key, ValueT* values) override;

private:
    void deleteCoding(CommandC** command);
};
