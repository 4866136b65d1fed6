#pragma once
// Point ids: the successor rule, the next free id of the current job, the
// double-point check with its notices, and the point-id settings (system text
// 11 the running id, 910 the second id, status 185 which one is used).
#include <cstdint>

#include "shell/resources/UIStringC.h"

// Suppresses every double-point check while one exists; the check itself holds one too.
class DoublePointCheckPointIdLockC {
public:
    DoublePointCheckPointIdLockC();
    virtual ~DoublePointCheckPointIdLockC();
    DoublePointCheckPointIdLockC(const DoublePointCheckPointIdLockC&) = delete;
    DoublePointCheckPointIdLockC& operator=(const DoublePointCheckPointIdLockC&) = delete;

    static bool isLocked();
};

class PointIdHelperC {
public:
    virtual ~PointIdHelperC() = default;
};

// Ids are 8-bit texts of at most 16 characters in buffers of 18 bytes.
constexpr int kPointIdBufferSize = 18;
constexpr int kPointIdMaxLength = 16;

// 1 with the successor in pointId; 0 (id unchanged) when it would exceed 16 characters.
int incrementPointIdText(char* pointId, bool showNotice);
int incrementPointId(UIStringC& pointId, bool showNotice);
// 1 when the id is not empty and holds no "*".
int checkPointId(const UIStringC& pointId, bool showNotice);
void getCurrentPointIdText(UIStringC& pointId);
// Mode 0: system text 11, mode 1: system text 910.
void setPointIdText(const char* pointId, int mode);
void storePointIdSetting(const UIStringC& pointId, int mode);
void stripLeadingZerosOfSetting(unsigned short systemTextId);
// 1 when the job holds an unflagged measurement with that point id.
int isPointIdInJob(const char* jobName, const char* pointId);
// 1 with the point id of the job's newest unflagged measurement that is no orientation measurement.
int getLastMeasuredPointId(const char* jobName, char* pointId);
void advanceToFreePointId(char* pointId, int mode, bool showNotice);
void getNextFreePointId(UIStringC& pointId, int mode, bool showNotice);
void checkDoublePointIdText(char* pointId, int mode, bool store, bool showNotices);
void checkDoublePointId(UIStringC& pointId, int mode, bool store, bool showNotices);
void advancePointIdSetting(char* pointId, int mode);
void getNextPointIdSetting(UIStringC& pointId, int mode);
// After a job was created or opened: the point-id setting follows the job's last measured id.
void initPointIdFromJob();
// At start: a running id that the current job already holds was saved before the records that
// followed it (the pools are saved every 10 s, a record at once), so it follows the job's last
// measured id again. Any other running id, one the surveyor typed among them, is kept.
void catchUpPointIdWithJob();
