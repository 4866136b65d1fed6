#pragma once
// The transfer pages and the file manager that the data manager opens
// (datamgr/DamStarts.h), handed in by the root when it is built.
void installDamStarts();
