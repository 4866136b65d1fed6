// Stand-in for the distance-meter driver until it is built.
#include "services/EDMCtrlC.h"

EDMCtrlC* EDMCtrlC::getInstance()
{
    static EDMCtrlC instance;
    return &instance;
}
