#pragma once
// The application library's exported entry. The host calls Init (or
// LoadLanguageDesc) before Start, and Stop and Cleanup after Start returned.
#include "platform/Visibility.h"

class STATION_EXPORT CQuarnInterface {
public:
    CQuarnInterface() = default;
    ~CQuarnInterface() = default;
    CQuarnInterface(const CQuarnInterface&) = default;
    CQuarnInterface& operator=(const CQuarnInterface&) = default;

    // Loads the package of the system language.
    bool Init();
    // The language of that name becomes current and its package is loaded.
    bool LoadLanguageDesc(wchar_t* name);
    // Runs the user interface in the caller's thread; true after a normal shutdown.
    bool Start();
    bool Stop();
    // Frees the language manager.
    bool Cleanup();
    short GetDialogId();
    void SetDialogId(short id);
    // True when the main screen (dialog 2700) is the top dialog of the top application.
    bool IsMainMenuActive();

protected:
    bool LoadLanguageDescForTarget();
};
