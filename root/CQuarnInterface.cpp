/*
 * Passes the host's calls on to the language manager, the root application and the current dialog
 * id, and keeps no state itself. Start blocks its caller until the root's run loop returns.
 */
#include "root/CQuarnInterface.h"

#include "root/Lumo8C.h"
#include "shell/ApplicationC.h"
#include "shell/EventSource.h"
#include "shell/TeskWrappers.h"
#include "shell/resources/LanguageManagerC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"

bool CQuarnInterface::Init() { return LoadLanguageDescForTarget(); }

bool CQuarnInterface::LoadLanguageDescForTarget() { return LanguageManagerC::getInstance()->loadTargetLanguage(); }

bool CQuarnInterface::LoadLanguageDesc(wchar_t* name)
{
    LanguageDescC key;
    // A null name, or one that cannot be converted into the key's buffer, is refused before the
    // manager is touched.
    if (name == nullptr || !wideToAsciiN(key.name, name, sizeof key.name)) {
        return false;
    }
    LanguageManagerC* manager = LanguageManagerC::getInstance();
    LanguageDescC found;
    if (!manager->findLanguage(key, &found, false)) {
        return false;
    }
    // The language must become current first, because loadTargetLanguage() is not told which one
    // to load.
    if (!manager->setCurrentLanguage(found)) {
        return false;
    }
    return manager->loadTargetLanguage();
}

bool CQuarnInterface::Start() { return Lumo8C::getInstance()->run() == 0; }

bool CQuarnInterface::Stop() { return true; }

bool CQuarnInterface::Cleanup()
{
    LanguageManagerC::destroyInstance();
    return true;
}

short CQuarnInterface::GetDialogId() { return getCurrentDialogId(); }

void CQuarnInterface::SetDialogId(short id) { setCurrentDialogId(id); }

bool CQuarnInterface::IsMainMenuActive()
{
    Lumo8C* root = Lumo8C::getInstance();
    // Root, application or dialog may be missing, and then the answer is false.
    ApplicationC* application = root != nullptr ? root->topApplication() : nullptr;
    DialogAdgC* dialog = application != nullptr ? application->topDialog() : nullptr;
    return dialog != nullptr && dialog->getId() == 2700;
}
